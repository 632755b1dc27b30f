#pragma once

#include <functional>
#include <memory>
#include <string>

namespace sdk {

/// The app-platform service's messaging as the services use it: the device's registration token.
class FirebaseMessaging {
 public:
  virtual ~FirebaseMessaging() = default;

  /// Adds a handler of the registration-token notification; the token arrives on a later frame.
  virtual void AddTokenReceived(std::function<void(const std::string& token)> handler) = 0;
};

/// The installed messaging service; a desktop stand-in until one is installed.
FirebaseMessaging& Messaging();
/// Installs `service`, taking ownership; nullptr makes a fresh desktop stand-in on the next Messaging().
void InstallMessaging(std::unique_ptr<FirebaseMessaging> service);

}  // namespace sdk
