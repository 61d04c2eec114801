// What the game keeps between runs: the settings, the game in progress and the record of games,
// and how it stands up to files that are broken in every way.
#include "core/game_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/game_record.h"
#include "core/take_back.h"
#include "engine/notation.h"
#include "render/palettes.h"
#include "render/square_images.h"
#include "screens/boxes.h"
#include "screens/main_menu.h"
#include "tests/core/core_test_support.h"
#include "tests/support/file_text.h"
#include "tools/private_folders/private_folders.h"

namespace {

namespace fs = std::filesystem;
using Keys = std::vector<std::string>;

constexpr int kOpponentTypes = static_cast<int>(std::tuple_size_v<decltype(Game::OpponentNames)>) - 1;

// The size and the first bytes: enough to see a file was not written over, even a huge one.
std::string Fingerprint(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string start(64, '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(in.gcount()));
  return std::to_string(fs::file_size(path)) + ":" + start;
}

// Four moves at the keyboard from the start: blue 9-14, red 23-18, blue 14x23, red 27x18.
const Keys kFourMoves = {
    kKeyDown, kKeyDown,  kKeyDown,  kKeyDown,  kKeyDown,  kKeyRight, kKeySpace, kKeyPgUp, kKeySpace,  //
    kKeyUp,   kKeyUp,    kKeyRight, kKeyRight, kKeySpace, kKeyEnd,   kKeySpace,                       //
    kKeyEnd,  kKeySpace, kKeyPgUp,  kKeyPgUp,  kKeySpace,                                             //
    kKeyPgUp, kKeySpace, kKeyEnd,   kKeyEnd,   kKeyEnter,
};
const std::vector<std::string> kAfterFourMoves = {
    "r . r . r . r .", ". r . r . - . r", "r . r . - . r .", ". - . r . - . -",  //
    "- . - . - . - .", ". - . b . b . b", "b . b . b . b .", ". b . b . b . b"};

// Every playable square outside the game menu's box shows the image of its cell.
void ExpectBoardOnScreenMatchesGrid(const TestGame& t) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col) || (row <= 2 && col <= 2)) continue;
      EXPECT_TRUE(SquareShows(t.screen, row, col, SquareImageFor(t.game, t.game.BoardGrid(row, col))))
          << "square (" << row << "," << col << ")";
    }
  }
}

Keys Join(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The three files in private folders, and the messages the game tells about them.
class KeptFiles : public testing::Test {
 protected:
  KeptFiles() { Renew(); }

  // The files as a new run of the program finds them.
  GameFiles& Renew() {
    files_ = std::make_unique<GameFiles>();
    files_->settingsPath = SettingsPath().string();
    files_->gamePath = GamePath().string();
    files_->recordPath = RecordPath().string();
    files_->waitingPath = WaitingPath().string();
    files_->tell = [this](const std::string& line) { messages.push_back(line); };
    return *files_;
  }
  GameFiles& Files() { return *files_; }

  fs::path SettingsPath() const { return fs::path(folders_.ConfigHome()) / "vandrelisk" / "settings"; }
  fs::path GamePath() const { return fs::path(folders_.StateHome()) / "vandrelisk" / "game.pdn"; }
  fs::path RecordPath() const { return fs::path(folders_.DataHome()) / "vandrelisk" / "games.pdn"; }
  fs::path WaitingPath() const { return fs::path(folders_.StateHome()) / "vandrelisk" / "waiting.pdn"; }

  // A whole run from the title on, with the files; the keys cut the title short first.
  std::unique_ptr<TestGame> Run(const Keys& keys) {
    auto t = std::make_unique<TestGame>();
    t->game.Files = files_.get();
    t->display.AddKeys(Join({{"x"}, keys}), 3);
    EXPECT_THROW(RunGame(t->game), ScriptEnded);
    return t;
  }

  std::vector<std::string> messages;

 private:
  PrivateFolders folders_;
  std::unique_ptr<GameFiles> files_;
};

TEST_F(KeptFiles, SettingsAreWrittenWhenChangedAndCountAtTheNextStart) {
  TestGame t;
  t.game.Files = &Files();
  SetInitialState(t.game);
  t.game.Settings = {RandomizerOpponent, 4, 2, "On"};
  Files().fullScreen = true;
  SettingsChanged(t.game);
  EXPECT_EQ(Contents(SettingsPath()),
            "# Vandrelisk settings, one \"name = value\" a line; the game writes this file when a setting "
            "changes.\nboard_design = 2\ncolor_scheme = 4\npalette_cycling = On\nopponent_type = 3\n"
            "sides = usual\nfull_screen = On\npixel_exact = Off\n");

  ReadSettingsFile(Renew(), kOpponentTypes);
  TestGame next;
  next.game.Files = &Files();
  SetInitialState(next.game);
  ApplyKeptSettings(next.game);
  EXPECT_EQ(next.game.Settings.OpponentType, RandomizerOpponent);
  EXPECT_EQ(next.game.Settings.ColorScheme, 4);
  EXPECT_EQ(next.game.Settings.BoardDesign, 2);
  EXPECT_EQ(next.game.Settings.PaletteCycling, "On");
  EXPECT_TRUE(Files().fullScreen);
  EXPECT_TRUE(messages.empty());
}

TEST_F(KeptFiles, KeptSettingsShapeTheFirstPictureOfTheBoard) {
  Write(SettingsPath(), "board_design = 4\ncolor_scheme = 4\npalette_cycling = Off\n");
  ReadSettingsFile(Files(), kOpponentTypes);
  const auto t = Run({});
  // The board is painted in design 4 ("Tunnel", drawn without random numbers), and the ramp entries hold
  // scheme 4's colours.
  TestGame reference;
  reference.screen.SetGraphicsMode();
  MakeSquareImages(reference.game, 4, kBoardLeft + 1, kBoardTop + 1);
  EXPECT_EQ(t->game.EmptySquareImage.pixels, reference.game.EmptySquareImage.pixels);
  EXPECT_TRUE(SquareShows(t->screen, 5, 5, reference.game.EmptySquareImage));
  const ColourTable shown = t->screen.ShownPalette();
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(shown[k], ColorSchemeValue(4, 4 * k)) << "entry " << k;
}

TEST_F(KeptFiles, WithoutFilesTheGameStartsAsAlwaysAndReadingWritesNothing) {
  ReadSettingsFile(Files(), kOpponentTypes);
  ReadGameInProgress(Files());
  const auto t = Run({kKeyEnter});
  EXPECT_EQ(t->BoardText(), kStartingRows);
  EXPECT_EQ(t->game.Settings.BoardDesign, 3);
  EXPECT_EQ(t->game.Settings.ColorScheme, 1);
  EXPECT_EQ(t->game.Settings.PaletteCycling, "Off");
  EXPECT_EQ(t->game.Settings.OpponentType, HumanOpponent);
  EXPECT_FALSE(Files().fullScreen);
  EXPECT_FALSE(fs::exists(SettingsPath()));
  EXPECT_FALSE(fs::exists(RecordPath()));
  EXPECT_TRUE(messages.empty());
}

TEST_F(KeptFiles, TheOptionsWriteTheSettingsAndKeepNamesOfALaterVersion) {
  Write(SettingsPath(), "# mine\nwindow_colour = teal\nboard_design = 5\n");
  ReadSettingsFile(Files(), kOpponentTypes);
  // The options menu, the opponent type stepped once, the palette item toggled.
  Run({kKeyEsc, kKeyRight, kKeyDown, kKeyDown, kKeyDown, kKeySpace, kKeyUp, kKeySpace});
  const std::string text = Contents(SettingsPath());
  EXPECT_NE(text.find("board_design = 5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("opponent_type = 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("palette_cycling = On\n"), std::string::npos) << text;
  EXPECT_NE(text.find("window_colour = teal\n"), std::string::npos) << text;
}

struct BrokenSettings {
  const char* name;
  std::function<void(const fs::path&)> make;
  GameSettings expected;
  std::vector<std::string> messages;  // a part of each line told
  bool rewritten;                     // the file is written again when a setting changes
};

void PrintTo(const BrokenSettings& c, std::ostream* os) { *os << c.name; }

class BrokenSettingsFiles : public KeptFiles, public testing::WithParamInterface<BrokenSettings> {};

TEST_P(BrokenSettingsFiles, CountWhatCanBeReadAndSayWhatCannot) {
  const BrokenSettings& c = GetParam();
  c.make(SettingsPath());
  ReadSettingsFile(Files(), kOpponentTypes);
  TestGame t;
  t.game.Files = &Files();
  SetInitialState(t.game);
  ApplyKeptSettings(t.game);
  EXPECT_EQ(t.game.Settings.OpponentType, c.expected.OpponentType);
  EXPECT_EQ(t.game.Settings.ColorScheme, c.expected.ColorScheme);
  EXPECT_EQ(t.game.Settings.BoardDesign, c.expected.BoardDesign);
  EXPECT_EQ(t.game.Settings.PaletteCycling, c.expected.PaletteCycling);
  ASSERT_EQ(messages.size(), c.messages.size()) << (messages.empty() ? "" : messages[0]);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i].rfind("vandrelisk: " + SettingsPath().string(), 0), 0u) << messages[i];
    EXPECT_NE(messages[i].find(c.messages[i]), std::string::npos) << messages[i];
  }
  const bool wasFile = fs::is_regular_file(fs::symlink_status(SettingsPath()));
  const std::string before = wasFile ? Fingerprint(SettingsPath()) : "";
  SettingsChanged(t.game);
  if (c.rewritten) {
    EXPECT_NE(Contents(SettingsPath()).find("board_design = " + std::to_string(c.expected.BoardDesign)),
              std::string::npos);
  } else if (wasFile) {
    EXPECT_EQ(Fingerprint(SettingsPath()), before) << "a file that could not be read is never written over";
  }
}

