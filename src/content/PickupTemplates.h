#pragma once

#include "engine/Template.h"

namespace content {

/// An upgrade pick-up with one model per operation, a sparkle, a label and the taking effect; its `value`
/// and `upgradeType` are set on the copy before it starts.
engine::Template UpgradePickupTemplate();
/// A lock with its opening animator, its key template and the key's final pose.
engine::Template LockTemplate();
/// A key with its idle animator and the model that flies into the lock.
engine::Template KeyTemplate();
/// A chest of `coin` coins with a hinged lid and a hidden opening effect; its carrier is set on the copy.
engine::Template ChestTemplate(int coin);

}  // namespace content
