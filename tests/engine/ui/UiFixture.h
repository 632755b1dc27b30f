#pragma once

#include <gtest/gtest.h>

#include "../ScreenSizeScope.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A scene with one canvas on a 1920 × 1080 screen (1.5 pixels per canvas unit at the 1280 × 720
/// reference), and a maker of elements laid out in a parent.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().CreateEmptyScene("Test");
    canvas = World::NewGameObject("Canvas")->AddComponent<Canvas>();
  }

  RectTransform* Element(const char* name, Transform* parent = nullptr) {
    GameObject* object = World::NewGameObject(name, parent != nullptr ? parent : canvas->transform());
    return object->AddComponent<RectTransform>();
  }

  static void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
  }

  ScreenSizeScope screen{1920, 1080};
  Runtime runtime;
  Canvas* canvas = nullptr;
};

}  // namespace engine
