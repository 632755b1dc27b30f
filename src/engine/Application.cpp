/*
 * Holds the quit flag, the reported reachability and the address opener in one process-wide state,
 * built on first use. Quitting only raises a flag that the loop has to poll, and reachability is
 * the last value set, not a measurement. An address must pass the scheme check before it reaches
 * the custom opener or the system one.
 */
#include "engine/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/Debug.h"
#include "engine/SystemUrlOpener.h"

namespace engine {
namespace {

struct AppState {
  bool quitRequested = false;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
  Application::UrlOpener opener;
};

AppState& State() {
  static AppState state;
  return state;
}

/// True for "http://…" and "https://…" with something after the slashes; the scheme in any case.
bool IsWebAddress(std::string_view url) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos || url.size() == colon + 3) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

}  // namespace

std::string_view Application::Version() {
  return STACKFALL_VERSION;
}
std::string_view Application::ProductName() {
  return "Stackfall";
}

void Application::Quit() {
  State().quitRequested = true;
}
bool Application::QuitRequested() {
  return State().quitRequested;
}
void Application::ClearQuitRequest() {
  State().quitRequested = false;
}

bool Application::OpenURL(std::string_view url) {
  const std::string address(url);
  if (!IsWebAddress(url)) {
    Debug::LogError("Application.OpenURL: refused \"" + address +
                    "\": only http and https addresses are opened");
    return false;
  }
  // A copy, so an opener that replaces itself stays alive for its call.
  const UrlOpener opener = State().opener;
  // An empty opener tests false and selects the system one; the chosen opener's result is returned
  // as it is.
  return opener ? opener(address) : OpenUrlWithSystem(address);
}

void Application::SetUrlOpener(UrlOpener opener) {
  State().opener = std::move(opener);
}

NetworkReachability Application::InternetReachability() {
  return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
  State().reachability = reachability;
}

}  // namespace engine
