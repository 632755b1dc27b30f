/*
 * Log lines of each level go through Write, which echoes them to stderr as the echo setting allows
 * and then hands them to the sinks. The sinks, echo mode and debug flag share one state for the
 * whole process. MemoryLog is an ordinary sink, registered for its own lifetime.
 */
#include "engine/Debug.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Debug::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  Debug::Echo echo = Debug::Echo::Problems;
  bool debugBuild = false;
};

// Built on the first call, so static initializers elsewhere can log already.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace

void Debug::Log(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
  Write(LogLevel::Error, text);
}

// Copies the text first: a string_view need not end in a zero, which the %s echo relies on.
void Debug::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  const LogRecord record{level, std::string(text)};
  const bool echo = state.echo == Echo::All || (state.echo == Echo::Problems && level != LogLevel::Info);
  if (echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), record.text.c_str());
  // A sink may add or remove sinks; run over the list as it was.
  const std::vector<SinkEntry> sinks = state.sinks;
  // A sink removed during this loop still gets this record; one added waits for the next.
  for (const SinkEntry& entry : sinks) entry.sink(record);
}

// Ids count up from 1 and are not reused after a removal.
int Debug::AddSink(Sink sink) {
  LogState& state = State();
  const int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

// An unknown id changes nothing.
void Debug::RemoveSink(int id) {
  auto& sinks = State().sinks;
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
              sinks.end());
}

void Debug::SetEcho(Echo echo) {
  State().echo = echo;
}
bool Debug::IsDebugBuild() {
  return State().debugBuild;
}
void Debug::SetDebugBuild(bool debug) {
  State().debugBuild = debug;
}

// The sink captures `this`, so the object must stay where it was built.
MemoryLog::MemoryLog() : sinkId_(Debug::AddSink([this](const LogRecord& r) { records_.push_back(r); })) {}
MemoryLog::~MemoryLog() {
  Debug::RemoveSink(sinkId_);
}

bool MemoryLog::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int MemoryLog::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(records_.begin(), records_.end(), [text](const LogRecord& r) { return r.text == text; }));
}

}  // namespace engine