const GameSettings kUsual{};

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettingsFiles,
    testing::Values(
        BrokenSettings{"Empty", [](const fs::path& p) { Write(p, ""); }, kUsual, {}, true},
        BrokenSettings{"CutShort",
                       [](const fs::path& p) { Write(p, "board_design = 4\ncolor_sch"); },
                       {HumanOpponent, 1, 4, "Off"},
                       {":2: no '='"},
                       true},
        BrokenSettings{
            "OutOfRangeAndUnknownValues",
            [](const fs::path& p) {
              Write(p,
                    "board_design = 9\ncolor_scheme = 2\npalette_cycling = sometimes\n"
                    "opponent_type = 0\nfull_screen = yes\nopponent_type = -1\n");
            },
            {HumanOpponent, 2, 3, "Off"},
            {":1: board_design \"9\" is not 1 to 5", ":3: palette_cycling \"sometimes\" is not On or Off",
             ":4: opponent_type \"0\" is not 1 to", ":5: full_screen", ":6: opponent_type"},
            true},
        BrokenSettings{"AnOpponentThisVersionHasNot",
                       [](const fs::path& p) {
                         Write(p, "opponent_type = " + std::to_string(kOpponentTypes + 1) +
                                      "\nopponent_type = " + std::to_string(kOpponentTypes) + "\n");
                       },
                       {kOpponentTypes, 1, 3, "Off"},
                       {":1: opponent_type"},
                       true},
        BrokenSettings{"NamesInPlaceOfNumbers",
                       [](const fs::path& p) {
                         Write(p,
                               "opponent_type = club\nboard_design = Tunnel\ncolor_scheme = SKY\n"
                               "palette_cycling = on\n");
                       },
                       {ClubOpponent, 5, 4, "On"},
                       {},
                       true},
        BrokenSettings{"NumbersOfManyDigits",
                       [](const fs::path& p) {
                         Write(p,
                               "board_design = 99999999999\nopponent_type = 99999999999\ncolor_scheme = 2\n");
                       },
                       {HumanOpponent, 2, 3, "Off"},
                       {":1: board_design \"99999999999\" is not 1 to 5",
                        ":2: opponent_type \"99999999999\" is not 1 to"},
                       true},
        BrokenSettings{"NamesOfNothing",
                       [](const fs::path& p) { Write(p, "opponent_type = Nobody\nboard_design = Tartan\n"); },
                       kUsual,
                       {":2: board_design \"Tartan\"", ":1: opponent_type \"Nobody\""},
                       true},
        BrokenSettings{"ManyBadLinesGiveFewMessages",
                       [](const fs::path& p) {
                         std::string text;
                         for (int i = 0; i < 40; ++i) text += "board_design = x\n";
                         Write(p, text + "color_scheme = 5\n");
                       },
                       {HumanOpponent, 5, 3, "Off"},
                       {":1:", ":2:", ":3:", ":4:", ":5:", "35 more lines skipped"},
                       true},
        BrokenSettings{
            "Binary",
            [](const fs::path& p) { Write(p, std::string("board_design = 2\n\0\x01\x02\xff", 21)); },
            kUsual,
            {"not text"},
            false},
        BrokenSettings{"Enormous",
                       [](const fs::path& p) {
                         Write(p, "board_design = 2\n");
                         fs::resize_file(p, 1ull << 36);
                       },
                       kUsual,
                       {"larger than"},
                       false},
        BrokenSettings{
            "AFolder", [](const fs::path& p) { fs::create_directories(p); }, kUsual, {"folder"}, false},
        BrokenSettings{"ALinkToDevZero",
                       [](const fs::path& p) {
                         fs::create_directories(p.parent_path());
                         fs::create_symlink("/dev/zero", p);
                       },
                       kUsual,
                       {"not a regular file"},
                       false}));

TEST_F(KeptFiles, TheGameInProgressIsThereAtTheNextStartWithItsHistory) {
  const auto first = Run(Join({{kKeyEnter}, kFourMoves}));
  ASSERT_EQ(first->BoardText(), kAfterFourMoves);
  EXPECT_NE(Contents(GamePath()).find("1. 9-14 23-18 2. 14x23 27x18 *"), std::string::npos)
      << Contents(GamePath());

  ReadGameInProgress(Renew());
  // The menu opens over the kept game; nothing else is pressed.
  const auto next = Run({});
  EXPECT_EQ(next->BoardText(), kAfterFourMoves);
  ExpectBoardOnScreenMatchesGrid(*next);
  EXPECT_EQ(next->game.SideToMove, BlueSide);
  EXPECT_EQ(next->game.TurnHistory, first->game.TurnHistory);
  EXPECT_EQ(next->game.MenuColumn, 1);
  EXPECT_TRUE(messages.empty());

  // Continue, then take back red's capture: the history came along.
  ReadGameInProgress(Renew());
  const auto third = Run({kKeyEnter, "u"});
  EXPECT_EQ(third->game.TurnHistory.size(), 4u);
  EXPECT_EQ(third->game.SideToMove, RedSide);
  EXPECT_EQ(
      third->BoardText(),
      (std::vector<std::string>{"r . r . r . r .", ". r . r . r . r", "r . r . b . r .", ". - . - . - . -",
                                "- . - . - . - .", ". - . b . b . b", "b . b . b . b .", ". b . b . b . b"}));
}

TEST_F(KeptFiles, AKeptGameWithTheComputerToMoveGoesOnWithTheComputer) {
  Write(GamePath(), "[White \"Randomizer\"]\n1. 9-14 *\n");
  ReadGameInProgress(Files());
  const auto t = Run({kKeyEnter});
  EXPECT_EQ(t->game.Settings.OpponentType, RandomizerOpponent);
  // Red moved at once, and it is blue's turn again.
  EXPECT_EQ(t->game.SideToMove, BlueSide);
  EXPECT_EQ(t->game.TurnHistory.size(), 3u);
}

TEST_F(KeptFiles, AKeptGameWithTheComputerPlayingBlueGoesOnWithItsSides) {
  Write(GamePath(), "[Black \"Randomizer\"]\n[White \"Player\"]\n1. 9-14 23-18 *\n");
  ReadGameInProgress(Files());
  const auto t = Run({kKeyEnter});
  EXPECT_EQ(t->game.Settings.OpponentType, RandomizerOpponent);
  EXPECT_EQ(t->game.Settings.ComputerSide, BlueSide);
  // Blue's move was the computer's, at once; now the player has red.
  EXPECT_EQ(t->game.SideToMove, RedSide);
  EXPECT_EQ(t->game.TurnHistory.size(), 4u);
  const std::string kept = Contents(GamePath());
  EXPECT_NE(kept.find("[Black \"Randomizer\"]\n[White \"Player\"]"), std::string::npos) << kept;
}

TEST_F(KeptFiles, TheSidesAreKeptWithTheSettings) {
  Write(SettingsPath(), "opponent_type = 2\nsides = switched\nsides = both\n");
  ReadSettingsFile(Files(), kOpponentTypes);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(":3: sides \"both\" is not usual or switched; skipped"), std::string::npos)
      << messages[0];
  TestGame t;
  t.game.Files = &Files();
  SetInitialState(t.game);
  ApplyKeptSettings(t.game);
  EXPECT_EQ(t.game.Settings.ComputerSide, BlueSide);
  t.game.Settings.ComputerSide = RedSide;
  SettingsChanged(t.game);
  EXPECT_NE(Contents(SettingsPath()).find("sides = usual\n"), std::string::npos) << Contents(SettingsPath());
}

