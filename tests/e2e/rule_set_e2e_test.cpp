// A whole game under the Russian rules in the real window: two players at the keyboard, every leg
// of every capture played through the arrow keys and Space, until blue has no piece left to move.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "tests/e2e/game_pictures.h"
#include "tests/e2e/x_session.h"

namespace {

using namespace std::chrono_literals;

const std::uint32_t kRed = Rgb(50, 0, 0);
const std::uint32_t kBlue = Rgb(0, 0, 50);

int SquareLeft(int col) { return 12 + 60 * (col - 1); }
int SquareTop(int row) { return 12 + 57 * (row - 1); }

// Rows 4 and 5, columns 3 to 6: the squares the winner box covers.
bool UnderWinnerBox(const engine::GridSquare& at) {
  return at.row >= 4 && at.row <= 5 && at.col >= 3 && at.col <= 6;
}

bool ShowsPosition(const Screenshot& shot, const engine::Position& position, bool boxUp = false) {
  for (int square = 0; square < engine::kSquareCount; ++square) {
    const engine::GridSquare at = engine::GridOf(square);
    if (boxUp && UnderWinnerBox(at)) continue;
    const engine::Bits bit = engine::SquareBit(square);
    const char want = (position.blue & bit) ? 'b' : (position.red & bit) ? 'r' : '-';
    if (PieceShownAt(shot, at.row, at.col) != want) return false;
  }
  return true;
}

// Pixels of `colour` inside square (row, col): a piece of the other side taken and marked shows
// the capturing side's colour across it.
int PixelsOf(const Screenshot& shot, int row, int col, std::uint32_t colour) {
  int count = 0;
  for (int y = SquareTop(row) + 1; y < SquareTop(row) + 57; ++y) {
    for (int x = SquareLeft(col) + 1; x < SquareLeft(col) + 60; ++x) count += shot.At(x, y) == colour ? 1 : 0;
  }
  return count;
}

// The winner box over the middle of the board, black inside its white frame, "Red Wins!!" in red.
bool RedWinsShown(const Screenshot& shot) {
  int red = 0;
  for (int y = 224; y < 240; ++y) {
    for (int x = 216; x < 300; ++x) red += shot.At(x, y) == kRed ? 1 : 0;
  }
  return shot.At(132, 240) == kWindowWhite && shot.At(140, 190) == 0 && red > 20;
}

// The players' choice: blue gives a piece away wherever it can, red keeps its own, so that the game
// comes to its end soon; the first such move in the engine's list.
engine::Move Choose(const engine::Position& position, const engine::MoveVector& moves) {
  int best = -1;
  engine::Move chosen = moves.front();
  for (const engine::Move& move : moves) {
    const bool answered = engine::HasCapture(engine::ApplyMove(position, move), engine::kRussianRules);
    const int score = (position.side == engine::Blue) == answered ? 1 : 0;
    if (score > best) {
      best = score;
      chosen = move;
    }
  }
  return chosen;
}

// The piece of the other side on the diagonal between two squares.
engine::GridSquare TakenBetween(const engine::Position& position, int from, int to) {
  const engine::GridSquare a = engine::GridOf(from);
  const engine::GridSquare b = engine::GridOf(to);
  const int rowStep = b.row > a.row ? 1 : -1;
  const int colStep = b.col > a.col ? 1 : -1;
  for (int row = a.row + rowStep, col = a.col + colStep; row != b.row; row += rowStep, col += colStep) {
    if (position.Other() & engine::SquareBit(engine::SquareIndexAt(row, col))) return {row, col};
  }
  return {};
}

// The board as the screenshot shows it, a row a line, for a failure's message.
std::string BoardShown(const Screenshot& shot) {
  std::string text;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) text += (row + col) % 2 == 0 ? PieceShownAt(shot, row, col) : ' ';
    text += '\n';
  }
  return text;
}

