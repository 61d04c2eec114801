// PDN under every rule set: the records the game writes for each, the rule set a file's tags choose,
// and opening and keeping games of other rules than the game's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/game_files.h"
#include "core/game_loop.h"
#include "core/game_record.h"
#include "core/pdn.h"
#include "engine/notation.h"
#include "tests/support/file_text.h"
#include "tests/support/test_game.h"
#include "tools/private_folders/private_folders.h"

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

engine::Position Fen(const std::string& text) {
  std::string error;
  const auto position = engine::ParseFen(text, error);
  EXPECT_TRUE(position.has_value()) << error;
  return position.value_or(engine::StartPosition());
}

// A game under `rules` from `start`: `plies` moves, each drawn by `random` from the legal moves in
// the order of their squares, so that the game does not hang on the generator's own order.
std::vector<engine::Move> PlayedGame(const engine::Rules& rules, const engine::Position& start, int plies,
                                     std::mt19937& random) {
  std::vector<engine::Move> played;
  engine::Position position = start;
  engine::MoveVector moves;
  for (int ply = 0; ply < plies; ++ply) {
    engine::GenerateMoves(position, moves, rules);
    if (moves.empty()) break;
    std::sort(moves.begin(), moves.end(), [](const engine::Move& a, const engine::Move& b) {
      return std::tie(a.origin, a.length, a.path) < std::tie(b.origin, b.length, b.path);
    });
    played.push_back(moves[random() % moves.size()]);
    position = engine::ApplyMove(position, played.back());
  }
  return played;
}

// A game in progress under `rules`, the Rookie playing red: its turn starts are those of `moves`.
void SetUpGame(TestGame& t, const engine::Rules& rules, const engine::Position& start,
               const std::vector<engine::Move>& moves) {
  SetInitialState(t.game);
  t.game.Rules = &rules;
  t.game.Settings.OpponentType = RookieOpponent;
  t.game.Settings.ComputerSide = RedSide;
  engine::Position position = start;
  t.game.TurnHistory = {TurnStartOfPosition(position)};
  for (const engine::Move& move : moves) {
    position = engine::ApplyMove(position, move);
    t.game.TurnHistory.push_back(TurnStartOfPosition(position));
  }
}

// Blue's man on 21 takes 25 and lands on the crowning row: under each rule set the capture ends
// there, goes on as a king (flying or not) or goes on as a man.
const char* const kCrowningCapture = "B:W18,22,25,26:B21";

// The records kept with the tests, one file per rule set. VANDRELISK_WRITE_RECORDS=1 writes them
// anew from what the game writes now.
fs::path RecordFile(const engine::Rules& rules) {
  return fs::path(VANDRELISK_SOURCE_DIR) / "tests/core/pdn_records" / (Lower(rules.name) + ".pdn");
}

TEST(PdnRecordsUnderEveryRuleSet, AreWrittenAsKeptAndReadBackSquareForSquare) {
  const bool rewrite = std::getenv("VANDRELISK_WRITE_RECORDS") != nullptr;
  for (const engine::Rules* rules : engine::kAllRules) {
    SCOPED_TRACE(std::string(rules->name));
    std::mt19937 random(29);
    // From the start, ending drawn; and from a set-up position whose first move is the rule set's
    // own crowning capture, the computer winning.
    TestGame fromStart;
    const std::vector<engine::Move> opening = PlayedGame(*rules, engine::StartPosition(), 12, random);
    SetUpGame(fromStart, *rules, engine::StartPosition(), opening);
    TestGame setUp;
    const engine::Position position = Fen(kCrowningCapture);
    const std::vector<engine::Move> ending = PlayedGame(*rules, position, 5, random);
    SetUpGame(setUp, *rules, position, ending);
    const std::string text = FormatPdnGame(RecordOfGame(fromStart.game, "1/2-1/2", "2027.01.02")) +
                             FormatPdnGame(RecordOfGame(setUp.game, "0-1", "2027.01.02"));
    if (rewrite) {
      Write(RecordFile(*rules), text);
    } else {
      EXPECT_EQ(text, Contents(RecordFile(*rules))) << "VANDRELISK_WRITE_RECORDS=1 writes it anew";
    }

    struct Expected {
      const std::vector<engine::Move>& moves;
      engine::Position start;
      std::string result;
      const TestGame& played;
    };
    for (const auto& [number, game] :
         {std::pair{1, Expected{opening, engine::StartPosition(), "1/2-1/2", fromStart}},
          std::pair{2, Expected{ending, position, "0-1", setUp}}}) {
      SCOPED_TRACE(number);
      const PdnRead read = ReadPdnGame(text, number);
      ASSERT_TRUE(read.game) << DescribePdnError(read.error) << "\n" << text;
      EXPECT_EQ(read.game->rules, rules);
      EXPECT_TRUE(read.game->moves == game.moves) << "the moves between every turn start, in full";
      EXPECT_TRUE(read.game->start == game.start);
      EXPECT_EQ(read.game->result, game.result);
      // The side that moves first is Black in checkers, White in the Russian game and its kin.
      EXPECT_EQ(read.game->Tag(SideTag(*rules, RedSide)), "Rookie");
      EXPECT_EQ(read.game->Tag(SideTag(*rules, BlueSide)), "Player");

      // Continued, it is the same game under the same rules, the Rookie still playing red.
      TestGame resumed;
      SetInitialState(resumed.game);
      PutGameOnBoard(resumed.game, *read.game);
      EXPECT_EQ(resumed.game.Rules, rules);
      EXPECT_EQ(resumed.game.TurnHistory, game.played.game.TurnHistory);
      EXPECT_EQ(resumed.game.Settings.OpponentType, RookieOpponent);
      EXPECT_EQ(resumed.game.Settings.ComputerSide, RedSide);
      EXPECT_EQ(resumed.game.Settings.RuleSet, 0) << "the rule set of new games is the settings' own";
    }
  }
}