TEST_F(KeptFiles, SwitchingSidesIsWrittenAtOnce) {
  Write(SettingsPath(), "opponent_type = 2\n");
  ReadSettingsFile(Files(), kOpponentTypes);
  const auto t = Run({kKeyEnter, "s"});
  EXPECT_EQ(t->game.Settings.ComputerSide, BlueSide);
  EXPECT_NE(Contents(SettingsPath()).find("sides = switched\n"), std::string::npos)
      << Contents(SettingsPath());
}

TEST_F(KeptFiles, AFinishedGameGoesOnRecordAndNoLongerInProgress) {
  // Blue takes red's last man at its first move.
  Write(GamePath(), "[FEN \"B:W18:B14,1\"]\n*\n");
  ReadGameInProgress(Files());
  const auto t = Run({kKeyEnter, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyRight, kKeyRight, kKeySpace,
                      kKeyPgUp, kKeyPgUp, kKeySpace, "x"});
  ASSERT_TRUE(t->game.GameOver) << t->BoardText()[2];
  EXPECT_FALSE(fs::exists(GamePath()));
  const std::string record = Contents(RecordPath());
  EXPECT_NE(record.find("[Result \"1-0\"]"), std::string::npos) << record;
  EXPECT_NE(record.find("[FEN \"B:W18:B1,14\"]"), std::string::npos) << record;
  EXPECT_NE(record.find("1. 14x23 1-0"), std::string::npos) << record;
  EXPECT_NE(record.find("[Event \"Vandrelisk\"]"), std::string::npos);
  EXPECT_NE(record.find("[Black \"Player\"]\n[White \"Player\"]"), std::string::npos);
  EXPECT_NE(record.find("[Rules \"" + std::string(kRulesValue) + "\"]"), std::string::npos);
  const PdnRead read = ReadPdnGame(record);
  ASSERT_TRUE(read.game);
  EXPECT_EQ(read.game->result, "1-0");
  EXPECT_EQ(read.game->Tag("Date").size(), 10u);
}

TEST_F(KeptFiles, AWinTakenBackInTheMenuIsTheGameInProgressAgain) {
  Write(GamePath(), "[FEN \"B:W18:B14,1\"]\n*\n");
  ReadGameInProgress(Files());
  // The winning capture, a key for the box, then "u" in the menu.
  const auto t = Run({kKeyEnter, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyRight, kKeyRight, kKeySpace,
                      kKeyPgUp, kKeyPgUp, kKeySpace, "x", "u"});
  EXPECT_FALSE(t->game.GameOver);
  EXPECT_EQ(t->game.TurnHistory.size(), 1u);
  const PdnRead kept = ReadPdnGame(Contents(GamePath()));
  ASSERT_TRUE(kept.game) << Contents(GamePath());
  EXPECT_TRUE(kept.game->moves.empty());
  EXPECT_EQ(engine::FenText(kept.game->start), "B:W18:B1,14");
  // The win stays on record.
  EXPECT_NE(Contents(RecordPath()).find("1. 14x23 1-0"), std::string::npos);
}

TEST_F(KeptFiles, NewGameRecordsTheGameLeftUnfinishedOnlyWhenItHadMoves) {
  Run({kKeyEnter, kKeyEsc, kKeyDown, kKeySpace});
  EXPECT_FALSE(fs::exists(RecordPath()));
  Run(Join({{kKeyEnter}, kFourMoves, {kKeyEsc, kKeyDown, kKeySpace}}));
  EXPECT_FALSE(fs::exists(GamePath()));
  const PdnRead read = ReadPdnGame(Contents(RecordPath()));
  ASSERT_TRUE(read.game);
  EXPECT_EQ(read.game->result, "*");
  EXPECT_EQ(read.game->moves.size(), 4u);
  EXPECT_FALSE(ReadPdnGame(Contents(RecordPath()), 2).game) << "one game on record";
}

struct BrokenGame {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* what;  // a part of the line told
};

void PrintTo(const BrokenGame& c, std::ostream* os) { *os << c.name; }

class BrokenGameFiles : public KeptFiles, public testing::WithParamInterface<BrokenGame> {};

TEST_P(BrokenGameFiles, StartAFreshGameAndAreKeptAside) {
  GetParam().make(GamePath());
  ReadGameInProgress(Files());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("vandrelisk: " + GamePath().string() + ": cannot continue the game in it (", 0),
            0u)
      << messages[0];
  EXPECT_NE(messages[0].find(GetParam().what), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("kept as " + GamePath().string() + ".bad"), std::string::npos) << messages[0];
  EXPECT_TRUE(fs::exists(fs::symlink_status(GamePath().string() + ".bad")));

  const auto t = Run({kKeyEnter});
  EXPECT_EQ(t->BoardText(), kStartingRows);
  // The new game's first turn is kept in a file of its own.
  const PdnRead read = ReadPdnGame(Contents(GamePath()));
  ASSERT_TRUE(read.game);
  EXPECT_TRUE(read.game->moves.empty());
  EXPECT_EQ(messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenGameFiles,
    testing::Values(
        BrokenGame{"Empty", [](const fs::path& p) { Write(p, ""); }, "not a PDN file"},
        BrokenGame{"CutShort", [](const fs::path& p) { Write(p, "[Event \"V\"]\n1. 9-14 23-"); }, "line 2"},
        BrokenGame{"Binary",
                   [](const fs::path& p) { Write(p, std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)); },
                   "not a move"},
        BrokenGame{"IllegalMove", [](const fs::path& p) { Write(p, "1. 9-14 23-18 2. 14-19 *"); },
                   "move 2 (14-19)"},
        BrokenGame{"Enormous",
                   [](const fs::path& p) {
                     Write(p, "1. 9-14");
                     fs::resize_file(p, kLargestPdnFile + 1);
                   },
                   "larger than"},
        BrokenGame{"AFolder", [](const fs::path& p) { fs::create_directories(p); }, "folder"},
        BrokenGame{"ALinkToDevZero",
                   [](const fs::path& p) {
                     fs::create_directories(p.parent_path());
                     fs::create_symlink("/dev/zero", p);
                   },
                   "not a regular file"}));

TEST_F(KeptFiles, BrokenGameFilesKeptAsideBeforeAreNotWrittenOver) {
  for (int n = 1; n <= 10; ++n) {
    Write(GamePath(), "broken " + std::to_string(n));
    ReadGameInProgress(Renew());
    const std::string aside = GamePath().string() + (n == 1 ? ".bad" : ".bad." + std::to_string(n));
    if (n < 10) {
      EXPECT_EQ(Contents(aside), "broken " + std::to_string(n));
      EXPECT_TRUE(Files().gameWritable);
    } else {
      // Nine kept already: this one stays where it is, and is not written over either.
      EXPECT_FALSE(Files().gameWritable);
      EXPECT_EQ(Contents(GamePath()), "broken 10");
      EXPECT_NE(messages.back().find("leaving the file as it is"), std::string::npos) << messages.back();
    }
  }
  EXPECT_EQ(Contents(GamePath().string() + ".bad"), "broken 1");
}

TEST_F(KeptFiles, AFolderThatCannotBeWrittenIsToldOnceAndThePlayGoesOn) {
  // Plain files where the folders should be.
  Write(fs::path(GamePath()).parent_path(), "in the way");
  Write(fs::path(RecordPath()).parent_path(), "in the way");
  const auto t = Run(Join({{kKeyEnter}, kFourMoves, {kKeyEsc, kKeyDown, kKeySpace}}));
  EXPECT_EQ(t->game.TurnHistory.size(), 1u) << "the new game was set up";
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_NE(messages[0].find("cannot write the game in progress"), std::string::npos) << messages[0];
  EXPECT_NE(messages[1].find("cannot add the game to the record"), std::string::npos) << messages[1];
  EXPECT_NE(messages[2].find("cannot keep the game that waits for the record"), std::string::npos)
      << messages[2];
}

TEST_F(KeptFiles, AFileThePlayerOpensIsTheGameInProgress) {
  const fs::path file = fs::path(GamePath()).parent_path().parent_path() / "club.pdn";
  Write(file,
        "[Event \"a\"]\n1. 9-13 *\n\n[Event \"b\"]\n[White \"Rookie\"]\n1. 9-14 23-18 2. 14x23 27x18 *\n");
  std::string message;
  ASSERT_TRUE(OpenPdnFile(Files(), file.string(), 2, message)) << message;
  const auto t = Run({});
  EXPECT_EQ(t->BoardText(), kAfterFourMoves);
  EXPECT_EQ(t->game.Settings.OpponentType, RookieOpponent);
  EXPECT_EQ(t->game.TurnHistory.size(), 5u);
}

