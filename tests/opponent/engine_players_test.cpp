// The game's own computer opponents answering the engine program's "go" through the protocol.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/protocol.h"
#include "opponent/game_opponents.h"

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

}  // namespace
