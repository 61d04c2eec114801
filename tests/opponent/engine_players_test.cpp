// The game's own computer opponents answering the engine program's "go" through the protocol.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/protocol.h"
#include "engine/rules.h"
#include "opponent/game_opponents.h"
#include "services/headless_display.h"
#include "services/screen_services.h"

namespace {

std::vector<std::string> Converse(const std::string& input, EnginePlayer player) {
  EngineProtocol protocol(EnginePlayerChooser(player, 5));
  std::istringstream in(input);
  std::ostringstream out;
  protocol.Run(in, out);
  std::vector<std::string> lines;
  std::istringstream stream(out.str());
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(EngineProtocol, RookieAndRandomizerAnswerWithWholeMoves) {
  for (const EnginePlayer player : {EnginePlayer::Rookie, EnginePlayer::Randomizer}) {
    // Blue's man on 9 has one way on, over 14 and 23: the game's opponents play it through.
    EXPECT_EQ(Converse("position fen B:W14,23,30:B9,K1\ngo depth 1\n", player),
              (std::vector<std::string>{"bestmove 9x18x27"}));
    // Red as well as blue.
    EXPECT_EQ(Converse("position fen W:W27:B23,14\ngo movetime 5\n", player),
              (std::vector<std::string>{"bestmove 27x18x9"}));
    const std::vector<std::string> lines = Converse("position startpos\ngo depth 1\n", player);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(StartsWith(lines[0], "bestmove "));
  }
}

// Under every rule set they choose among its legal moves, whichever side is to move: random games
// of each rule set, each of their answers checked against the engine's list, captures of many legs
// and flying ones among them.
TEST(EngineProtocol, RookieAndRandomizerPlayEveryRuleSet) {
  for (const engine::Rules* rules : engine::kAllRules) {
    for (const int opponent : {RookieOpponent, RandomizerOpponent}) {
      SCOPED_TRACE(std::string(rules->name) + (opponent == RookieOpponent ? " rookie" : " randomizer"));
      HeadlessDisplay display;
      ScreenServices screen(display);
      Game scratch(screen);
      scratch.Settings.OpponentType = opponent;
      screen.SeedRandom(7);
      std::mt19937 random(11);
      int multiLeg = 0;
      for (int game = 0; game < 6; ++game) {
        engine::Position position = engine::StartPosition();
        engine::MoveVector moves;
        for (int ply = 0; ply < 80; ++ply) {
          engine::GenerateMoves(position, moves, *rules);
          if (moves.empty()) break;
          // The opponent answers every other move; random moves between make the positions varied.
          const engine::Move move = ply % 2 == 0 ? GameOpponentMove(scratch, position, *rules)
                                                 : moves[random() % moves.size()];
          ASSERT_NE(std::find(moves.begin(), moves.end(), move), moves.end()) << "at ply " << ply;
          multiLeg += ply % 2 == 0 && move.length > 1;
          position = engine::ApplyMove(position, move);
        }
      }
      EXPECT_GT(multiLeg, 0) << "no capture of more than one leg was chosen";
    }
  }
}

}  // namespace
