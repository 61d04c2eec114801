#include "tools/playtest/random_player.h"

#include "core/move_rules.h"
#include "services/keys.h"

namespace {

// The shortest signed way from `from` to `to` on a line of eight that wraps around.
int WrappedStep(int from, int to) {
  int delta = (to - from + 8) % 8;
  if (delta > 4) delta -= 8;
  return delta;
}

bool MenuOnScreen(const Game& game) { return !game.MenuBackdrop.Empty(); }

bool NoListedMove(const Game& game) { return ActiveMoves(game).empty(); }

}  // namespace

RandomPlayer::RandomPlayer(const Game& game, std::uint32_t seed, int plyLimit)
    : game_(game), random_(seed), plyLimit_(plyLimit) {}

void RandomPlayer::FinishGame(bool atLimit) {
  ++tally_.games;
  if (atLimit) ++tally_.stoppedAtLimit;
  goal_ = Goal::NewGame;
  plan_.reset();
}

std::string RandomPlayer::NextKey() {
  if (!pastTitle_) {
    // The first key the program reads is the title's: it cuts the title short.
    pastTitle_ = true;
    return Pressed(kKeyEsc);
  }
  if (MenuOnScreen(game_)) return MenuKey();
  if (game_.GameOver) return {};  // cannot happen: a finished game always shows the menu
  if (NoListedMove(game_)) {
    // The winner box waits for any key; the side to move is the one that cannot move.
    if (goal_ == Goal::Play) {
      FinishGame(false);
      ++(game_.SideToMove == RedSide ? tally_.blueWins : tally_.redWins);
    }
    return Pressed(kKeySpace);
  }
  // A box waits for a key whoever is to move: a drawn game, or a draw the computer offers.
  if (!game_.PopupBackdrop.Empty()) return Pressed(kKeySpace);
  return PlayKey();
}

std::string RandomPlayer::MenuKey() {
  // A game that ended with both sides still able to move was drawn: by the rules, or agreed.
  if (game_.GameOver && goal_ == Goal::Play) {
    FinishGame(false);
    ++tally_.draws;
  }
  const bool opponentRight = game_.Settings.OpponentType == WantedOpponent();
  if (goal_ == Goal::NewGame && tally_.games >= stopAfter_) return {};
  if (goal_ == Goal::NewGame && !opponentRight) {
    // "Opponent Type" is the fourth item of the options menu.
    if (game_.MenuColumn != 2) return Pressed(kKeyRight);
    if (game_.MenuRow != 4) return Pressed(kKeyDown);
    return Pressed(kKeySpace);
  }
  if (game_.MenuColumn != 1) return Pressed(kKeyLeft);
  const int item = goal_ == Goal::NewGame ? 2 : 1;  // "New Game" or "Continue Game"
  if (game_.MenuRow != item) return Pressed(game_.MenuRow < item ? kKeyDown : kKeyUp);
  if (goal_ == Goal::NewGame) {
    goal_ = Goal::Play;
    plies_ = 0;
    plan_.reset();
  }
  // Space and Enter both carry an item out.
  return Pressed(random_() % 2 ? kKeySpace : kKeyEnter);
}

const MoveEntry* RandomPlayer::PickMove(int fromRow, int fromCol) {
  const MoveEntry* candidates[kMoveListEntries];
  int found = 0;
  for (const MoveEntry& move : ActiveMoves(game_)) {
    if (fromRow == 0 || (move.fromRow == fromRow && move.fromCol == fromCol)) candidates[found++] = &move;
  }
  if (found == 0) return nullptr;
  return candidates[random_() % static_cast<unsigned>(found)];
}

std::string RandomPlayer::PlayKey() {
  const bool humanTurn = game_.Settings.OpponentType == HumanOpponent || game_.SideToMove == BlueSide;
  if (!humanTurn) return {};  // the computer does not read keys
  if (plies_ >= plyLimit_ && goal_ == Goal::Play) {
    FinishGame(true);
    return Pressed(kKeyEsc);
  }
  if (game_.InputPass == 1) {
    // A plan that is no longer on the lists (the turn changed) is dropped.
    if (plan_) {
      const MoveEntry* same = PickMove(plan_->fromRow, plan_->fromCol);
      if (!same) plan_.reset();
    }
    if (!plan_) {
      const MoveEntry* move = PickMove(0, 0);
      if (!move) return {};
      plan_ = *move;
      // Now and then the player thinks again and puts the piece back (never in a multiple capture).
      putBack_ = !game_.ContinueJump && random_() % 40 == 0;
    }
    return Walk(plan_->fromRow, plan_->fromCol);
  }
  // The second pass: the piece is picked up on SelectedRow, SelectedCol.
  if (!plan_ || plan_->fromRow != game_.SelectedRow || plan_->fromCol != game_.SelectedCol) {
    const MoveEntry* move = PickMove(game_.SelectedRow, game_.SelectedCol);
    if (!move) return {};
    plan_ = *move;
    putBack_ = false;
  }
  if (putBack_ && !game_.ContinueJump) {
    const std::string key = Walk(plan_->fromRow, plan_->fromCol);
    if (key == kKeySpace) {
      putBack_ = false;
      plan_.reset();
    }
    return key;
  }
  const std::string key = Walk(plan_->toRow, plan_->toCol);
  if (key == kKeySpace) plan_.reset();
  return key;
}

std::string RandomPlayer::Walk(int toRow, int toCol) {
  const int rows = WrappedStep(game_.CursorRow, toRow);
  const int cols = WrappedStep(game_.CursorCol, toCol);
  if (rows == 0 && cols == 0) return Pressed(kKeySpace);
  if (rows != 0 && cols != 0 && random_() % 2 == 0) {
    // Home up-left, PgUp up-right, End down-left, PgDn down-right.
    if (rows < 0) return Pressed(cols < 0 ? kKeyHome : kKeyPgUp);
    return Pressed(cols < 0 ? kKeyEnd : kKeyPgDn);
  }
  if (rows != 0 && (cols == 0 || random_() % 2 == 0)) return Pressed(rows < 0 ? kKeyUp : kKeyDown);
  return Pressed(cols < 0 ? kKeyLeft : kKeyRight);
}
