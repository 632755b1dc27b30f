/*
 * Makes the result of an image writer that can hide a failed write checkable. The image goes to a
 * temporary file, is read back into memory and checked at both ends, and only then are its bytes
 * copied to the target. A refused image never opens the target, so a file already there keeps its
 * contents.
 */
#include "app/CheckedPngWrite.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace app {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// The length is given because the text starts with zero bytes: without it the view would be empty
// and match every file.
constexpr std::string_view kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);

// A temporary file that is removed when it goes out of scope.
class TemporaryFile {
 public:
  TemporaryFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stackfall-XXXXXX.png").string();
    // The 4 is the length of ".png", which mkstemps keeps after the X's.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) return;
    close(fd);
    path_ = pattern;
  }
  ~TemporaryFile() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool WriteAll(const std::string& path, const std::string& bytes, int* failure) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    *failure = errno;
    return false;
  }
  *failure = 0;
  // fwrite may only fill the buffer, so a full disk can first show at the flush or the close. The
  // first error is kept, and the file is closed in every case.
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) *failure = errno;
  if (std::fflush(out) != 0 && *failure == 0) *failure = errno;
  if (std::fclose(out) != 0 && *failure == 0) *failure = errno;
  return *failure == 0;
}

}  // namespace

bool WritePngChecked(const std::string& path,
                     const std::function<bool(const std::string& file, std::string* error)>& writer,
                     std::string* error) {
  const TemporaryFile temporary;
  if (temporary.path().empty()) {
    *error = "cannot write " + path + ": no temporary file (" + std::strerror(errno) + ")";
    return false;
  }
  if (!writer(temporary.path(), error)) return false;
  std::ifstream in(temporary.path(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!bytes.starts_with(kSignature) || !bytes.ends_with(kEnd)) {
    *error = "cannot write " + path + " whole: the image came out short";
    return false;
  }
  int failure = 0;
  if (!WriteAll(path, bytes, &failure)) {
    *error = "cannot write " + path + " whole: " + std::strerror(failure);
    return false;
  }
  return true;
}

}  // namespace app
