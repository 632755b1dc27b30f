#include "app/GameSession.h"

#include <fmt/format.h>

#include <cstdio>
#include <random>

#include "app/DataFolder.h"
#include "app/headless/StateDump.h"
#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "content/InputQuote.h"
#include "content/LevelLists.h"
#include "content/LevelScene.h"
#include "content/LoadingScene.h"
#include "content/ServiceManagers.h"
#include "content/ShopCatalogue.h"
#include "content/TowerBuilder.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/LevelData.h"
#include "engine/Debug.h"
#include "engine/Haptics.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "sdk/AdMediation.h"
#include "sdk/GameAnalytics.h"
#include "sdk/ServiceRecord.h"
#include "sdk/ServiceSettings.h"
#include "sdk/ServiceSlot.h"
#include "ui/DebugOptions.h"

namespace app {

namespace {
// The floor catalogue every level is checked against.
const content::FloorTemplateCounts kTemplateCounts = content::StandardCatalogueCounts();
}  // namespace

GameSession::GameSession(Options options) : options_(std::move(options)) {}

GameSession::~GameSession() {
  // The trace stops first, then the scenes go (their components unsubscribe), then the run's shared state.
  trace_.reset();
  runtime_.reset();
  sdk::InstallMediation(nullptr);
  sdk::InstallAnalytics(nullptr);
  sdk::ResetServiceSlots();
  sdk::ServiceRecord::SetObserver(nullptr);
  sdk::ServiceRecord::SetFolder({});
  sdk::ServiceSettings::ClearOverrides();
  EventManager::ClearAll();
  content::GameAssets::Reset();
  content::ResetShopCatalogue();
  DebugOptions::Destroy();
}

bool GameSession::Prepare(std::string* error) {
  engine::Debug::SetDebugBuild(options_.debugBuild);
  if (!options_.contentDir.empty()) engine::Resources::SetContentDir(options_.contentDir);
  engine::Random::InitState(options_.seed.value_or(static_cast<std::uint32_t>(std::random_device{}())));
  if (!sdk::ServiceSettings::SetOverrides(options_.serviceSettings, error) ||
      !sdk::ServiceSettings::CheckOverrides(error))
    return false;
  // Every run is a launch: the stand-ins start afresh, on the settings as overridden.
  sdk::InstallMediation(nullptr);
  sdk::InstallAnalytics(nullptr);
  sdk::ResetServiceSlots();
  runtime_ = std::make_unique<engine::Runtime>();
  runtime_->SetDeterministicRate(options_.framesPerSecond);
  content::GameAssets::Reset();
  content::ResetShopCatalogue();
  // The dumps show the patterns played in this run.
  engine::Haptics::ClearPlayed();
  // A level file played on its own and the bot never touch the player's saved progress: they play a fresh
  // record in memory unless a data folder is named.
  const bool persistent = !options_.dataDir.empty() || (options_.levelFile.empty() && !options_.autoplay);
  const std::string dataDir = options_.dataDir.empty() ? DefaultDataFolder() : options_.dataDir;
  const bool opensStore = persistent && !dataDir.empty();
  std::unique_ptr<PlayerStoreReading> storeAhead;
  if (!options_.levelFile.empty()) {
    if (!PrepareLevelFile(error)) return false;
  } else {
    if (!content::LevelLists::Load(content::GameAssets::levelData())) {
      *error = fmt::format("the level lists '{}' cannot be read (see the line above)",
                           engine::Resources::ContentPath(std::string(content::LevelLists::kFile)).string());
      return false;
    }
    // The store's file is read while the reading threads begin on the level files. A bad level drops the
    // reading, which leaves the store's files as they were.
    if (opensStore) storeAhead = PlayerStoreReadingOf(dataDir);
    const auto readStore = [&storeAhead] { storeAhead->Read(); };
    if (auto bad = library_.LoadLists(content::GameAssets::levelData(), kTemplateCounts,
                                      storeAhead ? std::function<void()>(readStore) : nullptr)) {
      *error = *bad;
      return false;
    }
  }
  if (opensStore) WarnIfUnwritable(dataDir);
  if (opensStore && writable_) {
    engine::InstallPrefs(OpenPlayerStore(dataDir, storeAhead.get()));
    sdk::ServiceRecord::SetFolder(std::filesystem::path(dataDir) / "services");
  } else {
    sdk::ServiceRecord::SetFolder({});
    engine::InstallPrefs(nullptr);
  }
  RegisterScenes();
  if (!options_.traceFile.empty()) {
    if (!traceWriter_.Open(options_.traceFile, error)) return false;
    // Attached before the first scene loads, and after the store it observes is in place.
    trace_ = std::make_unique<headless::TraceRecorder>(traceWriter_);
    trace_->Attach(*runtime_);
    sdk::ServiceRecord::SetObserver(
        [](std::string_view service, std::string_view call, const engine::Json& args) {
          headless::TraceRecorder::Service(service, call, args);
        });
  }
  return true;
}

bool GameSession::Finish(std::string* error) {
  trace_.reset();
  return traceWriter_.Close(error);
}

void GameSession::Dump(const std::string& label) {
  if (trace_) {
    trace_->Dump(label);
    return;
  }
  engine::Json record = engine::Json::object();
  record["dump"] = label;
  record["state"] = headless::state_dump::DumpState();
  std::printf("%s\n", engine::ToJson(record).c_str());
}

void GameSession::WarnIfUnwritable(const std::string& dataDir) {
  const std::optional<std::string> problem = DataFolderProblem(dataDir);
  writable_ = !problem;
  // One line for the folder: the store and each service record would otherwise fail on their own.
  if (problem) {
    engine::Debug::LogError(fmt::format(
        "the data folder {} cannot be written ({}); the game plays on a fresh record in memory and leaves "
        "the folder as it is",
        dataDir, *problem));
  }
}

bool GameSession::PrepareLevelFile(std::string* error) {
  const std::filesystem::path table(options_.levelFile);
  levelFileName_ = table.stem().string();
  if (levelFileName_ == content::kLoadingSceneName) levelFileName_ += "_level";
  if (auto bad = library_.LoadFile(levelFileName_, table, kTemplateCounts)) {
    *error = *bad;
    return false;
  }
  // Both lists hold only this level: a win or a loss plays the same file again.
  LevelData& lists = content::GameAssets::levelData();
  lists.controlVarientLevels = {levelFileName_};
  lists.aVarientLevels = {levelFileName_};
  return true;
}

void GameSession::RegisterScenes() {
  engine::SceneRegistry& registry = runtime_->Scenes().Registry();
  content::RegisterGameScenes(
      registry, content::GameAssets::levelData(),
      [this](engine::Scene& scene, const std::string& name) {
        if (const content::LevelFile* level = library_.Find(name)) content::BuildLevelScene(scene, *level);
      },
      content::BuildServiceManagers);
}

bool GameSession::Begin(std::string* error) {
  const std::string first =
      options_.sceneName.empty() ? std::string(content::kLoadingSceneName) : options_.sceneName;
  if (runtime_->Scenes().Registry().Find(first) == nullptr) {
    *error = fmt::format("--scene: no scene named {} (see --list-scenes)", content::QuoteInput(first));
    return false;
  }
  runtime_->Scenes().LoadSceneNow(first);
  DebugOptions::Create();
  return true;
}

}  // namespace app
