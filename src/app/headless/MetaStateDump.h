#pragma once

#include "engine/Json.h"

/// The meta-game's part of a state dump: the coin counter, the reward panel with its indicator zone, the
/// helper offer and the shop's items with their badges. Parts the scene lacks are null.
namespace app::headless {
namespace state_dump {

/// {"coins": …, "reward": …, "helper": …, "shop": …}.
engine::Json DumpMeta();

}  // namespace state_dump
}  // namespace app::headless
