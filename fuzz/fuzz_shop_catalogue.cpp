// The stored shop catalogue: any text under its key loads over the shipped catalogue (or is refused with
// one line and the catalogue left as it was), and what loads saves back and loads to the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "content/ShopCatalogue.h"
#include "engine/Preferences.h"
#include "ui/TowerShopData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::QuietLog();
  content::ResetShopCatalogue();
  engine::Prefs().DeleteAll();
  TowerShopData loaded = content::ShopCatalogue();
  engine::Prefs().SetString(loaded.name, fuzzsupport::AsText(data, size));
  loaded.Load();
  if (loaded.itemDatas.size() != content::ShopCatalogue().itemDatas.size()) std::abort();
  loaded.Save();
  TowerShopData again = content::ShopCatalogue();
  again.Load();
  if (again.ToJson() != loaded.ToJson()) std::abort();  // a catalogue saved whole must load back the same
  return 0;
}
