// The hash a move leaves behind, updated from a few keys, against the hash computed afresh.
#include "engine/hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/notation.h"
#include "tests/engine/search_support.h"

namespace {

using engine::Position;

enum Kind { Step, Capture, KingCaptured, CrownedByStep, CrownedByCapture, CrownedAndJumpedOn, Ring };

struct HashCase {
  const char* what;
  const char* fen;
  const char* move;
  Kind kind;
};

TEST(IncrementalHash, EqualsTheHashFromScratchAfterEveryKindOfMove) {
  const std::vector<HashCase> cases = {
      {"blue steps", "B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", "11-15", Step},
      {"red steps", "W:W21,22:B1,2", "22-18", Step},
      {"a king steps back", "B:W30:BK18", "18-14", Step},
      {"blue takes a man", "B:W18:B14", "14x23", Capture},
      {"red takes a man", "W:W18:B14", "18x9", Capture},
      {"a man takes a king", "B:WK18:B14", "14x23", KingCaptured},
      {"a king takes two kings", "W:WK18:BK14,K15", "18x11", KingCaptured},
      {"crowned by a step", "B:W26:B27", "27-31", CrownedByStep},
      {"red crowned by a step", "W:W6:B", "6-2", CrownedByStep},
      {"crowned by a capture", "B:W27:B24", "24x31", CrownedByCapture},
      {"crowned, then jumping on as a king", "B:W26,27:B22", "22x31x24", CrownedAndJumpedOn},
      {"a king round a ring back to its square", "B:W15,16,23,24:BK27", "27x20x11x18x27", Ring},
  };
  for (const HashCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Position before = engine_test::Fen(c.fen);
    ASSERT_EQ(before.hash, engine::HashFromScratch(before));
    const std::optional<engine::Move> move = engine::ParseMove(before, c.move);
    ASSERT_TRUE(move) << c.move;
    // The case is the kind of move it says.
    const bool capturesKing = (move->captured & before.kings) != 0;
    EXPECT_EQ(move->IsCapture(), c.kind != Step && c.kind != CrownedByStep);
    EXPECT_EQ(capturesKing, c.kind == KingCaptured);
    EXPECT_EQ(move->crowns,
              c.kind == CrownedByStep || c.kind == CrownedByCapture || c.kind == CrownedAndJumpedOn);
    EXPECT_EQ(move->from == move->to, c.kind == Ring);
    const Position after = engine::ApplyMove(before, *move);
    EXPECT_EQ(after.hash, engine::HashFromScratch(after));
    EXPECT_NE(after.hash, before.hash);
  }
}

TEST(IncrementalHash, TellsTheSideToMoveAndKingsFromMen) {
  // Positions that differ only in who moves or in a man against a king must not share a hash.
  const std::vector<std::string> fens = {"B:W21:B1", "W:W21:B1", "B:WK21:B1", "B:W21:BK1", "B:W1:B21"};
  for (std::size_t i = 0; i < fens.size(); ++i)
    for (std::size_t j = i + 1; j < fens.size(); ++j)
      EXPECT_NE(engine_test::Fen(fens[i]).hash, engine_test::Fen(fens[j]).hash) << fens[i] << " " << fens[j];
}

TEST(IncrementalHash, StaysRightOverWholeRandomGames) {
  // Thousands of moves of every kind in a row: one wrong key would spread to every later hash.
  int moves = 0;
  for (const Position& position : engine_test::RandomPlayPositions(400, 3)) {
    engine::MoveVector next;
    engine::GenerateMoves(position, next);
    for (const engine::Move& move : next) {
      const Position after = engine::ApplyMove(position, move);
      ASSERT_EQ(after.hash, engine::HashFromScratch(after))
          << engine::FenText(position) << " " << engine::MoveText(move);
      ++moves;
    }
  }
  EXPECT_GT(moves, 2000);
}

}  // namespace
