// Draws by the rules: each rule set's counts, the protocol's answer in a drawn game, and the search
// scoring a count that runs out as a draw.
#include "engine/draws.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/notation.h"
#include "engine/protocol.h"
#include "engine/search.h"

namespace {

using engine::DrawReason;

engine::Position Read(const char* fen, const engine::Rules& rules) {
  std::string error;
  const std::optional<engine::Position> position = engine::ParseFen(fen, error, rules);
  if (!position) throw std::invalid_argument(error);
  return *position;
}

// `count` positions before this one since the last man move or capture, none the same as another.
std::vector<std::uint64_t> KingMovesBefore(int count) {
  std::vector<std::uint64_t> earlier;
  for (int i = 0; i < count; ++i) earlier.push_back(0x1000u + static_cast<std::uint64_t>(i));
  return earlier;
}

struct CountCase {
  const char* what;
  const engine::Rules& rules;
  const char* fen;
  int kingMovePlies;
  int threeAgainstOnePlies;
  DrawReason expected;
};

TEST(EngineDraws, EachRuleSetCountsItsOwnMoves) {
  const char* kings = "W:WKa1,Kc1:BKh8,Kf8";        // two kings each
  const char* threeToOne = "W:WKa1,Kc1,e3:BKh8";    // three pieces with kings against one king
  const char* numberedKings = "B:WK29,K30:BK1,K2";  // two kings each, numbered squares
  const std::vector<CountCase> cases = {
      {"Russian: 15 moves of kings each", engine::kRussianRules, kings, 30, 0, DrawReason::KingMoves},
      {"Russian: one move short", engine::kRussianRules, kings, 29, 0, DrawReason::None},
      {"Brazilian: 25 moves of kings each", engine::kBrazilianRules, kings, 50, 0, DrawReason::KingMoves},
      {"Brazilian: 15 are not enough", engine::kBrazilianRules, kings, 30, 0, DrawReason::None},
      {"Czech: 15 moves without a man's move", engine::kCzechRules, kings, 30, 0, DrawReason::KingMoves},
      {"Brazilian: three against one, 16 moves", engine::kBrazilianRules, threeToOne, 0, 32,
       DrawReason::ThreeAgainstLoneKing},
      {"Brazilian: three against one, 15 moves", engine::kBrazilianRules, threeToOne, 0, 31,
       DrawReason::None},
      {"Russian: three pieces against one are not three kings", engine::kRussianRules, threeToOne, 0, 30,
       DrawReason::None},
      {"Russian: the count belongs to three against one", engine::kRussianRules, kings, 0, 30,
       DrawReason::None},
      {"Czech: no count of three against one", engine::kCzechRules, threeToOne, 0, 100, DrawReason::None},
      {"English: no count of king moves", engine::kEnglishRules, numberedKings, 200, 0, DrawReason::None},
      {"the game's own: none at all", engine::kVandreliskRules, numberedKings, 200, 200, DrawReason::None},
  };
  for (const CountCase& c : cases) {
    const std::vector<std::uint64_t> earlier = KingMovesBefore(c.kingMovePlies);
    const engine::Position position = Read(c.fen, c.rules);
    EXPECT_EQ(engine::DrawnBy(position, {&earlier, c.threeAgainstOnePlies}, c.rules), c.expected) << c.what;
  }
}

struct EndingCase {
  const char* what;
  const engine::Rules& rules;
  const char* fen;
  int twoAgainstOnePlies;
  int balancePlies;
  DrawReason expected;
};

TEST(EngineDraws, EndingsCountTheMovesTheirBalanceStands) {
  const char* four = "W:WKa1,Kc1:BKh8,Kf8";             // both sides with kings, four pieces
  const char* five = "W:WKa1,c1,e1:BKh8,Kf8";           // five
  const char* seven = "W:WKa1,c1,e1,g1:BKh8,f8,d8";     // seven
  const char* eight = "W:WKa1,c1,e1,g1:BKh8,f8,d8,b8";  // eight: no count
  const char* oneWithoutKing = "W:Wa1,c1:BKh8,Kf8";     // four, but one side has no king
  const char* twoToOne = "W:WKa1,c1:BKh8";              // a king and a man against a king
  const char* kingToKing = "W:WKa1:BKh8";
  const char* threeKings = "B:WK29,K30,K31:BK1";  // numbered squares: three kings against one
  const char* threeWithAMan = "B:WK29,K30,22:BK1";
  const std::vector<EndingCase> cases = {
      {"Russian: four pieces, 15 moves each", engine::kRussianRules, four, 0, 30,
       DrawReason::BalanceUnchanged},
      {"Russian: four pieces, one move short", engine::kRussianRules, four, 0, 29, DrawReason::None},
      {"Russian: five pieces, 15 moves each", engine::kRussianRules, five, 0, 30,
       DrawReason::BalanceUnchanged},
      {"Russian: seven pieces, 30 moves each", engine::kRussianRules, seven, 0, 60,
       DrawReason::BalanceUnchanged},
      {"Russian: seven pieces, 15 are not enough", engine::kRussianRules, seven, 0, 59, DrawReason::None},
      {"Russian: eight pieces, no count", engine::kRussianRules, eight, 0, 500, DrawReason::None},
      {"Russian: only when both sides have kings", engine::kRussianRules, oneWithoutKing, 0, 500,
       DrawReason::None},
      {"Russian: no count of two against one", engine::kRussianRules, twoToOne, 500, 0, DrawReason::None},
      {"Brazilian: two against one, 5 moves each", engine::kBrazilianRules, twoToOne, 10, 0,
       DrawReason::TwoAgainstLoneKing},
      {"Brazilian: two against one, 4 moves", engine::kBrazilianRules, twoToOne, 9, 0, DrawReason::None},
      {"Brazilian: a king against a king", engine::kBrazilianRules, kingToKing, 10, 0,
       DrawReason::TwoAgainstLoneKing},
      {"Brazilian: no count of the balance", engine::kBrazilianRules, four, 0, 500, DrawReason::None},
      {"Pool: three kings against one, 13 moves each", engine::kPoolRules, threeKings, 0, 26,
       DrawReason::ThreeAgainstLoneKing},
      {"Pool: 12 moves each", engine::kPoolRules, threeKings, 0, 25, DrawReason::None},
      {"Pool: a man among the three", engine::kPoolRules, threeWithAMan, 0, 500, DrawReason::None},
      {"English: none of these", engine::kEnglishRules, threeKings, 500, 500, DrawReason::None},
      {"Italian: none of these", engine::kItalianRules, threeKings, 500, 500, DrawReason::None},
  };
  for (const EndingCase& c : cases) {
    const engine::Position position = Read(c.fen, c.rules);
    const std::vector<std::uint64_t> earlier;
    engine::DrawCounts counts{&earlier, 0, c.twoAgainstOnePlies, c.balancePlies};
    EXPECT_EQ(engine::DrawnBy(position, counts, c.rules), c.expected) << c.what;
  }
}

TEST(EngineDraws, RussianThreeKingsAgainstOneCountFromTheirBalance) {
  // Three kings or more against a lone king: 15 moves each from the capture or crowning that made
  // the balance, men beside the kings or not, and whoever holds the long diagonal a1-h8. Both counts
  // are given as a game would keep them: three pieces with a king have stood `threePlies` moves.
  struct Case {
    const char* what;
    const char* fen;
    int threePlies;
    int balancePlies;
    DrawReason expected;
  };
  const std::vector<Case> cases = {
      {"three kings, 15 moves each", "W:WKc1,Ke1,Kg1:BKb8", 30, 30, DrawReason::ThreeAgainstLoneKing},
      {"three kings, one move short", "W:WKc1,Ke1,Kg1:BKb8", 29, 29, DrawReason::None},
      {"the lone king on the long diagonal", "W:WKc1,Ke1,Kg1:BKd4", 30, 30, DrawReason::ThreeAgainstLoneKing},
      {"the kings on the long diagonal", "W:WKa1,Kc1,Ke1:BKb8", 30, 30, DrawReason::ThreeAgainstLoneKing},
      {"four kings", "W:WKa1,Kc1,Ke1,Kg1:BKb8", 30, 30, DrawReason::ThreeAgainstLoneKing},
      {"three kings and two men: six pieces, yet 15 moves", "W:WKc1,Ke1,Kg1,a3,h2:BKb8", 30, 30,
       DrawReason::ThreeAgainstLoneKing},
      {"two kings and three men are not three kings", "W:WKc1,Ke1,a3,c3,h2:BKb8", 30, 30, DrawReason::None},
      {"the third king crowned 10 moves ago", "W:WKc1,Ke1,Kg1:BKb8", 50, 20, DrawReason::None},
      {"against a lone man", "W:WKc1,Ke1,Kg1:Bb8", 30, 30, DrawReason::None},
      {"black's kings against white's lone king", "B:WKb2:BKc7,Ke7,Kg7", 30, 30,
       DrawReason::ThreeAgainstLoneKing},
  };
  for (const Case& c : cases) {
    const engine::Position position = Read(c.fen, engine::kRussianRules);
    const std::vector<std::uint64_t> earlier;
    const engine::DrawCounts counts{&earlier, c.threePlies, 0, c.balancePlies};
    EXPECT_EQ(engine::DrawnBy(position, counts, engine::kRussianRules), c.expected) << c.what;
  }
}

TEST(EngineDraws, CapturesAndCrowningsChangeTheBalance) {
  // Each case: a position, one move, the counts before and the counts after.
  struct Step {
    const char* what;
    const char* fen;
    const char* move;
    int twoBefore, balanceBefore;
    int twoAfter, balanceAfter;
  };
  const std::vector<Step> steps = {
      {"a king's move counts", "W:WKa1,Kc1:BKh8,Kf8", "c1-d2", 0, 7, 0, 8},
      {"a man's move counts", "W:WKa1,c1:BKh8,Kf8", "c1-d2", 0, 7, 0, 8},
      {"a capture starts again", "W:WKa1,Kc3:BKh8,d4", "c3:e5", 0, 7, 0, 0},
      {"a crowning starts again", "W:WKa1,c7:BKh8,Kf4", "c7-d8", 0, 7, 0, 0},
      {"two against one goes on", "W:WKa1,c1:BKh8", "a1-b2", 3, 3, 4, 4},
      {"two against one begins at the capture", "W:WKa1,Kc3:BKh8,d4", "c3:e5", 3, 3, 0, 0},
  };
  for (const Step& step : steps) {
    const engine::Position before = Read(step.fen, engine::kRussianRules);
    const std::optional<engine::Move> move = engine::ParseMove(before, step.move, engine::kRussianRules);
    ASSERT_TRUE(move) << step.what;
    engine::DrawCounts counts{nullptr, 0, step.twoBefore, step.balanceBefore};
    engine::CountMove(before, *move, engine::ApplyMove(before, *move), counts);
    EXPECT_EQ(counts.twoAgainstOnePlies, step.twoAfter) << step.what;
    EXPECT_EQ(counts.balancePlies, step.balanceAfter) << step.what;
  }
  // The protocol keeps the counts of the moves it is given: two kings against one, five moves each.
  const std::string walk =
      "position fen W:WKa3,Kc1:BKh8 moves a3-b4 h8-g7 c1-d2 g7-h8 b4-a5 h8-g7 d2-e1 g7-h8 a5-b6";
  for (const bool fifth : {false, true}) {
    EngineProtocol brazilian;
    std::istringstream in("setoption name Rules value Brazilian\n" + walk + (fifth ? " h8-g7" : "") +
                          "\ngo depth 2\n");
    std::ostringstream out;
    brazilian.Run(in, out);
    if (fifth) {
      EXPECT_EQ(out.str(), "info draw two against one\nbestmove none draw\n");
    } else {
      EXPECT_EQ(out.str().find("draw"), std::string::npos) << out.str();
      // Black's every move runs the count out: the search sees the draw, not the king it is down.
      EXPECT_NE(out.str().find("info depth 2 score 0 "), std::string::npos) << out.str();
    }
  }
}

TEST(EngineDraws, AGameDrawnByItsRulesGetsNoMove) {
  // The kings go back and forth: after eight moves the first position stands a third time.
  const std::string shuffle = "position fen B:WK29:BK4 moves 4-8 29-25 8-4 25-29 4-8 29-25 8-4 25-29\n";
  EngineProtocol english;
  std::istringstream setRules("setoption name Rules value English\n" + shuffle + "go depth 4\n");
  std::ostringstream out;
  english.Run(setRules, out);
  EXPECT_EQ(out.str(), "info draw repetition\nbestmove none draw\n");
  // The game's own rules play on.
  EngineProtocol own;
  std::istringstream same(shuffle + "go depth 4\n");
  std::ostringstream ownOut;
  own.Run(same, ownOut);
  EXPECT_NE(ownOut.str().find("bestmove 4-"), std::string::npos) << ownOut.str();
  // Twice is not three times.
  EngineProtocol twice;
  std::istringstream shorter(
      "setoption name Rules value English\nposition fen B:WK29:BK4 moves 4-8 29-25 8-4 25-29\ngo depth 4\n");
  std::ostringstream twiceOut;
  twice.Run(shorter, twiceOut);
  EXPECT_EQ(twiceOut.str().find("draw"), std::string::npos) << twiceOut.str();
}

TEST(EngineDraws, TheSearchScoresEveryCountRunningOutAsADraw) {
  // Each count about to run out, with the side to move unable to take anything: whatever it plays
  // runs the count out. Searched as if the balance had only just arisen, it is far from even.
  struct Case {
    const char* what;
    const engine::Rules& rules;
    const char* fen;
    engine::DrawCounts counts;
  };
  const std::vector<Case> cases = {
      {"Russian: three kings against one", engine::kRussianRules, "B:WKc1,Ke1,Kg1:BKb8", {nullptr, 0, 0, 29}},
      {"Russian: five pieces, the balance unchanged",
       engine::kRussianRules,
       "B:WKc1,Ke1,a3:BKb8,h8",
       {nullptr, 0, 0, 29}},
      {"Russian: seven pieces, the balance unchanged",
       engine::kRussianRules,
       "B:WKc1,Ke1,Kg1,a3:BKb8,h8,f8",
       {nullptr, 0, 0, 59}},
      {"Brazilian: three against one", engine::kBrazilianRules, "B:WKc1,Ke1,a3:BKb8", {nullptr, 31, 0, 31}},
      {"Brazilian: two against one", engine::kBrazilianRules, "B:WKc1,Ke1:BKb8", {nullptr, 0, 9, 9}},
      // Two moves from the end: a king given away to the lone king leaves one against one, still counted.
      {"Brazilian: two against one, the stronger to move",
       engine::kBrazilianRules,
       "W:WKc1,Ke1:BKb8",
       {nullptr, 0, 8, 8}},
      {"Pool: three kings against one", engine::kPoolRules, "B:WK29,K30,K31:BK1", {nullptr, 0, 0, 25}},
  };
  engine::SearchLimits limits;
  limits.seconds = 0;
  limits.depth = 4;
  for (const Case& c : cases) {
    const engine::Position position = Read(c.fen, c.rules);
    engine::Searcher searcher(16);
    searcher.SetRules(c.rules);
    EXPECT_GT(std::abs(searcher.Think(position, limits).last.score), 150) << c.what;
    searcher.Clear();
    EXPECT_EQ(searcher.ThinkFrom(position, limits, c.counts).last.score, 0) << c.what;
  }
  // A capture that ends the game before the count runs out still wins it.
  const engine::Position taking = Read("W:WKa1,Kc1:BKb2", engine::kBrazilianRules);
  engine::Searcher searcher(16);
  searcher.SetRules(engine::kBrazilianRules);
  EXPECT_GT(searcher.ThinkFrom(taking, limits, {nullptr, 0, 9, 9}).last.score, engine::kWinThreshold);
}

TEST(EngineDraws, TheSearchScoresARunOutCountAsADraw) {
  // Three kings against one: far ahead, unless the count of king moves is about to run out.
  const engine::Position position = Read("W:WKa1,Kc1,Ke1:BKh8", engine::kCzechRules);
  engine::Searcher searcher(16);
  searcher.SetRules(engine::kCzechRules);
  engine::SearchLimits limits;
  limits.seconds = 0;
  limits.depth = 4;
  EXPECT_GT(searcher.Think(position, limits).last.score, 200);
  searcher.Clear();
  EXPECT_EQ(searcher.Think(position, limits, KingMovesBefore(29)).last.score, 0);
}

}  // namespace