class RuleSetE2e : public ::testing::Test {
 protected:
  void LaunchToPlay(const std::string& rules) {
    // The game itself, at the picture's own size, its files in the test's own folders.
    x_.KeepWindowSize(640, 480);
    game_.emplace(std::vector<std::string>{BuiltProgram("vandrelisk"), "--rules", rules}, x_.Environment());
    auto window = x_.FindWindow("Vandrelisk", 20s);
    ASSERT_TRUE(window.has_value()) << "no window";
    window_ = *window;
    x_.Focus(window_);
    x_.Keys({"Escape"});
    ASSERT_TRUE(WaitFor(GameMenuShown, 20s)) << "the menu did not open";
    x_.Keys({"space"});
    ASSERT_TRUE(WaitFor([](const Screenshot& s) { return !GameMenuShown(s); }, 20s));
  }
  std::optional<Screenshot> WaitFor(const std::function<bool(const Screenshot&)>& condition,
                                    std::chrono::milliseconds timeout) {
    return x_.WaitForPicture(window_, condition, timeout);
  }
  // The cursor keys from where it stands to (row, col), then Space.
  void PressOn(int row, int col) {
    std::vector<std::string> keys;
    for (int r = cursor_.row; r < row; ++r) keys.push_back("Down");
    for (int r = cursor_.row; r > row; --r) keys.push_back("Up");
    for (int c = cursor_.col; c < col; ++c) keys.push_back("Right");
    for (int c = cursor_.col; c > col; --c) keys.push_back("Left");
    keys.push_back("space");
    x_.Keys(keys);
    cursor_ = {row, col};
  }

  XSession x_;
  std::optional<ChildProcess> game_;
  std::string window_;
  engine::GridSquare cursor_{1, 1};
};

TEST_F(RuleSetE2e, ARussianGameIsPlayedThroughTheKeysToItsEnd) {
  ASSERT_NO_FATAL_FAILURE(LaunchToPlay("russian"));
  engine::Position position = engine::StartPosition();
  ASSERT_TRUE(WaitFor([&](const Screenshot& s) { return ShowsPosition(s, position); }, 20s))
      << BoardShown(x_.Capture(window_));
  int marksSeen = 0;
  int flyingKingMoves = 0;
  engine::MoveVector moves;
  for (int ply = 0; ply < 200; ++ply) {
    engine::GenerateMoves(position, moves, engine::kRussianRules);
    if (moves.empty()) break;
    const engine::Move move = Choose(position, moves);
    const engine::GridSquare from = engine::GridOf(move.origin);
    if (position.kings & move.from) ++flyingKingMoves;
    PressOn(from.row, from.col);
    for (int leg = 0; leg < move.length; ++leg) {
      const int landing = move.path[static_cast<std::size_t>(leg)];
      if (leg == 1) {
        // The piece taken by the first leg stands marked until the capture is over.
        const engine::GridSquare taken = TakenBetween(position, move.origin, move.path[0]);
        const std::uint32_t mark = position.side == engine::Blue ? kBlue : kRed;
        const bool marked = WaitFor(
                                [&](const Screenshot& s) {
                                  return PieceShownAt(s, taken.row, taken.col) != '-' &&
                                         PixelsOf(s, taken.row, taken.col, mark) > 50;
                                },
                                20s)
                                .has_value();
        EXPECT_TRUE(marked) << "ply " << ply << ": the piece taken on " << taken.row << "," << taken.col
                            << " is not marked";
        marksSeen += marked ? 1 : 0;
      }
      const engine::GridSquare at = engine::GridOf(landing);
      PressOn(at.row, at.col);
    }
    position = engine::ApplyMove(position, move);
    // After the last move the winner box covers the middle of the board.
    ASSERT_TRUE(WaitFor(
        [&](const Screenshot& s) {
          return ShowsPosition(s, position) || (RedWinsShown(s) && ShowsPosition(s, position, true));
        },
        20s))
        << "ply " << ply << ": the board does not show the position after the move:\n"
        << BoardShown(x_.Capture(window_));
  }
  ASSERT_TRUE(moves.empty()) << "the game did not come to its end";
  EXPECT_EQ(position.side, engine::Blue) << "blue, which gave its pieces away, should have lost";
  EXPECT_GT(marksSeen, 0) << "no capture of two pieces or more was played";
  ASSERT_TRUE(WaitFor(RedWinsShown, 20s)) << "no winner box";
  x_.Keys({"space"});
  EXPECT_TRUE(WaitFor(GameMenuShown, 20s)) << "the menu did not follow the winner box";
}

}  // namespace
