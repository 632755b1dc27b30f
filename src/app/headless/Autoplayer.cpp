#include "app/headless/Autoplayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "app/headless/MovePlanner.h"
#include "combat/Character.h"
#include "combat/FightManager.h"
#include "content/GameAssets.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "level/LevelManager.h"
#include "level/Slot.h"
#include "level/TowerManager.h"
#include "sdk/DesktopAdMediation.h"

namespace app::headless {

namespace {

enum class Ends { No, Won, Lost };

// A button the bot presses when it appears, by the name of the method it is bound to, and whether that
// press ends the level.
struct BotButton {
  std::string_view method;
  Ends ends;
};

// In priority order: of the buttons that have appeared, the first here is pressed first, one a frame. A
// panel of a later feature is one line here.
constexpr BotButton kButtons[] = {
    {"APPLYCLAIM", Ends::No},         // the reward with an advertisement, when told: ends after its count
    {"GETBUTTON", Ends::Won},         // the regular reward claim: on to the next level
    {"WinGame", Ends::Won},           // the win panel of a scene without the reward panel
    {"LoseGame", Ends::Lost},         // the lose panel: on, without the retry
    {"X5BUTTON", Ends::No},           // the helper offer, when told
    {"PLAYGAME", Ends::No},           // the play button, at the start of each level
    {"OnConsentAccepted", Ends::No},  // the consent window of a first launch
    // Refusing consent: the settings window, both switches off, then its choices saved.
    {"OnAnalyticsConsentTogglePressed", Ends::No},
    {"OnAdvertiseConsentTogglePressed", Ends::No},
    {"OnConsentAcceptedWithLimitation", Ends::No},
    {"OPENSETTINGS", Ends::No},
};

bool RefusesConsentWith(std::string_view method) {
  return method == "OnAnalyticsConsentTogglePressed" || method == "OnAdvertiseConsentTogglePressed" ||
         method == "OnConsentAcceptedWithLimitation" || method == "OPENSETTINGS";
}

// A full-screen advertisement runs its time; the bot waits it out.
bool AdOnScreen() {
  const sdk::DesktopAdMediation* ads = sdk::DesktopMediation();
  return ads != nullptr && ads->Shown().has_value();
}

bool FightRunning() {
  const FightManager* fights = engine::World::FindObjectOfType<FightManager>();
  return fights != nullptr && (fights->currentArena.player || !fights->currentArena.teamEnemy.empty());
}

// Back on a slot of its side after a move or a fight, with no fight gathering or playing.
bool HeroReady(const Character* hero) {
  if (hero == nullptr || hero->slotType != SlotType::Friendly || !hero->currentSlot) return false;
  return hero->currentSlot->character == hero && !FightRunning();
}

bool LevelOver() {
  const LevelManager* level = engine::World::FindObjectOfType<LevelManager>();
  return level != nullptr && level->levelOver;
}

// Shown to the player: a live button is one of engine::UI::VisibleButtons exactly when this holds.
bool Seen(const engine::Button& button) {
  return button.gameObject()->activeInHierarchy() && engine::UI::IsVisible(button);
}

constexpr std::size_t kNoRule = std::size(kButtons);

std::size_t RuleOf(std::string_view method) {
  for (std::size_t rule = 0; rule < std::size(kButtons); ++rule) {
    if (kButtons[rule].method == method) return rule;
  }
  return kNoRule;
}

void WriteLine(std::FILE* out, const std::string& line) {
  fmt::print(out, "{}\n", line);
  std::fflush(out);
}

}  // namespace

Autoplayer::Autoplayer(engine::Runtime& runtime) : Autoplayer(runtime, Choices{}) {}

Autoplayer::Autoplayer(engine::Runtime& runtime, Choices choices)
    : runtime_(runtime), input_(runtime), choices_(std::move(choices)), skinBuyer_(choices_.buySkin) {
  EventManager::SetVariable.Add(this, [this](GameManager* gm) { startedBy_ = gm; });
  EventManager::WinGame.Add(this, [this] { wonByEvent_ = true; });
}

Autoplayer::~Autoplayer() {
  EventManager::SetVariable.Remove(this);
  EventManager::WinGame.Remove(this);
}

bool Autoplayer::LevelStarted() const {
  const Character* hero = lastHero_.Get();
  return startedBy_ && hero != nullptr && startedBy_->gameObject()->scene() == hero->gameObject()->scene();
}

int Autoplayer::Run(int levels, std::FILE* out) {
  for (int played = 0; played < levels; ++played) {
    std::string why;
    LevelResult result;
    Outcome outcome = WaitForLevel(&why);
    if (outcome == Outcome::Playing) outcome = PlayLevel(result, &why);
    if (outcome == Outcome::Quit) break;
    if (outcome == Outcome::Stuck) {
      WriteLine(out, result.scene.empty()
                         ? fmt::format("stuck: {}", why)
                         : fmt::format("level {} {} stuck after {:.2f} s: {}", result.levelNumber,
                                       result.scene, result.seconds, why));
      WriteLine(out, FormatTotal(results_));
      return 1;
    }
    results_.push_back(result);
    WriteLine(out, FormatLevel(result));
    if (skinBuyer_.Report() != lastShopReport_) {
      lastShopReport_ = skinBuyer_.Report();
      WriteLine(out, lastShopReport_);
    }
  }
  WriteLine(out, FormatTotal(results_));
  return 0;
}

Autoplayer::Outcome Autoplayer::WaitForLevel(std::string* why) {
  double start = Now();
  for (;;) {
    if (AdOnScreen()) start = Now();
    Character* hero = InputDriver::Hero();
    if (hero != nullptr && !(lastHero_ == hero)) {
      if (!LevelOver()) {
        lastHero_ = hero;
        return Outcome::Playing;
      }
      // A level that ended before the bot came (a script lost or won it) is moved on, not counted.
      PressAppearedButtons(true);
    }
    if (Now() - start > kSettleLimitSeconds) {
      *why = fmt::format("no level with a hero began within {:.0f} game seconds", kSettleLimitSeconds);
      return Outcome::Stuck;
    }
    PressAppearedButtons(false);
    if (!Step()) return Outcome::Quit;
  }
}

Autoplayer::Outcome Autoplayer::PlayLevel(LevelResult& result, std::string* why) {
  const double start = Now();
  result.levelNumber = content::GameAssets::gameData().LevelNumber();
  result.scene = lastHero_->gameObject()->scene()->name();
  ResetSettling();
  rewardTried_ = false;
  wonByEvent_ = false;
  int moves = 0;
  for (;;) {
    result.seconds = Now() - start;
    if (wonByEvent_) {
      // The rewarded claim's count ended the level during the last frame; the next scene is in.
      result.won = true;
      result.coins = content::GameAssets::gameData().coin;
      return Outcome::Won;
    }
    const Outcome pressed = PressAppearedButtons(true);
    if (pressed == Outcome::Won || pressed == Outcome::Lost) {
      result.won = pressed == Outcome::Won;
      // The next scene loads at the end of this frame; the record is saved by then.
      const bool running = Step();
      result.coins = content::GameAssets::gameData().coin;
      return running ? pressed : Outcome::Quit;
    }
    if (Settled() && TryMove(moves, why)) continue;
    if (moves > kMoveLimit) return Outcome::Stuck;
    if (Now() - settleStart_ > kSettleLimitSeconds) {
      *why = WhyUnsettled();
      return Outcome::Stuck;
    }
    if (!Step()) return Outcome::Quit;
  }
}

bool Autoplayer::TryMove(int& moves, std::string* why) {
  const std::optional<move_planner::Move> move = move_planner::Plan(*lastHero_);
  if (!move) return false;
  if (++moves > kMoveLimit) {
    *why = fmt::format("the level did not end within {} moves{}", kMoveLimit,
                       dragError_.empty() ? "" : " (last refused drag: " + dragError_ + ")");
    return false;
  }
  std::string error;
  if (!input_.DragHeroOnto(*move->slot, &error)) dragError_ = error;
  ResetSettling();
  return true;
}

std::string Autoplayer::WhyUnsettled() const {
  const Character* hero = lastHero_.Get();
  std::string state;
  if (hero == nullptr) {
    state = "the hero is gone";
  } else if (!HeroReady(hero)) {
    state = "the hero did not come back to a slot";
  } else if (quietFrames_ < kQuietFrames) {
    state = "animations kept running";
  } else {
    state = "no slot is open to the hero";
  }
  return fmt::format("nothing to do for {:.0f} game seconds: {}", kSettleLimitSeconds, state);
}

bool Autoplayer::Wanted(std::string_view method) const {
  if (method == "APPLYCLAIM") return choices_.rewardedClaim && !rewardTried_;
  if (method == "GETBUTTON") return !choices_.rewardedClaim || rewardTried_;
  if (method == "X5BUTTON") return choices_.takeHelper;
  if (method == "OnConsentAccepted") return !choices_.refuseConsent;
  if (RefusesConsentWith(method)) return choices_.refuseConsent;
  return true;
}

void Autoplayer::RefreshCandidates() {
  const std::pair<std::uint64_t, std::uint64_t> stamp = engine::World::TypeStamp<engine::Button>();
  if (stamp == candidatesStamp_) return;
  candidatesStamp_ = stamp;
  candidates_.clear();
  for (engine::Button* button : engine::World::FindObjectsOfType<engine::Button>(true)) {
    const std::size_t rule = RuleOf(button->onClickName);
    if (rule != kNoRule) candidates_.push_back({button, rule});
  }
  // In the table's order, each line's buttons in scene order: the order the presses are tried in.
  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [](const Candidate& a, const Candidate& b) { return a.rule < b.rule; });
}

