#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelFileReader.h"
#include "content/TextFolder.h"

class LevelData;

namespace content {

/// The levels that lists name, each read from its files in one folder and checked against a floor catalogue,
/// in list order. Each level is read on its own, so any number of threads may read them at once.
class ListedLevels {
 public:
  /// The texts of a level that reads and passes the checks, or the message saying why it does not.
  using Outcome = std::variant<LevelText, std::string>;

  /// `folder` is the levels folder, ending in '/'; `names` each once, in list order.
  ListedLevels(std::string folder, std::vector<std::string> names, FloorTemplateCounts templates);

  /// The names of both lists, each once, in list order, leaving out those `skip` says.
  static std::vector<std::string> NamesOf(const LevelData& lists,
                                          const std::function<bool(const std::string&)>& skip);

  /// Whether these are the levels of `names` in `folder`, checked against `templates`.
  bool Match(const std::string& folder, const std::vector<std::string>& names,
             const FloorTemplateCounts& templates) const;

  /// Reads the level of the files `table` and `sidecar` (files directly in `folder` opened by name) and
  /// checks it against `templates`.
  static Outcome ReadOne(const TextFolder& folder, const std::string& table, const std::string& sidecar,
                         const FloorTemplateCounts& templates);

  std::size_t size() const { return names_.size(); }
  /// Reads and checks level `i`; an exception other than a bad file's is kept for Take to raise.
  void Read(std::size_t i);
  const std::string& Name(std::size_t i) const { return names_[i]; }
  /// The outcome of level `i` once read; raises again what its reading raised.
  Outcome Take(std::size_t i);

  /// Starts reading, on other threads, the levels that the lists file in `levelsFolder` names, for a launch
  /// that reads them once it has set up: Ahead then hands them over when it asks for the same ones. Reading
  /// has no effect but the reads; lists the game may not read this way (a name that leaves the folder, or
  /// one that ends in '/') are left to the launch. Call from the thread that later calls Ahead.
  static void StartAhead(std::string levelsFolder, FloorTemplateCounts templates);
  /// The levels read ahead, when they are those of `names` in `folder` against `templates`, read to the end
  /// with this thread's help; otherwise none, and the reading ahead stops.
  static std::shared_ptr<ListedLevels> Ahead(const std::string& folder, const std::vector<std::string>& names,
                                             const FloorTemplateCounts& templates);

  /// How many threads read `levels` levels: one more for every few files, up to a few.
  static unsigned ThreadsFor(std::size_t levels);

 private:
  struct Files {
    std::string table;
    std::string sidecar;
  };

  TextFolder folder_;
  std::vector<std::string> names_;
  FloorTemplateCounts templates_;
  std::vector<Files> files_;
  std::vector<std::optional<Outcome>> outcomes_;
  std::vector<std::exception_ptr> failures_;
};

}  // namespace content
