#pragma once

#include "app/Options.h"

namespace app {

/// True when the run draws: a window, a watched bot or a screenshot. Only these need the front end.
bool NeedsFrontEnd(const Options& options);

/// Replaces this process with the front-end executable beside it, given the same arguments. Returns only
/// when that executable is missing (a build without the front end) or cannot be started.
void ExecFrontEnd(char** argv);

}  // namespace app
