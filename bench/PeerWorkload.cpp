// The peer workload: one level-like scene built with our engine and run on the deterministic clock, timed the
// way the general-purpose engine's run was timed, so the two sets of figures stand side by side.
//
//   peer_workload --frames 10000   per-frame cost of the scene (mean over the frames) and peak memory
//   peer_workload --frames 1       what a start-up measurement runs: build the scene, one frame, exit
//   peer_workload --empty          the same timing over an empty scene
//
// The work counters are printed so a reader sees the work really ran.

#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/DecimalText.h"
#include "engine/Easing.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {

constexpr int kColumns = 6;
constexpr int kFloorsPerColumn = 8;
constexpr int kSlotsPerFloor = 3;
constexpr int kCharacters = 40;
constexpr int kMovingCharacters = 30;
constexpr int kScaledFloors = 30;
constexpr int kHandlers = 20;
constexpr int kLabelEveryFrames = 10;
constexpr int kFullHealth = 100;
constexpr int kLowHealth = 30;

/// What the scene did, summed over every component; printed so the work can be checked.
struct Counters {
  long labelWrites = 0;
  long tweenRestarts = 0;
  long handlerCalls = 0;
  long lowHealthFrames = 0;
};

/// A figure on the field: reads its position in its parent, as the peer's script reads its translation, and
/// ticks its health every frame (refilled below 0, frames spent low counted), and writes its label every
/// tenth frame.
class Character : public engine::Component {
 public:
  Counters* counters = nullptr;
  int health = kFullHealth;
  std::string label;

  void Update() override {
    const glm::vec3 position = transform()->localPosition();
    if (--health < 0) health = kFullHealth;
    if (health < kLowHealth && position.y >= 0.0f) ++counters->lowHealthFrames;
    if (++frame_ % kLabelEveryFrames != 0) return;
    // "HP <health> (<x .1f>, <y .1f>)" composed on the stack and copied into the label's own buffer, as a
    // per-frame label should be written: no allocation, no format parsed at run time.
    char text[32 + 2 * engine::kFixedTextMax];
    char* end = std::copy_n("HP ", 3, text);
    end = std::to_chars(end, end + 11, health).ptr;
    end = engine::WriteFixed(std::copy_n(" (", 2, end), position.x, 1);
    end = engine::WriteFixed(std::copy_n(", ", 2, end), position.y, 1);
    *end++ = ')';
    label.assign(text, end);
    ++counters->labelWrites;
  }

 private:
  long frame_ = 0;
};

/// The per-frame script every scene of the run carries, the empty one included: it reads the clock and
/// counts frames, keeping the time of the first.
class FrameClock : public engine::Component {
 public:
  long frames = 0;
  std::chrono::steady_clock::time_point first;
  std::chrono::steady_clock::time_point last;

  void Update() override {
    last = std::chrono::steady_clock::now();
    if (++frames == 1) first = last;
  }
};

/// Raises the frame's event once per frame.
class Ticker : public engine::Component {
 public:
  engine::Event<int> tick;

  void Update() override { tick.Invoke(static_cast<int>(engine::Time::frameCount())); }
};

/// Listens to the ticker while enabled, counting its calls and keeping the last frame it heard.
class Listener : public engine::Component {
 public:
  engine::Ref<Ticker> ticker;
  Counters* counters = nullptr;
  long calls = 0;
  int lastFrame = 0;

  void OnEnable() override { ticker->tick.Add(this, &Listener::OnTick); }
  void OnDisable() override {
    if (ticker) ticker->tick.Remove(this, &Listener::OnTick);
  }
  void OnTick(int frame) {
    ++calls;
    ++counters->handlerCalls;
    lastFrame = frame;
  }
};

/// One tween that runs for ever between two end points: a position or a local scale.
struct Shuttle {
  engine::Transform* target;
  glm::vec3 from;
  glm::vec3 to;
  float duration;
  bool scales;
  engine::Tween tween;
};

/// Keeps every shuttle running: a tween that completed in a frame starts again the other way at the end of
/// that frame.
class ShuttleDriver : public engine::Component {
 public:
  Counters* counters = nullptr;
  std::vector<Shuttle> shuttles;

  void Start() override {
    for (std::size_t i = 0; i < shuttles.size(); ++i) Launch(i);
    StartRoutine(RestartCompleted());
  }

  int AliveCount() const {
    int alive = 0;
    for (const Shuttle& s : shuttles) alive += s.tween.IsActive() ? 1 : 0;
    return alive;
  }

 private:
  engine::Routine RestartCompleted() {
    for (;;) {
      co_await engine::WaitForEndOfFrame{};
      for (const std::size_t i : completed_) {
        std::swap(shuttles[i].from, shuttles[i].to);
        Launch(i);
        ++counters->tweenRestarts;
      }
      completed_.clear();
    }
  }

  void Launch(std::size_t i) {
    Shuttle& s = shuttles[i];
    s.tween = s.scales ? engine::Tweens::Scale(s.target, s.to, s.duration)
                       : engine::Tweens::LocalMove(s.target, s.to, s.duration);
    s.tween.SetEase(engine::Ease::InOutSine).OnComplete([this, i] { completed_.push_back(i); });
  }

  std::vector<std::size_t> completed_;
};

