// The shipped shop catalogue against the floor skins, and a broken settings file.
#include "content/ShopCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/FloorCatalogue.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "ui/TowerShopData.h"

namespace {

TEST(ShopCatalogueTest, TheShippedCatalogueOffersEveryFloorSkinWithTheDefaultOwnedAndWorn) {
  content::ResetShopCatalogue();
  // In place before the catalogue is asked for, so that anything logged while the settings are
  // read is caught. The reset above makes that reading happen again.
  engine::MemoryLog log;
  const TowerShopData& shop = content::ShopCatalogue();
  // The streamed text is evaluated only on failure, when there is a first record to take.
  EXPECT_TRUE(log.Records().empty()) << log.Records().front().text;
  EXPECT_EQ(shop.name, "Tower Shop Data");
  ASSERT_EQ(shop.itemDatas.size(), content::TowerSkins().size());
  ASSERT_GE(shop.itemDatas.size(), 6u);
  int studioSkins = 0;
  for (std::size_t i = 0; i < shop.itemDatas.size(); ++i) {
    EXPECT_EQ(shop.itemDatas[i].towerName, content::TowerSkins()[i].towerName);
    // This price is a marker value, and exactly one item may carry it.
    studioSkins += shop.itemDatas[i].price == TowerShopData::kStudioPagePrice ? 1 : 0;
    if (i > 0) {
      EXPECT_FALSE(shop.itemDatas[i].purchased) << shop.itemDatas[i].towerName;
    }
  }
  EXPECT_EQ(studioSkins, 1);
  EXPECT_TRUE(shop.itemDatas.front().purchased);
  EXPECT_EQ(shop.currentSelectTowerName, shop.itemDatas.front().towerName);
  EXPECT_TRUE(content::StudioPageUrl().starts_with("https://"));
}

// The two texts fail at different depths: the first is valid JSON with a word where the price
// should be a number, the second does not parse at all. Either way one record is logged and the
// items come from TowerSkins, with the first one owned and worn.
TEST(ShopCatalogueTest, ABrokenSettingsFileNamesItselfAndTheShopOffersTheFloorSkins) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "stackfall_shop_test";
  std::filesystem::create_directories(dir / "settings");
  for (const char* text : {R"({"itemDatas": [{"towerName": "Brick", "price": "cheap"}]})", "not json"}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. Opening it again in the second round replaces the first text.
    std::ofstream(dir / "settings" / "TowerShop.json") << text;
    engine::Resources::SetContentDir(dir);
    // Without this the second round would get the catalogue made in the first.
    content::ResetShopCatalogue();
    engine::MemoryLog log;
    const TowerShopData& shop = content::ShopCatalogue();
    ASSERT_EQ(log.Records().size(), 1u) << text;
    EXPECT_NE(log.Records().front().text.find("TowerShop.json"), std::string::npos);
    ASSERT_EQ(shop.itemDatas.size(), content::TowerSkins().size());
    EXPECT_TRUE(shop.itemDatas.front().purchased);
    EXPECT_EQ(shop.currentSelectTowerName, content::TowerSkins().front().towerName);
  }
  engine::Resources::SetContentDir({});
  content::ResetShopCatalogue();
  std::filesystem::remove_all(dir);
}

}  // namespace
