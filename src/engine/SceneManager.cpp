/*
 * Keeps a table of scene builders and swaps the active scene from it. A load request is checked
 * against the registry and stored as a build index; LoadPending later looks that index up again
 * and hands the entry to Load, which tears down the old scene, builds the new one and reports it.
 * The persistent scene stands beside this and is not replaced by a load.
 */
#include "engine/SceneManager.h"

#include <fmt/format.h>

#include "engine/Debug.h"

namespace engine {

int SceneRegistry::Add(std::string name, SceneBuilder build) {
  // The index offered is the current scene count, so with three scenes a new name gets 3, its
  // position once pushed. A known name keeps its index and only its builder changes.
  const auto [entry, added] = indexByName_.try_emplace(name, static_cast<int>(scenes_.size()));
  if (!added) {
    scenes_[static_cast<std::size_t>(entry->second)].build = std::move(build);
    return entry->second;
  }
  scenes_.push_back({std::move(name), entry->second, std::move(build)});
  return entry->second;
}

const SceneInfo* SceneRegistry::Find(std::string_view name) const {
  const auto entry = indexByName_.find(name);
  return entry == indexByName_.end() ? nullptr : &scenes_[static_cast<std::size_t>(entry->second)];
}

const SceneInfo* SceneRegistry::At(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) return nullptr;
  return &scenes_[static_cast<std::size_t>(buildIndex)];
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
  active_.reset();
  persistent_.reset();
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> scenes{persistent_.get()};
  if (active_) scenes.push_back(active_.get());
  return scenes;
}

bool SceneManager::LoadScene(std::string_view name) {
  const SceneInfo* info = registry_.Find(name);
  if (info == nullptr) {
    Debug::LogError(fmt::format("Scene '{}' cannot be loaded: no scene of that name is registered.", name));
    return false;
  }
  // A later request overwrites an earlier one, so only the last is loaded.
  pending_ = info->buildIndex;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (registry_.At(buildIndex) == nullptr) {
    Debug::LogError(
        fmt::format("Scene with build index {} cannot be loaded: no such scene is registered.", buildIndex));
    return false;
  }
  pending_ = buildIndex;
  return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  if (!LoadScene(name)) return false;
  ProcessPendingLoad();
  return true;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
  if (!LoadScene(buildIndex)) return false;
  ProcessPendingLoad();
  return true;
}

Scene& SceneManager::CreateEmptyScene(std::string name) {
  active_.reset();
  active_ = std::make_unique<Scene>(std::move(name), -1);
  return *active_;
}

void SceneManager::LoadPending() {
  const SceneInfo* info = registry_.At(*pending_);
  // Cleared before loading, so a request made by the builder or by onSceneLoaded stays pending for
  // the next ProcessPendingLoad.
  pending_.reset();
  if (info != nullptr) Load(*info);
}

void SceneManager::Load(const SceneInfo& info) {
  // The old scene is gone (its components disabled and destroyed) before the new one is built.
  active_.reset();
  active_ = std::make_unique<Scene>(info.name, info.buildIndex);
  {
    // The inner block ends this scope before onSceneLoaded, so lifecycle calls held back during
    // the build come first.
    Scene::BuildScope scope(*active_);
    if (info.build) info.build(*active_);
  }
  if (onSceneLoaded) onSceneLoaded(*active_);
}

}  // namespace engine
