#include "tools/playtest/headless_run.h"

#include "core/game_loop.h"
#include "tools/private_folders/private_folders.h"

HeadlessRun::HeadlessRun(double clock) {
  // Whatever the program keeps goes to folders of this run's own, never the developer's.
  UsePrivateFolders();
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
