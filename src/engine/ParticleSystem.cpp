/*
 * Runs the clock of a particle burst: Play restarts it and tells the observers, and Update
 * advances it until lifetime, where it stops or wraps. The observer list is shared by all systems.
 */
#include "engine/ParticleSystem.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/Time.h"

namespace engine {
namespace {

std::vector<std::pair<int, ParticleSystem::PlayObserver>>& PlayObservers() {
  static std::vector<std::pair<int, ParticleSystem::PlayObserver>> observers;
  return observers;
}

}  // namespace

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0.0f;
  ++playCount_;
  if (PlayObservers().empty()) return;
  // A copy: an observer may add or remove observers.
  const auto observers = PlayObservers();
  // Walking the copy means an observer added during this loop first hears the next Play.
  for (const auto& [id, observer] : observers) observer(*this);
}

int ParticleSystem::AddPlayObserver(PlayObserver observer) {
  static int nextId = 0;
  PlayObservers().emplace_back(++nextId, std::move(observer));
  return nextId;
}

void ParticleSystem::RemovePlayObserver(int id) {
  std::erase_if(PlayObservers(), [id](const auto& entry) { return entry.first == id; });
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
    // Keeps the overshoot: with lifetime 1, a time of 1.25 becomes 0.25. The test avoids fmod by
    // zero, which gives NaN.
    time_ = lifetime > 0.0f ? std::fmod(time_, lifetime) : 0.0f;
  }
}

}  // namespace engine