/// The 6 columns of 8 floors of 3 slots; returns the floors in creation order.
std::vector<engine::Transform*> BuildColumns(engine::Scene& scene) {
  std::vector<engine::Transform*> floors;
  for (int c = 0; c < kColumns; ++c) {
    engine::Transform* column = scene.CreateGameObject("Column " + std::to_string(c))->transform();
    column->SetLocalPosition({4.0f * static_cast<float>(c), 0.0f, 0.0f});
    for (int f = 0; f < kFloorsPerColumn; ++f) {
      engine::Transform* floor = scene.CreateGameObject("Floor " + std::to_string(f), column)->transform();
      floor->SetLocalPosition({0.0f, 2.0f * static_cast<float>(f), 0.0f});
      floors.push_back(floor);
      for (int s = 0; s < kSlotsPerFloor; ++s) {
        engine::Transform* slot = scene.CreateGameObject("Slot " + std::to_string(s), floor)->transform();
        slot->SetLocalPosition({static_cast<float>(s - 1), 0.0f, 0.0f});
      }
    }
  }
  return floors;
}

/// The 40 characters under one parent, spread over the columns and floors in front of them, their health
/// staggered; the first 30 shuttle 2 units along x.
void BuildCharacters(engine::Scene& scene, Counters& counters, ShuttleDriver& driver) {
  engine::Transform* parent = scene.CreateGameObject("Characters")->transform();
  for (int i = 0; i < kCharacters; ++i) {
    engine::GameObject* object = scene.CreateGameObject("Character " + std::to_string(i), parent);
    const glm::vec3 home{4.0f * static_cast<float>(i % kColumns),
                         2.0f * static_cast<float>(i % kFloorsPerColumn), 1.0f};
    object->transform()->SetLocalPosition(home);
    auto* character = object->AddComponent<Character>();
    character->counters = &counters;
    character->health = kFullHealth - (i * 7) % kFullHealth;
    if (i >= kMovingCharacters) continue;
    const float duration = 0.25f + 0.025f * static_cast<float>(i);  // 0.25 .. 0.975 s
    driver.shuttles.push_back(
        {object->transform(), home, home + glm::vec3(2.0f, 0.0f, 0.0f), duration, false, {}});
  }
}

/// 30 of the 48 floors (every seventh, wrapping, so all distinct) pulse between scale 1 and 1.2.
void AddFloorShuttles(const std::vector<engine::Transform*>& floors, ShuttleDriver& driver) {
  for (int i = 0; i < kScaledFloors; ++i) {
    const float duration = 0.3f + 0.02f * static_cast<float>(i);  // 0.3 .. 0.88 s
    engine::Transform* floor = floors[static_cast<std::size_t>(i * 7) % floors.size()];
    driver.shuttles.push_back({floor, glm::vec3(1.0f), glm::vec3(1.2f), duration, true, {}});
  }
}

/// The manager raising the event, and the 20 listeners subscribed to it.
void BuildEventListeners(engine::Scene& scene, Counters& counters, Ticker& ticker) {
  for (int i = 0; i < kHandlers; ++i) {
    auto* listener = scene.CreateGameObject("Listener " + std::to_string(i))->AddComponent<Listener>();
    listener->ticker = &ticker;
    listener->counters = &counters;
  }
}

/// Builds the whole scene; fields are set inside one build scope, before any hook runs.
ShuttleDriver* BuildPeerScene(engine::Scene& scene, Counters& counters) {
  engine::Scene::BuildScope scope(scene);
  engine::GameObject* manager = scene.CreateGameObject("Manager");
  auto* driver = manager->AddComponent<ShuttleDriver>();
  driver->counters = &counters;
  BuildCharacters(scene, counters, *driver);
  AddFloorShuttles(BuildColumns(scene), *driver);
  BuildEventListeners(scene, counters, *manager->AddComponent<Ticker>());
  return driver;
}

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

/// Runs `frames` deterministic frames and returns the mean wall time of one, in microseconds.
double TimeFrames(engine::Runtime& runtime, int frames) {
  const auto begin = std::chrono::steady_clock::now();
  runtime.StepFrames(frames);
  const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - begin;
  return elapsed.count() / frames;
}

void PrintFigures(const char* scene, int frames, double microsPerFrame) {
  std::printf("scene: %s\nframes: %d\nper frame us: %.3f\n", scene, frames, microsPerFrame);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 10000;
  bool empty = false;
  CLI::App app{"Times the peer workload scene with this engine on the deterministic clock."};
  app.add_option("--frames", frames, "frames to run after the scene is built")
      ->check(CLI::Range(1, 1000000000));
  app.add_flag("--empty", empty, "time an empty scene instead");
  CLI11_PARSE(app, argc, argv);

  engine::Runtime runtime;
  engine::Scene& scene = runtime.Scenes().CreateEmptyScene("Peer");
  Counters counters;
  ShuttleDriver* driver = empty ? nullptr : BuildPeerScene(scene, counters);
  const FrameClock* clock = scene.CreateGameObject("Main")->AddComponent<FrameClock>();
  const double micros = TimeFrames(runtime, frames);
  PrintFigures(empty ? "empty" : "peer", frames, micros);
  std::printf("frames counted: %ld\n", clock->frames);
  if (driver != nullptr) {
    std::printf(
        "label writes: %ld\ntween restarts: %ld\ntweens alive at end: %d\nhandler calls: %ld\n"
        "low health frames: %ld\n",
        counters.labelWrites, counters.tweenRestarts, driver->AliveCount(), counters.handlerCalls,
        counters.lowHealthFrames);
    // Character 0 is the first shuttle's target: its label shows the tween moving it.
    const auto* first = driver->shuttles.front().target->GetComponent<Character>();
    std::printf("label of character 0: %s\n", first->label.c_str());
  }
  std::printf("peak resident MiB: %.2f\n", PeakResidentMiB());
  return 0;
}
