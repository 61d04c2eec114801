// The computer opponents and the hint under every rule set but the game's own: each plays its
// moves leg by leg through the game's lists, and every move it makes is one the rules allow.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/move_input.h"
#include "core/move_rules.h"
#include "core/take_back.h"
#include "opponent/engine_grid.h"
#include "opponent/hint.h"
#include "opponent/master_player.h"
#include "opponent/opponent_turn.h"
#include "tests/support/engine_moves.h"
#include "tests/support/test_game.h"

namespace {

const std::vector<const engine::Rules*> kOtherRules = {&engine::kEnglishRules,   &engine::kRussianRules,
                                                       &engine::kBrazilianRules, &engine::kPoolRules,
                                                       &engine::kItalianRules,   &engine::kCzechRules};

// A middle game with a king on each side, where captures come soon.
const char* const kMiddleGame = R"(
- . r . r . - .
. r . - . r . -
r . - . - . r .
. - . R . - . -
- . b . b . - .
. b . - . - . b
- . B . - . b .
. b . - . - . -
)";

constexpr int kPlies = 24;

struct Played {
  int moves = 0;
  int captures = 0;
};

// The turn loop's work for computer sides alone: at each turn's start the side to move becomes the
// computer's, and its legs are chosen and carried out one by one. Each whole move must be a legal
// one of the turn's start, and the board the engine's position after it.
Played PlayComputerGame(TestGame& t, int opponent, const engine::Rules& rules) {
  Game& game = t.game;
  game.Settings.OpponentType = opponent;
  game.Rules = &rules;
  game.MasterNodesPerSecond = 5000.0;
  t.screen.SeedRandom(7);
  t.MakeSquareImages();
  t.SetBoard(kMiddleGame);
  game.SideToMove = BlueSide;
  game.SideWaiting = RedSide;
  StartTurnHistory(game);
  Played played;
  for (int ply = 0; ply < kPlies; ++ply) {
    RecordTurnStart(game);
    game.Settings.ComputerSide = game.SideToMove;
    ListCandidateMoves(game);
    if (ActiveMoves(game).empty()) break;
    const engine::Position start = PositionFromGrid(game.BoardGrid, game.SideToMove);
    std::vector<int> squares;
    const bool capture = CapturesListed(game);
    do {
      const std::vector<MoveEntry> listed(ActiveMoves(game).begin(), ActiveMoves(game).end());
      PlayComputerTurn(game);
      const MoveEntry chosen{game.SelectedRow, game.SelectedCol, game.CursorRow, game.CursorCol};
      EXPECT_TRUE(IsListed(listed, chosen)) << "ply " << ply;
      if (squares.empty()) squares.push_back(engine::SquareIndexAt(chosen.fromRow, chosen.fromCol));
      squares.push_back(engine::SquareIndexAt(chosen.toRow, chosen.toCol));
      ExecuteMove(game);
      game.ContinueJump = false;
      if (capture) {
        ListContinuedCaptures(game);
        game.ContinueJump = CapturesListed(game);
      }
    } while (game.ContinueJump && !::testing::Test::HasFailure());
    if (::testing::Test::HasFailure()) break;
    ExpectSameBoard(game.BoardGrid, EngineBoardAfter(start, rules, squares));
    ++played.moves;
    if (capture) ++played.captures;
    std::swap(game.SideToMove, game.SideWaiting);
  }
  return played;
}

