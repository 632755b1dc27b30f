// The tower-skin shop: the stored catalogue, preview, badges, buying, selecting, unlocking and closing.
#include "ui/TowerShopPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "combat/CameraManager.h"
#include "combat/Character.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_CurrencyPanel.h"
#include "ui/TowerShopItem.h"
#include "ui/UIManager.h"

namespace {

using Mesh = std::tuple<std::string, float, bool>;

/// A catalogue of four skins: the owned default, one for 500 coins, one from the studio page, one free.
TowerShopData Catalogue() {
  TowerShopData data;
  // The tests reach into this list by position, with Gold at 1 and Candy at 2, and the expected
  // stored text follows the same order, so new skins belong at the end.
  data.itemDatas = {{"Classic", true, 0}, {"Gold", false, 500}, {"Candy", false, -1}, {"Frost", false, 0}};
  data.currentSelectTowerName = "Classic";
  return data;
}

// Builds a small shop scene around the real event bus, preferences and game record, and notes what
// the shop asks of others: each skin change goes into meshes and each camera move into
// cameraTargets. Tests call Open with a balance, then pick skins through the TowerShopItemSelect
// event and press buttons or call the shop's handlers. Results are read from the live record and
// catalogue, from storage and from the visible objects.
class TowerShopPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventManager::ClearAll();
    // Starts the test with no stored catalogue, while the preferences stay usable for writing and
    // reading. Without it, purchases from an earlier test would be loaded into this one.
    engine::InstallPrefs(nullptr);
    // Keeps the duration and the locked flag with the name, because they tell a preview from a
    // worn skin: a preview of Gold comes as 0.5 and true, the skin in use as 0 and false.
    EventManager::ChangeTowerMesh.Add(this, [this](std::string name, float duration, bool locked) {
      meshes.emplace_back(name, duration, locked);
    });
    EventManager::CameraMoveManuelPos.Add(this, [this](engine::Transform* t) { cameraTargets.push_back(t); });
  }
  void TearDown() override {
    // The listeners capture this fixture, so they must be gone before it is destroyed.
    EventManager::ClearAll();
    // The opener and the reachability are set through static calls and would outlast the test that
    // changes them, so both are put back here.
    engine::Application::SetUrlOpener({});
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
  }

  /// The level scene's shop, coin counter and camera, with the record at `coin`; runs the first frame.
  void Open(int coin) {
    record.coin = coin;
    scene = &runtime.Scenes().CreateEmptyScene("Shop");
    {
      // Everything is wired up inside this block, before the first frame below, so the start steps
      // find their references in place.
      engine::Scene::BuildScope scope(*scene);
      engine::GameObject* root = scene->CreateGameObject("Shop");
      shop = root->AddComponent<TowerShopPanel>();
      shop->panel = root;
      // The shop works directly on the fixture's record and catalogue, which lets a test read the
      // balance or the selection without asking the shop.
      shop->gameData = &record;
      shop->towerShopData = &data;
      shop->tiktokUrl = "https://example.org/studio";
      shop->shopArea = Child(root, "Area");
      shop->shopArea->SetActive(false);
      shop->openButton = Child(root, "Open")->AddComponent<engine::Button>();
      shop->mainWarning = Child(root, "MainWarning");
      shop->selectButton = Child(root, "Select");
      shop->selectedButton = Child(root, "Selected");
      shop->tiktokButton = Child(root, "Tiktok");
      shop->buyButton = Child(root, "Buy")->AddComponent<engine::Button>();
      shop->buyButtonPriceText = shop->buyButton->gameObject()->AddComponent<engine::Text>();
      // Pressing the button goes through its interactable state first, whereas calling BUYBUTTON
      // directly skips that. The tests use both ways.
      shop->buyButton->onClick = [panel = engine::Ref<TowerShopPanel>(shop)] { panel->BUYBUTTON(); };
      // One tile is made per catalogue entry, so a test that wants another catalogue has to change
      // data before calling Open.
      for (const TowerShopData::ItemData& item : data.itemDatas)
        shop->towerShopItems.emplace_back(Tile(item));
      engine::GameObject* ui = scene->CreateGameObject("UI");
      auto* currency = ui->AddComponent<GG_UI_CurrencyPanel>();
      coins = ui->AddComponent<GG_UI_CoinPanel>();
      coins->coinText = ui->AddComponent<engine::Text>();
      currency->coinPanel = coins;
      auto* root2 = ui->AddComponent<UIManager>();
      root2->currencyPanel = currency;
      camera = scene->CreateGameObject("Camera")->AddComponent<CameraManager>();
      camera->shopPoint = scene->CreateGameObject("Shop Point")->transform();
      camera->points.emplace_back(scene->CreateGameObject("Point 0")->transform());
      // The shop gets no direct reference to the coin counter or the camera here; they travel in
      // this manager, which the SetVariable event hands out below.
      gm.uIManager = root2;
      gm.cameraManager = camera;
      engine::GameObject* heroObject = scene->CreateGameObject("Hero");
      hero = heroObject->AddComponent<Character>();
      // The shop only hides and shows the hero's mesh and canvas in these tests, so the fighting
      // component itself stays switched off.
      hero->SetEnabled(false);
      hero->mesh = Child(heroObject, "Mesh")->transform();
      hero->canvas = Child(heroObject, "Canvas")->transform();
    }
    runtime.StepFrame();  // start steps: the catalogue loads
    // The announcement has to come between the two frames: the catalogue must be loaded before it,
    // and the set-up it triggers is finished only after the second one.
    EventManager::SetVariable.Invoke(&gm);
    runtime.StepFrame();  // the set-up runs at the frame's end
  }
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return scene->CreateGameObject(name, parent->transform());
  }
  TowerShopItem* Tile(const TowerShopData::ItemData& item) {
    engine::GameObject* object = scene->CreateGameObject("Tile");
    auto* tile = object->AddComponent<TowerShopItem>();
    tile->towerName = item.towerName;
    // Called by hand after the name is set, because it derives the object's name from it, such as
    // "Tower Shop Item (Gold)".
    tile->OnValidate();
    for (auto* badge :
         {&tile->unselected, &tile->selected, &tile->locked, &tile->bought, &tile->warning, &tile->free})
      *badge = Child(object, "Badge");
    // Both badges start hidden, so a visible one means that the shop turned it on.
    tile->warning->SetActive(false);
    tile->bought->SetActive(false);
    return tile;
  }
  TowerShopItem* TileOf(const std::string& name) { return shop->GetTowerShopItem(name); }
  // Joins the names of all the visible buttons, so comparing with a single name also proves that
  // the others are hidden. Select and Buy showing together would read "SelectBuy".
  std::string ShownButton() const {
    std::string shown;
    if (shop->selectButton->activeSelf()) shown += "Select";
    if (shop->selectedButton->activeSelf()) shown += "Selected";
    if (shop->buyButton->gameObject()->activeSelf()) shown += "Buy";
    if (shop->tiktokButton->activeSelf()) shown += "Tiktok";
    return shown;
  }
  // Loads into a fresh authored catalogue instead of the live one, so the result shows what was
  // really stored. Load merges into the entries already there, which is why it can't start from an
  // empty object.
  TowerShopData Stored() const {
    TowerShopData stored = Catalogue();
    stored.Load();
    return stored;
  }

  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  TowerShopData data = Catalogue();
  GameData record;
  GameManager gm;
  TowerShopPanel* shop = nullptr;
  GG_UI_CoinPanel* coins = nullptr;
  CameraManager* camera = nullptr;
  Character* hero = nullptr;
  std::vector<Mesh> meshes;
  std::vector<engine::Transform*> cameraTargets;
};

