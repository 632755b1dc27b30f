#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace sdk {

/// The record of one SDK stand-in: every call it receives and every notification it sends, in order, as
/// JSON lines {"frame":…,"time":…,"call":…,"args":{…}} in `<folder>/<service>.jsonl`, and to the observer
/// (the runner's trace). The file is started afresh by the first line of a run; without a folder only the
/// observer hears the lines. Secrets never reach a record: pass them through Secret.
class ServiceRecord {
 public:
  /// Hears every line of every stand-in: the service's name, the call and its arguments.
  using Observer =
      std::function<void(std::string_view service, std::string_view call, const engine::Json& args)>;

  explicit ServiceRecord(std::string service);
  ~ServiceRecord();
  ServiceRecord(const ServiceRecord&) = delete;
  ServiceRecord& operator=(const ServiceRecord&) = delete;

  /// Writes one line; `args` is a JSON object in the order the call takes its arguments.
  void Write(std::string_view call, engine::Json args = engine::Json::object());
  const std::string& service() const { return service_; }
  /// The file this record writes, or empty without a folder.
  std::filesystem::path FilePath() const;

  /// "set" for a secret that has a value, null for an empty one: records show whether a key or token was
  /// given, never what it is.
  static engine::Json Secret(std::string_view value);

  /// The folder of the records (the data folder's `services/`); empty: no files. Records already open
  /// move to the new folder at their next line.
  static void SetFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& Folder();
  /// Replaces the observer; an empty function removes it.
  static void SetObserver(Observer observer);

 private:
  void Open();

  std::string service_;
  std::FILE* file_ = nullptr;
  int generation_ = -1;  // the folder generation the file was opened for
};

}  // namespace sdk
