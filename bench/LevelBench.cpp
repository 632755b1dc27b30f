// What a level costs as it grows: set-up (reading the table and building the scene) and one frame of play,
// headless as the game runs it, for generated levels of 10, 100 and 1,000 floors and for the largest shipped
// level. Figures go in bench/README.md.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "content/LevelFileReader.h"
#include "content/TowerBuilder.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "level/LevelManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 10;

// A level of `floors` floors on ten columns: the hero at the foot of the first with pick-ups above him, an
// enemy on every floor of the other columns.
fs::path GeneratedLevel(int floors) {
  const fs::path path = fs::temp_directory_path() / ("stackfall_bench_" + std::to_string(::getpid()) + "_" +
                                                     std::to_string(floors) + ".csv");
  if (fs::exists(path)) return path;
  std::ofstream table(path);
  for (int c = 0; c < kColumns; ++c) table << (c ? "," : "") << "Tower " << c;
  for (int row = 0; row < floors / kColumns; ++row) {
    table << '\n';
    for (int c = 0; c < kColumns; ++c)
      table << (c ? "," : "") << (c > 0 ? "Normal=50" : row == 0 ? "Player=100" : "Upgrade=+=1");
  }
  return path;
}

// The largest level under content/levels/ by floors at the start, ties to more figures.
fs::path LargestShippedLevel() {
  const content::FloorTemplateCounts templates = content::StandardCatalogueCounts();
  fs::path largest;
  std::size_t bestFloors = 0;
  std::size_t bestFigures = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(STACKFALL_DEFAULT_CONTENT_DIR) / "levels")) {
    if (entry.path().extension() != ".csv") continue;
    const content::LevelFile level = content::LoadLevelFile(entry.path(), templates);
    std::size_t floors = 0;
    std::size_t figures = 0;
    for (const content::LevelColumn& column : level.columns) {
      floors += column.floors.size();
      for (const content::LevelFloor& floor : column.floors) figures += floor.figures.size();
    }
    if (floors > bestFloors || (floors == bestFloors && figures > bestFigures)) {
      largest = entry.path();
      bestFloors = floors;
      bestFigures = figures;
    }
  }
  return largest;
}

app::Options LevelOptions(const fs::path& table) {
  app::Options options;
  options.headless = true;
  options.seed = 1;
  options.levelFile = table.string();
  return options;
}

double SecondsOfFrame(engine::Runtime& runtime) {
  const auto begin = std::chrono::steady_clock::now();
  runtime.StepFrame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Runs frames until the level scene stands; returns the seconds of the frame that built it, or a negative
// number when no level came within 600 frames.
double StepToLevel(engine::Runtime& runtime) {
  for (int frame = 0; frame < 600; ++frame) {
    const double seconds = SecondsOfFrame(runtime);
    if (engine::World::FindObjectOfType<LevelManager>() != nullptr) return seconds;
  }
  return -1.0;
}

// Set-up: reading the level file (Prepare), the frame that builds the level scene from it and the frame
// after, in which its objects start and every figure looks for its slot; the counters split the three.
void TimeSetUp(benchmark::State& state, const fs::path& table) {
  engine::Screen::SetSize(1280, 720);
  double reading = 0.0;
  double building = 0.0;
  double starting = 0.0;
  for (auto _ : state) {
    app::GameSession session(LevelOptions(table));
    std::string error;
    const auto begin = std::chrono::steady_clock::now();
    const bool prepared = session.Prepare(&error);
    const double read = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!prepared || !session.Begin(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const double built = StepToLevel(session.runtime());
    if (built < 0) {
      state.SkipWithError("the level scene never came");
      return;
    }
    const double started = SecondsOfFrame(session.runtime());
    state.SetIterationTime(read + built + started);
    reading += read;
    building += built;
    starting += started;
  }
  const auto perIteration = [&state](double seconds) {
    return benchmark::Counter(seconds * 1e3 / static_cast<double>(state.iterations()));
  };
  state.counters["read_ms"] = perIteration(reading);
  state.counters["build_ms"] = perIteration(building);
  state.counters["start_ms"] = perIteration(starting);
}

// Out of line, so that a profiler can count the timed frames alone (callgrind --toggle-collect).
[[gnu::noinline]] void PlayTimedFrame(engine::Runtime& runtime) {
  runtime.StepFrame();
}

// One frame of play, one game second after the level stands.
void TimeFrame(benchmark::State& state, const fs::path& table) {
  engine::Screen::SetSize(1280, 720);
  app::GameSession session(LevelOptions(table));
  std::string error;
  if (!session.Prepare(&error) || !session.Begin(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (StepToLevel(session.runtime()) < 0) {
    state.SkipWithError("the level scene never came");
    return;
  }
  session.runtime().StepSeconds(1.0);
  for (auto _ : state) PlayTimedFrame(session.runtime());
}

void BM_GeneratedLevelSetUp(benchmark::State& state) {
  TimeSetUp(state, GeneratedLevel(static_cast<int>(state.range(0))));
  state.counters["floors"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_GeneratedLevelSetUp)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_GeneratedLevelFrame(benchmark::State& state) {
  TimeFrame(state, GeneratedLevel(static_cast<int>(state.range(0))));
  state.counters["floors"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_GeneratedLevelFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LargestShippedLevelSetUp(benchmark::State& state) {
  const fs::path table = LargestShippedLevel();
  state.SetLabel(table.stem().string());
  TimeSetUp(state, table);
}
BENCHMARK(BM_LargestShippedLevelSetUp)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LargestShippedLevelFrame(benchmark::State& state) {
  const fs::path table = LargestShippedLevel();
  state.SetLabel(table.stem().string());
  TimeFrame(state, table);
}
BENCHMARK(BM_LargestShippedLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const int floors : {10, 100, 1000}) fs::remove(GeneratedLevel(floors));
  return 0;
}
