/*
 * Awake settles which object is the instance, and GetCurrentABVariant answers from the preferences
 * or, when the group has no key there, draws by weight and saves the name. Later changes to the
 * weights therefore do not move a player who already has a variant.
 */
#include "services/ABManager.h"

#include "core/BrenvikFunction.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/World.h"

void ABManager::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::World::DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  engine::World::DontDestroyOnLoad(gameObject());
}

void ABManager::Shuffle(std::vector<int>& list) {
  BrenvikFunction::Shuffle(list);
}

const ABVariant* ABManager::GetCurrentABVariant(const std::string& abTestName) {
  const ABGroup* group = nullptr;
  for (const ABGroup& g : abGroups) {
    if (g.ABGroupName == abTestName) {
      group = &g;
      break;
    }
  }
  if (group == nullptr) return nullptr;
  const std::string key = "AssignedGroup_" + group->ABGroupName;
  engine::Preferences& prefs = engine::Prefs();
  if (prefs.HasKey(key)) {
    const std::string stored = prefs.GetString(key);
    for (const ABVariant& variant : group->abVariants)
      if (variant.variantName == stored) return &variant;
    return nullptr;
  }
  // Each position occurs as often as its weight, so a uniform pick is a weighted draw.
  std::vector<int> positions;
  // Weights 2 and 1 give {0, 0, 1}, so the first variant comes up two times in three. A negative
  // weight counts as 0.
  for (int i = 0; i < static_cast<int>(group->abVariants.size()); ++i)
    positions.insert(positions.end(),
                     static_cast<std::size_t>(std::max(0, group->abVariants[i].variantProbability)), i);
  if (positions.empty()) return nullptr;
  Shuffle(positions);
  const int pick =
      positions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(positions.size())))];
  const ABVariant& chosen = group->abVariants[static_cast<std::size_t>(pick)];
  prefs.SetString(key, chosen.variantName);
  prefs.Save();
  // Points into abGroups, so it holds only while that list is unchanged.
  return &chosen;
}
