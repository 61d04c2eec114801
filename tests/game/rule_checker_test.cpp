// The checker that watches the long runs must itself notice a broken rule, or a clean soak proves
// nothing.
#include "tools/playtest/rule_checker.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/move_rules.h"
#include "tests/support/test_game.h"

namespace {

// Blue's man on (6,2) steps to (5,1); red could capture nothing, blue nothing either.
struct Position : TestGame {
  Position() {
    SetBoard({
        "- . - . - . - .",
        ". - . r . - . -",
        "- . - . - . - .",
        ". - . - . - . -",
        "- . - . - . - .",
        ". b . - . - . -",
        "- . - . - . - .",
        ". - . - . - . B",
    });
    MakeSquareImages();
    for (int row = 1; row <= 8; ++row)
      for (int col = 1; col <= 8; ++col)
        if (IsPlayable(row, col))
          screen.PutImage(SquareX(col) + 1, SquareY(row) + 1, SquareImageFor(game, game.BoardGrid(row, col)));
    game.SideToMove = BlueSide;
    game.SideWaiting = RedSide;
    ListCandidateMoves(game);
  }
  // One move through the checker, with `fault` done to the game after ExecuteMove.
  const RuleChecker& Move(int fromRow, int fromCol, int toRow, int toCol,
                          const std::function<void(Position&)>& fault = {}) {
    SelectMove(game, MoveEntry{fromRow, fromCol, toRow, toCol});
    checker.BeforeMove(game);
    ExecuteMove(game);
    if (fault) fault(*this);
    checker.AfterMove(game);
    return checker;
  }
  RuleChecker checker;
};

TEST(RuleChecker, ALegalMoveAndAPutBackPass) {
  Position p;
  EXPECT_EQ(p.Move(6, 2, 5, 1).FailureCount(), 0u) << p.checker.Failures().front();
  Position q;
  EXPECT_EQ(q.Move(6, 2, 6, 2).FailureCount(), 0u);
  EXPECT_EQ(q.checker.PutBacks(), 1u);
}

struct FaultCase {
  const char* name;
  int fromRow, fromCol, toRow, toCol;
  std::function<void(Position&)> fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class RuleCheckerFault : public testing::TestWithParam<FaultCase> {};

TEST_P(RuleCheckerFault, IsFound) {
  Position p;
  const FaultCase& c = GetParam();
  EXPECT_GT(p.Move(c.fromRow, c.fromCol, c.toRow, c.toCol, c.fault).FailureCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RuleCheckerFault,
    testing::Values(
        FaultCase{"PieceOnALightSquare", 6, 2, 5, 1, [](Position& p) { p.game.BoardGrid(1, 2) = RedMan; }},
        FaultCase{"PieceInTheMargin", 6, 2, 5, 1, [](Position& p) { p.game.BoardGrid(9, 1) = BlueMan; }},
        FaultCase{"ASideGainsAPiece", 6, 2, 5, 1, [](Position& p) { p.game.BoardGrid(1, 1) = BlueMan; }},
        // A man stepping backwards is no listed move.
        FaultCase{"AMoveThatWasNotListed", 6, 2, 7, 3, {}},
        FaultCase{
            "ASquareLeftUndrawn", 6, 2, 5, 1,
            [](Position& p) { p.screen.PutImage(SquareX(1) + 1, SquareY(5) + 1, p.game.EmptySquareImage); }},
        FaultCase{"APieceThatChangedItsKind", 6, 2, 5, 1,
                  [](Position& p) { p.game.BoardGrid(5, 1) = BlueKing; }},
        FaultCase{"APutBackThatMovedAPiece", 6, 2, 6, 2,
                  [](Position& p) {
                    p.game.BoardGrid(8, 8) = EmptySquare;
                    p.game.BoardGrid(7, 7) = BlueKing;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
