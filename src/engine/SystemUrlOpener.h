#pragma once

#include <string>

namespace engine {

/// Hands a web address to the platform's own way of opening one: xdg-open on the desktop; the browser build
/// links its own definition, which opens a new tab. False, with one error line, when that cannot start.
bool OpenUrlWithSystem(const std::string& url);

}  // namespace engine
