#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace app::headless {

/// Writes the trace of a run: JSON lines, one record a line, each stamped with the frame number and the game
/// time. Records keep the member order they are given. A trace without a file writes nothing.
class TraceWriter {
 public:
  TraceWriter() = default;
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  /// Opens (truncates) `path`; false with `error` set when it cannot be written.
  bool Open(const std::string& path, std::string* error);
  bool IsOpen() const { return file_ != nullptr; }
  /// Writes out and closes the file; false with `error` naming the file when any record could not be
  /// written whole (a full disk, /dev/full). True when no file is open.
  bool Close(std::string* error);

  /// Writes {"frame":…,"time":…,"kind":kind, …fields}.
  void Write(std::string_view kind, engine::Json fields = engine::Json::object());

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  /// The error of the first write that failed; 0 while every write succeeded.
  int writeError_ = 0;
};

}  // namespace app::headless
