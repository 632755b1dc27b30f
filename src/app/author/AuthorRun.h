#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/author/AuthorCommandLine.h"
#include "app/author/DifficultyReport.h"

namespace app::author {

/// Writes the difficulty chart; empty when the tool was built without the front end.
using ChartWriter =
    std::function<bool(const std::vector<DifficultyRow>&, const std::string& png, std::string* error)>;

/// Runs the tool as the options say and returns the exit status: 0 done (every validated level sound), 1 a
/// level was lost, got stuck or left an enemy standing, 2 a bad argument or file (one line naming it).
int RunAuthor(const AuthorOptions& options, const ChartWriter& writeChart);

}  // namespace app::author