TEST_F(KeptFiles, OpeningAFileKeepsTheGameItReplacesOnRecord) {
  Run(Join({{kKeyEnter}, kFourMoves}));
  const fs::path file = fs::path(GamePath()).parent_path().parent_path() / "club.pdn";
  Write(file, "1. 10-14 *\n");
  ReadGameInProgress(Renew());
  std::string message;
  ASSERT_TRUE(OpenPdnFile(Files(), file.string(), 1, message)) << message;
  const auto t = Run({kKeyEnter});
  EXPECT_EQ(t->game.TurnHistory.size(), 2u);
  const PdnRead replaced = ReadPdnGame(Contents(RecordPath()));
  ASSERT_TRUE(replaced.game) << Contents(RecordPath());
  EXPECT_EQ(replaced.game->moves.size(), 4u);
  EXPECT_EQ(replaced.game->result, "*");
  EXPECT_NE(Contents(GamePath()).find("1. 10-14 *"), std::string::npos) << Contents(GamePath());

  // A game in progress without a move is nothing to keep.
  Write(GamePath(), "[Event \"Vandrelisk\"]\n*\n");
  ReadGameInProgress(Renew());
  ASSERT_TRUE(OpenPdnFile(Files(), file.string(), 1, message)) << message;
  Run({});
  EXPECT_FALSE(ReadPdnGame(Contents(RecordPath()), 2).game);
}

TEST_F(KeptFiles, AfterAnOpenedGameTheNextGameGoesOnRecordHoweverShort) {
  const fs::path file = fs::path(GamePath()).parent_path().parent_path() / "long.pdn";
  Write(file, "1. 9-14 23-18 2. 14x23 27x18 3. 5-9 *\n");
  std::string message;
  ASSERT_TRUE(OpenPdnFile(Files(), file.string(), 1, message)) << message;
  // "New Game" at once records nothing; then one move and "New Game" again records that one.
  Run({kKeyEsc, kKeyDown, kKeySpace, kKeySpace, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyRight,
       kKeySpace, kKeyPgUp, kKeySpace, kKeyEsc, kKeyDown, kKeySpace});
  const PdnRead read = ReadPdnGame(Contents(RecordPath()));
  ASSERT_TRUE(read.game) << Contents(RecordPath());
  EXPECT_EQ(read.game->moves.size(), 1u);
  EXPECT_FALSE(ReadPdnGame(Contents(RecordPath()), 2).game);
}

TEST_F(KeptFiles, AFinishedGameOpenedAgainIsNotRecordedTwice) {
  const fs::path file = fs::path(GamePath()).parent_path().parent_path() / "won.pdn";
  Write(file, "[FEN \"W:W:B1\"]\n1-0\n");
  std::string message;
  ASSERT_TRUE(OpenPdnFile(Files(), file.string(), 1, message)) << message;
  const auto t = Run({kKeyEnter, "x"});
  EXPECT_TRUE(t->game.GameOver);
  EXPECT_FALSE(fs::exists(RecordPath()));
}

struct UnopenableFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  int number;
  std::string message;  // after the file's name
};

void PrintTo(const UnopenableFile& c, std::ostream* os) { *os << c.name; }

class UnopenableFiles : public KeptFiles, public testing::WithParamInterface<UnopenableFile> {};

TEST_P(UnopenableFiles, SayWhichFileLineAndMove) {
  const fs::path file = fs::path(GamePath()).parent_path().parent_path() / "given.pdn";
  GetParam().make(file);
  std::string message;
  EXPECT_FALSE(OpenPdnFile(Files(), file.string(), GetParam().number, message));
  EXPECT_EQ(message, file.string() + ": " + GetParam().message);
  EXPECT_FALSE(Files().gameToContinue);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnopenableFiles,
    testing::Values(UnopenableFile{"Missing", [](const fs::path&) {}, 1, "cannot read it (no such file)"},
                    UnopenableFile{"AFolder", [](const fs::path& p) { fs::create_directories(p); }, 1,
                                   "cannot read it (it is a folder)"},
                    UnopenableFile{"TooLarge",
                                   [](const fs::path& p) {
                                     Write(p, "");
                                     fs::resize_file(p, kLargestPdnFile + 1);
                                   },
                                   1, "cannot read it (larger than 16777216 bytes)"},
                    UnopenableFile{"NotPdn", [](const fs::path& p) { Write(p, "<html>\n</html>\n"); }, 1,
                                   "line 1: \"<html>\" is not a move in PDN"},
                    UnopenableFile{
                        "IllegalMove",
                        [](const fs::path& p) { Write(p, "[Event \"x\"]\n1. 9-14 23-18\n2. 14-18 *\n"); }, 1,
                        "line 3: move 2 (14-18): not a legal move here under this game's rules"},
                    UnopenableFile{"NoSuchGame", [](const fs::path& p) { Write(p, "1. 9-14 *\n"); }, 2,
                                   "it holds 1 game, not 2"}));

// Random and mutated files never crash the readers, never hang them, and whatever they accept
// reads the same once written again; settings read from them are always in range.
TEST(FileFuzz, RandomAndMutatedFilesAreReadOrRefusedSafely) {
  std::mt19937 random(23);
  const std::vector<std::string> seeds = {
      "[Event \"Vandrelisk\"]\n[Date \"2026.12.25\"]\n[Black \"Player\"]\n[White \"Rookie\"]\n[Result "
      "\"*\"]\n\n"
      "1. 9-14 23-18 2. 14x23 27x18 3. 5-9 {a comment} 26-23! 4. 11-15 (4. 10-14) 18x11 *\n",
      "[SetUp \"1\"]\n[FEN \"B:W18,22,25,26:B21\"]\n1. 21x30x23x14 1-0\n",
      "board_design = 2\ncolor_scheme = 3\npalette_cycling = On\nopponent_type = 4\nfull_screen = Off\n"};
  const std::string alphabet = "0123456789-x:. \n[]{}()\";!?$*/KWB,=";
  const std::vector<std::string> words = {"1.",
                                          "2...",
                                          "9-14",
                                          "23-18",
                                          "14x23",
                                          "27x18",
                                          "5-9",
                                          "11-15",
                                          "{",
                                          "}",
                                          "(",
                                          ")",
                                          "[FEN \"",
                                          "\"]",
                                          "B:W",
                                          ":B",
                                          "K",
                                          "1-0",
                                          "*",
                                          "$3",
                                          "!?",
                                          "\n",
                                          "x",
                                          "30",
                                          "board_design =",
                                          "opponent_type = 7"};
  PrivateFolders folders;
  const std::string settingsPath = folders.ConfigHome() + "/settings";
  int accepted = 0;
  int refusedAtAMove = 0;
  constexpr int kRounds = 150000;
  for (int round = 0; round < kRounds; ++round) {
    std::string text;
    switch (round % 4) {
      case 0:  // bytes
        text.resize(random() % 300);
        for (char& c : text) c = static_cast<char>(random() % 256);
        break;
      case 1:  // words of the format in any order
        for (int n = static_cast<int>(random() % 40); n > 0; --n)
          text += words[random() % words.size()] + " ";
        break;
      default: {  // a good file with a few changes
        text = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
          const std::size_t at = random() % text.size();
          switch (random() % 4) {
            case 0: text[at] = alphabet[random() % alphabet.size()]; break;
            case 1: text.erase(at, 1 + random() % 8); break;
            case 2: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            default: text.resize(at); break;  // cut short
          }
        }
      }
    }
    const PdnRead read = ReadPdnGame(text, 1 + static_cast<int>(random() % 2));
    if (read.game) {
      ++accepted;
      const PdnRead again = ReadPdnGame(FormatPdnGame(*read.game));
      ASSERT_TRUE(again.game) << text;
      ASSERT_EQ(again.game->moves.size(), read.game->moves.size()) << text;
      ASSERT_TRUE(again.game->start == read.game->start) << text;
    } else {
      ASSERT_FALSE(read.error.what.empty()) << text;
      ASSERT_EQ(DescribePdnError(read.error).find('\n'), std::string::npos) << text;
      if (read.error.moveNumber > 0) ++refusedAtAMove;
    }
    if (round % 50 == 0) {
      Write(settingsPath, text);
      GameFiles files;
      files.settingsPath = settingsPath;
      std::size_t told = 0;
      files.tell = [&](const std::string& line) {
        ++told;
        ASSERT_EQ(line.find('\n'), std::string::npos);
      };
      ReadSettingsFile(files, kOpponentTypes);
      ASSERT_LE(told, 6u);
      ASSERT_TRUE(!files.boardDesign || (*files.boardDesign >= 1 && *files.boardDesign <= 5)) << text;
      ASSERT_TRUE(!files.colorScheme || (*files.colorScheme >= 1 && *files.colorScheme <= 5)) << text;
      ASSERT_TRUE(!files.opponentType || (*files.opponentType >= 1 && *files.opponentType <= kOpponentTypes))
          << text;
    }
  }
  // The fuzz reached the move reader and past it, not only the scanner.
  EXPECT_GT(accepted, kRounds / 200);
  EXPECT_GT(refusedAtAMove, kRounds / 200);
  RecordProperty("accepted", accepted);
  RecordProperty("refusedAtAMove", refusedAtAMove);
}