TEST_F(TowerShopPanelTest, FirstStartStoresTheAuthoredCatalogueAndDressesTheTowersAtOnce) {
  Open(0);
  EXPECT_EQ(engine::Prefs().GetString("Tower Shop Data"),
            R"({"itemDatas":[{"towerName":"Classic","purchased":true,"price":0},)"
            R"({"towerName":"Gold","purchased":false,"price":500},)"
            R"({"towerName":"Candy","purchased":false,"price":-1},)"
            R"({"towerName":"Frost","purchased":false,"price":0}],"currentSelectTowerName":"Classic"})");
  // Comparing the whole list shows that start-up sends exactly one skin change, without a fade and
  // not locked.
  EXPECT_EQ(meshes, std::vector<Mesh>{Mesh("Classic", 0.0f, false)});
  EXPECT_EQ(ShownButton(), "Selected");
  EXPECT_TRUE(TileOf("Classic")->bought->activeSelf());
  EXPECT_FLOAT_EQ(TileOf("Classic")->transform()->localScale().x, 1.1f);
  EXPECT_EQ(TileOf("Gold")->gameObject()->name, "Tower Shop Item (Gold)");
}

TEST_F(TowerShopPanelTest, TheBuyButtonAndBadgesFollowTheBalance) {
  // Gold costs 500, so 499 is the last balance that falls short and 500 the first that covers it.
  for (const int coin : {499, 500}) {
    data = Catalogue();
    // The first pass stored a catalogue of its own. Both the live copy and the storage are reset
    // so that the second pass is a first start as well.
    engine::InstallPrefs(nullptr);
    Open(coin);
    EventManager::TowerShopItemSelect.Invoke("Gold");
    EXPECT_EQ(ShownButton(), "Buy") << coin;
    EXPECT_EQ(shop->buyButtonPriceText->text, "500");
    EXPECT_EQ(shop->buyButton->interactable, coin >= 500) << coin;
    EXPECT_EQ(TileOf("Gold")->warning->activeSelf(), coin >= 500) << coin;
    EXPECT_EQ(shop->mainWarning->activeSelf(), coin >= 500) << coin;
    EXPECT_FALSE(TileOf("Frost")->warning->activeSelf()) << "a free skin never shows the badge";
    // Looks at the last entry only, because meshes keeps growing over both passes.
    EXPECT_EQ(meshes.back(), Mesh("Gold", 0.5f, true));
    EXPECT_FLOAT_EQ(TileOf("Gold")->transform()->localScale().x, 1.0f) << "the highlight grows over 0.5 s";
  }
}

