#pragma once

#include <memory>
#include <string>

#include "app/Options.h"
#include "app/headless/TraceRecorder.h"
#include "app/headless/TraceWriter.h"
#include "content/LevelLibrary.h"
#include "engine/Runtime.h"

namespace app {

/// One run of the game as the options describe it: the content folder, the preference store, the seed, the
/// level lists and files, the scene registry and the runtime that plays them. The same set-up serves the
/// window, the headless runner and the tests.
class GameSession {
 public:
  explicit GameSession(Options options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Starts reading the shipped level files on other threads before the command line is read, so that a
  /// Prepare that reads them finds them read (or nearly); one that reads other files is not affected.
  static void ReadLevelsAhead();
  /// Reads the lists and level files and registers the scenes; false with `error` (one line naming the file
  /// or argument at fault) when the game cannot start. Nothing stored is changed on failure.
  bool Prepare(std::string* error);
  /// Loads the first scene: the loading scene, or the scene named by --scene.
  bool Begin(std::string* error);

  /// Stops the trace and writes it out; false with `error` (one line naming the file) when it could not be
  /// written whole.
  bool Finish(std::string* error);

  engine::Runtime& runtime() { return *runtime_; }
  /// Records a dump of the state under `label` in the trace, or prints it when there is no trace.
  void Dump(const std::string& label);
  const Options& options() const { return options_; }
  const content::LevelLibrary& levels() const { return library_; }

 private:
  bool PrepareLevelFile(std::string* error);
  /// Logs one line when the data folder cannot be written, which then plays in memory.
  void WarnIfUnwritable(const std::string& dataDir);
  void RegisterScenes();

  Options options_;
  std::unique_ptr<engine::Runtime> runtime_;
  headless::TraceWriter traceWriter_;
  std::unique_ptr<headless::TraceRecorder> trace_;
  content::LevelLibrary library_;
  std::string levelFileName_;
  bool writable_ = true;
};

}  // namespace app