Autoplayer::Outcome Autoplayer::PressAppearedButtons(bool levelRunning) {
  if (LevelStarted() && skinBuyer_.Step()) return Outcome::Playing;
  RefreshCandidates();
  // Only the buttons pressed before and those bound to a wanted method are asked whether they are seen: the
  // layout walk behind that answer costs far more than the rest of a frame. A pressed button was bound to a
  // method of the table, so while it lives in the loaded scenes it is one of the candidates.
  std::erase_if(pressed_, [this](const engine::Ref<engine::Button>& button) {
    if (!button) return true;
    const bool listed =
        std::any_of(candidates_.begin(), candidates_.end(),
                    [&button](const Candidate& candidate) { return candidate.button == button; });
    return !listed || !Seen(*button);
  });
  // Nothing below changes what the bot may press until a press succeeds, and that ends the call.
  const bool started = LevelStarted();
  std::size_t rule = kNoRule;
  bool wanted = false;
  for (const Candidate& candidate : candidates_) {
    const BotButton& line = kButtons[candidate.rule];
    if (candidate.rule != rule) {
      rule = candidate.rule;
      // As a person would, the bot plays only once the level has started; the panels opened at its start
      // are then closed by the play button.
      wanted = (levelRunning || line.ends == Ends::No) && (line.ends != Ends::No || started) &&
               Wanted(line.method);
    }
    if (!wanted) continue;
    engine::Button* button = candidate.button.Get();
    // Methods are given as buttons are built; one renamed since the list was made is passed over.
    if (button == nullptr || std::string_view(button->onClickName) != line.method || !Seen(*button)) continue;
    const bool seen = std::any_of(pressed_.begin(), pressed_.end(),
                                  [button](const engine::Ref<engine::Button>& p) { return p == button; });
    if (seen || !button->Press()) continue;
    pressed_.emplace_back(button);
    if (button->onClickName == "APPLYCLAIM") rewardTried_ = true;
    if (line.ends == Ends::No) return Outcome::Playing;
    return line.ends == Ends::Won ? Outcome::Won : Outcome::Lost;
  }
  return Outcome::Playing;
}

