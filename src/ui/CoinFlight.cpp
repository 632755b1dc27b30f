/*
 * Looks every frame for chests that are open but not yet in launched_, projects each onto the
 * screen and sends a fan of coin images from there to the target. Each coin is its own object with
 * its own tween: the tween moves it along a curve, and its completion destroys the coin and calls
 * Arrive for the swell.
 */
#include "ui/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <memory>

#include "combat/Chest.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

namespace {

constexpr engine::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr float kSpread = 140.0f;  // how far the burst throws the coins, in canvas units
constexpr float kSwell = 1.25f;
constexpr float kSwellSeconds = 0.07f;

glm::vec2 Centre(const engine::Rect& r) {
  return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
}

// A point on the curve from `from` through the pull of `bend` to `to`.
glm::vec2 Curve(glm::vec2 from, glm::vec2 bend, glm::vec2 to, float t) {
  const float u = 1.0f - t;
  return u * u * from + 2.0f * u * t * bend + t * t * to;
}

}  // namespace

void CoinFlight::Update() {
  // A Ref to a destroyed chest tests false, so the list keeps only chests that still exist.
  std::erase_if(launched_, [](const engine::Ref<Chest>& chest) { return !chest; });
  const auto waiting = [this](const Chest* chest) {
    return chest->opened && std::none_of(launched_.begin(), launched_.end(),
                                         [chest](const auto& seen) { return seen == chest; });
  };
  chests_.clear();
  engine::World::AppendObjectsOfType(chests_);
  // Most frames no chest has just opened: the camera search is for the frames one has.
  if (std::none_of(chests_.begin(), chests_.end(), waiting)) return;
  const engine::Camera* camera = engine::Camera::main();
  // Leaving before a chest is marked means that it is tried again on the next frame.
  if (camera == nullptr) return;
  for (Chest* chest : chests_) {
    if (!waiting(chest)) continue;
    // Marked before the depth test, so a chest behind the camera is used up without coins.
    launched_.emplace_back(chest);
    const glm::vec3 screen = camera->WorldToScreenPoint(chest->transform()->position());
    if (screen.z > 0.0f) Launch({screen.x, screen.y});
  }
}

void CoinFlight::Launch(glm::vec2 screen) {
  if (!canvas || !target) return;
  // The floor prevents a division by zero. At scale 2, pixel 600 becomes 300 canvas units.
  const float scale = std::max(canvas->scaleFactor(), 1e-6f);
  const glm::vec2 from = screen / scale;
  const glm::vec2 to = Centre(target->WorldRect());
  for (int i = 0; i < kCoins; ++i) {
    engine::GameObject* coin = engine::World::NewGameObject("Flying Coin", canvas->transform());
    auto* rect = coin->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->sizeDelta = glm::vec2(kCoinSize);
    rect->anchoredPosition = from;
    auto* image = coin->AddComponent<engine::Image>();
    image->sprite = "coin";
    image->color = kGold;
    image->raycastTarget = false;
    // The coins fan out around the chest, upwards more than down, before they are drawn in.
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / kCoins;
    // The vertical factor runs from 0.1 to 1.1, so the bend lies above the start. Coin 0, at 18
    // degrees, bends about 133 units right and 106 up.
    const glm::vec2 bend = from + kSpread * glm::vec2(std::cos(angle), 0.6f + 0.5f * std::sin(angle));
    const engine::Ref<engine::RectTransform> moved = rect;
    auto progress = std::make_shared<float>(0.0f);
    engine::Tweens::Float(
        coin, [progress] { return *progress; }, [progress](float t) { *progress = t; }, 1.0f, kFlightSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(kSpacingSeconds * static_cast<float>(i))
        .OnUpdate([moved, progress, from, bend, to] {
          if (moved) moved->anchoredPosition = Curve(from, bend, to, *progress);
        })
        .OnComplete([self = engine::Ref<CoinFlight>(this), coin] {
          engine::World::Destroy(coin);
          if (self) self->Arrive();
        });
  }
}

void CoinFlight::Arrive() {
  if (!target) return;
  engine::Transform* swelling = target->transform();
  // Coins land 0.06 s apart but a swell lasts 2 × 0.07 s, so the next arrival interrupts it.
  // Without the kill and the reset, the new swell would start from an enlarged scale.
  engine::Tweens::KillAll(swelling);
  swelling->SetLocalScale(glm::vec3(1.0f));
  engine::Tweens::Scale(swelling, kSwell, kSwellSeconds).SetLoops(2, engine::LoopType::Yoyo);
}
