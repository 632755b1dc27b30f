#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

/// A burst of particles, as data for the front end: Play emits `burstCount` particles at the object that
/// fly out at `speed` and live `lifetime` seconds. A system that does not loop stops playing by itself
/// once `lifetime` seconds of game time have passed since Play.
class ParticleSystem : public Component {
 public:
  Color color{1.0f};
  int burstCount = 30;
  float lifetime = 1.0f;
  float speed = 3.0f;
  /// Keep playing (a new burst every `lifetime`) until Stop.
  bool loop = false;
  /// Play each time the component becomes active and enabled (set it in the recipe that builds the object).
  bool playOnAwake = false;

  /// Starts a new burst (restarting a playing one) and counts it.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  /// Seconds of game time since the last Play.
  float time() const { return time_; }
  /// How often Play has been called.
  long playCount() const { return playCount_; }

  /// Called with every system as it starts a burst (for traces).
  using PlayObserver = std::function<void(const ParticleSystem& system)>;
  /// Adds an observer; returns its id for RemovePlayObserver.
  static int AddPlayObserver(PlayObserver observer);
  static void RemovePlayObserver(int id);

  void OnEnable() override;
  void Update() override;

 private:
  bool playing_ = false;
  float time_ = 0.0f;
  long playCount_ = 0;
};

}  // namespace engine
