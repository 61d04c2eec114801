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
            "[Event \"Vandrelisk\"]\n[Site \"?\"]\n[Date \"2026.12.25\"]\n[Round \"?\"]\n"
            "[Black \"Player\"]\n[White \"Rookie\"]\n[Result \"*\"]\n"
            "[Rules \"a man crowned in a capture goes on capturing\"]\n\n"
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

TEST(PdnWriting, AGameWithoutTagsHasTheSevenOfTheRosterAndItsRules) {
  PdnGame game;
  game.result = "1-0";
  EXPECT_EQ(
      FormatPdnGame(game),
      "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[Black \"?\"]\n[White \"?\"]\n"
      "[Result \"1-0\"]\n[Rules \"a man crowned in a capture goes on capturing\"]\n\n1-0\n\n");
}

TEST(PdnWriting, RedToMoveFirstIsNumberedWithDotsOnceAndReadBackFromEitherForm) {
  PdnGame game;
  game.start = Fen("W:W21-32:B1-12");
  engine::Position position = game.start;
  for (const char* text : {"22-18", "11-15", "18x11", "8x15"}) {
    const auto move = engine::ParseMove(position, text);
    ASSERT_TRUE(move) << text;
    game.moves.push_back(*move);
    position = engine::ApplyMove(position, *move);
  }
  const std::string text = FormatPdnGame(game);
  EXPECT_NE(text.find("\n\n1... 22-18 2. 11-15 18x11 3. 8x15 *\n"), std::string::npos) << text;
  const std::string header = text.substr(0, text.find("\n\n") + 2);
  for (const std::string& moves :
       {text.substr(header.size()), std::string("1... 22-18 2. 11-15 2... 18x11 3. 8x15 *")}) {
    const PdnRead read = ReadPdnGame(header + moves);
    ASSERT_TRUE(read.game) << DescribePdnError(read.error) << "\n" << moves;
    EXPECT_EQ(MovesOf(*read.game), "22-18 11-15 18x11 8x15");
    EXPECT_TRUE(read.game->start == game.start);
  }
  // A fault is told by the move's own number, counted from red's first.
  const PdnRead wrong = ReadPdnGame(header + "1... 22-18 2. 11-15 18-14");
  ASSERT_FALSE(wrong.game);
  EXPECT_EQ(wrong.error.moveNumber, 2);
}

