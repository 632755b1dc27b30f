#pragma once

#include <functional>
#include <memory>

namespace sdk {

/// Forgets every service installed through a ServiceSlot, so that the next use of each makes a fresh desktop
/// stand-in on the current settings: one launch of the game.
void ResetServiceSlots();

namespace detail {
/// Registers a slot's reset once, on the slot's first use.
void RegisterSlotReset(std::function<void()> reset);
}  // namespace detail

/// The installed implementation of one vendor SDK interface: `Desktop` (a stand-in) until another is
/// installed.
template <class Service, class Desktop>
class ServiceSlot {
 public:
  static Service& Get() {
    std::unique_ptr<Service>& service = Installed();
    if (!service) service = std::make_unique<Desktop>();
    return *service;
  }
  /// Installs `service`, taking ownership; nullptr makes a fresh stand-in on the next Get.
  static void Install(std::unique_ptr<Service> service) { Installed() = std::move(service); }

 private:
  static std::unique_ptr<Service>& Installed() {
    static std::unique_ptr<Service> service;
    static const bool registered = (detail::RegisterSlotReset([] { service.reset(); }), true);
    (void)registered;
    return service;
  }
};

}  // namespace sdk
