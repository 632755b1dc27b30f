/*
 * Feeds game events from three engine sources, and the pressed button, into one play_ callback.
 * The constructor registers listeners that capture this and keeps their ids; the destructor hands
 * the same ids back, so the figures passed in must outlive this object. Button clicks come from
 * Update instead, which compares the pressed button with that of the previous call.
 */
#include "app/frontend/SoundCues.h"

#include <string>
#include <utility>

#include "app/frontend/FigureAnimator.h"
#include "app/frontend/UiInput.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundEvents.h"

namespace app::frontend {

SoundCues::SoundCues(FigureAnimator& figures, Play play) : figures_(figures), play_(std::move(play)) {
  hitListener_ = figures_.AddHitListener([this](glm::vec3, double) { play_(SoundCue::Hit); });
  soundListener_ = engine::SoundEvents::AddListener([this](const std::string& name) {
    static constexpr std::pair<const char*, SoundCue> kNamed[] = {{"PickUp", SoundCue::PickUp},
                                                                  {"Drop", SoundCue::Drop},
                                                                  {"Fall", SoundCue::Fall},
                                                                  {"Win", SoundCue::Win},
                                                                  {"Lose", SoundCue::Lose}};
    for (const auto& [known, cue] : kNamed) {
      if (name == known) play_(cue);
    }
  });
  // An opened chest lets its looping golden fountain of coins go.
  particleObserver_ = engine::ParticleSystem::AddPlayObserver([this](const engine::ParticleSystem& system) {
    // Strong red with little blue picks out the golden colour, and playCount() == 1 keeps later
    // plays of the same system silent.
    if (system.loop && system.playCount() == 1 && system.color.x > 0.9f && system.color.z < 0.3f)
      play_(SoundCue::Coin);
  });
}

SoundCues::~SoundCues() {
  figures_.RemoveHitListener(hitListener_);
  engine::ParticleSystem::RemovePlayObserver(particleObserver_);
  engine::SoundEvents::RemoveListener(soundListener_);
}

void SoundCues::Update(const UiInput* pointer) {
  const engine::Button* pressed = pointer != nullptr ? pointer->pressedButton() : nullptr;
  // Holding a button clicks once; sliding off it stores null, so sliding back on clicks again.
  if (pressed != nullptr && pressed != pressed_) play_(SoundCue::Button);
  pressed_ = pressed;
}

}  // namespace app::frontend
