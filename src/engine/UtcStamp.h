#pragma once

#include <string>

namespace engine {

/// The current UTC time as "YYYYMMDDTHHMMSSZ", for names of files and items kept aside.
std::string UtcStamp();

}  // namespace engine
