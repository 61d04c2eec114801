// Drawn games: the rule set's draw rules ending a game at a turn start, a draw offered with "d"
// to the computer or to the other player, the computer's own offers, take-back after a drawn end
// and the result on record. The game's own rules draw nothing by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_rules.h"
#include "core/game_files.h"
#include "core/game_record.h"
#include "core/pdn.h"
#include "core/take_back.h"
#include "opponent/engine_grid.h"
#include "tests/core/core_test_support.h"
#include "tests/support/input_script.h"
#include "tools/private_folders/private_folders.h"

namespace {

const engine::Rules* const kOwn = &engine::kVandreliskRules;
const engine::Rules* const kEnglish = &engine::kEnglishRules;

// A blue king and a red king far apart, blue to move.
const std::vector<std::string> kTwoKings = {
    "- . - . - . - .", ". - . - . - . -", "- . - . - . R .", ". - . - . - . -",  //
    "- . - . - . - .", ". B . - . - . -", "- . - . - . - .", ". - . - . - . -"};
// Each king steps out and back: after these four turns the starting position stands again.
const Inputs kOutAndBack = {ClickSquare(6, 2), ClickSquare(5, 3), ClickSquare(3, 7), ClickSquare(4, 6),
                            ClickSquare(5, 3), ClickSquare(6, 2), ClickSquare(4, 6), ClickSquare(3, 7)};

bool ShowsDrawnGame(const TestGame& t) { return ShowsText(t.screen, 15, 28, "Drawn Game", kOutlineColour); }
bool ShowsABox(const TestGame& t) { return !t.game.PopupBackdrop.Empty(); }

// A run of the turn loop from `rows`, blue to move, under `rules` against `opponent` (the computer
// playing `computerSide`), on `inputs`, until the game waits for more.
std::unique_ptr<TestGame> Play(const std::vector<std::string>& rows, const engine::Rules* rules, int opponent,
                               const Inputs& inputs, int computerSide = RedSide, GameFiles* files = nullptr) {
  auto t = std::make_unique<TestGame>();
  StartOn(*t, rows, BlueSide);
  t->game.Rules = rules;
  t->game.Settings.OpponentType = opponent;
  t->game.Settings.ComputerSide = computerSide;
  t->game.MasterNodesPerSecond = kMasterTestSpeed;
  t->game.Files = files;
  AddInputs(t->display, inputs, 3);
  EXPECT_THROW(GameLoop(t->game), ScriptEnded);
  EXPECT_TRUE(t->display.ScriptUsedUp());
  return t;
}

// A walk of the two kings under `rules`, `plies` moves long from `rows` (blue to move): each move
// the first king's step in the generator's order that takes nothing, leaves the other side nothing
// to take and leads to a position not seen before. The positions, the first one included.
std::vector<engine::Position> KingWalkFrom(const engine::Position& start, const engine::Rules& rules,
                                           int plies) {
  std::vector<engine::Position> walk{start};
  engine::MoveVector moves;
  while (static_cast<int>(walk.size()) <= plies) {
    engine::GenerateMoves(walk.back(), moves, rules);
    bool moved = false;
    for (const engine::Move& move : moves) {
      const engine::Position next = engine::ApplyMove(walk.back(), move);
      const bool seen = std::any_of(walk.begin(), walk.end(), [&](const auto& p) { return p == next; });
      const bool kingStep = (walk.back().kings & move.from) != 0 && !move.IsCapture();
      if (!kingStep || engine::HasCapture(next, rules) || seen) continue;
      walk.push_back(next);
      moved = true;
      break;
    }
    EXPECT_TRUE(moved) << "the walk is stuck after " << walk.size() << " positions";
    if (!moved) break;
  }
  return walk;
}
std::vector<engine::Position> KingWalk(const std::vector<std::string>& rows, const engine::Rules& rules,
                                       int plies) {
  TestGame t;
  t.SetBoard(rows);
  return KingWalkFrom(PositionFromGrid(t.game.BoardGrid, BlueSide), rules, plies);
}

// The game at the last position of `walk`, the ones before it its history, about to start that turn.
void PutWalkOnBoard(TestGame& t, const std::vector<engine::Position>& walk) {
  t.game.TurnHistory.clear();
  for (std::size_t k = 0; k + 1 < walk.size(); ++k)
    t.game.TurnHistory.push_back(TurnStartOfPosition(walk[k]));
  ShowTurnStart(t.game, TurnStartOfPosition(walk.back()));
}

TEST(DrawRules, AThirdRepetitionEndsTheGameDrawnOnlyUnderRulesThatDrawIt) {
  struct Case {
    const char* name;
    const engine::Rules* rules;
    Inputs inputs;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"English, the third time", kEnglish, Sequence({kOutAndBack, kOutAndBack}), true},
      {"English, the second time", kEnglish, kOutAndBack, false},
      {"the game's own rules", kOwn, Sequence({kOutAndBack, kOutAndBack}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = Play(kTwoKings, c.rules, HumanOpponent, c.inputs);
    EXPECT_EQ(ShowsDrawnGame(*t), c.drawn);
    EXPECT_EQ(ShowsABox(*t), c.drawn);
    // The box came at the turn's start, before blue's key loop read a key.
    if (c.drawn) {
      EXPECT_EQ(t->game.SideToMove, BlueSide);
    }
  }
}

TEST(DrawRules, TheKingsAloneCountRunOutEndsTheGameDrawn) {
  // Czech: fifteen moves of each side without a capture or a man's move.
  const std::vector<engine::Position> walk = KingWalk(kTwoKings, engine::kCzechRules, 30);
  ASSERT_EQ(walk.size(), 31u);
  for (const int plies : {29, 30}) {
    SCOPED_TRACE(plies);
    TestGame t;
    StartOn(t, kTwoKings, BlueSide);
    t.game.Rules = &engine::kCzechRules;
    PutWalkOnBoard(t, std::vector<engine::Position>(walk.begin(), walk.begin() + plies + 1));
    const DrawState before = DrawStateOf(t.game);
    EXPECT_EQ(before.drawn, engine::DrawReason::None) << "drawn one turn start early";
    EXPECT_EQ(before.timesSeen, 1);
    EXPECT_EQ(before.countLimit, 30);
    EXPECT_EQ(before.countPlies, plies - 1);
    EXPECT_TRUE(before.CountHalfGone());

    EXPECT_THROW(GameLoop(t.game), ScriptEnded);
    EXPECT_EQ(ShowsDrawnGame(t), plies == 30);
    EXPECT_EQ(DrawStateOf(t.game).drawn,
              plies == 30 ? engine::DrawReason::KingMoves : engine::DrawReason::None);
  }
}

TEST(DrawRules, AManMoveStartsTheCountAgain) {
  // A blue man behind the kings: its step is a move no earlier position comes back from.
  std::vector<std::string> rows = kTwoKings;
  rows[7] = ". - . b . - . -";
  std::vector<engine::Position> walk = KingWalk(rows, engine::kCzechRules, 10);
  engine::MoveVector moves;
  engine::GenerateMoves(walk.back(), moves, engine::kCzechRules);
  const auto manStep = std::find_if(moves.begin(), moves.end(),
                                    [&](const engine::Move& m) { return (walk.back().kings & m.from) == 0; });
  ASSERT_NE(manStep, moves.end());
  walk.push_back(engine::ApplyMove(walk.back(), *manStep));
  TestGame t;
  t.game.Rules = &engine::kCzechRules;
  PutWalkOnBoard(t, walk);
  RecordTurnStart(t.game);
  const DrawState state = DrawStateOf(t.game);
  // The position the man left can never come again, and no reversible move has been made since.
  EXPECT_TRUE(state.earlier.empty());
  EXPECT_EQ(state.countPlies, 0);
  EXPECT_EQ(state.countStart, walk.size() - 1);

  // From a man's step the kings need their full fifteen moves each again: not one ply fewer.
  std::vector<std::string> corner = kTwoKings;
  corner[7] = ". - . - . - . b";
  TestGame board;
  board.SetBoard(corner);
  const engine::Position start = PositionFromGrid(board.game.BoardGrid, BlueSide);
  engine::GenerateMoves(start, moves, engine::kCzechRules);
  const auto step = std::find_if(moves.begin(), moves.end(),
                                 [&](const engine::Move& m) { return (start.kings & m.from) == 0; });
  ASSERT_NE(step, moves.end());
  const std::vector<engine::Position> after =
      KingWalkFrom(engine::ApplyMove(start, *step), engine::kCzechRules, 30);
  ASSERT_EQ(after.size(), 31u);
  for (const int plies : {29, 30}) {
    SCOPED_TRACE(plies);
    std::vector<engine::Position> game{start};
    game.insert(game.end(), after.begin(), after.begin() + plies + 1);
    TestGame later;
    later.game.Rules = &engine::kCzechRules;
    PutWalkOnBoard(later, game);
    RecordTurnStart(later.game);
    EXPECT_EQ(DrawStateOf(later.game).drawn,
              plies == 30 ? engine::DrawReason::KingMoves : engine::DrawReason::None);
  }
}

TEST(DrawRules, TheGamesOwnRulesKeepNoCount) {
  TestGame t;
  t.game.Rules = kOwn;
  PutWalkOnBoard(t, KingWalk(kTwoKings, engine::kEnglishRules, 10));
  RecordTurnStart(t.game);
  const DrawState state = DrawStateOf(t.game);
  EXPECT_FALSE(HasDrawRules(*kOwn));
  EXPECT_EQ(state.drawn, engine::DrawReason::None);
  EXPECT_EQ(state.countLimit, 0);
  EXPECT_TRUE(state.earlier.empty());
}

// Red's two kings against blue's lone king: the computer playing red has a win, blue's none.
const std::vector<std::string> kRedKingUp = {
    "- . - . - . - .", ". - . - . - . -", "- . - . R . R .", ". - . - . - . -",  //
    "- . - . - . - .", ". B . - . - . -", "- . - . - . - .", ". - . - . - . -"};
const std::vector<std::string> kBlueKingUp = {
    "- . - . - . - .", ". - . - . - . -", "- . - . - . R .", ". - . - . - . -",  //
    "- . - . - . - .", ". B . B . - . -", "- . - . - . - .", ". - . - . - . -"};

TEST(DrawOffer, TheComputerTakesADrawWhenItSeesNoWinForItself) {
  struct Case {
    const char* name;
    const std::vector<std::string>* rows;
    int opponent;
    int computerSide;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"Master a king up", &kRedKingUp, MasterOpponent, RedSide, false},
      {"the Rookie a king up", &kRedKingUp, RookieOpponent, RedSide, false},
      {"Master level", &kTwoKings, MasterOpponent, RedSide, true},
      {"the Club a king down", &kBlueKingUp, ClubOpponent, RedSide, true},
      {"the Randomizer a king down", &kBlueKingUp, RandomizerOpponent, RedSide, true},
      // The computer plays blue, which the player has just handed over and taken back.
      {"Master playing blue a king up", &kBlueKingUp, MasterOpponent, BlueSide, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the computer on blue, red (the player) is to move.
    const int playerSide = c.computerSide == RedSide ? BlueSide : RedSide;
    auto t = std::make_unique<TestGame>();
    StartOn(*t, *c.rows, playerSide);
    t->game.Settings.OpponentType = c.opponent;
    t->game.Settings.ComputerSide = c.computerSide;
    t->game.MasterNodesPerSecond = kMasterTestSpeed;
    const Frame board = t->screen.Pixels();
    AddInputs(t->display, {"d"}, 3);
    EXPECT_THROW(GameLoop(t->game), ScriptEnded);

    EXPECT_EQ(ShowsDrawnGame(*t), c.accepted);
    const std::string refusal = c.computerSide == RedSide ? "Red plays on" : "Blue plays on";
    EXPECT_EQ(ShowsText(t->screen, 15, 27, refusal, BrightColour(c.computerSide)), !c.accepted);
    EXPECT_TRUE(ShowsText(t->screen, 18, 20, "Press any key to continue.", kOutlineColour));

    // A key closes the box; refused, play goes on with the player's turn as it was.
    auto after = std::make_unique<TestGame>();
    StartOn(*after, *c.rows, playerSide);
    after->game.Settings.OpponentType = c.opponent;
    after->game.Settings.ComputerSide = c.computerSide;
    after->game.MasterNodesPerSecond = kMasterTestSpeed;
    AddInputs(after->display, {"d", "x"}, 3);
    EXPECT_THROW(GameLoop(after->game), ScriptEnded);
    EXPECT_EQ(after->game.GameOver, c.accepted);
    EXPECT_EQ(after->game.SideToMove, playerSide);
    if (!c.accepted) {
      EXPECT_FALSE(ShowsABox(*after));
      EXPECT_EQ(after->game.InputPass, 1);
      EXPECT_EQ(after->BoardText(), *c.rows);
      int changed = 0;
      for (std::size_t i = 0; i < board.size(); ++i) changed += after->screen.Pixels()[i] != board[i];
      // Only the blinking cursor frame differs from the board before the offer.
      EXPECT_LE(changed, 2 * (kSquareWidth + kSquareHeight) + 4);
    } else {
      EXPECT_FALSE(after->game.MenuBackdrop.Empty()) << "the menu is up, as after a win";
    }
  }
}

TEST(DrawOffer, BetweenPlayersTheOtherSideAnswers) {
  struct Case {
    const char* name;
    Inputs inputs;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"d accepts", {"d", "d"}, true},
      {"another key plays on", {"d", "x"}, false},
      {"a capital D plays on", {"d", "D"}, false},
      {"Esc plays on", {"d", kKeyEsc}, false},
      {"a click plays on", {"d", Click(300, 250)}, false},
      {"a move of the mouse is no answer", {"d", PointAt(200, 200), "d"}, true},
      // With a piece in hand "d" does nothing.
      {"not with a piece in hand", {ClickSquare(6, 2), "d", "d"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Asked, the box waits: it shows the offer to red.
    const auto asked = Play(kTwoKings, kOwn, HumanOpponent, {c.inputs.front()});
    if (c.inputs.front().key == "d") {
      EXPECT_TRUE(ShowsText(asked->screen, 15, 24, "Blue offers a draw.", BrightColour(BlueSide)));
      EXPECT_TRUE(ShowsText(asked->screen, 17, 26, "Red: d accepts,", kOutlineColour));
      EXPECT_TRUE(ShowsText(asked->screen, 18, 22, "any other key plays on.", kOutlineColour));
    }
    const auto t = Play(kTwoKings, kOwn, HumanOpponent, c.inputs);
    EXPECT_EQ(ShowsDrawnGame(*t), c.drawn);
    EXPECT_EQ(ShowsABox(*t), c.drawn);
    EXPECT_FALSE(t->game.GameOver) << "the Drawn Game box waits for its key";
    EXPECT_EQ(t->game.SideToMove, BlueSide);
    EXPECT_EQ(t->BoardText(), kTwoKings);
  }
}

TEST(ComputerDrawOffer, AtTheRepeatedPositionThePlayerAnswers) {
  struct Case {
    const char* name;
    const engine::Rules* rules;
    Inputs answer;
    bool offered;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"taken", kEnglish, {"d"}, true, true},
      {"played on", kEnglish, {"x"}, true, false},
      {"the game's own rules offer nothing", kOwn, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Out and back: the position stands for the second time at blue's turn start.
    auto t = std::make_unique<TestGame>();
    StartOn(*t, kTwoKings, BlueSide);
    t->game.Rules = c.rules;
    t->game.Settings.OpponentType = MasterOpponent;
    t->game.MasterNodesPerSecond = kMasterTestSpeed;
    // The history of the two kings out and back; red's moves are the computer's.
    const std::vector<std::string> out = {
        "- . - . - . - .", ". - . - . - . -", "- . - . - . R .", ". - . - . - . -",  //
        "- . B . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"};
    const std::vector<std::string> bothOut = {
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . R . -",  //
        "- . B . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . - . -"};
    const std::vector<std::string> redOut = {
        "- . - . - . - .", ". - . - . - . -", "- . - . - . - .", ". - . - . R . -",  //
        "- . - . - . - .", ". B . - . - . -", "- . - . - . - .", ". - . - . - . -"};
    const std::pair<const std::vector<std::string>*, int> history[] = {
        {&kTwoKings, BlueSide}, {&out, RedSide}, {&bothOut, BlueSide}, {&redOut, RedSide}};
    for (const auto& [rows, side] : history) {
      t->SetBoard(*rows);
      t->game.SideToMove = side;
      t->game.TurnHistory.push_back(CurrentTurnStart(t->game));
    }
    t->SetBoard(kTwoKings);
    t->game.SideToMove = BlueSide;
    t->game.SideWaiting = RedSide;
    AddInputs(t->display, c.answer, 3);
    EXPECT_THROW(GameLoop(t->game), ScriptEnded);
    EXPECT_TRUE(t->display.ScriptUsedUp());
    EXPECT_EQ(t->game.DrawOffersMade.size(), c.offered ? 1u : 0u);
    if (!c.offered) {
      EXPECT_FALSE(ShowsABox(*t));
      continue;
    }
    EXPECT_EQ(ShowsDrawnGame(*t), c.drawn);
    EXPECT_EQ(t->game.GameOver, false);
    if (!c.drawn) {
      EXPECT_FALSE(ShowsABox(*t)) << "play goes on";
      EXPECT_EQ(t->game.InputPass, 1);
    }
  }
}

TEST(ComputerDrawOffer, ShowsItsBoxOnceForACountHalfGone) {
  // Czech kings alone: after sixteen moves of either side the count of thirty is half gone.
  const std::vector<engine::Position> walk = KingWalk(kTwoKings, engine::kCzechRules, 18);
  TestGame t;
  StartOn(t, kTwoKings, BlueSide);
  t.game.Rules = &engine::kCzechRules;
  t.game.Settings.OpponentType = RookieOpponent;
  PutWalkOnBoard(t, std::vector<engine::Position>(walk.begin(), walk.begin() + 17));
  RecordTurnStart(t.game);
  // The box waits for its answer.
  EXPECT_THROW(ScanForMoves(t.game), ScriptEnded);
  EXPECT_TRUE(ShowsText(t.screen, 15, 24, "Red offers a draw.", BrightColour(RedSide)));
  EXPECT_TRUE(ShowsText(t.screen, 17, 28, "d accepts,", kOutlineColour));
  EXPECT_TRUE(ShowsText(t.screen, 18, 22, "any other key plays on.", kOutlineColour));

  // Turned down; two moves later the same count runs on, and the computer does not ask again.
  TestGame again;
  StartOn(again, kTwoKings, BlueSide);
  again.game.Rules = &engine::kCzechRules;
  again.game.Settings.OpponentType = RookieOpponent;
  PutWalkOnBoard(again, std::vector<engine::Position>(walk.begin(), walk.begin() + 17));
  RecordTurnStart(again.game);
  again.display.AddKeys({"x"}, 3);
  ScanForMoves(again.game);
  ASSERT_EQ(again.game.DrawOffersMade.size(), 1u);
  EXPECT_FALSE(again.game.DrawOffersMade.front().repetition);
  EXPECT_FALSE(ShowsABox(again));
  PutWalkOnBoard(again, walk);
  RecordTurnStart(again.game);
  ScanForMoves(again.game);
  EXPECT_FALSE(ShowsABox(again));
  EXPECT_FALSE(again.game.GameOver);
  EXPECT_EQ(again.game.DrawOffersMade.size(), 1u);
  EXPECT_TRUE(again.display.ScriptUsedUp());
}

TEST(DrawnEnd, TakeBackAfterItPlaysOnAsAfterAWin) {
  struct Case {
    const char* name;
    const engine::Rules* rules;
    int opponent;
    Inputs moves;         // ending in a drawn game
    std::size_t history;  // turn starts left once the last turn is taken back
  };
  const std::vector<Case> cases = {
      {"drawn by repetition, two players", kEnglish, HumanOpponent, Sequence({kOutAndBack, kOutAndBack}), 8},
      {"agreed with the computer", kOwn, MasterOpponent, {ClickSquare(6, 2), ClickSquare(5, 3), "d"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto ended = Play(kTwoKings, c.rules, c.opponent, Sequence({c.moves, {"x"}}));
    ASSERT_TRUE(ended->game.GameOver);
    ASSERT_FALSE(ended->game.MenuBackdrop.Empty());
    const auto back = Play(kTwoKings, c.rules, c.opponent, Sequence({c.moves, {"x", kKeyBackspace}}));
    EXPECT_FALSE(back->game.GameOver);
    EXPECT_TRUE(back->game.MenuBackdrop.Empty()) << "the menu is still up";
    EXPECT_EQ(back->game.TurnHistory.size(), c.history);
    EXPECT_FALSE(ShowsABox(*back));
  }
}

// The three files in private folders.
class DrawnRecord : public testing::Test {
 protected:
  DrawnRecord() {
    files.gamePath = (std::filesystem::path(folders.StateHome()) / "vandrelisk" / "game.pdn").string();
    files.recordPath = (std::filesystem::path(folders.DataHome()) / "vandrelisk" / "games.pdn").string();
    files.waitingPath = (std::filesystem::path(folders.StateHome()) / "vandrelisk" / "waiting.pdn").string();
    files.tell = [](const std::string& line) { ADD_FAILURE() << line; };
  }
  std::string Record() const {
    std::ifstream in(files.recordPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  PrivateFolders folders;
  GameFiles files;
};

TEST_F(DrawnRecord, ADrawnGameGoesOnRecordAsHalfAPointEachBeforeTheBoxWaits) {
  struct Case {
    const char* name;
    const engine::Rules* rules;
    Inputs inputs;
    std::size_t moves;
  };
  const std::vector<Case> cases = {
      {"drawn by repetition", kEnglish, Sequence({kOutAndBack, kOutAndBack}), 8},
      {"agreed", kOwn, Sequence({kOutAndBack, {"d", "d"}}), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(files.recordPath);
    const auto t = Play(kTwoKings, c.rules, HumanOpponent, c.inputs, RedSide, &files);
    ASSERT_TRUE(ShowsDrawnGame(*t));
    const PdnRead read = ReadPdnGame(Record());
    ASSERT_TRUE(read.game) << Record();
    EXPECT_EQ(read.game->Tag("Result"), "1/2-1/2");
    EXPECT_EQ(read.game->result, "1/2-1/2");
    EXPECT_EQ(read.game->moves.size(), c.moves);
    EXPECT_FALSE(std::filesystem::exists(files.gamePath)) << "no longer the game in progress";
    EXPECT_FALSE(ReadPdnGame(Record(), 2).game) << "on record once";
  }
}

}  // namespace
