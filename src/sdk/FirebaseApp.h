#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace sdk {

/// Whether the app-platform service can run on this device.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther
};

/// "Available", "UnavailableDisabled", …; and back, UnavailableOther for a name it does not know.
std::string_view DependencyStatusName(DependencyStatus status);
DependencyStatus DependencyStatusFromName(std::string_view name);

/// The app-platform service's set-up as the services use it.
class FirebaseApp {
 public:
  virtual ~FirebaseApp() = default;

  /// Checks (and where it can, fixes) what the service needs; the answer arrives on a later frame.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
};

/// The installed app-platform service; a desktop stand-in until one is installed.
FirebaseApp& App();
/// Installs `service`, taking ownership; nullptr makes a fresh desktop stand-in on the next App().
void InstallApp(std::unique_ptr<FirebaseApp> service);

}  // namespace sdk
