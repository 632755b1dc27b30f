/*
 * Searches the world by component type and writes what it finds as JSON, with one builder for each
 * member that AddPlayerView sets. Several states are not stored as such but inferred from what is
 * visible: a lock from its animator, a key from its model, a chest from its effect object. Where a
 * figure or a slot is needed and the object at hand does not give it, it is found by searching for
 * the owner that refers to that object.
 */
#include "app/headless/PlayerViewDump.h"

#include <string>

#include "app/headless/StateDump.h"
#include "combat/Character.h"
#include "combat/CharacterUpgrade.h"
#include "combat/Chest.h"
#include "combat/Lock.h"
#include "combat/LockKey.h"
#include "combat/UpgradeType.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "level/Slot.h"
#include "ui/GG_UI_FPS.h"

namespace app::headless {

namespace state_dump {
namespace {

using engine::Json;

Json Locks() {
  Json locks = Json::array();
  for (const Lock* lock : engine::World::FindObjectsOfType<Lock>()) {
    Json out = Json::object();
    out["slot"] = SlotPlace(lock->GetSlot());
    // Unlock starts the opening animation; until then the lock is closed, whatever its slot's type.
    out["open"] = lock->unlockAnimator && lock->unlockAnimator->enabled();
    out["step"] = lock->GetCurrentStep();
    out["steps"] = lock->GetLockComplateStep();
    locks.push_back(std::move(out));
  }
  return locks;
}

// Landed, the key's model is hidden in the lock until the key object is gone at the end of the frame.
const char* KeyState(const LockKey& key) {
  // The model is tested before IsFlying, so a hidden model reads as "landed" whatever the flight
  // flag says. A key without a model can only be "flying" or "waiting".
  const engine::Transform* mesh = key.keyMesh.Get();
  if (mesh != nullptr && !mesh->gameObject()->activeSelf()) return "landed";
  return key.IsFlying() ? "flying" : "waiting";
}

Json Keys() {
  Json keys = Json::array();
  for (const LockKey* key : engine::World::FindObjectsOfType<LockKey>()) {
    Json out = Json::object();
    out["slot"] = SlotPlace(key->GetSlot());
    out["state"] = KeyState(*key);
    keys.push_back(std::move(out));
  }
  return keys;
}

Json Chests() {
  Json chests = Json::array();
  for (const Chest* chest : engine::World::FindObjectsOfType<Chest>()) {
    Json out = Json::object();
    out["coin"] = chest->coin;
    // The effect object's own active flag stands for the opened chest; a chest with no effect
    // object reads as closed.
    out["open"] = chest->fx && chest->fx->activeSelf();
    out["carrier"] = chest->character ? Json(chest->character->name()) : Json(nullptr);
    chests.push_back(std::move(out));
  }
  return chests;
}

// Finds the slot by comparing addresses, one pass over the slots for each pick-up. When no slot
// refers to the pick-up the result is null, which PickUps hands on to SlotPlace.
const Slot* SlotOf(const CharacterUpgrade& pickUp) {
  for (const Slot* slot : engine::World::FindObjectsOfType<Slot>()) {
    if (slot->characterUpgrade == &pickUp) return slot;
  }
  return nullptr;
}

Json PickUps() {
  Json pickUps = Json::array();
  for (const CharacterUpgrade* pickUp : engine::World::FindObjectsOfType<CharacterUpgrade>()) {
    Json out = Json::object();
    out["slot"] = SlotPlace(SlotOf(*pickUp));
    out["upgradeType"] = UpgradeTypeName(pickUp->upgradeType);
    // Null means the pick-up has no text object, while an empty string means the text object is
    // blank.
    out["label"] = pickUp->infoText ? Json(pickUp->infoText->text) : Json(nullptr);
    pickUps.push_back(std::move(out));
  }
  return pickUps;
}

Json Triggers() {
  Json triggers = Json::array();
  for (const engine::Animator* animator : engine::World::FindObjectsOfType<engine::Animator>(true)) {
    // Animators that have fired nothing are left out, so an empty list means no trigger was fired
    // by an animator found here.
    if (animator->triggerLog().empty()) continue;
    Json out = Json::object();
    out["object"] = AnimatorOwner(*animator);
    out["triggers"] = animator->triggerLog();
    triggers.push_back(std::move(out));
  }
  return triggers;
}

Json HapticsPlayed() {
  Json played = Json::array();
  for (const engine::HapticPattern pattern : engine::Haptics::Played())
    played.push_back(engine::HapticPatternName(pattern));
  return played;
}

Json Effects() {
  Json effects = Json::array();
  for (const engine::ParticleSystem* effect : engine::World::FindObjectsOfType<engine::ParticleSystem>()) {
    // Filters on the play count, not on isPlaying, so an effect that has finished but is still in
    // the world stays listed with "playing" false.
    if (effect->playCount() == 0) continue;
    Json out = Json::object();
    out["effect"] = effect->name();
    out["playing"] = effect->isPlaying();
    out["position"] = Position(effect->transform()->position());
    effects.push_back(std::move(out));
  }
  return effects;
}

Json FpsText() {
  const GG_UI_FPS* fps = engine::World::FindObjectOfType<GG_UI_FPS>();
  // The checks run from the panel to its text to the text's object, each needing the one before.
  // Null therefore means that no text is displayed, as opposed to a displayed empty one.
  if (fps == nullptr || !fps->fpsDisplay || !fps->fpsDisplay->gameObject()->activeInHierarchy())
    return nullptr;
  return fps->fpsDisplay->text;
}

}  // namespace

std::string AnimatorOwner(const engine::Animator& animator) {
  for (const Character* figure : engine::World::FindObjectsOfType<Character>(true)) {
    // The match is by identity, so two figures with equal names are not confused here, though the
    // returned name does not tell them apart.
    if (figure->animator == &animator) return figure->name();
  }
  return animator.name();
}

// Members of the same names already in `state` are replaced; its other members are left as they
// are.
void AddPlayerView(engine::Json& state) {
  state["locks"] = Locks();
  state["keys"] = Keys();
  state["chests"] = Chests();
  state["pickups"] = PickUps();
  state["triggers"] = Triggers();
  state["haptics"] = HapticsPlayed();
  state["effects"] = Effects();
  state["fps"] = FpsText();
}

}  // namespace state_dump

}  // namespace app::headless
