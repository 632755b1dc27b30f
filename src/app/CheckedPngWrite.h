#pragma once

#include <functional>
#include <string>

namespace app {

/// Writes a file through a writer that cannot tell a short write (an image library on a full disk or on
/// /dev/full): the writer writes a temporary file, which must hold a whole PNG, and its bytes are then
/// copied to `path` with every write checked. False with `error` (one line naming `path`) when the writer
/// fails or the file could not be written whole.
bool WritePngChecked(const std::string& path,
                     const std::function<bool(const std::string& file, std::string* error)>& writer,
                     std::string* error);

}  // namespace app
