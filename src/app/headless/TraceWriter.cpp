/*
 * Appends stamped JSON records to a file, one a line, and holds back write errors until the end.
 * Open starts the file, Write adds records, and Close flushes and reports the first failure of the
 * whole run. Write itself reports nothing, so a caller who needs to know that the trace is whole
 * must call Close; the destructor closes silently.
 */
#include "app/headless/TraceWriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/Runtime.h"

namespace app::headless {

TraceWriter::~TraceWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TraceWriter::Open(const std::string& path, std::string* error) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr && error != nullptr) {
    *error = "cannot write the trace file '" + path + "': " + std::strerror(errno);
  }
  path_ = path;
  // Forgets the failure of an earlier file, so Close speaks only of this one.
  writeError_ = 0;
  return file_ != nullptr;
}

bool TraceWriter::Close(std::string* error) {
  if (file_ == nullptr) return true;
  // Buffered records may reach the disk only now, so a full disk can first show here or in fclose.
  // The checks on writeError_ keep the earliest cause.
  if (std::fflush(file_) != 0 && writeError_ == 0) writeError_ = errno;
  if (std::ferror(file_) != 0 && writeError_ == 0) writeError_ = EIO;
  if (std::fclose(file_) != 0 && writeError_ == 0) writeError_ = errno;
  // Cleared even after a failure, so the destructor does not close the file twice.
  file_ = nullptr;
  if (writeError_ == 0) return true;
  if (error != nullptr) {
    *error = "the trace file '" + path_ + "' could not be written whole: " + std::strerror(writeError_);
  }
  return false;
}

void TraceWriter::Write(std::string_view kind, engine::Json fields) {
  // This return also keeps a writer without a file from needing a current runtime.
  if (file_ == nullptr) return;
  engine::Json record = engine::Json::object();
  const engine::Clock& clock = engine::Runtime::Current().Clock();
  record["frame"] = clock.frameCount;
  // Game time rounded to the microsecond, so equal runs print equal text.
  record["time"] = std::round(clock.time * 1e6) / 1e6;
  record["kind"] = kind;
  // A field named "frame", "time" or "kind" would replace the stamp written above.
  for (auto& [key, value] : fields.items()) record[key] = std::move(value);
  const std::string line = engine::ToJson(record);
  if ((std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF) &&
      writeError_ == 0) {
    writeError_ = errno != 0 ? errno : EIO;
  }
}

}  // namespace app::headless
