/*
 * Has the bot play one level file headless and records how it went. PlayLevelFile starts a
 * session, attaches a LevelWatch to the event bus and runs the bot; the watch writes fights,
 * takeovers, moves and chest coins into the PlaythroughResult while the level runs, and the bot's
 * own results then supply the win and the time. The watch keeps a reference to that result, so the
 * result is declared first and outlives it.
 */
#include "app/author/LevelPlaythrough.h"

#include <fmt/format.h>

#include <cstdio>
#include <limits>

#include "app/GameSession.h"
#include "app/headless/Autoplayer.h"
#include "app/headless/InputDriver.h"
#include "combat/Character.h"
#include "combat/FightManager.h"
#include "core/EventManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "level/Slot.h"
#include "level/Tower.h"
#include "level/TowerManager.h"

namespace app::author {

namespace {

// The table column of a column object: the builder names them "Tower <index>".
int ColumnIndex(const TowerManager* column) {
  // Skips the six characters of the prefix, so "Tower 3" gives 3; a null column or another name
  // gives -1.
  if (column == nullptr) return -1;
  const std::string& name = column->gameObject()->name;
  return name.starts_with("Tower ") ? std::atoi(name.c_str() + 6) : -1;
}

const TowerManager* ColumnOf(const Character* figure) {
  if (figure == nullptr || !figure->currentSlot || !figure->currentSlot->tower) return nullptr;
  return figure->currentSlot->tower->towerManager.Get();
}

// Watches one level through the event bus while the bot plays it.
class LevelWatch {
 public:
  // The handlers capture `this` and are keyed by it, so the destructor must remove each one added
  // here, or the bus would call into a dead object.
  explicit LevelWatch(PlaythroughResult& result) : result_(result) {
    EventManager::FightManagerControlArena.Add(this, [this] { FightBegins(); });
    EventManager::CameraMoveNextPoint.Add(this, [this] { Takeover(); });
    EventManager::CharacterTake.Add(this, [this](Character* c) { Taken(c); });
    EventManager::SetChest.Add(this, [this](int coin) { result_.chestCoins += coin; });
  }
  ~LevelWatch() {
    EventManager::FightManagerControlArena.Remove(this);
    EventManager::CameraMoveNextPoint.Remove(this);
    EventManager::CharacterTake.Remove(this);
    EventManager::SetChest.Remove(this);
  }
  LevelWatch(const LevelWatch&) = delete;
  LevelWatch& operator=(const LevelWatch&) = delete;

 private:
  // Runs before the fight manager's own handler, which subscribes later, when the level scene starts.
  void FightBegins() {
    const FightManager* fights = engine::World::FindObjectOfType<FightManager>();
    if (fights == nullptr || !fights->currentArena.player || fights->currentArena.teamEnemy.empty()) return;
    const Arena& arena = fights->currentArena;
    // Health is taken as the fight begins, so the won or lost in the log is worked out from these
    // numbers and not observed: 50 against 50 counts as won with margin 1.000. The first enemy's
    // column stands for the whole fight.
    FightRecord fight{ColumnIndex(ColumnOf(arena.teamEnemy[0].Get())), arena.player->healt,
                      arena.EnemysTotalDamage()};
    result_.fights.push_back(fight);
    result_.log.push_back(fmt::format("fight {} on Tower {}: hero {} against {} ({}, margin {:.3f})",
                                      result_.fights.size(), fight.column, fight.healt, fight.faced,
                                      fight.won() ? "won" : "lost", fight.Margin()));
  }

  // The hero takes the column of the floor it fought on over; nothing of the enemy side may stand on it.
  void Takeover() {
    // Set before the early return, so the pick-up that follows stays out of the moves even when
    // the column cannot be examined.
    takeoverPending_ = true;
    const Character* hero = app::headless::InputDriver::Hero();
    if (hero == nullptr || !hero->killTower || !hero->killTower->towerManager) return;
    const TowerManager* column = hero->killTower->towerManager.Get();
    int standing = 0;
    for (const TowerData& record : column->towerDatas) {
      if (!record.tower) continue;
      for (const auto& slot : record.tower->slots) {
        const Character* figure = slot ? slot->character.Get() : nullptr;
        if (figure != nullptr && figure->startSlotType == SlotType::Enemy && !figure->fall &&
            figure->healt > 0)
          ++standing;
      }
    }
    result_.log.push_back(fmt::format("Tower {} taken over with hero {}", ColumnIndex(column), hero->healt));
    if (standing > 0) {
      result_.standingAtTakeover.push_back(fmt::format(
          "Tower {} taken over while {} enemies still stood on it", ColumnIndex(column), standing));
    }
  }

  // A takeover picks the hero up and puts it down again; every other pick-up is one of the bot's drags.
  void Taken(const Character* figure) {
    if (figure == nullptr || figure->startSlotType != SlotType::Friendly) return;
    // The first friendly pick-up after a takeover spends the flag: drag, takeover, pick-up, drag
    // counts two moves.
    if (takeoverPending_) {
      takeoverPending_ = false;
      return;
    }
    ++result_.moves;
  }

  PlaythroughResult& result_;
  bool takeoverPending_ = false;
};

std::string StuckReason(std::FILE* out) {
  // Rewinds because the bot has just written to this stream. The last line that mentions stuck is
  // kept, and the result is empty when there is none.
  std::rewind(out);
  std::string text;
  char line[512];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    std::string read(line);
    if (!read.empty() && read.back() == '\n') read.pop_back();
    if (read.find(" stuck") != std::string::npos || read.starts_with("stuck")) text = read;
  }
  return text;
}

}  // namespace

double FightRecord::Margin() const {
  if (faced <= 0) return std::numeric_limits<double>::infinity();
  // The cast keeps the fraction: 120 against 80 gives 1.5, where integer division would give 1.
  return static_cast<double>(healt) / faced;
}

double PlaythroughResult::SmallestMargin() const {
  // 0 marks that no won fight has been seen yet. It cannot be a real margin here, since winning
  // needs `healt` to reach `faced`, which makes the margin 1 or more.
  double smallest = 0.0;
  for (const FightRecord& fight : fights) {
    if (fight.won() && (smallest == 0.0 || fight.Margin() < smallest)) smallest = fight.Margin();
  }
  return smallest;
}

PlaythroughResult PlayLevelFile(const std::filesystem::path& table, std::uint32_t seed, int framesPerSecond) {
  PlaythroughResult result;
  app::Options options;
  options.headless = true;
  options.autoplay = true;
  options.levelFile = table.string();
  options.seed = seed;
  options.framesPerSecond = framesPerSecond;
  app::GameSession session(options);
  if (!session.Prepare(&result.error) || !session.Begin(&result.error)) return result;
  LevelWatch watch(result);
  app::headless::Autoplayer bot(session.runtime());
  std::FILE* out = std::tmpfile();
  if (out == nullptr) {
    result.error = "no temporary file for the bot's lines";
    return result;
  }
  result.stuck = bot.Run(1, out) != 0;
  // The reason is read before fclose, which deletes the temporary file.
  if (result.stuck) result.log.push_back(StuckReason(out));
  std::fclose(out);
  if (!bot.results().empty()) {
    result.won = bot.results().front().won;
    result.seconds = bot.results().front().seconds;
  }
  result.log.push_back(result.stuck ? "stuck" : result.won ? "won" : "lost");
  return result;
}

}  // namespace app::author
