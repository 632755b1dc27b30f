#include "engine/ParticleSystem.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0.0f;
  ++playCount_;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  if (time_ < lifetime) return;
  if (!loop) {
    playing_ = false;
  } else {
    time_ = lifetime > 0.0f ? std::fmod(time_, lifetime) : 0.0f;
  }
}

}  // namespace engine
