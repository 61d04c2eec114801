// The vandrelisk-engine line protocol: every command, and every kind of bad input answered with
// one error line that leaves the position as it was.
#include "engine/protocol.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Runs the protocol over `input` and returns its output lines.
std::vector<std::string> Converse(EngineProtocol& protocol, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  protocol.Run(in, out);
  return Lines(out.str());
}

std::vector<std::string> Converse(const std::string& input) {
  EngineProtocol protocol;
  return Converse(protocol, input);
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(EngineProtocol, AnswersIsreadyAndPerftAndStopsAtQuit) {
  EXPECT_EQ(Converse("isready\nperft 0\nperft 1\nperft 6\nquit\nisready\n"),
            (std::vector<std::string>{"readyok", "perft 0 1", "perft 1 7", "perft 6 36768"}));
  // The end of the input ends it too, also without a last newline.
  EXPECT_EQ(Converse("isready"), (std::vector<std::string>{"readyok"}));
  EXPECT_TRUE(Converse("").empty());
}

TEST(EngineProtocol, PositionsFromTheStartAndFromAFenWithMoves) {
  EXPECT_EQ(
      Converse("position startpos moves 11-15 23-19 8-11\nperft 4\n"),
      Converse(
          "position fen W:W19,21,22,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,9,10,11,12,15\nperft 4\n"));
  // 9 must capture 14 and 23 in one move; it is written with every landing square.
  EXPECT_EQ(Converse("position fen B:W14,23,30:B9,K1 moves 9x18x27\nperft 1\n"),
            Converse("position fen W:W30:BK1,27\nperft 1\n"));
  // Spaces inside the FEN are allowed, as some programs write them.
  EXPECT_EQ(Converse("position fen B:W21, 22:B1\nperft 2\n"),
            Converse("position fen B:W21,22:B1\nperft 2\n"));
}

TEST(EngineProtocol, GoGivesInfoLinesThenOneBestmove) {
  const std::vector<std::string> lines = Converse("position startpos\ngo depth 5\n");
  ASSERT_GE(lines.size(), 2u);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    std::string info, depthWord, scoreWord, nodesWord, timeWord, pvWord, firstMove;
    int depth = 0, score = 0;
    long long nodes = 0, ms = 0;
    words >> info >> depthWord >> depth >> scoreWord >> score >> nodesWord >> nodes >> timeWord >> ms >>
        pvWord >> firstMove;
    EXPECT_EQ(info + depthWord + scoreWord + nodesWord + timeWord + pvWord, "infodepthscorenodestimepv")
        << lines[i];
    EXPECT_EQ(depth, static_cast<int>(i) + 1);
    EXPECT_GT(nodes, 0);
    EXPECT_FALSE(firstMove.empty());
  }
  const std::string& last = lines.back();
  ASSERT_TRUE(StartsWith(last, "bestmove ")) << last;
  // The best move is one of blue's seven opening moves.
  const std::string move = last.substr(9);
  EXPECT_EQ(Converse("position startpos moves " + move + "\nperft 0\n"),
            (std::vector<std::string>{"perft 0 1"}));
  // A time limit gives a bestmove as well.
  const std::vector<std::string> timed = Converse("go movetime 20\n");
  ASSERT_FALSE(timed.empty());
  EXPECT_TRUE(StartsWith(timed.back(), "bestmove "));
}

TEST(EngineProtocol, BestmoveNoneWhenTheSideToMoveCannotMove) {
  // Red's only man on 32 is blocked by blue men it cannot jump.
  EXPECT_EQ(Converse("position fen W:W32:B27,28,23\ngo depth 3\n"),
            (std::vector<std::string>{"bestmove none"}));
  EXPECT_EQ(Converse("position fen B:W21:B\ngo depth 3\n"), (std::vector<std::string>{"bestmove none"}));
}

struct BadInput {
  const char* what;
  std::string line;
};

TEST(EngineProtocol, BadInputGivesOneErrorLineAndKeepsThePosition) {
  const std::string longLine(EngineProtocol::kMaxLine + 100, 'x');
  std::string garbage;
  for (int c = 0; c < 256; ++c) {
    if (c != '\n') garbage += static_cast<char>(c);
  }
  const std::vector<BadInput> cases = {
      {"unknown command", "fly away"},
      {"position without a kind", "position"},
      {"position of an unknown kind", "position middle"},
      {"fen without text", "position fen"},
      {"square outside 1 to 32", "position fen B:W33:B1"},
      {"square zero", "position fen B:W0:B1"},
      {"square given twice", "position fen B:W21,21:B1"},
      {"square of both sides", "position fen B:W5:B5"},
      {"text that is not a FEN", "position fen hello"},
      {"only one side", "position fen B:W21"},
      {"illegal move", "position startpos moves 11-15 22-18 15-18"},
      {"unknown move text", "position startpos moves eleven-fifteen"},
      {"a capture not taken", "position startpos moves 11-15 22-18 9-13"},
      {"words after the position", "position startpos 11-15"},
      {"go without a number", "go movetime"},
      {"go with a negative number", "go depth -3"},
      {"go with a word", "go movetime soon"},
      {"go with an unknown limit", "go forever 5"},
      {"go alone", "go"},
      {"perft without a depth", "perft"},
      {"perft negative", "perft -1"},
      {"perft too deep", "perft 99"},
      {"a number too big for any limit", "go depth 99999999999999999999999"},
      {"a very long line", longLine},
      {"binary garbage", garbage},
  };
  for (const BadInput& c : cases) {
    EngineProtocol protocol;
    const std::vector<std::string> before = Converse(protocol, "position startpos moves 11-15\nperft 3\n");
    const std::vector<std::string> reply = Converse(protocol, c.line + "\n");
    ASSERT_EQ(reply.size(), 1u) << c.what;
    EXPECT_TRUE(StartsWith(reply[0], "error ")) << c.what << ": " << reply[0];
    // One printable line, whatever came in.
    for (const char ch : reply[0]) EXPECT_TRUE(ch >= 32 && ch < 127) << c.what;
    EXPECT_LT(reply[0].size(), 200u) << c.what;
    // The position is the one before, and the program still answers.
    EXPECT_EQ(Converse(protocol, "perft 3\nisready\n"), (std::vector<std::string>{before[0], "readyok"}))
        << c.what;
  }
}

TEST(EngineProtocol, HelpTextNamesEveryCommand) {
  const std::string help = EngineHelpText();
  for (const char* word : {"position startpos", "position fen", "go movetime", "go depth", "perft", "isready",
                           "quit", "bestmove none", "--player", "error"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

}  // namespace
