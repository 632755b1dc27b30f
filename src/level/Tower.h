#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class Slot;
class TowerManager;

/// One floor of a tower column: its slots, a visual root scaled when the floor comes and goes, an end point
/// at its top where the next floor stands, and one skin mesh per shop skin (one shown at a time).
class Tower : public engine::Component {
 public:
  /// One skin of the floor.
  struct MeshData {
    /// The skin's tower name, as the shop names it.
    std::string towerName;
    /// The skin's mesh object, a child of the floor, shown or hidden as a whole.
    engine::Ref<engine::GameObject> mesh;
    /// The skin's own material colours in material order; filled once by FirstStart.
    std::vector<glm::vec4> colors;
  };

  /// The column that owns the floor.
  engine::Ref<TowerManager> towerManager;
  /// Position of the floor in its column, 0 at the bottom.
  int index = 0;
  /// The visual root scaled by the appear and remove animations; none plays no scaling.
  engine::Ref<engine::Transform> mesh;
  /// The top of the floor (kept outside `mesh`); the next floor stands at its world position.
  engine::Ref<engine::Transform> endPos;
  /// The floor's slots in a fixed order; locks and keys attach to the first.
  std::vector<engine::Ref<Slot>> slots;
  /// The floor's skins.
  std::vector<MeshData> meshDatas;
  /// Whether the skins' own colours have been recorded.
  bool firstStart = false;

  /// Records every skin's own material colours, once per floor.
  void FirstStart();
  /// Recolours every material of every skin (shown or hidden) with `clr`, or restores the recorded colours
  /// when `clr` is (0, 0, 0, 0).
  void SetTowerShadow(const glm::vec4& clr);
  /// Shows the first skin named exactly `towerName` and hides all others; an unknown name hides all.
  void SetTowerMesh(const std::string& towerName);
  /// Appear animation: `mesh` grows from scale 0 to 1 in 0.6 s.
  void StartAnimation();
  /// Remove animation: closes every slot at once, shrinks `mesh` to 0 in 0.6 s, and destroys the floor one
  /// frame after that.
  void RemoveAnimation();
  /// Authoring aid: fills each skin's `mesh` from the children of the direct child "Meshs" whose name
  /// contains the skin's tower name.
  void SearchMesh();

  /// Length of the appear and remove animations, in seconds.
  static constexpr float kAnimationTime = 0.6f;

 private:
  engine::Routine f_StartAnimation();
  engine::Routine f_RemoveAnimation();
};
