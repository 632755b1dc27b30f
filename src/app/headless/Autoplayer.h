#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/headless/InputDriver.h"
#include "app/headless/SkinBuyer.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Runtime;
}  // namespace engine
class Character;
class GameManager;
class TowerManager;

namespace app::headless {

/// The bot: plays levels of a started session through the player's input path. It presses the buttons of
/// the interface it knows when they appear (the play button, the end panels) and drags the hero onto the
/// slot MovePlanner chooses once the hero has settled. It advances the game only by Runtime::StepFrame, as
/// InputDriver does, so a window shows its play when it draws, presents and reads its events from the
/// runtime's hooks instead of running frames of its own.
class Autoplayer {
 public:
  /// How one level went.
  struct LevelResult {
    /// The level number shown to the player (the record's levelLoop + 1 when the level began).
    int levelNumber = 0;
    /// The level scene's name.
    std::string scene;
    bool won = false;
    /// The record's coin balance once the level ended.
    int coins = 0;
    /// Game seconds from the level scene's first frame to the press that ended it.
    double seconds = 0.0;
  };

  /// Game seconds the hero may take to settle after a move (or the level to start) before the level counts
  /// as stuck.
  static constexpr double kSettleLimitSeconds = 30.0;
  /// Moves in one level after which the level counts as stuck.
  static constexpr int kMoveLimit = 100;
  /// Frames without a running tween or floor animation that count as settled.
  static constexpr int kQuietFrames = 2;

  /// What the bot does where the player has a choice.
  struct Choices {
    /// Claim the reward with the rewarded advertisement (the regular claim when that cannot pay).
    bool rewardedClaim = false;
    /// Take the helper offer when it appears; otherwise the bot plays on past it.
    bool takeHelper = false;
    /// Buy (or unlock) and wear this skin in the shop before the first level; empty: leave the shop.
    std::string buySkin;
    /// Answer the consent window with both consents switched off in its settings; otherwise accept.
    bool refuseConsent = false;
  };

  explicit Autoplayer(engine::Runtime& runtime);
  Autoplayer(engine::Runtime& runtime, Choices choices);
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  /// Plays from the current frame (the loading scene or a level) until `levels` levels have ended, won or
  /// lost; writes one line per level and a total line to `out`. Returns 0 when every level ended (or the
  /// application was asked to quit), 1 when a level got stuck (its line says why, then the total).
  int Run(int levels, std::FILE* out);

  /// The levels that ended so far, in play order.
  const std::vector<LevelResult>& results() const { return results_; }

  /// "level 3 level_003 won coins 50 time 12.35 s".
  static std::string FormatLevel(const LevelResult& result);
  /// "total 4 levels 3 won 1 lost coins 50 time 40.10 s"; the coins are the balance after the last level.
  static std::string FormatTotal(const std::vector<LevelResult>& results);

 private:
  enum class Outcome { Playing, Won, Lost, Stuck, Quit };

  Outcome WaitForLevel(std::string* why);
  Outcome PlayLevel(LevelResult& result, std::string* why);
  /// Plans and makes the hero's next move; false when there is none or `moves` passes the limit (then
  /// `why` says so).
  bool TryMove(int& moves, std::string* why);
  std::string WhyUnsettled() const;
  /// Presses the first button of the table that has appeared; the ending ones only while `levelRunning`.
  Outcome PressAppearedButtons(bool levelRunning);
  /// Makes the list of buttons bound to a method of the table again when the scenes' buttons changed.
  void RefreshCandidates();
  bool ColumnsAnimating();
  /// Whether the choices let the bot press a button bound to `method` now.
  bool Wanted(std::string_view method) const;
  bool Settled() const;
  /// True once the scene of the current hero has raised SetVariable.
  bool LevelStarted() const;
  /// One frame; false once the application was asked to quit.
  bool Step();
  void ResetSettling();
  double Now() const;

  engine::Runtime& runtime_;
  InputDriver input_;
  std::vector<LevelResult> results_;
  /// Buttons pressed that have stayed visible since: each appearance of a button is pressed once.
  std::vector<engine::Ref<engine::Button>> pressed_;
  /// A live button bound to a method of the table, with its place in the table.
  struct Candidate {
    engine::Ref<engine::Button> button;
    std::size_t rule;
  };
  /// The buttons of the loaded scenes bound to a method of the table, by the table's order and then scene
  /// order, as they stood when the scenes' buttons last changed (candidatesStamp_): a frame asks only these.
  std::vector<Candidate> candidates_;
  std::pair<std::uint64_t, std::uint64_t> candidatesStamp_{};
  std::vector<TowerManager*> columns_;  // kept for its capacity
  /// The hero of the level played last; the next level is the one with another hero.
  engine::Ref<Character> lastHero_;
  /// Why the last refused drag was refused, for the stuck line.
  std::string dragError_;
  /// The game-flow controller that raised SetVariable last.
  engine::Ref<GameManager> startedBy_;
  int quietFrames_ = 0;
  double settleStart_ = 0.0;
  Choices choices_;
  SkinBuyer skinBuyer_;
  /// The shop errand's report last written.
  std::string lastShopReport_;
  /// The rewarded claim has been pressed in this level.
  bool rewardTried_ = false;
  /// WinGame was raised (the rewarded claim ends the level after its count, not at the press).
  bool wonByEvent_ = false;
};

}  // namespace app::headless
