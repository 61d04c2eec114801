// PDN games written and read: the record the game keeps, and what other programs write.
#include "core/pdn.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/notation.h"

namespace {

// The moves of a read game in the engine's notation, one space apart.
std::string MovesOf(const PdnGame& game) {
  std::string text;
  for (const engine::Move& move : game.moves) text += (text.empty() ? "" : " ") + engine::MoveText(move);
  return text;
}

engine::Position Fen(const std::string& text) {
  std::string error;
  const auto position = engine::ParseFen(text, error);
  EXPECT_TRUE(position.has_value()) << error;
  return position.value_or(engine::StartPosition());
}

// Blue 9-14, red 23-18, blue takes 14x23, red takes back 27x18.
const char* const kOpening = "9-14 23-18 14x23 27x18";

TEST(PdnWriting, ARecordHasItsTagsAndNumberedMoves) {
  PdnGame game;
  game.tags = {{"Event", "Vandrelisk"}, {"Date", "2026.12.25"}, {"Black", "Player"},
               {"White", "Rookie"},     {"Result", "*"},        {kRulesTag, kRulesValue}};
  engine::Position position = engine::StartPosition();
  for (const char* text : {"9-14", "23-18", "14x23", "27x18", "5-9"}) {
    const auto move = engine::ParseMove(position, text);
    ASSERT_TRUE(move) << text;
    game.moves.push_back(*move);
    position = engine::ApplyMove(position, *move);
  }
  EXPECT_EQ(FormatPdnGame(game),
            "[Event \"Vandrelisk\"]\n[Date \"2026.12.25\"]\n[Black \"Player\"]\n[White \"Rookie\"]\n"
            "[Result \"*\"]\n[Rules \"a man crowned in a capture goes on capturing\"]\n\n"
            "1. 9-14 23-18 2. 14x23 27x18 3. 5-9 *\n\n");
}

TEST(PdnWriting, AGameFromAPositionNamesItAndMayBeginWithRed) {
  PdnGame game;
  game.start = Fen("W:W18,22,25,26:B21");
  game.tags = {{"Event", "Vandrelisk"}, {"Black", "Say \"hi\""}};
  const auto move = engine::ParseMove(game.start, "22-17");
  ASSERT_TRUE(move);
  game.moves.push_back(*move);
  game.result = "0-1";
  const std::string text = FormatPdnGame(game);
  EXPECT_NE(text.find("[Black \"Say \\\"hi\\\"\"]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[SetUp \"1\"]\n[FEN \"W:W18,22,25,26:B21\"]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n1... 22-17 0-1\n"), std::string::npos) << text;
}

TEST(PdnWriting, LongGamesAreWrappedAndReadBackMoveForMove) {
  // Random games to their end: every kind of move the generator makes goes through the text.
  std::mt19937 random(2026);
  for (int round = 0; round < 40; ++round) {
    PdnGame game;
    engine::Position position = game.start;
    engine::MoveVector moves;
    for (int ply = 0; ply < 300; ++ply) {
      engine::GenerateMoves(position, moves);
      if (moves.empty()) break;
      const engine::Move move = moves[random() % moves.size()];
      game.moves.push_back(move);
      position = engine::ApplyMove(position, move);
    }
    const std::string text = FormatPdnGame(game);
    for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
      EXPECT_LE(end - from, 79u);
    }
    const PdnRead read = ReadPdnGame(text);
    ASSERT_TRUE(read.game) << DescribePdnError(read.error) << "\n" << text;
    EXPECT_EQ(MovesOf(*read.game), MovesOf(game));
  }
}

struct GoodText {
  const char* name;
  std::string text;
  int number;
  std::string moves;
};

void PrintTo(const GoodText& c, std::ostream* os) { *os << c.name; }

class PdnReading : public testing::TestWithParam<GoodText> {};

