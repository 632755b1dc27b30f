#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "app/frontend/FaceBatch.h"

namespace engine {
class ParticleSystem;
}

namespace app::frontend {

/// The particles of a frame. Bursts (confetti, the upgrade effect, an opened chest's coins) and the sparks
/// of blows go to an overlay drawn after the interface, so a win's confetti falls over the dimmed panel;
/// small looping systems (a pick-up's sparkle) twinkle in the world as glints.
class EffectLayer {
 public:
  /// Starts a frame with the world's projection onto a target of `width` by `height` pixels.
  void Begin(const glm::mat4& projection, float nearPlane, int width, int height);
  /// Adds a playing system: a glint into `world` when it is a small looping one, else a burst into the
  /// overlay.
  void AddSystem(const engine::ParticleSystem& system, const glm::mat4& view, FaceBatch& world);
  /// Sparks flying out of `where` (world) from game time `start` on, for a short while.
  void AddSparks(glm::vec3 where, double start);
  /// Adds the sparks still flying into the overlay.
  void AddSparksInView(const glm::mat4& view);
  /// Draws the overlay over whatever is on the target.
  void DrawOverlay(DrawTarget& target) { overlay_.Draw(target); }

 private:
  struct Sparks {
    glm::vec3 where;
    double start;
    long id;
  };

  void AddBurst(const engine::ParticleSystem& system, const glm::mat4& view);
  void AddGlint(const engine::ParticleSystem& system, const glm::mat4& view, FaceBatch& world);

  FaceBatch overlay_;
  std::vector<Sparks> sparks_;
  long nextSparks_ = 0;
};

}  // namespace app::frontend