TEST(PdnWriting, AGameReadIsWrittenBackWithItsEscapesAndOnePositionTag) {
  const std::string text =
      "[Event \"The \\\"Open\\\" of C:\\\\Clubs\"]\n[SetUp \"1\"]\n[FEN \"W:W18,22,25,26:B21\"]\n"
      "[Annotator \"a\\\\b\"]\n\n1... 22-17 *";
  const PdnRead read = ReadPdnGame(text);
  ASSERT_TRUE(read.game) << DescribePdnError(read.error);
  EXPECT_EQ(read.game->Tag("Event"), "The \"Open\" of C:\\Clubs");
  EXPECT_EQ(read.game->Tag("Annotator"), "a\\b");
  const std::string written = FormatPdnGame(*read.game);
  EXPECT_NE(written.find("[Event \"The \\\"Open\\\" of C:\\\\Clubs\"]\n"), std::string::npos) << written;
  EXPECT_NE(written.find("[Annotator \"a\\\\b\"]\n"), std::string::npos) << written;
  for (const char* tag : {"[SetUp ", "[FEN "}) {
    const std::size_t first = written.find(tag);
    EXPECT_NE(first, std::string::npos) << tag;
    EXPECT_EQ(written.find(tag, first + 1), std::string::npos) << tag << " twice:\n" << written;
  }
  const PdnRead again = ReadPdnGame(written);
  ASSERT_TRUE(again.game) << DescribePdnError(again.error);
  EXPECT_EQ(again.game->Tag("Event"), read.game->Tag("Event"));
  EXPECT_EQ(again.game->Tag("Annotator"), read.game->Tag("Annotator"));
  EXPECT_EQ(MovesOf(*again.game), "22-17");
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
      EXPECT_FALSE(end > from && text[end - 1] == '.') << "a move number apart from its move:\n" << text;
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
        GoodText{"AMoveCutAfterItsDash", "1. 9-14 23-\n18 2. 14x 23 27x18", 1, kOpening},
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
        GoodText{"NumbersWithoutADot", "1 9-14 23-18 2 14x23 27x18", 1, kOpening},
        GoodText{"NumbersWithoutADotFromAnyFirstNumber", "[FEN \"B:W18,22:B9\"]\n17 9-13 18-14 18 13-17", 1,
                 "9-13 18-14 13-17"},
        GoodText{"NestedVariations",
                 "1. 9-14 (1. 10-14 22-17 (22-18 (24-19 {a (note}) 11-15) 2. 6-10) 23-18 2. 14x23 (2. 5-9) "
                 "27x18",
                 1, kOpening},
        GoodText{"ALineCommentInAVariation", "1. 9-14 (1. 10-14 ; a ) in a note\n22-17) 23-18 2. 14x23 27x18",
                 1, kOpening},
        GoodText{"TagsAfterMovesWithoutAResult", "[Event \"a\"]\n1. 9-13\n[Event \"b\"]\n1. 9-14 23-18\n", 2,
                 "9-14 23-18"},
        GoodText{"TheGameBeforeTagsWithoutAResult", "[Event \"a\"]\n1. 9-13\n[Event \"b\"]\n1. 9-14 23-18\n",
                 1, "9-13"},
        GoodText{"AGameOfTagsAlone", "[Event \"a\"]\n[Black \"A\"]\n\n[Event \"b\"]\n1. 9-14 *", 1, ""},
        GoodText{"TheGameAfterOneOfTagsAlone", "[Event \"a\"]\n[Black \"A\"]\n\n[Event \"b\"]\n1. 9-14 *", 2,
                 "9-14"},
        GoodText{"ATagTwiceInOneSection", "[Event \"a\"]\n[Black \"A\"]\n[Event \"b\"]\n\n1. 9-14 *", 1,
                 "9-14"},
        GoodText{"AGameAfterABrokenOne", "[Event \"a\"]\n1. 9-14 Dear reader\n[Event \"b\"]\n1. 9-13 *", 2,
                 "9-13"},
        GoodText{"AGameAfterAnOpenComment", "[Event \"a\"]\n1. 9-14 {and then\n\n[Event \"b\"]\n1. 9-13 *", 2,
                 "9-13"},
        GoodText{"AGameAfterABrokenTag", "[Event \"a\"]\n[Black \"A]\n1. 9-14 *\n[Event \"b\"]\n1. 9-13 *", 2,
                 "9-13"},
        // Letter and rank with the side that moves first at the bottom: c3-d4 is 11-15.
        GoodText{"SquaresByLetterAndRank", "[GameType \"21,B,8,8,A0,0\"]\n1. c3-d4 f6-e5 2. d4xf6 g7xe5 *", 1,
                 "11-15 22-18 15x22 25x18"},
        GoodText{"ACaptureByLetterAndRankEveryLanding",
                 "[GameType \"21,B,8,8,A0,0\"]\n[FEN \"B:W18,22,25,26:BK21\"]\n1. H6xF8xD6xF4 *", 1,
                 "21x30x23x14"},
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
                    // The tag's value runs into the next tag's opening, on the line after its name.
                    BadText{"ATagBrokenAcrossLines", "[Dat\n\"x[Black \"A\"]\n1. 9-14 *", 1, 1, 0, "tag"},
                    BadText{"CutShortInAMove", "1. 9-14 23-", 1, 1, 0, "not a move in PDN"},
                    BadText{"CutShortBeforeANumber", "1. 9-14 23- 2. 14x23", 1, 1, 0, "not a move in PDN"},
                    BadText{"NoSuchGame", "1. 9-14 *\n1. 9-13 *\n", 3, 0, 0, "holds 2 games"},
                    BadText{"NoSuchGamePastABrokenOne", "[Event \"a\"]\n1. 9-14 ??x\n[Event \"b\"]\n*", 3, 0,
                            0, "holds 2 games"},
                    BadText{"TheBrokenGameItself", "[Event \"a\"]\n1. 9-14 ??x\n[Event \"b\"]\n*", 1, 2, 0,
                            "not a move in PDN"},
                    // An illegal move before the fault is told first.
                    BadText{"AnIllegalMoveBeforeAFault", "1. 9-14 9-13\n2. zz", 1, 1, 1, "not a legal move"},
                    BadText{"ANumberOutOfTurn", "1 9-14 23-18 3 14x23 27x18", 1, 1, 0, "\"3\" is not a move"},
                    BadText{"AMoveWithoutItsDash", "1. 1115 2319", 1, 1, 0, "\"1115\" is not a move"},
                    BadText{"LetterSquaresUndeclared", "[GameType \"21\"]\n1. c3-d4 *", 1, 2, 1, "GameType"},
                    BadText{"LetterSquaresFromAnotherCorner", "[GameType \"21,B,8,8,A1,0\"]\n1. c3-d4 *", 1,
                            1, 0, "another corner"},
                    BadText{"ALightSquareByLetterAndRank", "[GameType \"21,B,8,8,A0,0\"]\n1. c4-d5 *", 1, 2,
                            1, "not a dark square"},
                    // Kings going to and fro for ever: refused before it is played through.
                    BadText{"TooLong",
                            "[FEN \"B:WK32:BK1\"]\n" +
                                [] {
                                  std::string moves;
                                  for (int i = 0; i < 2501; ++i) moves += "1-5 32-28\n5-1 28-32\n";
                                  return moves;
                                }(),
                            1, 5002, 0, "more than 10000 moves"}));

TEST(PdnReadingEveryGame, GivesEachGameItsNumberAndReadsPastARefusedOne) {
  const std::string text =
      "[Event \"a\"]\n1. 9-14 1-0\n[Event \"b\"]\n1. 9-14 23-18 2. 14-9\n[Event \"c\"]\n1. 10-14\n";
  std::vector<std::string> seen;
  const int games = ReadEveryPdnGame(text, [&](int number, const PdnRead& read) {
    seen.push_back(std::to_string(number) + " " +
                   (read.game ? MovesOf(*read.game) : "refused at line " + std::to_string(read.error.line)));
  });
  EXPECT_EQ(games, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"1 9-14", "2 refused at line 4", "3 10-14"}));
  EXPECT_EQ(ReadEveryPdnGame("{only a comment}", [](int, const PdnRead&) { ADD_FAILURE(); }), 0);
}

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
