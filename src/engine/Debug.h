#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One line of the debug log.
struct LogRecord {
  LogLevel level;
  std::string text;
};

/// The debug log and the debug-build flag. Lines go to every sink in the order the sinks were added;
/// with no sink but the default, warnings and errors are echoed to stderr.
class Debug {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  /// Adds a sink and returns its id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Echo to stderr: off, warnings and errors (default), or every line.
  enum class Echo { None, Problems, All };
  static void SetEcho(Echo echo);

  static bool IsDebugBuild();
  static void SetDebugBuild(bool debug);
};

/// Captures every log line while it lives; for tests.
class MemoryLog {
 public:
  MemoryLog();
  ~MemoryLog();
  MemoryLog(const MemoryLog&) = delete;
  MemoryLog& operator=(const MemoryLog&) = delete;

  const std::vector<LogRecord>& Records() const { return records_; }
  /// True when some line equals `text` exactly.
  bool Contains(std::string_view text) const;
  /// Number of lines equal to `text`.
  int Count(std::string_view text) const;
  void Clear() { records_.clear(); }

 private:
  std::vector<LogRecord> records_;
  int sinkId_;
};

}  // namespace engine
