/*
 * Gives the fuzz targets one process-wide log, emptied on each call, and one scratch folder in
 * which they put files for the tested code to read.
 */
#include "FuzzSupport.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/Debug.h"

namespace fuzzsupport {

void QuietLog() {
  static engine::MemoryLog* log = new engine::MemoryLog();  // lives to the end of the process
  log->Clear();
}

namespace {
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stackfall-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's of pattern in place, so path is taken from it only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};
}  // namespace

const std::filesystem::path& ScratchFolder() {
  // Made on the first call; the static's destructor removes the folder at normal exit.
  static Scratch scratch;
  return scratch.path;
}

std::filesystem::path WriteScratch(const std::filesystem::path& relative, const std::string& text) {
  const std::filesystem::path path = ScratchFolder() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

}  // namespace fuzzsupport
