#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace sdk {

/// Delivers the notifications of the SDK stand-ins the way the vendor SDKs do: on the main thread, in the
/// per-frame updates, never inside the call that caused them. A notification posted in frame n with a delay
/// of d seconds arrives in the first frame after n whose clock has passed the posting time plus d (real
/// seconds of the engine clock, unaffected by the time scale); equal times arrive in posting order. The pump
/// lives on an object kept across scene loads, made by the first Post of a runtime, so its pending
/// notifications end with the runtime.
class NotificationPump : public engine::Component {
 public:
  /// Queues `call` for delivery after `delaySeconds`; it is dropped if `owner` has expired by then.
  static void Post(const std::shared_ptr<const void>& owner, double delaySeconds, std::function<void()> call);
  /// Notifications still waiting in the current runtime.
  static std::size_t Pending();

  void Update() override;

 private:
  struct Entry {
    std::weak_ptr<const void> owner;
    double due;
    long postedFrame;
    long sequence;
    std::function<void()> call;
  };

  static NotificationPump* Current();
  /// Takes out the earliest entry that may run now; false when none may.
  bool TakeDue(Entry& taken);

  std::vector<Entry> entries_;
  long nextSequence_ = 0;
};

}  // namespace sdk