// Blue's first move at the keyboard from the start: 9-14.
const Keys kNineToFourteen = {kKeyDown,  kKeyDown,  kKeyDown, kKeyDown, kKeyDown,
                              kKeyRight, kKeySpace, kKeyPgUp, kKeySpace};
// "New Game" from the play, and from the menu open over the board; the menu stays open over the
// new game until "Continue Game".
const Keys kNewGame = {kKeyEsc, kKeyDown, kKeySpace};
const Keys kNewGameInMenu = {kKeyDown, kKeySpace};
const Keys kContinue = {kKeySpace};
// In the kept position below, blue's man on 14 takes red's last man: blue wins.
const char* kOneCaptureToWin = "[FEN \"B:W18:B14,1\"]\n*\n";
const Keys kWinningCapture = {kKeyDown,  kKeyDown,  kKeyDown, kKeyDown, kKeyRight,
                              kKeyRight, kKeySpace, kKeyPgUp, kKeyPgUp, kKeySpace};

// The games of a record, as the reader finds them.
std::vector<PdnGame> GamesIn(const std::string& text) {
  std::vector<PdnGame> games;
  for (int n = 1;; ++n) {
    PdnRead read = ReadPdnGame(text, n);
    if (!read.game) break;
    games.push_back(*read.game);
  }
  return games;
}

// A disk on which the record fills: the first `failures` additions to games.pdn write
// `bytesBeforeFull` bytes and then find no room, as do the first `keptFailures` writes of the
// game in progress, and every write of waiting.pdn while `waitingFails`; every other write goes
// through.
int recordFailures = 0;
int keptFailures = 0;
bool waitingFails = false;
std::size_t bytesBeforeFull = 0;
ssize_t RecordFillsTheDisk(int fd, const void* data, std::size_t size) {
  char link[64];
  char path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = ::readlink(link, path, sizeof path - 1);
  const std::string name = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "";
  const bool kept = name.find("/game.pdn.") != std::string::npos && keptFailures > 0;
  if (kept || (name.ends_with("/waiting.pdn") && waitingFails)) {
    if (kept) --keptFailures;
    errno = ENOSPC;
    return -1;
  }
  const bool record = name.ends_with("/games.pdn");
  if (!record || recordFailures == 0) return ::write(fd, data, size);
  if (bytesBeforeFull > 0) {
    const std::size_t n = std::min(size, bytesBeforeFull);
    bytesBeforeFull = 0;
    return ::write(fd, data, n);
  }
  --recordFailures;
  errno = ENOSPC;
  return -1;
}

class FullRecord : public KeptFiles {
 protected:
  void FailRecordWrites(int failures, std::size_t bytesFirst) {
    recordFailures = failures;
    keptFailures = 0;
    waitingFails = false;
    bytesBeforeFull = bytesFirst;
    SetWriteCall(RecordFillsTheDisk);
  }
  ~FullRecord() override { SetWriteCall(nullptr); }
};

TEST_F(FullRecord, GamesThatCannotGoOnRecordWaitOnDiskAndGoOnRecordInOrderAtTheNextStart) {
  Write(RecordPath(), "[Event \"earlier\"]\n1. 9-13 *\n\n");
  const std::string before = Contents(RecordPath());
  // Two games in a row left for "New Game" while the record takes nothing; the window then closes.
  FailRecordWrites(2, 40);
  Run(Join({{kKeyEnter}, kFourMoves, kNewGame, kContinue, kNineToFourteen, kNewGame}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "vandrelisk: " + RecordPath().string() +
                ": cannot add the game to the record (No space left on device); it is kept until "
                "the record can take it");
  EXPECT_EQ(Contents(RecordPath()), before) << "cut back to what it was";
  const std::vector<PdnGame> waiting = GamesIn(Contents(WaitingPath()));
  ASSERT_EQ(waiting.size(), 2u) << Contents(WaitingPath());
  EXPECT_FALSE(fs::exists(GamePath())) << "no game in progress: neither waits there";

  // The next start puts both on record, in order, whole, before anything else.
  messages.clear();
  ReadGameInProgress(Renew());
  Run({kKeyEnter});
  const std::vector<PdnGame> games = GamesIn(Contents(RecordPath()));
  ASSERT_EQ(games.size(), 3u) << Contents(RecordPath());
  EXPECT_EQ(games[1].moves.size(), 4u);
  EXPECT_EQ(games[2].moves.size(), 1u);
  EXPECT_EQ(games[1].Tag("GameId"), waiting[0].Tag("GameId"));
  EXPECT_NE(games[1].Tag("GameId"), games[2].Tag("GameId"));
  EXPECT_FALSE(fs::exists(WaitingPath()));
  EXPECT_TRUE(messages.empty()) << messages[0];
}

TEST_F(FullRecord, ASecondWindowsGameThatCannotGoOnRecordWaitsForItOnDisk) {
  fs::create_directories(GamePath().parent_path());
  FolderLock firstWindow;
  std::string error;
  ASSERT_EQ(firstWindow.Take(GamePath().parent_path().string(), error), FolderLock::Outcome::Taken);
  FolderLock lock;
  ClaimGameInProgress(Renew(), lock);
  ASSERT_TRUE(Files().anotherWindowPlays);
  FailRecordWrites(1, 0);
  const auto t = Run(Join({{kKeyEnter}, kContinue, kNineToFourteen}));
  RecordGameAtTheEnd(t->game);
  const std::vector<PdnGame> waiting = GamesIn(Contents(WaitingPath()));
  ASSERT_EQ(waiting.size(), 1u) << Contents(WaitingPath());
  EXPECT_EQ(waiting[0].moves.size(), 1u);
  EXPECT_FALSE(fs::exists(RecordPath()) && !Contents(RecordPath()).empty());
}

TEST_F(FullRecord, AGameLeftForNewGameStaysKeptUntilTheRecordTakesItWhole) {
  Write(RecordPath(), "[Event \"earlier\"]\n1. 9-13 *\n\n");
  const std::string before = Contents(RecordPath());
  // The first addition stops half written, and the games cannot wait in their own file either; a
  // second "New Game" before a move, then the new game is played.
  // The first write of the game in progress fails too, a different failure on the same file.
  FailRecordWrites(1, 40);
  keptFailures = 1;
  waitingFails = true;
  Run(Join({{kKeyEnter}, kFourMoves, kNewGame, kNewGameInMenu, kContinue, kNineToFourteen}));
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_NE(messages[0].find(GamePath().string() + ": cannot write the game in progress"), std::string::npos)
      << messages[0];
  messages.erase(messages.begin());
  EXPECT_EQ(messages[0],
            "vandrelisk: " + RecordPath().string() +
                ": cannot add the game to the record (No space left on device); it is kept until "
                "the record can take it");
  EXPECT_NE(messages[1].find(WaitingPath().string() + ": cannot keep the game that waits"), std::string::npos)
      << messages[1];
  EXPECT_NE(messages[2].find("the new game is not kept meanwhile"), std::string::npos) << messages[2];
  EXPECT_FALSE(fs::exists(WaitingPath()) && !Contents(WaitingPath()).empty());
  EXPECT_EQ(Contents(RecordPath()), before) << "cut back to what it was";
  // The game left is the game in progress for the next start, not the new one.
  const PdnRead kept = ReadPdnGame(Contents(GamePath()));
  ASSERT_TRUE(kept.game) << Contents(GamePath());
  EXPECT_EQ(kept.game->moves.size(), 4u);

  // A game won meanwhile that cannot go on record either leaves the kept file to the one waiting.
  FailRecordWrites(1, 0);
  TestGame won;
  won.game.Files = &Files();
  SetInitialState(won.game);
  PutGameOnBoard(won.game, *ReadPdnGame("[FEN \"B:W18:B14,1\"]\n1. 14x23 *\n").game);
  ASSERT_EQ(won.game.TurnHistory.size(), 2u);
  RecordFinishedGame(won.game);
  const PdnRead stillKept = ReadPdnGame(Contents(GamePath()));
  ASSERT_TRUE(stillKept.game) << Contents(GamePath());
  EXPECT_EQ(stillKept.game->moves.size(), 4u);

  // At that start, "New Game" fails again; once the record takes the new game, the one left
  // goes on record before it, both whole, and the kept file goes.
  ReadGameInProgress(Renew());
  FailRecordWrites(1, 40);
  Run(Join({kNewGameInMenu, kContinue, kNineToFourteen, kNewGame}));
  const std::vector<PdnGame> games = GamesIn(Contents(RecordPath()));
  ASSERT_EQ(games.size(), 3u) << Contents(RecordPath()) << testing::PrintToString(messages);
  EXPECT_EQ(games[1].moves.size(), 4u);
  EXPECT_EQ(games[2].moves.size(), 1u);
  EXPECT_FALSE(fs::exists(GamePath()));
}

TEST_F(FullRecord, AFinishedGameThatCannotGoOnRecordIsFinishedAgainAtTheNextStart) {
  Write(GamePath(), kOneCaptureToWin);
  ReadGameInProgress(Files());
  FailRecordWrites(1, 0);
  Run(Join({{kKeyEnter}, kWinningCapture, {"x"}}));
  EXPECT_FALSE(fs::exists(RecordPath()) && !Contents(RecordPath()).empty());
  ASSERT_TRUE(fs::exists(GamePath())) << "the won game is kept";

  ReadGameInProgress(Renew());
  const auto t = Run({kKeyEnter, "x"});
  EXPECT_TRUE(t->game.GameOver);
  const std::vector<PdnGame> games = GamesIn(Contents(RecordPath()));
  ASSERT_EQ(games.size(), 1u) << Contents(RecordPath());
  EXPECT_EQ(games[0].result, "1-0");
  EXPECT_EQ(games[0].moves.size(), 1u);
  EXPECT_FALSE(fs::exists(GamePath()));
}

TEST_F(KeptFiles, AKeptGameThatAnEarlierRunPutOnRecordIsNotRecordedAgain) {
  // An earlier run recorded the game for "New Game" but could not remove the kept file (a
  // read-only folder): the record ends with the very game the kept file holds.
  Run(Join({{kKeyEnter}, kFourMoves}));
  const std::string kept = Contents(GamePath());
  ReadGameInProgress(Renew());
  Run(kNewGameInMenu);
  ASSERT_EQ(GamesIn(Contents(RecordPath())).size(), 1u);
  Write(GamePath(), kept);
  ReadGameInProgress(Renew());
  Run(kNewGameInMenu);
  EXPECT_EQ(GamesIn(Contents(RecordPath())).size(), 1u) << Contents(RecordPath());

  // Won, but left in the kept file: finished again, it is on record once.
  Write(GamePath(), kOneCaptureToWin);
  ReadGameInProgress(Renew());
  Run(Join({{kKeyEnter}, kWinningCapture, {"x"}}));
  const std::string won = Contents(RecordPath());
  Write(GamePath(), kOneCaptureToWin);
  ReadGameInProgress(Renew());
  Run(Join({{kKeyEnter}, kWinningCapture, {"x"}}));
  EXPECT_EQ(Contents(RecordPath()), won);
}

// What a run leaves when it put the kept game on record but could not remove it (its folder stopped
// taking writes): the kept file as it stood then, or as it stood some moves before, and perhaps
// another window's game on record after it.
struct StaleKeptGame {
  const char* name;
  std::size_t movesKept;
  bool anotherWindowRecordsAfter;
};

class StaleKeptGames : public KeptFiles, public testing::WithParamInterface<StaleKeptGame> {};

TEST_P(StaleKeptGames, AreNeverRecordedAgain) {
  Run(Join({{kKeyEnter}, kFourMoves}));
  PdnGame kept = *ReadPdnGame(Contents(GamePath())).game;
  kept.moves.resize(GetParam().movesKept);
  ReadGameInProgress(Renew());
  Run(kNewGameInMenu);
  ASSERT_EQ(GamesIn(Contents(RecordPath())).size(), 1u);
  ASSERT_FALSE(fs::exists(GamePath()));
  Write(GamePath(), FormatPdnGame(kept));
  if (GetParam().anotherWindowRecordsAfter) {
    std::string error;
    ASSERT_TRUE(AppendToFile(RecordPath().string(), "[Event \"other window\"]\n1. 9-13 *\n\n", error));
  }
  const std::string record = Contents(RecordPath());

  messages.clear();
  ReadGameInProgress(Renew());
  EXPECT_FALSE(Files().gameToContinue);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "vandrelisk: " + GamePath().string() +
                             ": the game kept there is on record already; starting a new game");
  EXPECT_FALSE(fs::exists(GamePath()));
  Run(kNewGameInMenu);
  EXPECT_EQ(Contents(RecordPath()), record);
}

