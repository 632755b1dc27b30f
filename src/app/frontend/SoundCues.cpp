#include "app/frontend/SoundCues.h"

#include <utility>

#include "app/frontend/FigureAnimator.h"
#include "app/frontend/UiInput.h"
#include "core/EventManager.h"
#include "engine/ParticleSystem.h"

namespace app::frontend {

SoundCues::SoundCues(FigureAnimator& figures, Play play) : figures_(figures), play_(std::move(play)) {
  hitListener_ = figures_.AddHitListener([this](glm::vec3, double) { play_(SoundCue::Hit); });
  EventManager::CharacterTake.Add(this, [this](Character*) { play_(SoundCue::PickUp); });
  EventManager::CharacterPlace.Add(this, [this](Character*) { play_(SoundCue::Drop); });
  EventManager::FightManagerCompleted.Add(this, [this] { play_(SoundCue::Fall); });
  EventManager::GameOver.Add(this, [this](bool win) { play_(win ? SoundCue::Win : SoundCue::Lose); });
  // An opened chest lets its looping golden fountain of coins go.
  particleObserver_ = engine::ParticleSystem::AddPlayObserver([this](const engine::ParticleSystem& system) {
    if (system.loop && system.playCount() == 1 && system.color.x > 0.9f && system.color.z < 0.3f)
      play_(SoundCue::Coin);
  });
}

SoundCues::~SoundCues() {
  figures_.RemoveHitListener(hitListener_);
  engine::ParticleSystem::RemovePlayObserver(particleObserver_);
  EventManager::CharacterTake.Remove(this);
  EventManager::CharacterPlace.Remove(this);
  EventManager::FightManagerCompleted.Remove(this);
  EventManager::GameOver.Remove(this);
}

void SoundCues::Update(const UiInput* pointer) {
  const engine::Button* pressed = pointer != nullptr ? pointer->pressedButton() : nullptr;
  if (pressed != nullptr && pressed != pressed_) play_(SoundCue::Button);
  pressed_ = pressed;
}

}  // namespace app::frontend
