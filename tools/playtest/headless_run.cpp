#include "tools/playtest/headless_run.h"

#include "core/game_loop.h"

HeadlessRun::HeadlessRun(double clock) {
  // Hours of play would otherwise keep a record of every present.
  display.KeepShowRecord(false);
  display.SetClock(clock);
  // Master, should the player choose it, thinks in counted positions: the runs repeat exactly.
  game.MasterNodesPerSecond = 50000.0;
}

RunEnd RunWholeGame(HeadlessRun& run) {
  try {
    RunGame(run.game);
  } catch (const ProgramEnded&) {
    return RunEnd::ProgramEnded;
  } catch (const ScriptEnded&) {
    return RunEnd::KeysRanOut;
  }
}