bool Autoplayer::Settled() const {
  return HeroReady(lastHero_.Get()) && quietFrames_ >= kQuietFrames;
}

bool Autoplayer::Step() {
  runtime_.StepFrame();
  const bool quiet = runtime_.Tweens().ActiveCount() == 0 && !ColumnsAnimating();
  quietFrames_ = quiet ? quietFrames_ + 1 : 0;
  return !engine::Application::QuitRequested();
}

bool Autoplayer::ColumnsAnimating() {
  columns_.clear();
  engine::World::AppendObjectsOfType(columns_);
  return std::any_of(columns_.begin(), columns_.end(),
                     [](const TowerManager* c) { return c->animationFinish; });
}

void Autoplayer::ResetSettling() {
  quietFrames_ = 0;
  settleStart_ = Now();
}

double Autoplayer::Now() const {
  return runtime_.Clock().time;
}

std::string Autoplayer::FormatLevel(const LevelResult& result) {
  return fmt::format("level {} {} {} coins {} time {:.2f} s", result.levelNumber, result.scene,
                     result.won ? "won" : "lost", result.coins, result.seconds);
}

std::string Autoplayer::FormatTotal(const std::vector<LevelResult>& results) {
  const auto won = std::count_if(results.begin(), results.end(), [](const LevelResult& r) { return r.won; });
  double seconds = 0.0;
  for (const LevelResult& result : results) seconds += result.seconds;
  return fmt::format("total {} levels {} won {} lost coins {} time {:.2f} s", results.size(), won,
                     static_cast<long>(results.size()) - won, results.empty() ? 0 : results.back().coins,
                     seconds);
}

}  // namespace app::headless
