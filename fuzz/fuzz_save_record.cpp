// The stored game record: any text under "data" loads, keeping what cannot be read, and saves back as a
// record that loads to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/GameData.h"
#include "core/SaveManager.h"
#include "engine/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::QuietLog();
  engine::Prefs().DeleteAll();
  engine::Prefs().SetString(SaveManager::kKey, fuzzsupport::AsText(data, size));
  GameData loaded;
  SaveManager::Load(loaded);
  SaveManager::Save(loaded);
  GameData again;
  again.coin = -1;
  SaveManager::Load(again);
  if (again.coin != loaded.coin || again.level != loaded.level || again.levelLoop != loaded.levelLoop ||
      again.aBVarient != loaded.aBVarient)
    std::abort();  // a record saved whole must load back the same
  return 0;
}