struct ChosenRules {
  const char* name;
  std::string text;
  PdnRulesChoice choice;
  const engine::Rules* rules;  // null: refused
  RulesSource source;
  std::string movesOrError;  // the moves read, in the engine's own numbers; or a part of the error
};

void PrintTo(const ChosenRules& c, std::ostream* os) { *os << c.name; }

class PdnRulesChosen : public testing::TestWithParam<ChosenRules> {};

const PdnRulesChoice kOwnFile{};
const PdnRulesChoice kFromElsewhere = RulesForFilesFromElsewhere(nullptr);

TEST_P(PdnRulesChosen, ByTheTagsOrAsImposed) {
  const ChosenRules& c = GetParam();
  const PdnRead read = ReadPdnGame(c.text, 1, c.choice);
  if (c.rules == nullptr) {
    ASSERT_FALSE(read.game);
    EXPECT_NE(read.error.what.find(c.movesOrError), std::string::npos) << read.error.what;
    EXPECT_EQ(DescribePdnError(read.error).find('\n'), std::string::npos);
    return;
  }
  ASSERT_TRUE(read.game) << DescribePdnError(read.error);
  EXPECT_EQ(read.game->rules->name, c.rules->name);
  EXPECT_EQ(read.game->rulesSource, c.source);
  std::string moves;
  for (const engine::Move& move : read.game->moves)
    moves += (moves.empty() ? "" : " ") + engine::MoveText(move);
  EXPECT_EQ(moves, c.movesOrError);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PdnRulesChosen,
    testing::Values(
        ChosenRules{"UntaggedFromElsewhereIsEnglish", "1. 11-15 *", kFromElsewhere, &engine::kEnglishRules,
                    RulesSource::Untagged, "11-15"},
        ChosenRules{"UntaggedOwnFileIsTheGamesOwn", "1. 11-15 *", kOwnFile, &engine::kVandreliskRules,
                    RulesSource::Untagged, "11-15"},
        ChosenRules{"TheGamesOwnRulesTag",
                    "[Rules \"a man crowned in a capture goes on capturing\"]\n1. 11-15 *", kFromElsewhere,
                    &engine::kVandreliskRules, RulesSource::RulesTag, "11-15"},
        ChosenRules{"AnotherProgramsRulesTag", "[Rules \"tournament\"]\n1. 11-15 *", kFromElsewhere,
                    &engine::kEnglishRules, RulesSource::Untagged, "11-15"},
        ChosenRules{"GameTypeOverTheRulesTag",
                    "[Rules \"a man crowned in a capture goes on capturing\"]\n[GameType \"21\"]\n1. 11-15 *",
                    kOwnFile, &engine::kEnglishRules, RulesSource::GameType, "11-15"},
        ChosenRules{"English", "[GameType \"21\"]\n1. 11-15 *", kOwnFile, &engine::kEnglishRules,
                    RulesSource::GameType, "11-15"},
        ChosenRules{"RussianWithItsFields", "[GameType \"25,W,8,8,A0,0\"]\n1. c3-d4 f6-e5 2. d4xf6 g7xe5 *",
                    kOwnFile, &engine::kRussianRules, RulesSource::GameType, "11-15 22-18 15x22 25x18"},
        ChosenRules{"Brazilian", "[GameType \"26\"]\n1. c3-d4 *", kOwnFile, &engine::kBrazilianRules,
                    RulesSource::GameType, "11-15"},
        ChosenRules{"Pool", "[GameType \"23\"]\n1. 11-15 *", kOwnFile, &engine::kPoolRules,
                    RulesSource::GameType, "11-15"},
        // Italy numbers the board turned round: checkers' 11-15 is its 23-19.
        ChosenRules{"Italian", "[GameType \"22\"]\n1. 23-19 *", kOwnFile, &engine::kItalianRules,
                    RulesSource::GameType, "11-15"},
        ChosenRules{"Czech", "[GameType \"29\"]\n1. c3-d4 *", kOwnFile, &engine::kCzechRules,
                    RulesSource::GameType, "11-15"},
        // A man crowned in a capture stops under the English rules, and goes on under the game's own.
        ChosenRules{"EnglishCrowningEndsTheCapture",
                    std::string("[FEN \"") + kCrowningCapture + "\"]\n1. 21x30 *", kFromElsewhere,
                    &engine::kEnglishRules, RulesSource::Untagged, "21x30"},
        ChosenRules{"OwnCrowningGoesOn", std::string("[FEN \"") + kCrowningCapture + "\"]\n1. 21x14 *",
                    kOwnFile, &engine::kVandreliskRules, RulesSource::Untagged, "21x30x23x14"},
        // Set-up positions in the rule set's own square names and letters.
        ChosenRules{"RussianSetUp", "[GameType \"25\"]\n[FEN \"W:Wc3:Bd4,f6,h8\"]\n1. c3:e5:g7 *", kOwnFile,
                    &engine::kRussianRules, RulesSource::GameType, "11x18x25"},
        ChosenRules{"ItalianSetUp", "[GameType \"22\"]\n[FEN \"B:W23:B19,10\"]\n1... 19x28 *", kOwnFile,
                    &engine::kItalianRules, RulesSource::GameType, "15x8"},
        ChosenRules{"ImposedOverTheGameType", "[GameType \"21\"]\n1. c3-d4 *",
                    RulesForFilesFromElsewhere(&engine::kCzechRules), &engine::kCzechRules,
                    RulesSource::Imposed, "11-15"},
        ChosenRules{"ImposedOverAnUnknownGameType", "[GameType \"20\"]\n1. 11-15 *",
                    RulesForFilesFromElsewhere(&engine::kPoolRules), &engine::kPoolRules,
                    RulesSource::Imposed, "11-15"},
        ChosenRules{"InternationalDraughtsRefused", "[GameType \"20\"]\n1. 32-28 *", kFromElsewhere, nullptr,
                    RulesSource::GameType, "GameType 20 is another game than checkers on 8 x 8"},
        ChosenRules{"AnUnknownNumberRefused", "[GameType \"27,W,8,8,A0,0\"]\n1. c3-d4 *", kFromElsewhere,
                    nullptr, RulesSource::GameType, "GameType 27,W,8,8,A0,0 is another game"},
        ChosenRules{"NumbersWhereTheRulesUseLetters", "[GameType \"25\"]\n1. 11-15 *", kFromElsewhere,
                    nullptr, RulesSource::GameType,
                    "squares named by number, where the Russian rules name them by letter"},
        ChosenRules{"ALegalMoveOfAnotherRuleSetRefused", "[GameType \"21\"]\n[FEN \"B:W:BK1\"]\n1. 1-10 *",
                    kOwnFile, nullptr, RulesSource::GameType, "not a legal move here"}));

