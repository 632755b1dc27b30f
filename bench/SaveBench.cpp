// What saving the player's record costs: SaveManager.Save into a store on disk (a temporary folder), each
// save a changed record so every one writes. Figures go in bench/README.md.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "core/SaveManager.h"
#include "engine/Preferences.h"

namespace {

void BM_SaveManagerSaveOnDisk(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("stackfall_bench_save_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  engine::InstallPrefs(std::make_unique<engine::Preferences>(folder));
  if (!engine::Prefs().IsPersistent()) {
    state.SkipWithError("the store could not be opened on disk");
    return;
  }
  GameData data;
  for (auto _ : state) {
    ++data.coin;
    SaveManager::Save(data);
  }
  engine::InstallPrefs(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveManagerSaveOnDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