TEST_F(TowerShopPanelTest, BuyingSpendsTheCoinsWearsTheSkinAndSavesBoth) {
  Open(500);
  // Created after Open, so it holds only what selecting and buying write.
  engine::MemoryLog log;
  EventManager::TowerShopItemSelect.Invoke("Gold");
  ASSERT_TRUE(shop->buyButton->Press());
  EXPECT_EQ(record.coin, 0);
  EXPECT_EQ(data.currentSelectTowerName, "Gold");
  EXPECT_EQ(ShownButton(), "Selected");
  EXPECT_EQ(meshes.back(), Mesh("Gold", 0.0f, false));
  // The numbers in the lines are balances: 500 before the price is taken and 0 after it. Each line
  // is looked for on its own, so their order is not checked.
  for (const char* line : {"BUYBUTTON 1", "BUYBUTTON 2", "BUYBUTTON 3 :: 500", "BUYBUTTON 4 :: 0",
                           "BUYBUTTON 5", "BUYBUTTON 6", "BUYBUTTON 7", "SaveShopData 1 :: 0",
                           "SaveShopData 2", "SaveShopData 3", "BUYBUTTON 8", "BUYBUTTON 9"})
    EXPECT_TRUE(log.Contains(line)) << line;
  // Read from storage into a new record, because the live balance of 0 says nothing about whether
  // it was saved.
  GameData storedRecord;
  SaveManager::Load(storedRecord);
  EXPECT_EQ(storedRecord.coin, 0) << "saved before the level starts";
  const TowerShopData stored = Stored();
  EXPECT_EQ(stored.currentSelectTowerName, "Gold");
  EXPECT_TRUE(stored.itemDatas.at(1).purchased);
  // The record drops to 0 at once while the counter runs down from 500. It must be on its way
  // after 0.25 s and done after 0.55 s in total.
  runtime.StepSeconds(0.25);
  const int midway = std::stoi(coins->coinText->text);
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 500);
  runtime.StepSeconds(0.3);
  EXPECT_EQ(coins->coinText->text, "0");
}

