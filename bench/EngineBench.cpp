// What one frame of the engine costs as a scene grows: objects with and without per-frame components, running
// tweens and running routines, each on the deterministic clock (1/60 s per frame).

#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Easing.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace {

/// A per-frame component doing the least work a real one does: it reads its transform.
class Drifter : public engine::Component {
 public:
  float sum = 0.0f;

  void Update() override { sum += transform()->localPosition().x; }
};

/// Runs a routine that resumes every frame for as long as its object lives.
class Pacer : public engine::Component {
 public:
  long steps = 0;

  void Start() override { StartRoutine(EveryFrame()); }

 private:
  engine::Routine EveryFrame() {
    for (;;) {
      ++steps;
      co_await engine::NextFrame{};
    }
  }
};

/// Creates `count` root objects with plain names.
template <class PerObject>
void Populate(engine::Scene& scene, int count, PerObject perObject) {
  engine::Scene::BuildScope scope(scene);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* object = scene.CreateGameObject("Object " + std::to_string(i));
    object->transform()->SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f});
    perObject(i, *object);
  }
}

/// Times frames after one warm-up frame, which runs the Start hooks.
void TimeFrames(benchmark::State& state, engine::Runtime& runtime) {
  runtime.StepFrame();
  for (auto _ : state) runtime.StepFrame();
  state.SetItemsProcessed(state.iterations());
}

void BM_EmptySceneFrame(benchmark::State& state) {
  engine::Runtime runtime;
  runtime.Scenes().CreateEmptyScene("Empty");
  TimeFrames(state, runtime);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

// Half the objects carry a per-frame component, half are plain placement (as floors and slots are).
void BM_ObjectsFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("Objects");
  Populate(scene, static_cast<int>(state.range(0)), [](int i, engine::GameObject& object) {
    if (i % 2 == 0) object.AddComponent<Drifter>();
  });
  TimeFrames(state, runtime);
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ObjectsFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Tweens that loop back and forth for ever, so every frame advances all of them.
void BM_TweensFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("Tweens");
  Populate(scene, static_cast<int>(state.range(0)), [](int i, engine::GameObject& object) {
    const glm::vec3 end = object.transform()->localPosition() + glm::vec3(0.0f, 1.0f, 0.0f);
    engine::Tweens::Move(object.transform(), end, 0.25f + 0.001f * static_cast<float>(i))
        .SetLoops(-1, engine::LoopType::Yoyo);
  });
  TimeFrames(state, runtime);
  state.counters["tweens"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TweensFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

// Routines that resume in every frame.
void BM_RoutinesFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("Routines");
  Populate(scene, static_cast<int>(state.range(0)),
           [](int, engine::GameObject& object) { object.AddComponent<Pacer>(); });
  TimeFrames(state, runtime);
  state.counters["routines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RoutinesFrame)->Arg(500)->Unit(benchmark::kMicrosecond);

// World positions read in a tower-like hierarchy four deep (column, floor, slot, figure), `range(0)` figures
// in all; per read. With `range(1)` set, every column moves before the reads, so each read follows a change.
void BM_WorldPositionRead(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("Tower");
  const int figures = static_cast<int>(state.range(0));
  std::vector<engine::Transform*> columns;
  std::vector<engine::Transform*> leaves;
  {
    engine::Scene::BuildScope scope(scene);
    for (int i = 0; i < figures; ++i) {
      if (i % 24 == 0) {
        columns.push_back(scene.CreateGameObject("Column")->transform());
        columns.back()->SetLocalPosition({4.0f * static_cast<float>(columns.size()), 0.0f, 0.0f});
      }
      engine::Transform* floor = scene.CreateGameObject("Floor")->transform();
      floor->SetParent(columns.back(), false);
      floor->SetLocalPosition({0.0f, 2.0f * static_cast<float>(i % 24), 0.0f});
      engine::Transform* slot = scene.CreateGameObject("Slot")->transform();
      slot->SetParent(floor, false);
      slot->SetLocalPosition({1.0f, 0.0f, 0.0f});
      engine::Transform* figure = scene.CreateGameObject("Figure")->transform();
      figure->SetParent(slot, false);
      figure->SetLocalPosition({0.0f, 0.5f, 0.0f});
      leaves.push_back(figure);
    }
  }
  const bool moving = state.range(1) != 0;
  float sum = 0.0f;
  float step = 0.0f;
  for (auto _ : state) {
    if (moving) {
      step += 0.001f;
      for (engine::Transform* column : columns) column->SetLocalPosition({step, 0.0f, 0.0f});
    }
    for (const engine::Transform* leaf : leaves) sum += leaf->position().y;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * figures);
}
BENCHMARK(BM_WorldPositionRead)->Args({100, 0})->Args({20000, 0})->Args({100, 1})->Args({20000, 1});

}  // namespace

BENCHMARK_MAIN();
