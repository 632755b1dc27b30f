#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// How the device can reach a network.
enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

/// Facts about the running application and the few things it asks of the device.
class Application {
 public:
  /// Receives an accepted address in place of the platform opener; returns whether it was handed on.
  using UrlOpener = std::function<bool(const std::string& url)>;

  /// The build's version string, e.g. "0.1.0".
  static std::string_view Version();
  static std::string_view ProductName();

  /// Asks the frame loop to stop after the current frame.
  static void Quit();
  static bool QuitRequested();
  /// Withdraws a quit request (tests and a front end that restarts the loop).
  static void ClearQuitRequest();

  /// Opens an http or https address with the platform opener (xdg-open, the address as one argument, no
  /// shell). Any other address is refused with a log line. Returns whether the address was handed on.
  static bool OpenURL(std::string_view url);
  /// Replaces the platform opener; an empty function restores it.
  static void SetUrlOpener(UrlOpener opener);

  /// The reachability the device reports; ReachableViaLocalArea until set otherwise.
  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
};

}  // namespace engine
