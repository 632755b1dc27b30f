#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Scene.h"

namespace engine {

/// Builds the content of a scene from code.
using SceneBuilder = std::function<void(Scene& scene)>;

/// One scene of the build: its name, its build index (its position in the registry) and its builder.
struct SceneInfo {
  std::string name;
  int buildIndex;
  SceneBuilder build;
};

/// The scenes the game can load, by name and build index.
class SceneRegistry {
 public:
  /// Adds a scene at the next build index and returns that index; a name already present is replaced.
  int Add(std::string name, SceneBuilder build);
  const SceneInfo* Find(std::string_view name) const;
  const SceneInfo* At(int buildIndex) const;
  const std::vector<SceneInfo>& Scenes() const { return scenes_; }

 private:
  /// Looks names up as string views without making a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::vector<SceneInfo> scenes_;
  // Build index by name: the game registers a scene per level at launch, and a search of the list for each
  // new name grew with the square of their number.
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> indexByName_;
};

/// Loads scenes: one active scene at a time plus the scene of objects kept across loads. A load requested
/// during a frame replaces the active scene at the end of that frame.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  SceneRegistry& Registry() { return registry_; }
  Scene* ActiveScene() const { return active_.get(); }
  /// Holds the objects kept across scene loads.
  Scene& PersistentScene() { return *persistent_; }
  /// The scenes whose objects exist now: the persistent one first, then the active one.
  std::vector<Scene*> LoadedScenes() const;

  /// Requests a load at the end of the frame; false (with a log line) for a name or index not registered.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  /// Replaces the active scene at once; used at start-up and by tests outside a frame.
  bool LoadSceneNow(std::string_view name);
  bool LoadSceneNow(int buildIndex);
  /// Makes an empty active scene, for tests that build objects by hand.
  Scene& CreateEmptyScene(std::string name);
  /// Carries out a pending load; the runtime calls this at the end of every frame.
  void ProcessPendingLoad() {
    if (pending_) LoadPending();
  }
  bool HasPendingLoad() const { return pending_.has_value(); }

  /// Called after every scene load with the new active scene.
  std::function<void(Scene&)> onSceneLoaded;

 private:
  void LoadPending();
  void Load(const SceneInfo& info);

  SceneRegistry registry_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::optional<int> pending_;
};

}  // namespace engine
