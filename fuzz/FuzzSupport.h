#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

/// What the fuzz targets share: a quiet log, a scratch folder that lives for the whole fuzzing process, and
/// the input as text.
namespace fuzzsupport {

/// Keeps the log off stderr for the whole process, so a run prints only libFuzzer's own lines.
void QuietLog();

/// A folder under the system's temporary folder made once per process (and removed at exit).
const std::filesystem::path& ScratchFolder();

/// Writes `text` to `relative` inside the scratch folder, making the folders on the way; returns its path.
std::filesystem::path WriteScratch(const std::filesystem::path& relative, const std::string& text);

inline std::string AsText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzsupport
