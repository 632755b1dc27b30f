/*
 * Prepares the record and hands over to LoadRecordedLevel. The order matters: the stored record is
 * read before setABVarient is tested, and the variant is settled and saved before a level is
 * picked from its list.
 */
#include "core/GameManager_Loading.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"

void GameManager_Loading::OnStateEnter() {
  engine::Time::SetTargetFrameRate(60);
  GameData& data = *gm->gameData;
  SaveManager::Load(data);
  // Only the very first launch of an install draws; every later launch plays Test4_A.
  data.aBVarient = ABVarient::Test4_A;
  if (!data.setABVarient) {
    data.setABVarient = true;
    data.aBVarient = DrawVariant();
  }
  SaveManager::Save(data);
  gm->LoadRecordedLevel();
}

ABVarient GameManager_Loading::DrawVariant() {
  const std::vector<ABVarient> members = Corvane::EnumUtils<ABVarient>::GetValues();
  ABVarient drawn =
      members[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(members.size())))];
  if (engine::Debug::IsDebugBuild()) {
    // The random draw has already been made, so a preference other than 1 or 2 leaves it standing.
    const int forced = engine::Prefs().GetInt(kForcedVariantKey, 0);
    if (forced == 1) drawn = ABVarient::Test4_Control;
    if (forced == 2) drawn = ABVarient::Test4_A;
  }
  return drawn;
}
