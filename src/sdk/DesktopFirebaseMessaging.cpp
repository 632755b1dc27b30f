/*
 * Hands one device token, read from the settings, to the registered handlers through a single
 * delayed notification that the first registration sets off.
 */
#include "sdk/DesktopFirebaseMessaging.h"

#include <utility>

#include "sdk/ServiceSlot.h"

namespace sdk {
namespace {
using Slot = ServiceSlot<FirebaseMessaging, DesktopFirebaseMessaging>;
}  // namespace

FirebaseMessaging& Messaging() {
  return Slot::Get();
}

void InstallMessaging(std::unique_ptr<FirebaseMessaging> service) {
  Slot::Install(std::move(service));
}

void DesktopFirebaseMessaging::AddTokenReceived(std::function<void(const std::string& token)> handler) {
  Record("AddTokenReceived");
  handlers_.push_back(std::move(handler));
  // Only the first handler goes on to post the notification. Handlers added before it is delivered
  // still get the token, because the list is read at delivery.
  if (handlers_.size() > 1) return;
  const std::string token = SettingText("token", "");
  if (token.empty()) return;
  Notify(Setting("tokenSeconds", 1.0), "OnTokenReceived",
         engine::Json{{"token", ServiceRecord::Secret(token)}}, [this, token] {
           // A handler may add another; the list is copied so that the walk stays valid.
           const auto handlers = handlers_;
           for (const auto& h : handlers) h(token);
         });
}

}  // namespace sdk
