#pragma once

#include <array>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/MapIndicatorStatu.h"
#include "ui/MapIndicatorType.h"

/// One mark of the level map: nine looks, one per pair of status and type, of which at most one is shown.
class GG_UI_MapIndicator : public engine::Component {
 public:
  /// Ordinary level: not yet reached, current, finished.
  engine::Ref<engine::GameObject> empty;
  engine::Ref<engine::GameObject> current;
  engine::Ref<engine::GameObject> complate;
  /// Boss level: not yet reached, current, finished.
  engine::Ref<engine::GameObject> bossEmpty;
  engine::Ref<engine::GameObject> bossCurrent;
  engine::Ref<engine::GameObject> bossComplate;
  /// Chest level: not yet reached, current, finished.
  engine::Ref<engine::GameObject> chestEmpty;
  engine::Ref<engine::GameObject> chestCurrent;
  engine::Ref<engine::GameObject> chestComplate;

  /// Hides every look, then shows the one of the pair; a Null (or unknown) status or type shows none.
  void SetActive(MapIndicatorStatu statu, MapIndicatorType type);
  /// Hides all nine looks.
  void AllObjectClose();

  /// The field name of the look shown ("empty", "bossCurrent", ...), or "" when none is shown.
  std::string_view ShownLook() const;

 private:
  struct Look {
    std::string_view name;
    const engine::Ref<engine::GameObject>& object;
  };
  /// The nine looks in field order.
  std::array<Look, 9> Looks() const;
};
