/*
 * Stands in for the social SDK by completing Init after a configured delay and recording the calls
 * it gets. Two flags allow one initialisation only.
 */
#include "sdk/DesktopFacebook.h"

#include <utility>

#include "sdk/ServiceSlot.h"

namespace sdk {
namespace {
using Slot = ServiceSlot<Facebook, DesktopFacebook>;
}  // namespace

Facebook& FacebookSdk() {
  return Slot::Get();
}

void InstallFacebook(std::unique_ptr<Facebook> service) {
  Slot::Install(std::move(service));
}

// The desktop never covers the game, so the hide callback is never called.
void DesktopFacebook::Init(std::function<void()> onInitComplete,
                           [[maybe_unused]] std::function<void(bool)> onHideUnity) {
  Record("Init", engine::Json{{"appId", ServiceRecord::Secret(SettingText("appId", ""))},
                              {"appName", SettingText("appName", "")}});
  // A repeated Init is recorded, but its callback is dropped.
  if (initialized_ || initializing_) return;
  initializing_ = true;
  Notify(Setting("initializeSeconds", 0.3), "OnInitComplete", engine::Json::object(),
         [this, done = std::move(onInitComplete)] {
           // The flags change first, so the callback already sees IsInitialized as true. It may be
           // empty, hence the test.
           initializing_ = false;
           initialized_ = true;
           if (done) done();
         });
}

void DesktopFacebook::ActivateApp() {
  Record("ActivateApp", engine::Json{{"initialized", initialized_}});
}

}  // namespace sdk
