// Master's search against a plain minimax, its win and loss scores, its repetitions and its clock.
#include "engine/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/notation.h"
#include "engine/transposition_table.h"
#include "tests/engine/search_support.h"

namespace {

using engine::Position;
using engine::SearchOptions;
using engine_test::Fen;
using engine_test::IterationScores;
using engine_test::kNotSearched;
using engine_test::Minimax;
using engine_test::PlainOptions;

constexpr int kDeepest = 5;
constexpr int kWin = engine::kWinScore;

struct Agreement {
  int compared = 0;
  int equal = 0;
};

// Searches every position to kDeepest with `options` and compares each iteration's score from
// depth 2 on with the plain minimax of that depth.
Agreement CompareWithMinimax(const std::vector<Position>& positions, const SearchOptions& options,
                             int exactUpTo) {
  Agreement agreement;
  engine::Searcher searcher(16);
  searcher.Options() = options;
  for (const Position& position : positions) {
    searcher.Clear();
    const std::vector<int> scores = IterationScores(searcher, position, kDeepest);
    for (int depth = 2; depth <= kDeepest; ++depth) {
      const int score = scores[static_cast<std::size_t>(depth)];
      if (score == kNotSearched) continue;
      const int expected = Minimax(position, depth);
      ++agreement.compared;
      if (score == expected) ++agreement.equal;
      if (depth <= exactUpTo) {
        EXPECT_EQ(score, expected) << engine::FenText(position) << " at depth " << depth;
      }
    }
  }
  return agreement;
}

TEST(SearchAgainstMinimax, WithEverythingOffItIsMinimax) {
  const std::vector<Position> positions = engine_test::RandomPlayPositions(300, 11);
  const Agreement agreement = CompareWithMinimax(positions, PlainOptions(), kDeepest);
  EXPECT_GT(agreement.compared, 1000);
}

TEST(SearchAgainstMinimax, TheTableAndNullWindowsKeepTheScore) {
  // Both only save work: a bound from the table cuts off only where the full search would, and a
  // null-window try that fails high is searched again with the full window.
  const std::vector<Position> positions = engine_test::RandomPlayPositions(300, 11);
  for (const bool table : {false, true}) {
    for (const bool nullWindows : {false, true}) {
      SCOPED_TRACE(std::string("table ") + (table ? "on" : "off") + ", null windows " +
                   (nullWindows ? "on" : "off"));
      SearchOptions options = PlainOptions();
      options.transpositionTable = table;
      options.principalVariation = nullWindows;
      CompareWithMinimax(positions, options, kDeepest);
    }
  }
}

TEST(SearchAgainstMinimax, ReductionsChangeOnlyDeepScoresAndSeldom) {
  // Late-move reductions are not exact: a late quiet move is first looked at less deeply, and only
  // one that then looks better is looked at fully. They act from depth 3 of a node on, so a root
  // search of 3 (whose children have 2 left) equals minimax; deeper, most scores still do.
  const std::vector<Position> positions = engine_test::RandomPlayPositions(300, 11);
  SearchOptions options = PlainOptions();
  options.transpositionTable = true;
  options.principalVariation = true;
  options.lateMoveReductions = true;
  const Agreement agreement = CompareWithMinimax(positions, options, 3);
  EXPECT_GT(agreement.equal, agreement.compared * 17 / 20) << agreement.equal << " of " << agreement.compared;
  EXPECT_LT(agreement.equal, agreement.compared) << "no reduction changed any score";
}

TEST(SearchAgainstMinimax, ExtensionsLookFurtherAndKeepEveryForcedResultMinimaxSees) {
  // The two extensions are not exact either: a forced move costs no depth, and a quiet leaf where
  // the other side threatens a capture is looked at one move further, so the search sees more than
  // a minimax of the same depth. A forced win or loss that minimax sees within its depth is exact,
  // though, and must come out the same.
  std::vector<Position> positions = engine_test::RandomPlayPositions(600, 23);
  SearchOptions options = PlainOptions();
  options.transpositionTable = true;
  options.principalVariation = true;
  options.threatExtension = true;
  options.forcedMoveExtension = true;
  engine::Searcher searcher(16);
  searcher.Options() = options;
  int forced = 0;
  int differ = 0;
  for (const Position& position : positions) {
    searcher.Clear();
    const std::vector<int> scores = IterationScores(searcher, position, 4);
    for (int depth = 2; depth <= 4; ++depth) {
      const int score = scores[static_cast<std::size_t>(depth)];
      if (score == kNotSearched) continue;
      const int expected = Minimax(position, depth);
      if (score != expected) ++differ;
      if (std::abs(expected) <= engine::kWinThreshold) continue;
      ++forced;
      EXPECT_EQ(score, expected) << engine::FenText(position) << " at depth " << depth;
    }
  }
  EXPECT_GT(forced, 20);
  EXPECT_GT(differ, 0) << "the extensions never looked further";
}

struct ExtensionCase {
  const char* what;
  const char* fen;
  bool threat;  // the threat extension, or else the forced-move one
  int depth;    // too shallow to see the win without the extension
  int plies;    // to the win
};

TEST(SearchAgainstMinimax, EachExtensionSeesAWinBeyondItsDepth) {
  const std::vector<ExtensionCase> cases = {
      // After 28-32 red's man on 27 must step, and 19 takes it either way, leaving the man on 5
      // blocked: the threat extension looks past the step to the capture.
      {"a threat the other side cannot meet", "B:W5,27:B1,12,19,21,28", true, 1, 3},
      {"a line of forced replies", "W:WK1,K11,14,26,32:B28,K29", false, 2, 5},
      {"another line of forced replies", "W:W14,20,22,26,27,28,32:B11,19", false, 2, 5},
  };
  for (const ExtensionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Position position = Fen(c.fen);
    // The win is there, and a plain minimax of the depth does not see it.
    ASSERT_EQ(Minimax(position, c.plies), kWin - c.plies);
    ASSERT_LE(Minimax(position, c.depth), engine::kWinThreshold);
    for (const bool on : {false, true}) {
      SearchOptions options = PlainOptions();
      (c.threat ? options.threatExtension : options.forcedMoveExtension) = on;
      engine::Searcher searcher(16);
      searcher.Options() = options;
      const int score = IterationScores(searcher, position, c.depth)[static_cast<std::size_t>(c.depth)];
      if (on) {
        EXPECT_EQ(score, kWin - c.plies);
      } else {
        EXPECT_EQ(score, Minimax(position, c.depth));
      }
    }
  }
}

// ---- Wins and losses carry their distance

engine::Move Legal(const Position& position, const std::string& text) {
  const std::optional<engine::Move> move = engine::ParseMove(position, text);
  if (!move) throw std::invalid_argument(text + " is not a move in " + engine::FenText(position));
  return *move;
}

std::vector<engine::Move> Moves(const Position& position, const std::vector<std::string>& texts) {
  std::vector<engine::Move> moves;
  for (const std::string& text : texts) moves.push_back(Legal(position, text));
  return moves;
}

struct WinCase {
  const char* what;
  const char* fen;
  std::vector<std::string> allowed;  // empty: every move
  int plies;                         // to the win, counted from the root
};

TEST(SearchWins, AShorterWinScoresHigher) {
  const std::vector<WinCase> cases = {
      // Blue's king wins soonest by heading the man off: 18-15, 8-3, 15-11, 3-7, 11x2.
      {"king against a man, the quickest way", "B:W8:BK18", {}, 5},
      {"king against a man, the slower ways", "B:W8:BK18", {"18-22", "18-23"}, 9},
      {"two kings against a man", "B:W23:BK3,K8", {}, 5},
      {"two kings against a man, a slower way", "B:W23:BK3,K8", {"8-11", "8-12"}, 7},
      {"the last piece taken at once", "B:W20:BK24", {}, 3},
  };
  for (const WinCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Position position = Fen(c.fen);
    engine::Searcher searcher(16);
    const std::vector<int> scores = IterationScores(searcher, position, 12, {}, Moves(position, c.allowed));
    EXPECT_EQ(scores[12], kWin - c.plies);
  }
}

TEST(SearchWins, AWinFoundThroughTheTableScoresAsOneFoundWithout) {
  // Down the winning line of king against man, each position in turn: the distance shrinks by one
  // a ply, and the sign changes with the side to move. A searcher kept from one position to the
  // next meets the same positions in its table at other distances from the root.
  const std::vector<std::string> line = {"18-15", "8-3", "15-11", "3-7"};
  Position position = Fen("B:W8:BK18");
  engine::Searcher warm(16);
  for (std::size_t i = 0; i <= line.size(); ++i) {
    const int toGo = 5 - static_cast<int>(i);
    const int expected = i % 2 == 0 ? kWin - toGo : -(kWin - toGo);
    SCOPED_TRACE(engine::FenText(position));
    for (const bool table : {false, true}) {
      engine::Searcher fresh(16);
      fresh.Options().transpositionTable = table;
      EXPECT_EQ(IterationScores(fresh, position, 9)[9], expected) << "table " << table;
    }
    EXPECT_EQ(IterationScores(warm, position, 9)[9], expected) << "kept table";
    if (i < line.size()) position = engine::ApplyMove(position, Legal(position, line[i]));
  }
}

struct TableScoreCase {
  int score;
  int storedAt;
  int readAt;
  int expected;
};

TEST(SearchWins, TheTableKeepsWinScoresRelativeToTheNode) {
  const std::vector<TableScoreCase> cases = {
      {150, 4, 1, 150},                                        // an ordinary score is as it is
      {-engine::kWinThreshold, 6, 2, -engine::kWinThreshold},  // the last ordinary score
      {kWin - 7, 3, 3, kWin - 7},                              // read where it was stored
      {kWin - 7, 3, 1, kWin - 5},                              // met two plies nearer the root
      {kWin - 7, 3, 5, kWin - 9},                              // met two plies further from it
      {-(kWin - 8), 4, 2, -(kWin - 6)},                        // a loss likewise
      {-(kWin - 8), 4, 6, -(kWin - 10)},
  };
  for (const TableScoreCase& c : cases) {
    EXPECT_EQ(engine::FromTable(engine::ToTable(c.score, c.storedAt), c.readAt), c.expected)
        << c.score << " stored at ply " << c.storedAt << ", read at " << c.readAt;
  }
}

// ---- Repetitions

// The hashes of the positions from `fen` on while `moves` are played, and the position reached.
struct History {
  std::vector<std::uint64_t> earlier;
  Position now;
};
History Play(const std::string& fen, const std::vector<std::string>& moves) {
  History history{{}, Fen(fen)};
  for (const std::string& text : moves) {
    history.earlier.push_back(history.now.hash);
    history.now = engine::ApplyMove(history.now, Legal(history.now, text));
  }
  return history;
}

TEST(SearchRepetitions, TheLosingSideTakesTheDrawOnePlyBelowTheRoot) {
  // Blue's lone king against three: 9-5 brings back the oldest position of the game so far, with
  // red to move, which is a draw; every other move loses.
  const History history = Play("W:WK30,K31,K32:BK5", {"32-27", "5-9", "27-32"});
  engine::Searcher searcher(16);
  const std::vector<int> scores = IterationScores(searcher, history.now, 4, history.earlier);
  for (int depth = 1; depth <= 4; ++depth) EXPECT_EQ(scores[static_cast<std::size_t>(depth)], 0) << depth;
  engine::SearchLimits limits;
  limits.seconds = 0;
  limits.depth = 1;
  EXPECT_EQ(engine::MoveText(searcher.Think(history.now, limits, history.earlier).best), "9-5");
  // Without the game's history the same position is lost.
  engine::Searcher fresh(16);
  EXPECT_LT(IterationScores(fresh, history.now, 4)[4], -200);
}

// Two kings a side on random squares, and a history of three king moves: one side's move, the
// other's, and the first one's back. Lines of the search then come back to positions of the game
// and of the search path at every depth.
std::vector<History> KingEndingsWithHistory(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<History> histories;
  engine::MoveVector moves;
  while (static_cast<int>(histories.size()) < count) {
    History history;
    Position& position = history.now;
    std::vector<int> squares(32);
    for (int i = 0; i < 32; ++i) squares[static_cast<std::size_t>(i)] = i;
    std::shuffle(squares.begin(), squares.end(), random);
    for (std::size_t i = 0; i < 4; ++i) {
      const engine::Bits bit = engine::SquareBit(squares[i]);
      (i < 2 ? position.blue : position.red) |= bit;
      position.kings |= bit;
    }
    position.side = random() % 2 ? engine::Blue : engine::Red;
    engine::Rehash(position);
    bool usable = true;
    engine::Move first;
    for (int ply = 0; ply < 3 && usable; ++ply) {
      engine::GenerateMoves(position, moves);
      usable = !moves.empty() && !moves.front().IsCapture();
      if (!usable) break;
      engine::Move move = moves[random() % moves.size()];
      if (ply == 0) first = move;
      if (ply == 2) {
        // The first move taken back.
        const auto back = std::find_if(moves.begin(), moves.end(), [&](const engine::Move& m) {
          return m.from == first.to && m.to == first.from;
        });
        usable = back != moves.end();
        if (!usable) break;
        move = *back;
      }
      history.earlier.push_back(position.hash);
      position = engine::ApplyMove(position, move);
    }
    engine::GenerateMoves(position, moves);
    if (usable && moves.size() >= 2) histories.push_back(history);
  }
  return histories;
}

TEST(SearchRepetitions, RepetitionsDeeperInTheSearchScoreAsMinimaxSays) {
  SearchOptions exact = PlainOptions();
  exact.transpositionTable = true;
  exact.principalVariation = true;
  int changedByHistory = 0;
  for (const History& history : KingEndingsWithHistory(40, 5)) {
    SCOPED_TRACE(engine::FenText(history.now));
    for (int depth = 2; depth <= kDeepest; ++depth)
      if (Minimax(history.now, depth, history.earlier) != Minimax(history.now, depth)) ++changedByHistory;
    for (const SearchOptions& options : {PlainOptions(), exact}) {
      engine::Searcher searcher(16);
      searcher.Options() = options;
      const std::vector<int> scores = IterationScores(searcher, history.now, kDeepest, history.earlier);
      for (int depth = 2; depth <= kDeepest; ++depth) {
        if (scores[static_cast<std::size_t>(depth)] == kNotSearched) continue;
        EXPECT_EQ(scores[static_cast<std::size_t>(depth)], Minimax(history.now, depth, history.earlier))
            << "depth " << depth << ", table " << options.transpositionTable;
      }
    }
  }
  // The history matters to many of these scores.
  EXPECT_GE(changedByHistory, 20);
}

}  // namespace
