#include "sdk/ServiceRecord.h"

#include <cmath>
#include <system_error>
#include <utility>

#include "engine/Debug.h"
#include "engine/Runtime.h"

namespace sdk {
namespace {

struct RecordState {
  std::filesystem::path folder;
  int generation = 0;
  ServiceRecord::Observer observer;
};

RecordState& State() {
  static RecordState state;
  return state;
}

}  // namespace

ServiceRecord::ServiceRecord(std::string service) : service_(std::move(service)) {}

ServiceRecord::~ServiceRecord() {
  if (file_ != nullptr) std::fclose(file_);
}

std::filesystem::path ServiceRecord::FilePath() const {
  const std::filesystem::path& folder = State().folder;
  return folder.empty() ? std::filesystem::path() : folder / (service_ + ".jsonl");
}

void ServiceRecord::Open() {
  RecordState& state = State();
  if (generation_ == state.generation) return;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  generation_ = state.generation;
  if (state.folder.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(state.folder, ignored);
  const std::filesystem::path path = FilePath();
  // A fresh file rather than the last launch's cut to nothing: truncating a file whose pages are still being
  // written back waits for the disk (tens of milliseconds at start-up on a busy machine).
  std::filesystem::remove(path, ignored);
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) engine::Debug::LogError("ServiceRecord: cannot write " + path.string());
}

void ServiceRecord::Write(std::string_view call, engine::Json args) {
  if (const Observer& observer = State().observer) observer(service_, call, args);
  Open();
  if (file_ == nullptr) return;
  engine::Json line = engine::Json::object();
  const bool running = engine::Runtime::HasCurrent();
  line["frame"] = running ? engine::Runtime::Current().Clock().frameCount : 0;
  // Game time rounded to the microsecond, as in the trace, so equal runs write equal records.
  line["time"] = running ? std::round(engine::Runtime::Current().Clock().time * 1e6) / 1e6 : 0.0;
  line["call"] = call;
  line["args"] = std::move(args);
  const std::string text = engine::ToJson(line);
  std::fprintf(file_, "%s\n", text.c_str());
  std::fflush(file_);
}

engine::Json ServiceRecord::Secret(std::string_view value) {
  return value.empty() ? engine::Json(nullptr) : engine::Json("set");
}

void ServiceRecord::SetFolder(const std::filesystem::path& folder) {
  RecordState& state = State();
  state.folder = folder;
  ++state.generation;
}

const std::filesystem::path& ServiceRecord::Folder() {
  return State().folder;
}

void ServiceRecord::SetObserver(Observer observer) {
  State().observer = std::move(observer);
}

}  // namespace sdk
