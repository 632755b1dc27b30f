#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/LevelFile.h"

namespace content {

/// Applies the sidecar JSON `text` to `level`, just read from its table: finish column, tutorial and its slot
/// path, per-column settings, floor templates, locks and chests. Throws LevelFileError naming `sidecarName`
/// and the entry at fault when the JSON is malformed, has an unknown key or a bad value, or names what the
/// table does not have.
void ApplySidecar(std::string_view text, const std::string& sidecarName, const FloorTemplateCounts& templates,
                  LevelFile& level);

/// The sidecar JSON (two-space indent, ending in a line feed) for all that the table of `level` cannot say;
/// none when the table says it all. Throws LevelFileError when the level has no single finish column, a
/// tutorial without a path of two slots or more (or a path without a tutorial), or a lock or chest with
/// values that the sidecar refuses.
std::optional<std::string> WriteSidecar(const LevelFile& level);

}  // namespace content