// Every rule set the reader names in its refusal is one it reads.
TEST(PdnRulesChosen, TheRefusalOfAGameTypeNamesEveryOneRead) {
  const PdnRead read = ReadPdnGame("[GameType \"20\"]\n*");
  ASSERT_FALSE(read.game);
  for (const engine::Rules* rules : engine::kAllRules) {
    if (rules->pdnGameType == 0) continue;
    EXPECT_NE(read.error.what.find(std::to_string(rules->pdnGameType) + " " + std::string(rules->name)),
              std::string::npos)
        << read.error.what;
  }
}

// Files opened and kept, in private folders; the lines told are collected.
class RuleSetFiles : public testing::Test {
 protected:
  RuleSetFiles() { Renew(); }
  GameFiles& Renew() {
    files_ = std::make_unique<GameFiles>();
    files_->gamePath = folders_.StateHome() + "/vandrelisk/game.pdn";
    files_->recordPath = folders_.DataHome() + "/vandrelisk/games.pdn";
    files_->tell = [this](const std::string& line) { told.push_back(line); };
    return *files_;
  }
  GameFiles& Files() { return *files_; }
  std::string Given(const std::string& text) {
    const std::string path = folders_.Root() + "/given.pdn";
    Write(path, text);
    return path;
  }
  std::vector<std::string> told;

