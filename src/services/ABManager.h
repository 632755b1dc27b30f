#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

/// One variant of an A/B group: its name, its weight in the draw and a value it stands for.
struct ABVariant {
  std::string variantName;
  int variantProbability = 0;
  int variantValue = 0;
};

/// A named A/B group and its variants.
struct ABGroup {
  std::string ABGroupName;
  std::vector<ABVariant> abVariants;
};

/// Local A/B assignment: draws one weighted variant of a named group once per install and keeps the choice
/// under "AssignedGroup_" and the group's name. Kept across loads; a later one destroys its own object.
class ABManager : public engine::Component {
 public:
  static inline engine::Ref<ABManager> Instance;

  /// Scene data.
  std::vector<ABGroup> abGroups;

  /// The variant of the group named `abTestName` for this player: the stored choice, else a fresh weighted
  /// draw that is stored. nullptr for no such group, a stored name no variant has, or a group without a
  /// positive weight (nothing is stored then).
  const ABVariant* GetCurrentABVariant(const std::string& abTestName);
  /// The forward in-place shuffle of the shared utilities.
  static void Shuffle(std::vector<int>& list);

  void Awake() override;
};