TEST_F(TowerShopPanelTest, APurchaseTheBalanceDoesNotCoverBuysNothing) {
  Open(499);
  EventManager::TowerShopItemSelect.Invoke("Gold");
  EXPECT_FALSE(shop->buyButton->Press());
  // The press above is refused by the button itself. This direct call gets past the button, so
  // BUYBUTTON has to compare 499 with the price of 500 on its own.
  shop->BUYBUTTON();
  EXPECT_EQ(record.coin, 499);
  EXPECT_FALSE(data.itemDatas.at(1).purchased);
}

TEST_F(TowerShopPanelTest, ClosingAfterAPreviewPutsTheSelectedSkinBack) {
  Open(0);
  shop->OPENSHOPAREA();
  EXPECT_EQ(cameraTargets, std::vector<engine::Transform*>{camera->shopPoint.Get()});
  EXPECT_FALSE(hero->mesh->gameObject()->activeSelf());
  EXPECT_FALSE(hero->canvas->gameObject()->activeSelf());
  EXPECT_FALSE(shop->openButton->gameObject()->activeSelf());
  EventManager::TowerShopItemSelect.Invoke("Gold");
  // Drops the entries from start-up and from the preview, so the list compared below holds only
  // what closing sends.
  meshes.clear();
  shop->CLOSESHOPAREA();
  EXPECT_EQ(meshes, std::vector<Mesh>{Mesh("Classic", 0.0f, false)});
  EXPECT_EQ(cameraTargets.back(), camera->points.front().Get());
  EXPECT_TRUE(hero->mesh->gameObject()->activeSelf());
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_EQ(Stored().currentSelectTowerName, "Classic") << "the preview is not stored";
}

TEST_F(TowerShopPanelTest, TheSkinInUseShowsItsButtonWhichDoesNothing) {
  Open(0);
  // Moves to another skin and back, so the Selected button has to come from the choice and not
  // from the state left by start-up.
  EventManager::TowerShopItemSelect.Invoke("Frost");
  EventManager::TowerShopItemSelect.Invoke("Classic");
  EXPECT_EQ(ShownButton(), "Selected");
  shop->SELECTEDBUTTON();
  EXPECT_EQ(data.currentSelectTowerName, "Classic");
}

TEST_F(TowerShopPanelTest, TheStudioPageSkinIsOwnedOnThePressEvenOffline) {
  std::vector<std::string> opened;
  // The opener notes the address and answers false, and the network is reported as unreachable.
  // Ownership must therefore not depend on either of them.
  engine::Application::SetUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return false;
  });
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  Open(0);
  EventManager::TowerShopItemSelect.Invoke("Candy");
  EXPECT_EQ(ShownButton(), "Tiktok");
  shop->TIKTOKBUTTON();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/studio"});
  EXPECT_TRUE(data.itemDatas.at(2).purchased);
  // The skin is not only owned but also put on and stored by the same press, with no separate step
  // to select it.
  EXPECT_EQ(data.currentSelectTowerName, "Candy");
  EXPECT_EQ(Stored().currentSelectTowerName, "Candy");
  EXPECT_EQ(meshes.back(), Mesh("Candy", 0.0f, false));
}

