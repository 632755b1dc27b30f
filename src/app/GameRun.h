#pragma once

#include "app/Options.h"

/// Runs the game as the options say and returns the process exit status: 0 when the run did what was
/// asked, 1 when a step of it could not be carried out, 2 for a bad argument found late (a bad file).
int RunGame(const Options& options);
