#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app::web {

/// The game's options as the page address gives them (`?seed=7&after=1&service-setting=ads.x=y`): the
/// seed, service settings (repeatable), the debug flag ("debug=1"), and "after", the game seconds at which
/// the page stops the game and keeps showing that frame (for pictures compared with the desktop's
/// screenshots). Anything else in the address is left alone.
struct PageOptions {
  Options game;
  std::optional<double> stopAfter;
};

/// Reads `query` (the address' part after '?', without it); none with `error` naming the parameter that is
/// not valid.
std::optional<PageOptions> ParsePageOptions(const std::string& query, std::string* error);

}  // namespace app::web
