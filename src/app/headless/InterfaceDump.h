#pragma once

#include "engine/Json.h"

namespace app::headless {

/// The trace's view of the level's own panels, so that they can be checked from outside: the level map (shown
/// or not, its two pictures and the look of every mark), the tutorial hand (shown or not, its screen
/// position and its rotation about z) and hints, the lesson's progress, and the settings panel with the
/// haptics switch. Null when the scene has no interface root.
namespace interface_dump {

engine::Json DumpInterface();

}  // namespace interface_dump

}  // namespace app::headless
