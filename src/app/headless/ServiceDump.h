#pragma once

#include "engine/Json.h"

namespace app::headless {

/// Readable views of what the services show, for the state dump.
namespace service_dump {

/// {"consent": the consent windows shown, the manage-data button's look and the consent record,
///  "ad": the full-screen advertisement on screen or null, "banner": the banner on screen or null}.
engine::Json DumpServices();

}  // namespace service_dump

}  // namespace app::headless
