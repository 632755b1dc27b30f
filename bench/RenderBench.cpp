// Drawing cost of the front end: one frame of a large level-sized scene and of the largest shipped level at
// 1280x720 with SDL's software renderer, and the frame rate of the window loop on SDL's dummy display.
// Figures go in bench/README.md.
#include <benchmark/benchmark.h>

#include <cstdio>

#if defined(STACKFALL_HAS_FRONTEND)

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/frontend/Screenshot.h"
#include "app/frontend/Window.h"
#include "content/LevelFileReader.h"
#include "content/TowerBuilder.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::MeshShape;

constexpr int kColumns = 5;
constexpr int kFloors = 15;
constexpr int kFiguresPerFloor = 2;

std::shared_ptr<engine::Material> Paint(Color c) {
  auto m = std::make_shared<engine::Material>();
  m->color = c;
  return m;
}

void Part(engine::Transform* parent, MeshShape shape, glm::vec3 at, glm::vec3 size, Color c) {
  engine::GameObject* go = engine::World::NewGameObject("Part", parent);
  go->transform()->SetLocalPosition(at);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->shape = shape;
  r->size = size;
  r->sharedMaterials.push_back(Paint(c));
}

// A figure as the game builds one: a few shaded parts and a health label over the head.
void Figure(glm::vec3 at, Color c) {
  engine::Transform* root = engine::World::NewGameObject("Figure")->transform();
  root->SetPosition(at);
  Part(root, MeshShape::Capsule, {0, 0.75f, 0}, {0.5f, 0.8f, 0.35f}, c);
  Part(root, MeshShape::Sphere, {0, 1.35f, 0}, {0.42f, 0.42f, 0.42f}, c);
  Part(root, MeshShape::Capsule, {-0.35f, 0.8f, 0}, {0.16f, 0.6f, 0.16f}, c);
  Part(root, MeshShape::Capsule, {0.35f, 0.8f, 0}, {0.16f, 0.6f, 0.16f}, c);
  Part(root, MeshShape::Capsule, {-0.13f, 0.22f, 0}, {0.18f, 0.5f, 0.18f}, c);
  Part(root, MeshShape::Capsule, {0.13f, 0.22f, 0}, {0.18f, 0.5f, 0.18f}, c);
  engine::GameObject* label = engine::World::NewGameObject("Health", root);
  label->transform()->SetLocalPosition({0, 1.9f, 0});
  auto* text = label->AddComponent<engine::TextMesh>();
  text->text = "12.3k";
  text->fontSize = 0.45f;
}

void Ui() {
  auto* canvas = engine::World::NewGameObject("Canvas")->AddComponent<engine::Canvas>();
  auto element = [canvas](glm::vec2 at, glm::vec2 size) {
    engine::GameObject* go = engine::World::NewGameObject("Element", canvas->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = glm::vec2{0.0f};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return go;
  };
  element({640, 660}, {600, 80})->AddComponent<engine::Text>()->text = "LEVEL 73";
  auto* coin = element({1150, 660}, {60, 60})->AddComponent<engine::Image>();
  coin->sprite = "coin";
  coin->color = {1.0f, 0.8f, 0.2f, 1};
  engine::GameObject* play = element({640, 90}, {320, 100});
  auto* face = play->AddComponent<engine::Image>();
  face->sprite = "button";
  face->color = {0.2f, 0.75f, 0.3f, 1};
  play->AddComponent<engine::Button>();
  play->AddComponent<engine::Text>()->text = "PLAY";
  auto* bar = element({640, 600}, {400, 24})->AddComponent<engine::Image>();
  bar->fillAmount = 0.4f;
  bar->color = {0.3f, 0.9f, 0.4f, 1};
}

// Stands for the largest level: five columns of fifteen floors, two figures on each floor.
void BuildLargeLevel() {
  engine::GameObject* cam = engine::World::NewGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 12, -30});
  cam->transform()->LookAt({0, 10, 0});
  auto* sky = cam->AddComponent<engine::Skybox>();
  sky->material = std::make_shared<engine::Material>();
  sky->material->SetColor("_TopColor", {0.35f, 0.6f, 0.95f, 1});
  sky->material->SetColor("_BottomColor", {0.95f, 0.8f, 0.6f, 1});
  cam->AddComponent<engine::Camera>();
  for (int c = 0; c < kColumns; ++c) {
    const float x = (static_cast<float>(c) - 2.0f) * 5.0f;
    for (int f = 0; f < kFloors; ++f) {
      engine::GameObject* floor = engine::World::NewGameObject("Floor");
      floor->transform()->SetPosition({x, static_cast<float>(f) * 1.6f, 0});
      auto* r = floor->AddComponent<engine::MeshRenderer>();
      r->size = {3.6f, 1.6f, 2.2f};
      r->sharedMaterials.push_back(
          Paint(c == 0 ? Color{0.3f, 0.55f, 0.95f, 1} : Color{0.85f, 0.45f, 0.3f, 1}));
      for (int k = 0; k < kFiguresPerFloor; ++k) {
        Figure({x - 0.8f + 1.6f * static_cast<float>(k), static_cast<float>(f) * 1.6f - 0.8f, -1.4f},
               c == 0 ? Color{0.2f, 0.8f, 0.3f, 1} : Color{0.8f, 0.15f, 0.15f, 1});
      }
    }
  }
  Ui();
}

