#pragma once

class GameSession;

/// Plays a prepared session with no window on the deterministic clock: the script, the bot, or simply
/// `--seconds` of game time. Returns the exit status (0 done, 1 a step could not be carried out).
int RunHeadless(GameSession& session);