INSTANTIATE_TEST_SUITE_P(Runs, StaleKeptGames,
                         testing::Values(StaleKeptGame{"AsRecordedThenAnotherWindowsGame", 4, true},
                                         StaleKeptGame{"SomeMovesBefore", 2, false},
                                         StaleKeptGame{"SomeMovesBeforeThenAnotherWindowsGame", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptFiles, AGameFromAFileNeverTakesTheNameOfAGameOnRecord) {
  // The record's own game opened as a file is a new game: keeping it, then opening it again, records
  // nothing twice and loses nothing.
  Run(Join({{kKeyEnter}, kFourMoves, kNewGame}));
  ASSERT_EQ(GamesIn(Contents(RecordPath())).size(), 1u);
  std::string message;
  ASSERT_TRUE(OpenPdnFile(Renew(), RecordPath().string(), 1, message)) << message;
  Run(kContinue);
  const std::string recorded = GamesIn(Contents(RecordPath()))[0].Tag("GameId");
  const PdnRead opened = ReadPdnGame(Contents(GamePath()));
  ASSERT_TRUE(opened.game);
  EXPECT_FALSE(opened.game->Tag("GameId").empty());
  EXPECT_NE(opened.game->Tag("GameId"), recorded);
  ReadGameInProgress(Renew());
  EXPECT_TRUE(Files().gameToContinue);
  EXPECT_TRUE(messages.empty()) << messages[0];
}

TEST_F(KeptFiles, AWinTakenBackAndWonAgainIsOnRecordOnce) {
  Write(GamePath(), kOneCaptureToWin);
  ReadGameInProgress(Files());
  // Won, taken back in the menu, won again.
  Run(Join({{kKeyEnter}, kWinningCapture, {"x", "u"}, kWinningCapture, {"x"}}));
  const std::vector<PdnGame> games = GamesIn(Contents(RecordPath()));
  ASSERT_EQ(games.size(), 1u) << Contents(RecordPath());
  EXPECT_EQ(games[0].result, "1-0");
  EXPECT_EQ(games[0].moves.size(), 1u);
}

TEST_F(KeptFiles, AWinTakenBackAndWonAgainAfterAnotherWindowsRecordIsOnRecordOnce) {
  Write(GamePath(), "[GameId \"0123456789abcdef\"]\n[FEN \"B:W18:B14,1\"]\n*\n");
  ReadGameInProgress(Files());
  Run(Join({{kKeyEnter}, kWinningCapture, {"x", "u"}}));
  std::string error;
  ASSERT_TRUE(AppendToFile(RecordPath().string(), "[Event \"other window\"]\n1. 9-13 *\n\n", error));
  const std::string record = Contents(RecordPath());
  ReadGameInProgress(Renew());
  Run(Join({kContinue, kWinningCapture, {"x"}}));
  EXPECT_EQ(Contents(RecordPath()), record);
}

TEST_F(KeptFiles, AWinTakenBackGoesOnAtTheNextStartThoughItsWinIsOnRecord) {
  Write(GamePath(), "[GameId \"0123456789abcdef\"]\n[FEN \"B:W18:B14,1\"]\n*\n");
  ReadGameInProgress(Files());
  Run(Join({{kKeyEnter}, kWinningCapture, {"x", "u"}}));
  ASSERT_EQ(GamesIn(Contents(RecordPath())).size(), 1u);
  ReadGameInProgress(Renew());
  EXPECT_TRUE(messages.empty()) << messages[0];
  ASSERT_TRUE(Files().gameToContinue);
  EXPECT_EQ(engine::FenText(Files().gameToContinue->start), "B:W18:B1,14");
  // Won again, it takes the place of its earlier record.
  Run(Join({kContinue, kWinningCapture, {"x"}}));
  EXPECT_EQ(GamesIn(Contents(RecordPath())).size(), 1u) << Contents(RecordPath());
}

TEST_F(KeptFiles, AGameFromAFileKeepsItsOwnTagsWhenKeptAndOnRecord) {
  const fs::path file = fs::path(GamePath()).parent_path().parent_path() / "club.pdn";
  Write(file,
        "[Event \"Club night\"]\n[Site \"Hall\"]\n[Date \"2020.01.02\"]\n[Round \"3\"]\n[Black \"Ann\"]\n"
        "[White \"Bob\"]\n[Annotator \"C\"]\n1. 9-14 *\n");
  std::string message;
  ASSERT_TRUE(OpenPdnFile(Files(), file.string(), 1, message)) << message;
  // Red answers 23-18.
  Run({kKeyEnter, kKeyDown, kKeyDown, kKeyRight, kKeyRight, kKeySpace, kKeyEnd, kKeySpace});
  const std::vector<std::pair<std::string, std::string>> own{{"Event", "Club night"}, {"Site", "Hall"},
                                                             {"Date", "2020.01.02"},  {"Round", "3"},
                                                             {"Black", "Ann"},        {"White", "Bob"}};
  const PdnRead kept = ReadPdnGame(Contents(GamePath()));
  ASSERT_TRUE(kept.game) << Contents(GamePath());
  ASSERT_EQ(kept.game->moves.size(), 2u);
  for (const auto& [name, value] : own) EXPECT_EQ(kept.game->Tag(name), value) << name;

  ReadGameInProgress(Renew());
  Run(kNewGameInMenu);
  const std::vector<PdnGame> games = GamesIn(Contents(RecordPath()));
  ASSERT_EQ(games.size(), 1u) << Contents(RecordPath());
  for (const auto& [name, value] : own) EXPECT_EQ(games[0].Tag(name), value) << name;
  EXPECT_EQ(Contents(RecordPath()).find("OpenedAtPly"), std::string::npos) << "the kept file's own tag";
  EXPECT_EQ(fs::status(RecordPath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(KeptFiles, AFileOpenedAndLeftAsItWasIsNeverOnRecord) {
  const fs::path file = fs::path(GamePath()).parent_path().parent_path() / "club.pdn";
  Write(file, "1. 9-14 23-18 *\n");
  // A game of the player's own is in progress; the file is opened twice, nothing is played.
  Run(Join({{kKeyEnter}, kFourMoves}));
  std::string message;
  for (int time = 1; time <= 2; ++time) {
    ReadGameInProgress(Renew());
    ASSERT_TRUE(OpenPdnFile(Files(), file.string(), 1, message)) << message;
    Run({});
    // Kept at once in place of the game it replaced.
    const PdnRead kept = ReadPdnGame(Contents(GamePath()));
    ASSERT_TRUE(kept.game);
    EXPECT_EQ(kept.game->moves.size(), 2u) << time;
  }
  // Then "New Game" at the next start, over the opened game.
  ReadGameInProgress(Renew());
  Run(kNewGameInMenu);
  const std::vector<PdnGame> games = GamesIn(Contents(RecordPath()));
  ASSERT_EQ(games.size(), 1u) << Contents(RecordPath());
  EXPECT_EQ(games[0].moves.size(), 4u) << "the player's own game, once";
}

TEST_F(KeptFiles, AfterSwitchingSidesTheRecordNamesWhoPlayedEachSideAtTheEnd) {
  Files().opponentType = RookieOpponent;
  // Blue 9-14, the Rookie answers; "s": the Rookie takes blue and moves; then "New Game".
  Run(Join({{kKeyEnter}, kNineToFourteen, {"s"}, kNewGame}));
  const std::string record = Contents(RecordPath());
  const std::vector<PdnGame> games = GamesIn(record);
  ASSERT_EQ(games.size(), 1u) << record;
  EXPECT_EQ(games[0].Tag("Black"), "Rookie");
  EXPECT_EQ(games[0].Tag("White"), "Player");
  ASSERT_EQ(games[0].moves.size(), 3u) << record;
  const std::string second = engine::MoveText(games[0].moves[1]);
  EXPECT_NE(record.find(second + " {sides switched: Black Rookie, White Player} 2. "), std::string::npos)
      << record;
}

TEST_F(KeptFiles, WhatIsWrittenIsWithinWhatIsReadBack) {
  // A game of kings going to and fro, one move longer than a PDN game may be.
  TestGame t;
  t.game.Files = &Files();
  SetInitialState(t.game);
  PdnGame game = *ReadPdnGame("[FEN \"B:WK32:BK1\"]\n*\n").game;
  engine::Position position = game.start;
  engine::MoveVector moves;
  for (std::size_t k = 0; k <= kMostPdnMoves; ++k) {
    engine::GenerateMoves(position, moves);
    game.moves.push_back(moves.front());
    position = engine::ApplyMove(position, moves.front());
  }
  PutGameOnBoard(t.game, game);
  KeepGameInProgress(t.game);
  ReadGameInProgress(Renew());
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_TRUE(Files().gameToContinue);
  EXPECT_EQ(Files().gameToContinue->moves.size(), kMostPdnMoves)
      << "the last moves, from the position before them";
  EXPECT_EQ(engine::ApplyMove(Files().gameToContinue->start, Files().gameToContinue->moves.front()),
            engine::ApplyMove(engine::ApplyMove(game.start, game.moves[0]), game.moves[1]));

  // Settings of many names this version does not know, close to the limit, written tightly.
  std::string settings;
  for (int n = 0; settings.size() < kLargestSettingsFile - 600; ++n)
    settings += "n" + std::to_string(n) + "=1\n";
  Write(SettingsPath(), settings);
  ReadSettingsFile(Renew(), kOpponentTypes);
  ASSERT_TRUE(messages.empty()) << messages.front();
  t.game.Files = &Files();
  SettingsChanged(t.game);
  EXPECT_LE(fs::file_size(SettingsPath()), kLargestSettingsFile);
  ReadSettingsFile(Renew(), kOpponentTypes);
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_TRUE(Files().settingsWritable);
  EXPECT_EQ(Files().readSettings.front().name, "board_design") << "the game's own come first";
}

TEST_F(KeptFiles, SettingsReadByNameAreWrittenAsNumbers) {
  Write(SettingsPath(), "opponent_type = Expert\nboard_design = StarBurst\ncolor_scheme = forest\n");
  ReadSettingsFile(Files(), kOpponentTypes);
  TestGame t;
  t.game.Files = &Files();
  SetInitialState(t.game);
  ApplyKeptSettings(t.game);
  SettingsChanged(t.game);
  const std::string text = Contents(SettingsPath());
  for (const char* line : {"opponent_type = 7\n", "board_design = 5\n", "color_scheme = 2\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
  EXPECT_TRUE(messages.empty());
}

struct RulesSetting {
  const char* line;
  int ruleSet;          // its place in engine::kAllRules
  const char* message;  // a part of the line told, or "" for none
};

void PrintTo(const RulesSetting& c, std::ostream* os) { *os << c.line; }

class RulesSettings : public KeptFiles, public testing::WithParamInterface<RulesSetting> {};

TEST_P(RulesSettings, NameTheRulesOfNewGamesInAnyCase) {
  Write(SettingsPath(), std::string(GetParam().line) + "\nboard_design = 2\n");
  ReadSettingsFile(Files(), kOpponentTypes);
  const auto t = Run({});
  EXPECT_EQ(t->game.Settings.RuleSet, GetParam().ruleSet);
  // With no game kept, the first game on the board is played under them.
  EXPECT_EQ(t->game.Rules, engine::kAllRules[static_cast<std::size_t>(GetParam().ruleSet)]);
  EXPECT_EQ(t->game.Settings.BoardDesign, 2);
  if (*GetParam().message == '\0') {
    EXPECT_TRUE(messages.empty()) << messages.front();
  } else {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(GetParam().message), std::string::npos) << messages[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RulesSettings,
    testing::Values(RulesSetting{"rules = english", 1, ""}, RulesSetting{"rules = RUSSIAN", 2, ""},
                    RulesSetting{"rules = Czech", 6, ""}, RulesSetting{"rules = vandrelisk", 0, ""},
                    RulesSetting{
                        "rules = checkers", 0,
                        ":1: rules \"checkers\" is not one of Vandrelisk, English, Russian, Brazilian, "
                        "Pool, Italian, Czech; skipped"},
                    RulesSetting{"rules = ", 0, ":1: rules \"\" is not one of"}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

// Four moves played, then the options' fifth item, "Rules", and "English" in its chooser.
const Keys kChooseEnglish = {kKeyEsc, kKeyRight, kKeyUp, kKeySpace, kKeyDown, kKeySpace};

TEST_F(KeptFiles, ChosenRulesAreKeptAndTheGameTheyEndedGoesOnRecordUnfinished) {
  Run(Join({{kKeyEnter}, kFourMoves, kChooseEnglish}));
  const std::string settings = Contents(SettingsPath());
  EXPECT_NE(settings.find("\nrules = english\n"), std::string::npos) << settings;
  const PdnRead read = ReadPdnGame(Contents(RecordPath()));
  ASSERT_TRUE(read.game);
  EXPECT_EQ(read.game->result, "*");
  EXPECT_EQ(read.game->moves.size(), 4u);
  EXPECT_FALSE(fs::exists(GamePath())) << "no game is in progress until the new one's first turn";

  ReadSettingsFile(Renew(), kOpponentTypes);
  const auto next = Run({});
  EXPECT_EQ(next->game.Settings.RuleSet, 1);
  EXPECT_EQ(next->game.Rules, &engine::kEnglishRules);
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(KeptFiles, RulesFromTheCommandLineHoldForTheRunAndLeaveTheKeptOnes) {
  struct Case {
    const char* name;
    std::string file;  // the settings file before the run
    std::string kept;  // its rules line after a setting changed, or "" for none
  };
  for (const Case& c : {Case{"kept rules", "rules = english\n", "rules = english\n"},
                        Case{"none kept", "board_design = 2\n", ""}}) {
    SCOPED_TRACE(c.name);
    Write(SettingsPath(), c.file);
    ReadSettingsFile(Renew(), kOpponentTypes);
    Files().rulesFromCommandLine = &engine::kCzechRules;
    // The palette item toggled: the settings are written.
    const auto t = Run({kKeyEsc, kKeyRight, kKeyDown, kKeyDown, kKeySpace});
    EXPECT_EQ(t->game.Rules, &engine::kCzechRules);
    EXPECT_EQ(t->game.Settings.RuleSet, 6);
    const std::string text = Contents(SettingsPath());
    EXPECT_NE(text.find("palette_cycling = On\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("rules = czech"), std::string::npos) << text;
    if (c.kept.empty()) {
      EXPECT_EQ(text.find("rules ="), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find(c.kept), std::string::npos) << text;
    }
  }
}

TEST_F(KeptFiles, ASettingsLinkIsWrittenThroughToItsFileAndAnyOtherLinkIsLeftAlone) {
  // Kept with the dotfiles: the link stays, the file behind it takes the change with its
  // permissions.
  const fs::path dotfile = fs::path(SettingsPath()).parent_path().parent_path() / "dotfiles" / "vandrelisk";
  Write(dotfile, "board_design = 2\n");
  fs::permissions(dotfile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read);
  fs::create_directories(SettingsPath().parent_path());
  fs::create_symlink(dotfile, SettingsPath());
  ReadSettingsFile(Files(), kOpponentTypes);
  TestGame t;
  t.game.Files = &Files();
  SetInitialState(t.game);
  ApplyKeptSettings(t.game);
  t.game.Settings.ColorScheme = 4;
  SettingsChanged(t.game);
  EXPECT_TRUE(fs::is_symlink(SettingsPath()));
  EXPECT_NE(Contents(dotfile).find("color_scheme = 4\n"), std::string::npos) << Contents(dotfile);
  EXPECT_NE(Contents(dotfile).find("board_design = 2\n"), std::string::npos);
  EXPECT_EQ(fs::status(dotfile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dotfile.parent_path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(messages.empty());

  // A link that leads nowhere: said once, the settings last for the run, the link stays as it is.
  fs::remove(SettingsPath());
  fs::create_symlink(dotfile.string() + "-gone", SettingsPath());
  ReadSettingsFile(Renew(), kOpponentTypes);
  t.game.Files = &Files();
  SettingsChanged(t.game);
  t.game.Settings.ColorScheme = 3;
  SettingsChanged(t.game);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "vandrelisk: " + SettingsPath().string() +
                             ": it is a link that leads nowhere; the settings last for this run only");
  EXPECT_EQ(fs::read_symlink(SettingsPath()), dotfile.string() + "-gone");
  EXPECT_FALSE(fs::exists(dotfile.string() + "-gone"));
}

TEST(NoHome, NothingKeptIsSaidOnce) {
  const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    saved.emplace_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    unsetenv(name);
  }
  testing::internal::CaptureStderr();
  const GameFiles files = FilesInXdgFolders();
  const std::string told = testing::internal::GetCapturedStderr();
  setenv("XDG_DATA_HOME", "/somewhere", 1);
  testing::internal::CaptureStderr();
  const GameFiles some = FilesInXdgFolders();
  const std::string toldSome = testing::internal::GetCapturedStderr();
  for (std::size_t k = 0; k < saved.size(); ++k) {
    saved[k] ? setenv(names[k], saved[k]->c_str(), 1) : unsetenv(names[k]);
  }
  EXPECT_TRUE(files.settingsPath.empty() && files.gamePath.empty() && files.recordPath.empty());
  EXPECT_EQ(told,
            "vandrelisk: neither HOME nor XDG_CONFIG_HOME or XDG_STATE_HOME or XDG_DATA_HOME names a folder: "
            "nothing this game keeps will be kept\n");
  EXPECT_EQ(some.recordPath, "/somewhere/vandrelisk/games.pdn");
  EXPECT_EQ(
      toldSome,
      "vandrelisk: neither HOME nor XDG_CONFIG_HOME or XDG_STATE_HOME names a folder: not everything this "
      "game keeps will be kept\n");
}

TEST_F(KeptFiles, ASecondWindowSaysSoAndPutsItsOwnGameOnRecordWhenItEnds) {
  // The first window's game, kept, and its lock on the state folder.
  Run(Join({{kKeyEnter}, kFourMoves}));
  const std::string firstWindowsGame = Contents(GamePath());
  std::optional<FolderLock> firstWindow(std::in_place);
  std::string error;
  ASSERT_EQ(firstWindow->Take(GamePath().parent_path().string(), error), FolderLock::Outcome::Taken);
  Write(GamePath().string() + ".Ab12Cd", "the first window's write under way");

  // Settings temporaries of a write cut short an hour ago, and of one under way in the first window:
  // no lock guards that folder, so only the old one goes.
  const fs::path oldTemporary = SettingsPath().string() + ".Old123";
  const fs::path youngTemporary = SettingsPath().string() + ".New123";
  Write(oldTemporary, "cut short");
  Write(youngTemporary, "under way");
  fs::last_write_time(oldTemporary, fs::last_write_time(youngTemporary) - std::chrono::hours(1));

  FolderLock lock;
  ClaimGameInProgress(Renew(), lock);
  EXPECT_FALSE(fs::exists(oldTemporary));
  EXPECT_TRUE(fs::exists(youngTemporary));
  ReadGameInProgress(Files());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(
      messages[0],
      "vandrelisk: another window keeps the game in progress; this window plays a game of its own, which "
      "goes on record when it ends");
  EXPECT_FALSE(Files().gameToContinue);
  // Said in the window too, over a fresh board, until a key.
  const auto shown = Run({});
  EXPECT_EQ(shown->BoardText(), kStartingRows);
  EXPECT_GT(CountColour(shown->screen, kPopupLeft, 192, kPopupRight, 271, kOutlineColour), 100);
  EXPECT_EQ(CountColour(shown->screen, kPopupLeft + 1, 276, kPopupRight - 1, kPopupBottom - 1, 0),
            (kPopupRight - kPopupLeft - 1) * (kPopupBottom - 276))
      << "the box's empty last line";

  // Its game, in the next run of such a window: the box closed, a move, then the window closes.
  FolderLock again;
  ClaimGameInProgress(Renew(), again);
  const auto t = Run(Join({{kKeyEnter}, kContinue, kNineToFourteen}));
  RecordGameAtTheEnd(t->game);
  const std::vector<PdnGame> games = GamesIn(Contents(RecordPath()));
  ASSERT_EQ(games.size(), 1u) << Contents(RecordPath());
  EXPECT_EQ(games[0].moves.size(), 1u);
  EXPECT_EQ(Contents(GamePath()), firstWindowsGame) << "the first window's game is left to it";
  EXPECT_TRUE(fs::exists(GamePath().string() + ".Ab12Cd"));
  EXPECT_EQ(messages.size(), 2u) << "said once a run";

  // The first window gone, the next start keeps the game in progress again and clears leftovers.
  firstWindow.reset();
  FolderLock next;
  ClaimGameInProgress(Renew(), next);
  EXPECT_FALSE(Files().anotherWindowPlays);
  EXPECT_EQ(Files().gamePath, GamePath().string());
  EXPECT_FALSE(fs::exists(GamePath().string() + ".Ab12Cd"));
}

}  // namespace