 private:
  PrivateFolders folders_;
  std::unique_ptr<GameFiles> files_;
};

TEST_F(RuleSetFiles, AnOpenedFileIsPlayedByItsRuleSetAndSaysWhichUnlessItIsTheGamesOwn) {
  struct Case {
    const char* name;
    std::string text;
    const engine::Rules* commandLine;
    const engine::Rules* rules;
    std::string line;  // after "vandrelisk: FILE: ", or "" for none
  };
  const std::string own = "[Rules \"a man crowned in a capture goes on capturing\"]\n1. 11-15 *\n";
  for (const Case& c : {
           Case{"Russian", "[GameType \"25\"]\n1. c3-d4 *\n", nullptr, &engine::kRussianRules,
                "playing by the Russian rules (GameType 25)"},
           Case{"Untagged", "1. 11-15 *\n", nullptr, &engine::kEnglishRules,
                "playing by the English rules (no GameType)"},
           Case{"Imposed", "[GameType \"21\"]\n1. 11-15 *\n", &engine::kPoolRules, &engine::kPoolRules,
                "playing by the Pool rules (as --rules asks)"},
           Case{"TheGamesOwn", own, nullptr, &engine::kVandreliskRules, ""},
           Case{"TheGamesOwnImposed", "[GameType \"21\"]\n1. 11-15 *\n", &engine::kVandreliskRules,
                &engine::kVandreliskRules, ""},
       }) {
    SCOPED_TRACE(c.name);
    told.clear();
    const std::string path = Given(c.text);
    Renew().rulesFromCommandLine = c.commandLine;
    std::string message;
    ASSERT_TRUE(OpenPdnFile(Files(), path, 1, message)) << message;
    EXPECT_EQ(told, c.line.empty() ? std::vector<std::string>{}
                                   : std::vector<std::string>{"vandrelisk: " + path + ": " + c.line});
    TestGame t;
    SetInitialState(t.game);
    t.game.Files = &Files();
    PutKeptGameOnBoard(t.game);
    EXPECT_EQ(t.game.Rules, c.rules);
    EXPECT_EQ(t.game.Settings.RuleSet, 0);
    ASSERT_EQ(t.game.TurnHistory.size(), 2u);
    // Kept at once, under the same rule set.
    const PdnRead kept = ReadPdnGame(Contents(Files().gamePath));
    ASSERT_TRUE(kept.game) << Contents(Files().gamePath);
    EXPECT_EQ(kept.game->rules, c.rules);
  }
}

TEST_F(RuleSetFiles, ARefusedFileTellsOnlyWhyInItsMessage) {
  const std::string path = Given("[GameType \"20\"]\n1. 32-28 *\n");
  std::string message;
  EXPECT_FALSE(OpenPdnFile(Files(), path, 1, message));
  EXPECT_EQ(message,
            path +
                ": line 1: GameType 20 is another game than checkers on 8 x 8 by the rules this game "
                "plays (GameType 21 English, 25 Russian, 26 Brazilian, 23 Pool, 22 Italian or 29 Czech)");
  EXPECT_TRUE(told.empty());
}

TEST_F(RuleSetFiles, TheGameInProgressIsResumedUnderItsRuleSetAtTheNextStart) {
  std::mt19937 random(7);
  const engine::Position start = Fen(kCrowningCapture);
  for (const engine::Rules* rules : engine::kAllRules) {
    SCOPED_TRACE(std::string(rules->name));
    TestGame t;
    SetUpGame(t, *rules, start, PlayedGame(*rules, start, 3, random));
    t.game.Files = &Renew();
    KeepGameInProgress(t.game);

    ReadGameInProgress(Renew());
    TestGame next;
    SetInitialState(next.game);
    next.game.Files = &Files();
    PutKeptGameOnBoard(next.game);
    EXPECT_EQ(next.game.Rules, rules);
    EXPECT_EQ(next.game.TurnHistory, t.game.TurnHistory);
    EXPECT_TRUE(told.empty()) << told.front();
  }
}

}  // namespace
