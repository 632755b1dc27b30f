#pragma once

#include <string_view>

namespace app {

/// Writes "stackfall: message" as one line on stderr, with control bytes escaped and a message grown long
/// from outside input cut with "…", and returns `status`.
int ReportError(int status, std::string_view message);

}  // namespace app
