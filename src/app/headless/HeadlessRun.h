#pragma once

namespace app {
class GameSession;
}  // namespace app

namespace app::headless {

/// Frames the bot plays with no display before giving up on a level; the fallback of a windowed run.
inline constexpr int kLevelsWithoutDisplay = 10;

/// Plays a prepared session with no window on the deterministic clock: the script, the bot, or simply
/// `--seconds` of game time. Returns the exit status (0 done, 1 a step could not be carried out).
int RunHeadless(GameSession& session);
/// Plays the script (if any), then on until `seconds` of game time have passed since the start.
int RunHeadlessUntil(GameSession& session, double seconds);
/// The bot plays `levels` levels headless, a line per level and a total on stdout.
int RunAutoplay(GameSession& session, int levels);

}  // namespace app::headless
