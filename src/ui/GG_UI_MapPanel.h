#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/MapIndicatorStatu.h"
#include "ui/MapIndicatorType.h"

namespace engine {
class Image;
}
class GameManager;
class GG_UI_MapIndicator;

/// The level map shown at the start of a level: the pictures of the current and the next stretch of levels
/// and one mark per level of the stretch (finished, current, not yet reached; a chest level in the middle
/// and a boss level at the end). It opens on SetVariable and closes on PlayGame.
class GG_UI_MapPanel : public engine::Component {
 public:
  /// The pictures of one stretch and of the one after it (sprite names).
  struct MapImage {
    std::string current;
    std::string next;
  };

  /// The whole map.
  engine::Ref<engine::GameObject> panel;
  /// Where the pictures of the current and the next stretch are shown.
  engine::Ref<engine::Image> img_currentMap;
  engine::Ref<engine::Image> img_nextMap;
  /// The picture pairs; they repeat after mapImages.size() stretches.
  std::vector<MapImage> mapImages;
  /// One mark per level of a stretch; never empty in a scene.
  std::vector<engine::Ref<GG_UI_MapIndicator>> mapIndicators;

  /// Handler of SetVariable: SetActive(true, the record's levelLoop); once PLAY was pressed in this scene
  /// the map only takes the level's pictures and marks and stays hidden.
  void SetVariable(GameManager* gm);
  /// Shows the picture pair and the marks of the stretch that holds `level` (levels played), and shows the
  /// panel when `value` is true, hides it otherwise.
  void SetActive(bool value, int level);
  /// Handler of PlayGame: hides the panel.
  void PlayGame();

  /// The mark of position `i` in a stretch of `count` levels when `position` is the level about to be
  /// played: finished before it, current at it, not yet reached after it.
  static MapIndicatorStatu StatuOf(int i, int position);
  /// The chest mark sits at count / 2 - 1 (so only an even count has one), the boss mark last.
  static MapIndicatorType TypeOf(int i, int count);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool played_ = false;
};
