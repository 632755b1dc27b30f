/*
 * Builds the panel's options as callbacks bound to a single instance and hands them to the
 * registry. The callbacks hold a plain pointer to that instance, so Destroy clears the registry
 * before it frees the object. The coin and level actions go through GameManager::instance and do
 * nothing without it, while the group actions replace the stored preferences and quit.
 */
#include "ui/DebugOptions.h"

#include <algorithm>
#include <memory>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "engine/Application.h"
#include "engine/Preferences.h"
#include "sdk/AdMediation.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/GG_UI_CurrencyPanel.h"
#include "ui/UIManager.h"

namespace {

// Returned by reference so that Create and Destroy can replace the pointer itself. It is
// constructed on first use, whatever the order of other static objects.
std::unique_ptr<DebugOptions>& Instance() {
  static std::unique_ptr<DebugOptions> instance;
  return instance;
}

// Attributes are applied from left to right, so of two that set the same field the later one wins.
// A type passed here needs an ApplyTo that takes the option.
template <class... Attributes>
sdk::DebugOption Action(std::string name, std::function<void()> effect, const Attributes&... attributes) {
  sdk::DebugOption option;
  option.name = std::move(name);
  option.action = std::move(effect);
  (attributes.ApplyTo(option), ...);
  return option;
}

}  // namespace

DebugOptions* DebugOptions::Current() {
  return Instance().get();
}

void DebugOptions::Create() {
  Instance() = std::make_unique<DebugOptions>();
  sdk::DebugOptionsRegistry::Register(Instance()->Options());
}

void DebugOptions::Destroy() {
  sdk::DebugOptionsRegistry::Clear();
  Instance().reset();
}

int DebugOptions::LevelCount() {
  const GameManager* gm = GameManager::instance.Get();
  if (gm == nullptr || gm->levelData == nullptr) return kLevelMax;
  // An empty list still gives 1 and 80 levels give 63. The result is never below kLevelMin, which
  // the std::clamp in SetLevelToUnlocked needs as its upper bound.
  return std::clamp(static_cast<int>(gm->levelData->aVarientLevels.size()), kLevelMin, kLevelMax);
}

void DebugOptions::SetLevelToUnlocked(int value) {
  // With 12 levels in the list, 40 becomes 12 and 0 becomes 1.
  levelToUnlocked_ = std::clamp(value, kLevelMin, LevelCount());
}

void DebugOptions::ShowMediationDebugger() {
  sdk::Mediation().ShowMediationDebugger();
}

void DebugOptions::AddCoins() {
  GameManager* gm = GameManager::instance.Get();
  if (gm == nullptr) return;
  gm->AddCoinsFromDebugger();
  // The coins are already added at this point; a missing counter only skips the display.
  if (gm->gameData == nullptr || !gm->uIManager || !gm->uIManager->currencyPanel) return;
  if (GG_UI_CoinPanel* coins = gm->uIManager->currencyPanel->coinPanel.Get())
    coins->SetCoin(gm->gameData->coin);
}

void DebugOptions::LoadLevelPlayed() {
  // The level list may have changed since the number was set; keep it within the list.
  SetLevelToUnlocked(levelToUnlocked_);
  if (GameManager* gm = GameManager::instance.Get()) gm->LoadLevelFromDebugger(levelToUnlocked_);
}

void DebugOptions::TestA_Control() {
  setValueAndGameRestart("TestA_Control", 25);
}
void DebugOptions::TestA_1() {
  setValueAndGameRestart("TestA_1", 10);
}
void DebugOptions::TestA_2() {
  setValueAndGameRestart("TestA_2", 15);
}
void DebugOptions::TestA_3() {
  setValueAndGameRestart("TestA_3", 20);
}
void DebugOptions::TestA_4() {
  setValueAndGameRestart("TestA_4", 35);
}

void DebugOptions::setValueAndGameRestart(const std::string& name, int value) {
  engine::Preferences& prefs = engine::Prefs();
  // Removes every stored preference, not just the group. It has to come before the two writes,
  // which it would otherwise erase, and Save has to come before Quit.
  prefs.DeleteAll();
  prefs.SetString("AssignedGroup_TestA", name);
  prefs.SetInt("AssignedGroup_TestA_V", value);
  prefs.Save();
  engine::Application::Quit();
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
  PropertyChanged.Invoke(this, propertyName);
  StandardPropertyChanged.Invoke(this, PropertyChangedEventArgs{propertyName});
}

std::vector<sdk::DebugOption> DebugOptions::Options() {
  const CategoryAttribute menu{kDebugMenu};
  const CategoryAttribute group{kABGroup};
  std::vector<sdk::DebugOption> options;
  options.push_back(Action(
      "ShowMediationDebugger", [this] { ShowMediationDebugger(); }, menu));
  options.push_back(Action(
      "AddCoins", [this] { AddCoins(); }, menu, DisplayNameAttribute{"Add 1000 Coins"}));
  // Built by hand because Action only fills in a callback, while a number needs a getter, a setter
  // and a range.
  sdk::DebugOption level;
  level.name = "LevelToUnlocked";
  level.kind = sdk::DebugOption::Kind::Number;
  level.get = [this] { return LevelToUnlocked(); };
  level.set = [this](int value) { SetLevelToUnlocked(value); };
  menu.ApplyTo(level);
  // The panel gets the fixed range 1 to 63; the setter narrows a value further to the levels that
  // exist.
  NumberRangeAttribute{kLevelMin, kLevelMax}.ApplyTo(level);
  IncrementAttribute{1}.ApplyTo(level);
  options.push_back(std::move(level));
  options.push_back(Action(
      "LoadLevelPlayed", [this] { LoadLevelPlayed(); }, menu, DisplayNameAttribute{"Load Level"}));
  options.push_back(Action(
      "TestA_Control", [this] { TestA_Control(); }, group, DisplayNameAttribute{"TestA Control"}));
  options.push_back(Action(
      "TestA_1", [this] { TestA_1(); }, group, DisplayNameAttribute{"TestA 1"}));
  options.push_back(Action(
      "TestA_2", [this] { TestA_2(); }, group, DisplayNameAttribute{"TestA 2"}));
  options.push_back(Action(
      "TestA_3", [this] { TestA_3(); }, group, DisplayNameAttribute{"TestA 3"}));
  options.push_back(Action(
      "TestA_4", [this] { TestA_4(); }, group, DisplayNameAttribute{"TestA 4"}));
  return options;
}
