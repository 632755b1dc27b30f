#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class Chest;

/// Coins bursting from an opened chest fly into the coin counter: a handful of coin pictures leave the
/// chest's place on the screen, spread out and are drawn into the counter's coin, which swells at each
/// arrival. Only a picture: the chest's coins are paid with the level's reward.
class CoinFlight : public engine::Component {
 public:
  /// The canvas the coins fly over.
  engine::Ref<engine::Canvas> canvas;
  /// The counter's coin they fly into.
  engine::Ref<engine::RectTransform> target;

  static constexpr int kCoins = 10;
  /// Seconds of one coin's flight, and between two coins leaving.
  static constexpr float kFlightSeconds = 0.8f;
  static constexpr float kSpacingSeconds = 0.06f;
  /// A flying coin's side in canvas units.
  static constexpr float kCoinSize = 40.0f;

  /// Sends the coins of each chest that opened since the last frame.
  void Update() override;
  /// Sends kCoins coins from `screen` (pixels, origin bottom-left) into the target.
  void Launch(glm::vec2 screen);

 private:
  /// The counter's coin swells and settles back as a coin lands in it.
  void Arrive();
  std::vector<engine::Ref<Chest>> launched_;
  std::vector<Chest*> chests_;  // the frame's search, kept for its capacity
};
