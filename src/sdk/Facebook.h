#pragma once

#include <functional>
#include <memory>

namespace sdk {

/// The social SDK as the services use it: initialisation and app activations.
class Facebook {
 public:
  virtual ~Facebook() = default;

  virtual bool IsInitialized() const = 0;
  /// Starts the SDK; `onInitComplete` follows on a later frame, `onHideUnity` whenever the SDK covers the
  /// game (true) or uncovers it (false).
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) = 0;
  /// Reports one activation of the app.
  virtual void ActivateApp() = 0;
};

/// The installed social SDK; a desktop stand-in until one is installed.
Facebook& FacebookSdk();
/// Installs `service`, taking ownership; nullptr makes a fresh desktop stand-in on the next FacebookSdk().
void InstallFacebook(std::unique_ptr<Facebook> service);

}  // namespace sdk
