/*
 * Turns particle systems and blow sparks into flat polygons, computed afresh each frame from the
 * clock and a hash instead of stored particles. Begin empties the overlay and sets its projection,
 * so it must come before anything is added in a frame. Bursts and sparks then collect in the
 * overlay until DrawOverlay, while glints go straight into the caller's world batch. The list of
 * sparks is the only effect state that outlives a frame.
 */
#include "app/frontend/EffectLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace app::frontend {
namespace {

constexpr int kMaxParticles = 400;
constexpr float kParticleSize = 0.14f;
constexpr float kParticleGravity = -4.0f;  // confetti drifts down more slowly than a falling body
constexpr float kSparkSeconds = 0.35f;
constexpr int kSparksPerBlow = 10;
constexpr int kConfettiAbove = 100;
constexpr int kGlintsAtMost = 10;

// A small deterministic hash to 0..1, so a burst looks the same however often it is drawn.
float Noise(long a, long b, int c, int d) {
  // The four inputs are mixed into 64 bits and the low 24 are kept, which a float holds exactly;
  // both 0 and 1 can come out. Callers use `d` to draw independent values for the same particle.
  std::uint64_t h = static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(b) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(c) * 0xBF58476D1CE4E5B9ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(d) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

glm::vec3 ToView(const glm::mat4& view, glm::vec3 world) {
  return glm::vec3(view * glm::vec4(world, 1.0f));
}

}  // namespace

// `sparks_` is left alone here, since a spark lives across several frames.
void EffectLayer::Begin(const glm::mat4& projection, float nearPlane, int width, int height) {
  overlay_.Begin(projection, nearPlane, width, height);
}

// The limit is inclusive: a looping system of 10 is a glint, one of 11 a burst, and a system that
// does not loop is a burst at any size.
void EffectLayer::AddSystem(const engine::ParticleSystem& system, const glm::mat4& view, FaceBatch& world) {
  // A small looping system is a pick-up's sparkle; a bigger one (an opened chest's coins) keeps bursting.
  if (system.loop && system.burstCount <= kGlintsAtMost)
    AddGlint(system, view, world);
  else
    AddBurst(system, view);
}

// Each piece's place follows directly from the system's time. The play count is part of the seed,
// so a piece keeps its path during one play and gets another in the next.
void EffectLayer::AddBurst(const engine::ParticleSystem& system, const glm::mat4& view) {
  // The lower bound keeps the fade from dividing by zero when the lifetime is 0.
  const float life = std::max(system.lifetime, 1e-3f);
  const float t = system.time();
  const long burst = system.playCount();
  if (t < 0.0f || t > life) return;
  static const glm::vec4 confetti[] = {{1.0f, 0.3f, 0.35f, 1},
                                       {1.0f, 0.8f, 0.2f, 1},
                                       {0.3f, 0.85f, 0.4f, 1},
                                       {0.3f, 0.6f, 1.0f, 1},
                                       {0.8f, 0.4f, 1.0f, 1}};
  // White systems and big bursts (a win's confetti) fly in every colour.
  const bool white = (system.color.x > 0.95f && system.color.y > 0.95f && system.color.z > 0.95f) ||
                     system.burstCount >= kConfettiAbove;
  const glm::vec3 origin = system.transform()->position();
  // Full strength until the last 30% of the life: with life 2 and t 1.7 this is 0.3 / 0.6 = 0.5.
  const float fade = std::clamp((life - t) / (0.3f * life), 0.0f, 1.0f);
  const int count = std::clamp(system.burstCount, 0, kMaxParticles);
  const long id = system.GetInstanceID();
  for (int i = 0; i < count; ++i) {
    const float yaw = Noise(id, burst, i, 0) * 6.2831853f;
    const float up = 0.3f + 0.7f * Noise(id, burst, i, 1);
    const float speed = system.speed * (0.5f + 0.5f * Noise(id, burst, i, 2));
    // `up` is at least 0.3, so the vector never has zero length and can be normalised.
    const glm::vec3 dir = glm::normalize(glm::vec3{std::cos(yaw) * (1 - up), up, std::sin(yaw) * (1 - up)});
    const glm::vec3 at = origin + dir * speed * t + glm::vec3{0, 0.5f * kParticleGravity * t * t, 0};
    // The corners are offset after the change to view space, so the piece faces the camera.
    const glm::vec3 c = ToView(view, at);
    const float h = kParticleSize * (0.6f + 0.8f * Noise(id, burst, i, 3));
    // Each piece flutters: its width turns with time, so the paper seems to spin as it falls.
    const float spin = std::cos(t * (4.0f + 6.0f * Noise(id, burst, i, 5)) + yaw);
    // The width stays at a quarter of `h` or more, so a piece never vanishes while it turns.
    const float w = h * (0.25f + 0.75f * std::abs(spin));
    const float s = std::sin(yaw), k = std::cos(yaw);
    // A rectangle of half sizes w and h tilted by yaw, its corners listed around the edge as a
    // convex polygon needs.
    const glm::vec3 quad[] = {
        c + glm::vec3{-w * k + h * s, -w * s - h * k, 0}, c + glm::vec3{-w * k - h * s, -w * s + h * k, 0},
        c + glm::vec3{w * k - h * s, w * s + h * k, 0}, c + glm::vec3{w * k + h * s, w * s - h * k, 0}};
    glm::vec4 color = white ? confetti[i % 5] : system.color * (0.8f + 0.4f * Noise(id, burst, i, 4));
    // Set after the tint, which also scaled the alpha.
    color.w = system.color.w * fade;
    overlay_.Add(quad, color);
  }
}

// Runs on the game clock rather than the system's own time, so the twinkling does not restart with
// the system.
void EffectLayer::AddGlint(const engine::ParticleSystem& system, const glm::mat4& view, FaceBatch& world) {
  // A few four-pointed stars that swell and fade in turn around the object, never a square.
  const float t = static_cast<float>(engine::Time::time());
  const glm::vec3 origin = system.transform()->position();
  const long id = system.GetInstanceID();
  const int count = std::clamp(system.burstCount, 0, 6);
  for (int i = 0; i < count; ++i) {
    const float period = 1.2f + Noise(id, 0, i, 0);
    // With period 1.5, offset 0.25 and t 3 the sum is 2.25: phase 0.25, cycle 2, size 0.16 *
    // sin(45 degrees), about 0.11.
    const float phase = std::fmod(t / period + Noise(id, 0, i, 1), 1.0f);
    const float size = 0.16f * std::sin(phase * 3.14159f);
    if (size < 0.01f) continue;
    // Same sum as for the phase, so the star moves to a new spot just when its size passes through
    // zero and the jump is not seen.
    const long cycle = static_cast<long>(t / period + Noise(id, 0, i, 1));
    const glm::vec3 offset{(Noise(id, cycle, i, 2) - 0.5f) * 0.9f, (Noise(id, cycle, i, 3) - 0.4f) * 0.9f,
                           -0.35f};
    const glm::vec3 c = ToView(view, origin + offset);
    const float thin = size * 0.22f;
    // Tips sit at the even indices and notches at the odd ones, clockwise from the top.
    const glm::vec3 star[] = {c + glm::vec3{0, size, 0},  c + glm::vec3{thin, thin, 0},
                              c + glm::vec3{size, 0, 0},  c + glm::vec3{thin, -thin, 0},
                              c + glm::vec3{0, -size, 0}, c + glm::vec3{-thin, -thin, 0},
                              c + glm::vec3{-size, 0, 0}, c + glm::vec3{-thin, thin, 0}};
    // Four thin convex diamonds make the star (a star is not convex as one polygon).
    const glm::vec4 color{1.0f, 1.0f, 0.9f, 1.0f};
    // Each diamond spans the centre, the notch before a tip, the tip and the notch after it; for
    // arm 0 these are entries 7, 0 and 1.
    for (int arm = 0; arm < 4; ++arm) {
      const glm::vec3 diamond[] = {c, star[(arm * 2 + 7) % 8], star[arm * 2], star[arm * 2 + 1]};
      world.Add(diamond, color);
    }
  }
}

void EffectLayer::AddSparks(glm::vec3 where, double start) {
  sparks_.push_back({where, start, nextSparks_++});
}

void EffectLayer::AddSparksInView(const glm::mat4& view) {
  const double now = engine::Time::time();
  // Sparks whose start lies ahead of the clock are dropped too, so AddSparks cannot be used to
  // schedule them for later.
  std::erase_if(sparks_, [now](const Sparks& s) { return now - s.start > kSparkSeconds || now < s.start; });
  for (const Sparks& s : sparks_) {
    const float t = static_cast<float>(now - s.start);
    const float fade = 1.0f - t / kSparkSeconds;
    for (int i = 0; i < kSparksPerBlow; ++i) {
      const float angle = Noise(s.id, 7, i, 0) * 6.2831853f;
      const float speed = 3.0f + 4.0f * Noise(s.id, 7, i, 1);
      const glm::vec3 dir{std::cos(angle), std::sin(angle), 0.0f};
      // The direction is added in view space, so sparks spread flat across the screen whatever way
      // the camera looks.
      const glm::vec3 head = ToView(view, s.where) + dir * speed * t;
      const glm::vec3 tail = head - dir * (0.25f + 0.2f * fade);
      const glm::vec3 across{-dir.y * 0.035f, dir.x * 0.035f, 0.0f};
      // A kite: pointed tail, two shoulders at the head and a short tip, in order around its edge.
      const glm::vec3 streak[] = {tail, head - across, head + glm::vec3{dir.x, dir.y, 0} * 0.05f,
                                  head + across};
      overlay_.Add(streak, {1.0f, 0.85f + 0.15f * fade, 0.4f * fade, fade});
    }
  }
}

}  // namespace app::frontend
