#pragma once

#include <memory>
#include <string>

#include "OffscreenFixture.h"
#include "app/frontend/FrameDrawer.h"
#include "app/frontend/SdlDrawTarget.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app::frontend::testing {

/// A runtime with an empty scene and an offscreen target of the engine's screen size, with helpers that
/// build the least scene a drawing test needs from engine objects.
class SceneFixture : public OffscreenFixture {
 protected:
  void OpenScene(int width, int height) {
    Open(width, height);
    engine::Screen::SetSize(width, height);
    runtime.Scenes().CreateEmptyScene("Drawing");
    std::string error;
    drawer = CreateSdlFrameDrawer(target->renderer(), &error);
    ASSERT_TRUE(drawer) << error;
  }
  void TearDown() override {
    drawer.reset();
    OffscreenFixture::TearDown();
    engine::Screen::SetSize(1280, 720);
  }

  static std::shared_ptr<engine::Material> Colored(engine::Color color) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    return m;
  }

  /// The main camera at `position` looking at `target`, with a sky of two colours.
  engine::Camera* AddCamera(glm::vec3 position, glm::vec3 target, engine::Color top, engine::Color bottom) {
    engine::GameObject* go = engine::World::NewGameObject("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(position);
    go->transform()->LookAt(target);
    auto* sky = go->AddComponent<engine::Skybox>();
    sky->material = std::make_shared<engine::Material>();
    sky->material->SetColor("_TopColor", top);
    sky->material->SetColor("_BottomColor", bottom);
    return go->AddComponent<engine::Camera>();
  }

  engine::MeshRenderer* AddShape(const std::string& name, engine::MeshShape shape, glm::vec3 position,
                                 glm::vec3 size, engine::Color color) {
    engine::GameObject* go = engine::World::NewGameObject(name);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->sharedMaterials.push_back(Colored(color));
    return r;
  }

  engine::Canvas* AddCanvas(int sortingOrder = 0) {
    engine::GameObject* go = engine::World::NewGameObject("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }

  /// A UI element under `parent` with its rectangle at `position` (canvas units from the canvas's bottom
  /// left to the element's centre) and of `size`.
  engine::GameObject* AddElement(engine::Component* parent, const std::string& name, glm::vec2 position,
                                 glm::vec2 size) {
    engine::GameObject* go = engine::World::NewGameObject(name, parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = glm::vec2{0.0f};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
  }

  /// Draws a frame and returns the pixel at (x, y), top-left origin.
  SDL_Color DrawAndRead(int x, int y) {
    drawer->Draw(target->width(), target->height());
    return target->Pixel(x, y);
  }

  /// Pixels of the target within `tolerance` of `color`, in the window rectangle given.
  int CountNear(SDL_Color color, SDL_Rect area, int tolerance = 40) {
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
      for (int x = area.x; x < area.x + area.w; ++x)
        count += Near(target->Pixel(x, y), color, tolerance) ? 1 : 0;
    return count;
  }

  engine::Runtime runtime;
  std::unique_ptr<FrameDrawer> drawer;
};

}  // namespace app::frontend::testing
