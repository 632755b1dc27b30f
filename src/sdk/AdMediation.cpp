/*
 * Keeps the program's single ad service in one owning pointer and turns error codes into text.
 * Mediation() makes a default service on first use, while InstalledMediation() only looks.
 */
#include "sdk/AdMediation.h"

#include <utility>

#include "sdk/DesktopAdMediation.h"

namespace sdk {
namespace {

std::unique_ptr<AdMediation>& Installed() {
  static std::unique_ptr<AdMediation> service;
  return service;
}

}  // namespace

std::string AdErrorCodeName(int code) {
  switch (code) {
    case AdErrorCode::Unspecified:
      return "Unspecified";
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::NoNetwork:
      return "NoNetwork";
    case AdErrorCode::AdLoadFailed:
      return "AdLoadFailed";
    case AdErrorCode::AdDisplayFailed:
      return "AdDisplayFailed";
    case AdErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady:
      return "FullscreenAdNotReady";
    // A code outside the list becomes its digits: 500 gives "500".
    default:
      return std::to_string(code);
  }
}

AdMediation& Mediation() {
  std::unique_ptr<AdMediation>& service = Installed();
  if (!service) service = std::make_unique<DesktopAdMediation>();
  return *service;
}

AdMediation* InstalledMediation() {
  return Installed().get();
}

void InstallMediation(std::unique_ptr<AdMediation> service) {
  // The assignment destroys the service held before, so references from earlier Mediation() calls
  // must not be used afterwards.
  Installed() = std::move(service);
}

}  // namespace sdk