// Times drawing the current state of the current runtime at 1280x720, and reports frames per second.
void TimeDraw(benchmark::State& state) {
  std::string error;
  auto view = app::frontend::OffscreenRenderer::Create(1280, 720, &error);
  if (!view) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) view->Draw();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrawLargeLevelFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Screen::SetSize(1280, 720);
  runtime.Scenes().CreateEmptyScene("Large");
  BuildLargeLevel();
  runtime.StepFrame();
  TimeDraw(state);
}
BENCHMARK(BM_DrawLargeLevelFrame)->Unit(benchmark::kMillisecond);

// The whole window loop (events, frame, draw, present) on SDL's dummy display, unpaced.
void BM_WindowLoopLargeLevel(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Runtime runtime;
  runtime.Scenes().CreateEmptyScene("Large");
  BuildLargeLevel();
  engine::Time::SetTargetFrameRate(0);
  constexpr int kFrames = 60;
  for (auto _ : state) {
    int frames = 0;
    app::frontend::WindowOptions options;
    options.quitRequested = [&frames] { return ++frames >= kFrames; };
    std::string error;
    if (!app::frontend::RunWindow(runtime, options, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kFrames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowLoopLargeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The shipped level with the most floors at the start, ties going to the one with more figures; with its
// counts, so the figures say what was drawn.
struct ShippedLevel {
  std::filesystem::path table;
  int floors = 0;
  int figures = 0;
};

ShippedLevel LargestShippedLevel() {
  const content::FloorTemplateCounts templates = content::StandardCatalogueCounts();
  ShippedLevel largest;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(STACKFALL_DEFAULT_CONTENT_DIR) / "levels")) {
    if (entry.path().extension() != ".csv") continue;
    const content::LevelFile level = content::LoadLevelFile(entry.path(), templates);
    ShippedLevel candidate{entry.path()};
    for (const content::LevelColumn& column : level.columns) {
      candidate.floors += static_cast<int>(column.floors.size());
      for (const content::LevelFloor& floor : column.floors)
        candidate.figures += static_cast<int>(floor.figures.size());
    }
    const bool larger = candidate.floors > largest.floors ||
                        (candidate.floors == largest.floors && candidate.figures > largest.figures);
    if (larger) largest = candidate;
  }
  return largest;
}

// The largest shipped level as the game sets it up headless, one second in so the scene stands.
void BM_DrawLargestShippedLevelFrame(benchmark::State& state) {
  ShippedLevel level;
  try {
    level = LargestShippedLevel();
  } catch (const content::LevelFileError& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.SetLabel(level.table.stem().string());
  engine::Screen::SetSize(1280, 720);
  app::Options options;
  options.headless = true;
  options.seed = 1;
  options.levelFile = level.table.string();
  app::GameSession session(options);
  std::string error;
  if (!session.Prepare(&error) || !session.Begin(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  session.runtime().StepSeconds(1.0);
  TimeDraw(state);
  state.counters["floors"] = level.floors;
  state.counters["figures"] = level.figures;
}
BENCHMARK(BM_DrawLargestShippedLevelFrame)->Unit(benchmark::kMillisecond);

// Writing the PNG of a screenshot: the largest shipped level drawn once at 1280x720, then encoded and written
// to a temporary file per iteration.
void BM_WriteScreenshotPng(benchmark::State& state) {
  const ShippedLevel level = LargestShippedLevel();
  state.SetLabel(level.table.stem().string());
  engine::Screen::SetSize(1280, 720);
  app::Options options;
  options.headless = true;
  options.seed = 1;
  options.levelFile = level.table.string();
  app::GameSession session(options);
  std::string error;
  if (!session.Prepare(&error) || !session.Begin(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  session.runtime().StepSeconds(1.0);
  auto view = app::frontend::OffscreenRenderer::Create(1280, 720, &error);
  if (!view) {
    state.SkipWithError(error.c_str());
    return;
  }
  view->Draw();
  const std::string png = (std::filesystem::temp_directory_path() / "stackfall_bench_shot.png").string();
  for (auto _ : state) {
    if (!view->WritePng(png, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(png));
  std::filesystem::remove(png);
}
BENCHMARK(BM_WriteScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#else

// This build does not link the front end library into the benchmarks, so there is nothing to draw with.
int main() {
  std::puts("RenderBench: built without the front end (link stackfall_frontend to measure drawing)");
  return 0;
}

#endif