TEST(RuleSetOpponents, EveryOpponentPlaysLegalMovesUnderEveryRuleSet) {
  const std::vector<std::pair<int, const char*>> opponents = {
      {RookieOpponent, "Rookie"}, {RandomizerOpponent, "Randomizer"},
      {MasterOpponent, "Master"}, {ApprenticeOpponent, "Apprentice"},
      {ClubOpponent, "Club"},     {ExpertOpponent, "Expert"}};
  for (const auto& [opponent, name] : opponents) {
    for (const engine::Rules* rules : kOtherRules) {
      SCOPED_TRACE(std::string(name) + " under " + std::string(rules->name));
      TestGame t;
      const Played played = PlayComputerGame(t, opponent, *rules);
      EXPECT_GT(played.moves, 4);
      EXPECT_GT(played.captures, 0);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// The blue king on (8,2) must take the red man on (6,4), landing on (4,6) to go on over (3,5).
const char* const kFlyingCapture = R"(
- . - . - . - .
. - . - . - . -
- . - . r . - .
. - . - . - . -
- . - . - . - .
. - . r . - . -
- . - . - . - .
. B . - . - . -
)";

TEST(RuleSetOpponents, TheHintPicksUpAListedPieceAndShowsAListedLegInTheMiddleOfACapture) {
  for (const engine::Rules* rules : {&engine::kRussianRules, &engine::kBrazilianRules}) {
    SCOPED_TRACE(rules->name);
    TestGame t;
    t.MakeSquareImages();
    t.SetBoard(kFlyingCapture);
    t.game.Rules = rules;
    t.game.MasterNodesPerSecond = kMasterTestSpeed;
    ListCandidateMoves(t.game);
    t.game.InputPass = 1;
    AskForHint(t.game);
    ASSERT_TRUE(t.game.InputComplete);
    EXPECT_EQ(std::pair(t.game.CursorRow, t.game.CursorCol), std::pair(8, 2));
    EXPECT_EQ(std::pair(t.game.HintRow, t.game.HintCol), std::pair(4, 6));

    SelectMove(t.game, {8, 2, 4, 6});
    ExecuteMove(t.game);
    ListContinuedCaptures(t.game);
    t.game.ContinueJump = true;
    t.game.InputPass = 2;
    AskForHint(t.game);
    const MoveEntry shown{4, 6, t.game.CursorRow, t.game.CursorCol};
    EXPECT_TRUE(IsListed(ActiveMoves(t.game), shown))
        << t.game.CursorRow << "," << t.game.CursorCol << " is no landing beyond (3,5)";
  }
}

// A turn's start from a board drawn as text.
TurnStart StartOf(const char* board, int side) {
  TestGame t;
  t.SetBoard(board);
  t.game.SideToMove = side;
  return CurrentTurnStart(t.game);
}

std::uint64_t HashOf(const TurnStart& start) {
  TestGame t;
  for (int row = 1, index = 0; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (IsPlayable(row, col)) t.game.BoardGrid(row, col) = start.cells[static_cast<std::size_t>(index++)];
    }
  }
  return PositionFromGrid(t.game.BoardGrid, start.side).hash;
}

TEST(RuleSetOpponents, TheSearchesAreShownThePositionsSinceTheLastManMove) {
  // A blue man steps, then the two kings step to and fro.
  const TurnStart before = StartOf(R"(
- . R . - . - .
. - . - . - . -
- . r . - . - .
. - . - . - . -
- . - . - . - .
. b . - . - . -
- . - . - . - .
. B . - . - . -
)",
                                   BlueSide);
  const TurnStart manMoved = StartOf(R"(
- . R . - . - .
. - . - . - . -
- . r . - . - .
. - . - . - . -
b . - . - . - .
. - . - . - . -
- . - . - . - .
. B . - . - . -
)",
                                     RedSide);
  const TurnStart redKingOut = StartOf(R"(
- . - . - . - .
. - . R . - . -
- . r . - . - .
. - . - . - . -
b . - . - . - .
. - . - . - . -
- . - . - . - .
. B . - . - . -
)",
                                       BlueSide);
  const TurnStart blueKingOut = StartOf(R"(
- . - . - . - .
. - . R . - . -
- . r . - . - .
. - . - . - . -
b . - . - . - .
. - . - . - . -
- . B . - . - .
. - . - . - . -
)",
                                        RedSide);
  const TurnStart redKingBack = StartOf(R"(
- . R . - . - .
. - . - . - . -
- . r . - . - .
. - . - . - . -
b . - . - . - .
. - . - . - . -
- . B . - . - .
. - . - . - . -
)",
                                        BlueSide);
  struct HistoryCase {
    const char* what;
    const engine::Rules* rules;
    std::vector<TurnStart> history;
    std::vector<TurnStart> shown;
  };
  const std::vector<HistoryCase> cases = {
      {"kings to and fro",
       &engine::kRussianRules,
       {before, manMoved, redKingOut, blueKingOut, redKingBack},
       {manMoved, redKingOut, blueKingOut}},
      {"a man's move last", &engine::kEnglishRules, {before, manMoved}, {}},
      {"the game's own rules",
       &engine::kVandreliskRules,
       {before, manMoved, redKingOut, blueKingOut, redKingBack},
       {}},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.game.Rules = c.rules;
    t.game.TurnHistory = c.history;
    std::vector<std::uint64_t> expected;
    for (const TurnStart& start : c.shown) expected.push_back(HashOf(start));
    EXPECT_EQ(EarlierPositions(t.game), expected);
  }
}

}  // namespace