TEST_F(TowerShopPanelTest, AStoredCatalogueKeepsPurchasesOfKnownSkinsOnly) {
  // The first case drops the unknown Ruby and keeps Gold's purchase and selection. In the second,
  // a selection that names an unknown skin falls back to Classic. The third has values of the
  // wrong type and an entry without a name, and the authored values stand. Classic stays owned in
  // the last two because its authored entry says so.
  const struct {
    const char* stored;
    std::vector<bool> purchased;
    const char* selected;
  } cases[] = {
      {R"({"itemDatas":[{"towerName":"Classic","purchased":true,"price":0},)"
       R"({"towerName":"Gold","purchased":true,"price":500},{"towerName":"Ruby","purchased":true,"price":9}],)"
       R"("currentSelectTowerName":"Gold"})",
       {true, true, false, false},
       "Gold"},
      {R"({"itemDatas":[{"towerName":"Ruby","purchased":true,"price":9}],"currentSelectTowerName":"Ruby"})",
       {true, false, false, false},
       "Classic"},
      {R"({"itemDatas":[{"towerName":"Gold","purchased":"yes"},{"price":3}],"currentSelectTowerName":7})",
       {true, false, false, false},
       "Classic"},
  };
  for (const auto& c : cases) {
    engine::InstallPrefs(nullptr);
    engine::Prefs().SetString("Tower Shop Data", c.stored);
    TowerShopData loaded = Catalogue();
    loaded.Load();
    ASSERT_EQ(loaded.itemDatas.size(), 4u) << c.stored;
    // The expected flags follow the authored order, not the stored one, since Load keeps the list
    // it started with.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(loaded.itemDatas[i].purchased, c.purchased[i]) << i;
    EXPECT_EQ(loaded.itemDatas[2].price, -1) << "an added skin keeps its authored record";
    EXPECT_EQ(loaded.currentSelectTowerName, c.selected);
  }
  // Text that can't be parsed leaves the authored catalogue as it is, and the single log record
  // has to name the key so that the bad entry can be found.
  engine::MemoryLog log;
  engine::Prefs().SetString("Tower Shop Data", "{broken");
  TowerShopData loaded = Catalogue();
  loaded.Load();
  EXPECT_EQ(loaded.ToJson(), Catalogue().ToJson());
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_NE(log.Records().front().text.find("\"Tower Shop Data\""), std::string::npos);
  EXPECT_EQ(engine::Prefs().GetString("Tower Shop Data"), "{broken") << "what was stored stays for a look";
}

TEST_F(TowerShopPanelTest, PlayTakesTheShopAwayAndGivesTheFiguresBack) {
  Open(0);
  shop->OPENSHOPAREA();
  EventManager::TowerShopItemSelect.Invoke("Gold");
  // Play is pressed with the shop still open and Gold only previewed, so the event has to do the
  // clean-up of a normal close and hide the whole panel as well.
  EventManager::PlayGame.Invoke();
  EXPECT_FALSE(shop->panel->activeSelf());
  EXPECT_TRUE(hero->mesh->gameObject()->activeSelf());
  EXPECT_EQ(cameraTargets.back(), camera->points.front().Get());
  EXPECT_EQ(meshes.back(), Mesh("Classic", 0.0f, false)) << "the preview is not worn into the level";
}

TEST_F(TowerShopPanelTest, APurchaseWritesTheBalanceAndTheCatalogueInOneSave) {
  Open(500);
  std::vector<int> saves;  // keys written by each save
  // Added after Open, so the save of the first start is not counted. The callback receives the
  // number of keys in a save, and the expected single 2 means that the game record and the
  // catalogue went out together.
  engine::Prefs().AddSaveObserver([&saves](int keys) { saves.push_back(keys); });
  EventManager::TowerShopItemSelect.Invoke("Gold");
  ASSERT_TRUE(shop->buyButton->Press());
  EXPECT_EQ(saves, (std::vector<int>{2}))
      << "a stop between two saves would keep the coins and lose the skin";
}

}  // namespace