TEST_P(PdnReading, ReadsWhatOtherProgramsWrite) {
  const PdnRead read = ReadPdnGame(GetParam().text, GetParam().number);
  ASSERT_TRUE(read.game) << DescribePdnError(read.error);
  EXPECT_EQ(MovesOf(*read.game), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PdnReading,
    testing::Values(
        GoodText{"Plain", "1. 9-14 23-18 2. 14x23 27x18 *", 1, kOpening},
        GoodText{"NumbersWithoutSpaces", "1.9-14 23-18 2.14x23 27x18", 1, kOpening},
        GoodText{"NumbersWithDots", "1. 9-14 1... 23-18 2. 14x23 2...27x18", 1, kOpening},
        GoodText{"CommentsAndMarks",
                 "{An opening} 1. 9-14! {over\ntwo lines} 23-18?! 2. 14x23 $1 27x18!! 1-0", 1, kOpening},
        GoodText{"VariationsAndLineComments",
                 "1. 9-14 (1. 10-14 22-17 {the (other) way}) 23-18 ; a note\n2. 14x23 27x18", 1, kOpening},
        GoodText{"CapturesWithADash", "1. 9-14 23-18 2. 14-23 27-18", 1, kOpening},
        GoodText{"TagsAndByteOrderMark",
                 "\xEF\xBB\xBF[Event \"Club night\"]\r\n[Black \"A\"]\r\n\r\n1. 9-14 23-18 2. 14x23 27x18 "
                 "1/2-1/2\r\n",
                 1, kOpening},
        GoodText{"TheSecondGame", "[Event \"a\"]\n1. 9-13 *\n\n[Event \"b\"]\n1. 9-14 23-18 *\n", 2,
                 "9-14 23-18"},
        GoodText{"GamesWithoutTagsSplitAtTheResult", "1. 9-13 1-0 1. 10-14 0-1", 2, "10-14"},
        GoodText{"FromAPosition",
                 "[SetUp \"1\"]\n[FEN \"W:W18,22,25,26:B21\"]\n1... 22-17 2. 21x30x23x14x21 *", 1,
                 "22-17 21x30x23x14x21"},
        // The crowned man goes on capturing; given by its first and last squares, as by every one.
        GoodText{"ACaptureByItsEnds", "[FEN \"B:W18,22,25,26:B21\"]\n1. 21x14 *", 1, "21x30x23x14"},
        GoodText{"ACaptureByEveryLanding", "[FEN \"B:W18,22,25,26:B21\"]\n1. 21x30x23x14 *", 1,
                 "21x30x23x14"},
        // Two ring paths that take the same pieces are one move.
        GoodText{"ARingCaptureEitherWay", "[FEN \"B:W6,7,9,13,K16,K17,18,K25,K26:BK4,K12,K30\"]\n1. 30x30", 1,
                 "30x23x14x21x30"},
        GoodText{"AnEmptyGame", "[Event \"nothing played\"]\n*", 1, ""},
        GoodText{"CheckersGameType", "[GameType \"21,W,8,8,N2,0\"]\n1. 9-14 *", 1, "9-14"}));

struct BadText {
  const char* name;
  std::string text;
  int number;
  int line;
  int moveNumber;
  std::string what;  // a part of the message
};

void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

class PdnRefusing : public testing::TestWithParam<BadText> {};

TEST_P(PdnRefusing, NamesTheLineTheMoveAndWhatIsWrong) {
  const BadText& c = GetParam();
  const PdnRead read = ReadPdnGame(c.text, c.number);
  ASSERT_FALSE(read.game);
  EXPECT_EQ(read.error.line, c.line);
  EXPECT_EQ(read.error.moveNumber, c.moveNumber);
  EXPECT_NE(read.error.what.find(c.what), std::string::npos) << read.error.what;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PdnRefusing,
    testing::Values(BadText{"Empty", "", 1, 0, 0, "not a PDN file"},
                    BadText{"OnlyComments", "{nothing}\n; at all\n", 1, 0, 0, "not a PDN file"},
                    BadText{"Prose", "Dear reader,\nthis is a letter.", 1, 1, 0, "not a move in PDN"},
                    BadText{"Binary",
                            std::string("\x7f"
                                        "ELF\x02\x01\x01\0\0\0",
                                        10),
                            1, 1, 0, "not a move in PDN"},
                    BadText{"IllegalMove", "[Event \"x\"]\n\n1. 9-14 23-18\n2. 14-18 *", 1, 4, 2,
                            "not a legal move here"},
                    BadText{"RedMovesBlue", "1. 9-14 9-13", 1, 1, 1, "not a legal move here"},
                    BadText{"SquareOutsideTheBoard", "1. 9-14 23-33", 1, 1, 1, "outside 1 to 32"},
                    BadText{"AmbiguousCapture", "[FEN \"B:W1,14,15,22,23,24,27:BK10\"]\n1. 10x28", 1, 2, 1,
                            "more than one capture path"},
                    BadText{"TournamentCrowning", "[FEN \"B:W18,22,25,26:B21\"]\n1. 21x30 *", 1, 2, 1,
                            "tournament rule"},
                    BadText{"TournamentCrowningInFull", "[FEN \"B:W19,26,27,28:B24\"]\n1. 24x31 *", 1, 2, 1,
                            "tournament rule"},
                    BadText{"MoveAfterTheEnd", "[FEN \"W:W5:B1\"]\n1... 5-1", 1, 2, 1, "no move"},
                    BadText{"InternationalDraughts", "[Event \"x\"]\n[GameType \"20\"]\n1. 32-28 19-23", 1, 2,
                            0, "another game than checkers"},
                    BadText{"BrokenFen", "[FEN \"B:W33:B1\"]\n1. 1-5", 1, 1, 0, "FEN"},
                    BadText{"CommentNotClosed", "1. 9-14 {and then", 1, 1, 0, "not closed"},
                    BadText{"VariationNotClosed", "1. 9-14 (1. 10-14", 1, 1, 0, "not closed"},
                    BadText{"TagNotClosed", "[Event \"Vandrelisk\n1. 9-14", 1, 1, 0, "tag"},
                    BadText{"CutShortInAMove", "1. 9-14 23-", 1, 1, 0, "not a move in PDN"},
                    BadText{"NoSuchGame", "1. 9-14 *\n1. 9-13 *\n", 3, 0, 0, "holds 2 games"},
                    // Kings going to and fro for ever: refused before it is played through.
                    BadText{"TooLong",
                            "[FEN \"B:WK32:BK1\"]\n" +
                                [] {
                                  std::string moves;
                                  for (int i = 0; i < 2501; ++i) moves += "1-5 32-28\n5-1 28-32\n";
                                  return moves;
                                }(),
                            1, 5002, 0, "more than 10000 moves"}));

TEST(PdnErrors, AreDescribedInOneLine) {
  EXPECT_EQ(DescribePdnError({12, 7, "23x14", "not a legal move here"}),
            "line 12: move 7 (23x14): not a legal move here");
  EXPECT_EQ(DescribePdnError({0, 0, "", "not a PDN file"}), "not a PDN file");
  PdnRead read = ReadPdnGame(std::string("1. 9-14 \x01\x02\xff") + std::string(100, 'z'));
  ASSERT_FALSE(read.game);
  const std::string line = DescribePdnError(read.error);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_LT(line.size(), 100u) << line;
  EXPECT_EQ(line.find('\x01'), std::string::npos);
}

}  // namespace
