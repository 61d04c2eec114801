// The files the game keeps, with the real program in a real window: the game in progress through
// signals and the close button, kills while it writes, broken files at start-up, full screen kept,
// files named on the command line, and --no-files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "core/pdn.h"
#include "engine/notation.h"
#include "tests/e2e/game_pictures.h"
#include "tests/e2e/x_session.h"
#include "tests/support/file_text.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Waits until `condition` holds, looking every 20 ms.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

class FilesE2e : public testing::Test {
 protected:
  fs::path SettingsPath() const { return fs::path(x_.Folders().ConfigHome()) / "vandrelisk" / "settings"; }
  fs::path GamePath() const { return fs::path(x_.Folders().StateHome()) / "vandrelisk" / "game.pdn"; }
  fs::path RecordPath() const { return fs::path(x_.Folders().DataHome()) / "vandrelisk" / "games.pdn"; }

  // Starts the game with its standard error on the pipe, and waits for its window, which opens at
  // the picture's own size where the settings can say so.
  void Launch(const std::vector<std::string>& arguments = {}) {
    x_.KeepWindowSize(640, 480);
    std::vector<std::string> argv{BuiltProgram("vandrelisk")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    game_.emplace(argv, x_.Environment(), true);
    auto window = x_.FindWindow("Vandrelisk", 20s);
    ASSERT_TRUE(window.has_value()) << "no window";
    window_ = *window;
    // A window that goes to full screen at once may be mapped again under a window manager while
    // it is being focused: try again.
    for (int attempt = 1;; ++attempt) {
      try {
        x_.Focus(window_);
        break;
      } catch (const std::exception&) {
        if (attempt == 5) throw;
        std::this_thread::sleep_for(200ms);
      }
    }
  }
  void LaunchToMenu(const std::vector<std::string>& arguments = {}) {
    ASSERT_NO_FATAL_FAILURE(Launch(arguments));
    x_.Keys({"Escape"});
    ASSERT_TRUE(x_.WaitForPicture(window_, GameMenuShown, 20s)) << "the menu did not open";
  }
  // Where the settings could not give the window its size: made the picture's own size.
  void MakeWindowPictureSized() {
    x_.Run({"/usr/bin/xdotool", "windowsize", "--sync", window_, "640", "480"});
    ASSERT_TRUE(x_.WaitForPicture(
        window_, [](const Screenshot& s) { return s.width == 640 && GameMenuShown(s); }, 10s));
  }
  // Blue's first move at the keys, 9-14: the man on (6,2) to (5,3), the cursor starting on (1,1).
  void PlayNineToFourteen() {
    x_.Keys({"space"});  // "Continue Game"
    x_.Keys({"Down", "Down", "Down", "Down", "Down", "Right", "space", "Prior", "space"});
    ASSERT_TRUE(x_.WaitForPicture(
        window_,
        [](const Screenshot& s) { return PieceShownAt(s, 5, 3) == 'b' && PieceShownAt(s, 6, 2) == '-'; },
        10s));
  }
  // The game's lines on standard error until it is quiet for a moment.
  std::vector<std::string> Lines(std::chrono::milliseconds quiet = 500ms) {
    std::vector<std::string> lines;
    while (auto line = game_->ReadLine(quiet)) lines.push_back(*line);
    return lines;
  }
  void CloseAndExpectCleanExit() {
    x_.CloseWindow(window_);
    const auto status = game_->Wait(10s);
    ASSERT_TRUE(status.has_value()) << "the game did not end";
    EXPECT_EQ(*status, 0);
  }

  XSession x_;
  std::optional<ChildProcess> game_;
  std::string window_;
};

struct Ending {
  const char* name;
  int signal;  // 0: the window's close button; -1: "Quit" in the menu
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class EndingWithAGameInProgress : public FilesE2e, public testing::WithParamInterface<Ending> {};

TEST_P(EndingWithAGameInProgress, LeavesTheGameForTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  ASSERT_NO_FATAL_FAILURE(PlayNineToFourteen());
  // Red's turn has begun: the game so far is on the disk.
  ASSERT_TRUE(Eventually([&] { return Contents(GamePath()).find("1. 9-14 *") != std::string::npos; }, 10s))
      << Contents(GamePath());
  if (GetParam().signal == 0) {
    x_.CloseWindow(window_);
  } else if (GetParam().signal < 0) {
    // "Quit" (Up from "Continue Game" wraps to it), then a key ends the closing screen.
    x_.Keys({"Escape", "Up", "space"});
    std::this_thread::sleep_for(1s);
    x_.Keys({"space"});
  } else {
    game_->Signal(GetParam().signal);
  }
  const auto status = game_->Wait(10s);
  ASSERT_TRUE(status.has_value()) << "the game did not end";
  EXPECT_EQ(*status, 0);
  EXPECT_NE(Contents(GamePath()).find("1. 9-14 *"), std::string::npos) << Contents(GamePath());
  // Nothing else was written, there or anywhere in the three folders, but for the settings, where
  // the window's place is kept.
  std::vector<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(x_.Folders().Root())) {
    if (!entry.is_directory()) written.push_back(fs::relative(entry.path(), x_.Folders().Root()).string());
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"config/vandrelisk/settings", "state/vandrelisk/game.pdn"}));

  // The next start opens the menu over that game, red to move.
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  const Screenshot menu = x_.Capture(window_);
  EXPECT_EQ(PieceShownAt(menu, 5, 3), 'b');
  EXPECT_EQ(PieceShownAt(menu, 6, 2), '-');
  EXPECT_EQ(PieceShownAt(menu, 3, 3), 'r');
  EXPECT_TRUE(Lines().empty());
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingWithAGameInProgress,
                         testing::Values(Ending{"CloseButton", 0}, Ending{"Quit", -1},
                                         Ending{"Terminate", SIGTERM}, Ending{"HangUp", SIGHUP},
                                         Ending{"Interrupt", SIGINT}));

// A long game of random moves (every kind of move on the way), not yet over.
std::string LongGame(std::mt19937& random, int& plies) {
  for (;;) {
    PdnGame game;
    engine::Position position = game.start;
    engine::MoveVector moves;
    for (plies = 0; plies < 160; ++plies) {
      engine::GenerateMoves(position, moves);
      if (moves.empty()) break;
      const engine::Move move = moves[random() % moves.size()];
      game.moves.push_back(move);
      position = engine::ApplyMove(position, move);
    }
    engine::GenerateMoves(position, moves);
    if (plies == 160 && !moves.empty()) return FormatPdnGame(game);
  }
}

TEST_F(FilesE2e, AKillWhileTheGameIsWrittenLeavesTheOldFileOrTheNewOneWhole) {
  std::mt19937 random(20231);
  const fs::path longGame = fs::path(x_.Folders().Root()) / "long.pdn";
  int killsAfterAWrite = 0;
  int killsDuringAWrite = 0;  // seen by the temporary file left beside it
  for (int round = 0; round < 6; ++round) {
    int plies = 0;
    Write(longGame, LongGame(random, plies));
    const PdnRead original = ReadPdnGame(Contents(longGame));
    ASSERT_TRUE(original.game);
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu({longGame.string()}));
    x_.Keys({"space"});
    // Each take-back begins a turn afresh, and each turn start writes the game again: a burst of
    // them writes over and over while the kill comes at a random moment.
    std::thread presses([&] {
      try {
        x_.Keys(std::vector<std::string>(120, "u"), 4);
      } catch (const std::exception&) {
        // The window went away under the keys.
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 400));
    game_->Signal(SIGKILL);
    presses.join();
    game_->Wait(5s);
    game_.reset();

    const PdnRead kept = ReadPdnGame(Contents(GamePath()));
    ASSERT_TRUE(kept.game) << DescribePdnError(kept.error) << "\n" << Contents(GamePath());
    ASSERT_LE(kept.game->moves.size(), original.game->moves.size());
    for (std::size_t i = 0; i < kept.game->moves.size(); ++i) {
      ASSERT_TRUE(kept.game->moves[i] == original.game->moves[i]) << "move " << i;
    }
    if (kept.game->moves.size() < original.game->moves.size()) ++killsAfterAWrite;
    for (const auto& entry : fs::directory_iterator(GamePath().parent_path())) {
      if (entry.path().filename().string().rfind("game.pdn.", 0) == 0) {
        ++killsDuringAWrite;
        fs::remove(entry.path());
      }
    }
  }
  RecordProperty("killsDuringAWrite", killsDuringAWrite);
  // The kills came while the take-backs were being written, not before the first.
  EXPECT_GT(killsAfterAWrite, 0);
  RecordProperty("killsAfterAWrite", killsAfterAWrite);
}

struct BrokenAtStart {
  const char* name;
  bool settings;  // the settings file, else the game file
  std::function<void(const fs::path&)> make;
};

void PrintTo(const BrokenAtStart& c, std::ostream* os) { *os << c.name; }

class StartingWithABrokenFile : public FilesE2e, public testing::WithParamInterface<BrokenAtStart> {};

TEST_P(StartingWithABrokenFile, SaysSoInOneLineAndPlaysAsWithoutIt) {
  const fs::path path = GetParam().settings ? SettingsPath() : GamePath();
  GetParam().make(path);
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  if (GetParam().settings) {
    ASSERT_NO_FATAL_FAILURE(MakeWindowPictureSized());
  }
  const Screenshot menu = x_.Capture(window_);
  EXPECT_EQ(PieceShownAt(menu, 6, 2), 'b') << "the starting position";
  EXPECT_EQ(PieceShownAt(menu, 3, 3), 'r');
  ASSERT_NO_FATAL_FAILURE(PlayNineToFourteen());
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[1]);
  EXPECT_EQ(lines[0].rfind("vandrelisk: " + path.string() + ":", 0), 0u) << lines[0];
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
  if (!GetParam().settings) {
    EXPECT_TRUE(fs::exists(fs::symlink_status(path.string() + ".bad")));
    EXPECT_NE(Contents(GamePath()).find("1. 9-14 *"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartingWithABrokenFile,
    testing::Values(
        BrokenAtStart{"SettingsBinary", true,
                      [](const fs::path& p) { Write(p, std::string("\0\x01\x02\xfe", 4)); }},
        BrokenAtStart{"SettingsAFolder", true, [](const fs::path& p) { fs::create_directories(p); }},
        BrokenAtStart{"SettingsALinkToDevZero", true,
                      [](const fs::path& p) {
                        fs::create_directories(p.parent_path());
                        fs::create_symlink("/dev/zero", p);
                      }},
        BrokenAtStart{"SettingsEnormous", true,
                      [](const fs::path& p) {
                        Write(p, "board_design = 1\n");
                        fs::resize_file(p, 1ull << 34);
                      }},
        BrokenAtStart{"SettingsBadValue", true, [](const fs::path& p) { Write(p, "board_design = 77\n"); }},
        BrokenAtStart{"GameEmpty", false, [](const fs::path& p) { Write(p, ""); }},
        BrokenAtStart{"GameCutShort", false,
                      [](const fs::path& p) { Write(p, "[Event \"Vandrelisk\"]\n1. 9-14 23-1"); }},
        BrokenAtStart{"GameBinary", false,
                      [](const fs::path& p) {
                        Write(p, std::string("\x7f"
                                             "ELF\0\0",
                                             6));
                      }},
        BrokenAtStart{"GameAFolder", false, [](const fs::path& p) { fs::create_directories(p); }},
        BrokenAtStart{"GameALinkToDevZero", false,
                      [](const fs::path& p) {
                        fs::create_directories(p.parent_path());
                        fs::create_symlink("/dev/zero", p);
                      }},
        BrokenAtStart{"GameEnormous", false, [](const fs::path& p) {
                        Write(p, "1. 9-14");
                        fs::resize_file(p, 1ull << 34);
                      }}));

class FullScreenKept : public FilesE2e, public testing::WithParamInterface<bool> {};

TEST_P(FullScreenKept, BothWays) {
  if (GetParam()) {
    ASSERT_TRUE(x_.StartWindowManager()) << "no window manager to start";
  }
  Write(SettingsPath(), "full_screen = On\n");
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  // Full screen is the desktop's under a window manager, the window covering the display without.
  EXPECT_TRUE(x_.WaitForPicture(
      window_, [](const Screenshot& s) { return s.width == 1024 && s.height == 768; }, 10s));
  x_.Keys({"F11"});
  ASSERT_TRUE(Eventually(
      [&] { return Contents(SettingsPath()).find("full_screen = Off") != std::string::npos; }, 10s))
      << Contents(SettingsPath());
  EXPECT_TRUE(x_.WaitForPicture(
      window_, [](const Screenshot& s) { return s.width < 1024; }, 10s));
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
}

INSTANTIATE_TEST_SUITE_P(Desktops, FullScreenKept, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithWindowManager" : "WithoutWindowManager";
                         });

TEST_F(FilesE2e, ThePixelExactPictureIsKept) {
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  x_.Keys({"F12"});
  ASSERT_TRUE(
      Eventually([&] { return Contents(SettingsPath()).find("pixel_exact = On") != std::string::npos; }, 10s))
      << Contents(SettingsPath());
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
  // The next start reads it: F12 now goes back to filling the window.
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  x_.Keys({"F12"});
  ASSERT_TRUE(Eventually(
      [&] { return Contents(SettingsPath()).find("pixel_exact = Off") != std::string::npos; }, 10s))
      << Contents(SettingsPath());
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
}

TEST_F(FilesE2e, NoFilesReadsAndWritesNothing) {
  Write(SettingsPath(), "board_design = 1\nfull_screen = On\n");
  Write(GamePath(), "1. 9-14 *\n");
  const std::string settings = Contents(SettingsPath());
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu({"--no-files"}));
  EXPECT_LT(x_.Capture(window_).width, 1024) << "full screen was not read";
  ASSERT_NO_FATAL_FAILURE(MakeWindowPictureSized());
  const Screenshot menu = x_.Capture(window_);
  EXPECT_EQ(PieceShownAt(menu, 6, 2), 'b') << "the game in progress was not read";
  ASSERT_NO_FATAL_FAILURE(PlayNineToFourteen());
  x_.Keys({"Escape", "Right", "Down", "Down", "space"});  // palette cycling on
  std::this_thread::sleep_for(500ms);
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
  EXPECT_EQ(Contents(SettingsPath()), settings);
  EXPECT_EQ(Contents(GamePath()), "1. 9-14 *\n");
  EXPECT_FALSE(fs::exists(RecordPath()));
  EXPECT_EQ(std::distance(fs::directory_iterator(GamePath().parent_path()), fs::directory_iterator()), 1);
}

struct CommandLine {
  const char* name;
  std::vector<std::string> arguments;  // "FILE" stands for the PDN file below
  std::string fileText;
  std::string message;  // after "vandrelisk: "
};

void PrintTo(const CommandLine& c, std::ostream* os) { *os << c.name; }

class RefusedCommandLines : public FilesE2e, public testing::WithParamInterface<CommandLine> {};

TEST_P(RefusedCommandLines, EndWithOneLineAndStatusTwoBeforeAnyWindow) {
  const fs::path file = fs::path(x_.Folders().Root()) / "given.pdn";
  if (!GetParam().fileText.empty()) Write(file, GetParam().fileText);
  std::vector<std::string> argv{BuiltProgram("vandrelisk")};
  for (const std::string& a : GetParam().arguments) argv.push_back(a == "FILE" ? file.string() : a);
  ChildProcess game(argv, x_.Environment(), true);
  const auto line = game.ReadLine(10s);
  ASSERT_TRUE(line.has_value());
  std::string expected = "vandrelisk: " + GetParam().message;
  if (expected.rfind("vandrelisk: FILE:", 0) == 0) expected.replace(12, 4, file.string());
  EXPECT_EQ(*line, expected);
  EXPECT_EQ(game.ReadLine(1s), std::nullopt);
  EXPECT_EQ(game.Wait(10s), 2);
  EXPECT_FALSE(fs::exists(GamePath())) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedCommandLines,
    testing::Values(
        CommandLine{"Missing", {"FILE"}, "", "FILE: cannot read it (no such file)"},
        CommandLine{"IllegalMove",
                    {"FILE"},
                    "[Event \"x\"]\n1. 9-14 23-18\n2. 14-18 *\n",
                    "FILE: line 3: move 2 (14-18): not a legal move here under this game's rules"},
        CommandLine{
            "Tournament",
            {"FILE"},
            "[Rules \"a man crowned in a capture goes on capturing\"]\n[FEN \"B:W18,22,25,26:B21\"]\n1. "
            "21x30 *\n",
            "FILE: line 3: move 1 (21x30): not legal under this game's rules, where a man crowned in a "
            "capture goes on capturing; the game looks written under the tournament rule, where the move "
            "ends at the crowning"},
        CommandLine{"AnotherGame",
                    {"FILE"},
                    "[GameType \"20\"]\n1. 32-28 *\n",
                    "FILE: line 1: GameType 20 is another game than checkers on 8 x 8 by the rules this game "
                    "plays (GameType 21 English, 25 Russian, 26 Brazilian, 23 Pool, 22 Italian or 29 Czech)"},
        // The rule set asked for, whatever the tags say: English numbers its squares.
        CommandLine{
            "RulesOverTheGameType",
            {"FILE", "--rules", "english"},
            "[GameType \"25\"]\n1. c3-d4 *\n",
            "FILE: line 2: move 1 (c3-d4): squares named by letter and rank, which the game's GameType "
            "tag does not declare (as \"21,B,8,8,A0,0\" does)"},
        CommandLine{"NoSuchGame", {"FILE", "--game", "3"}, "1. 9-14 *\n", "FILE: it holds 1 game, not 3"},
        CommandLine{"GameNumberNotANumber",
                    {"FILE", "--game", "x"},
                    "1. 9-14 *\n",
                    "--game needs a game number, 1 or more (try vandrelisk --help)"},
        CommandLine{"GameWithoutFile",
                    {"--game", "2"},
                    "",
                    "--game needs a FILE.pdn to take the game from (try vandrelisk --help)"},
        CommandLine{"TwoFiles",
                    {"FILE", "other.pdn"},
                    "1. 9-14 *\n",
                    "unknown argument 'other.pdn' (try vandrelisk --help)"}));

TEST_F(FilesE2e, AFileOnTheCommandLineOpensOverTheMenuAndGoesOnRecordWhenFinished) {
  const fs::path file = fs::path(x_.Folders().Root()) / "given.pdn";
  // Blue's man on 14 takes red's last man on 18 at its first move.
  Write(file, "[Event \"x\"]\n[FEN \"B:W18:B14,1\"]\n*\n");
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu({file.string()}));
  const Screenshot menu = x_.Capture(window_);
  EXPECT_EQ(PieceShownAt(menu, 5, 3), 'b');
  EXPECT_EQ(PieceShownAt(menu, 4, 4), 'r');
  EXPECT_EQ(PieceShownAt(menu, 6, 2), '-');
  x_.Keys({"space", "Down", "Down", "Down", "Down", "Right", "Right", "space", "Prior", "Prior", "space"});
  // On record, and then no longer kept: the two are one step for the player, two for the disk.
  ASSERT_TRUE(Eventually(
      [&] {
        return Contents(RecordPath()).find("1. 14x23 1-0") != std::string::npos && !fs::exists(GamePath());
      },
      10s))
      << Contents(RecordPath()) << "\nkept: " << Contents(GamePath());
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
}

TEST_F(FilesE2e, AFileOfAnotherRuleSetSaysWhichAndIsKeptUnderIt) {
  const fs::path file = fs::path(x_.Folders().Root()) / "russian.pdn";
  // White's (blue's) first move in the Russian game's letters: checkers' 11-15.
  Write(file, "[GameType \"25\"]\n1. c3-d4 *\n");
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu({file.string()}));
  const Screenshot menu = x_.Capture(window_);
  EXPECT_EQ(PieceShownAt(menu, 6, 6), '-');
  EXPECT_EQ(PieceShownAt(menu, 5, 5), 'b');
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
  EXPECT_EQ(Lines(), std::vector<std::string>{"vandrelisk: " + file.string() +
                                              ": playing by the Russian rules (GameType 25)"});
  const std::string kept = Contents(GamePath());
  EXPECT_NE(kept.find("[GameType \"25\"]\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\n1. c3-d4 *\n"), std::string::npos) << kept;
}

// The rules chooser is up with its pointer on the rules of the game on the board: "Vandrelisk" on
// text row 13, then one row each in the order of the chooser.
bool RulesChooserPointsAt(const Screenshot& shot, int row) {
  return PictureShows(shot, [row](const PicturePlacement& p) {
    auto pointer = [&p](int r) {
      for (int y = (r - 1) * 16; y < r * 16; ++y)
        for (int x = 21 * 8; x < 22 * 8; ++x)
          if (p.At(x, y) == kWindowWhite) return true;
      return false;
    };
    int shown = 0;
    for (int r = 13; r <= 19; ++r) shown += pointer(r) ? 1 : 0;
    return shown == 1 && pointer(row);
  });
}

// --rules NAME plays the run's games under NAME, with the files or without them; the rules kept are
// the ones the options chose, and the next start without --rules plays by those.
TEST_F(FilesE2e, RulesFromTheCommandLineHoldForTheRun) {
  Write(SettingsPath(), "board_design = 1\n");
  const std::vector<std::string> openRules{"Right", "Up", "space"};
  struct Run {
    std::vector<std::string> arguments;
    int pointerRow;
  };
  for (const Run& run :
       {Run{{"--rules", "russian"}, 15}, Run{{"--no-files", "--rules", "Czech"}, 19}, Run{{}, 13}}) {
    SCOPED_TRACE(run.arguments.empty() ? "no --rules" : run.arguments.back());
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(run.arguments));
    x_.Keys(openRules);
    EXPECT_TRUE(x_.WaitForPicture(
        window_, [&run](const Screenshot& s) { return RulesChooserPointsAt(s, run.pointerRow); }, 20s))
        << "the chooser does not point at the rules of the game on the board";
    x_.Keys({"space"});  // the same rules: nothing changes
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
    // The window's place is kept as it ends; no rules are.
    const std::string kept = Contents(SettingsPath());
    EXPECT_NE(kept.find("board_design = 1\n"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("rules"), std::string::npos) << kept;
  }
}

TEST_F(FilesE2e, AFullDiskCostsNeitherTheGameNorTheRecord) {
  // The record's folder on a tmpfs of two pages of its own, made in a mount namespace of the
  // game's: the filler takes one page and the record ends 40 bytes before the end of the other,
  // so the game's record is cut short by the disk.
  const fs::path data = fs::path(x_.Folders().DataHome()) / "vandrelisk";
  fs::create_directories(data);
  const std::string head = "[Event \"earlier\"]\n1. 9-13 {";
  const std::string tail = "} *\n\n";
  const std::string earlier = head + std::string(4096 - 40 - head.size() - tail.size(), 'x') + tail;
  const fs::path earlierPath = fs::path(x_.Folders().Root()) / "earlier.pdn";
  const fs::path recordAfter = fs::path(x_.Folders().Root()) / "record-after.pdn";
  const fs::path given = fs::path(x_.Folders().Root()) / "given.pdn";
  Write(earlierPath, earlier);
  Write(given, "[Rules \"a man crowned in a capture goes on capturing\"]\n[FEN \"B:W18:B14,1\"]\n*\n");
  const std::string script =
      "mount -t tmpfs -o size=8k none \"$1\" 2>/dev/null || exit 97\n"
      "cp \"$2\" \"$1/games.pdn\" && head -c 4096 /dev/zero > \"$1/filler\" || exit 97\n"
      "\"$3\" \"$4\"; status=$?\n"
      "cp \"$1/games.pdn\" \"$5\"; exit $status\n";
  ChildProcess game(
      {"/usr/bin/unshare", geteuid() == 0 ? "-m" : "-rm", "/bin/sh", "-c", script, "sh", data.string(),
       earlierPath.string(), BuiltProgram("vandrelisk"), given.string(), recordAfter.string()},
      x_.Environment(), true);
  const auto window = x_.FindWindow("Vandrelisk", 20s);
  if (!window) {
    const auto status = game.Wait(10s);
    if (status && *status != 0) GTEST_SKIP() << "no tmpfs of the test's own here (status " << *status << ")";
    FAIL() << "no window";
  }
  x_.Focus(*window);
  x_.Keys({"Escape"});
  ASSERT_TRUE(x_.WaitForPicture(*window, GameMenuShown, 20s));
  x_.Keys({"space", "Down", "Down", "Down", "Down", "Right", "Right", "space", "Prior", "Prior", "space"});
  const auto line = game.ReadLine(20s);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "vandrelisk: " + (data / "games.pdn").string() +
                       ": cannot add the game to the record (No space left on device); it is kept until the "
                       "record can take it");
  EXPECT_TRUE(Eventually([&] { return Contents(GamePath()).find("1. 14x23 1-0") != std::string::npos; }, 10s))
      << Contents(GamePath());
  x_.CloseWindow(*window);
  EXPECT_EQ(game.Wait(10s), 0);
  EXPECT_EQ(Contents(recordAfter), earlier) << "the record as it was, not torn";
}

TEST_F(FilesE2e, GamesTheRecordCannotTakeWaitOnDiskForTheNextStart) {
  // A folder where the record should be: two games left for "New Game" in a row cannot go on record.
  fs::create_directories(RecordPath());
  const fs::path waiting = GamePath().parent_path() / "waiting.pdn";
  const auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const auto games = [&](const std::string& text) { return count(text, "[Event "); };
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  for (int game = 1; game <= 2; ++game) {
    ASSERT_NO_FATAL_FAILURE(PlayNineToFourteen());
    x_.Keys({"Escape", "Down", "space"});
    ASSERT_TRUE(x_.WaitForPicture(
        window_, [](const Screenshot& s) { return GameMenuShown(s) && PieceShownAt(s, 6, 2) == 'b'; }, 10s));
  }
  EXPECT_TRUE(Eventually([&] { return games(Contents(waiting)) == 2; }, 10s)) << Contents(waiting);
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
  const std::vector<std::string> told = Lines();
  ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
  EXPECT_NE(told[0].find(RecordPath().string() + ": cannot add the game to the record"), std::string::npos);

  // The folder gone, the next start puts both on record, in order, and nothing waits any more.
  fs::remove(RecordPath());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(Eventually([&] { return !fs::exists(waiting); }, 10s));
  const std::string record = Contents(RecordPath());
  EXPECT_EQ(games(record), 2u) << record;
  EXPECT_EQ(count(record, "\n1. 9-14 *\n"), 2u) << record;
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
  EXPECT_TRUE(Lines().empty());
}

// The window of the game with process id `pid`, among several of the same name.
std::optional<std::string> WindowOf(XSession& x, int pid, std::chrono::milliseconds timeout) {
  std::optional<std::string> found;
  Eventually(
      [&] {
        ChildProcess search(
            {"/usr/bin/xdotool", "search", "--all", "--pid", std::to_string(pid), "--name", "^Vandrelisk$"},
            x.Environment());
        if (auto line = search.ReadLine(5s); line && !line->empty()) found = *line;
        search.Wait(5s);
        return found.has_value();
      },
      timeout);
  return found;
}

TEST_F(FilesE2e, ASecondWindowPlaysAGameOfItsOwnAndTheRecordTakesBothWhole) {
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  ASSERT_NO_FATAL_FAILURE(PlayNineToFourteen());
  x_.Keys({"Up", "Up", "space", "End", "space"});  // red's answer, down to the left
  const auto keptMoves = [&] {
    const PdnRead kept = ReadPdnGame(Contents(GamePath()));
    return kept.game ? kept.game->moves.size() : 0u;
  };
  ASSERT_TRUE(Eventually([&] { return keptMoves() == 2; }, 10s)) << Contents(GamePath());
  const std::string firstWindow = window_;

  // The second window: said once on standard error, and in the window over a board of its own.
  ChildProcess second({BuiltProgram("vandrelisk")}, x_.Environment(), true);
  EXPECT_EQ(second.ReadLine(20s),
            "vandrelisk: another window keeps the game in progress; this window plays "
            "a game of its own, which goes on record when it ends");
  const auto secondWindow = WindowOf(x_, second.Pid(), 20s);
  ASSERT_TRUE(secondWindow.has_value());
  x_.Focus(*secondWindow);
  const std::uint32_t white = Rgb(63, 63, 63);
  ASSERT_TRUE(x_.WaitForPicture(
      *secondWindow,
      [&](const Screenshot& s) {
        int lettering = 0;
        for (int y = 192; y < 272; ++y) {
          for (int x = 144; x < 368; ++x) lettering += s.At(x, y) == white ? 1 : 0;
        }
        return PieceShownAt(s, 6, 2) == 'b' && s.At(200, 280) == 0 && lettering > 100;
      },
      20s))
      << "no box over a fresh board";
  // The box closed and the game of its own begun: blue 9-14, then the window closed.
  x_.Keys({"space", "space"});
  x_.Keys({"Down", "Down", "Down", "Down", "Down", "Right", "space", "Prior", "space"});
  ASSERT_TRUE(x_.WaitForPicture(
      *secondWindow,
      [](const Screenshot& s) { return PieceShownAt(s, 5, 3) == 'b' && PieceShownAt(s, 6, 2) == '-'; }, 10s));
  x_.CloseWindow(*secondWindow);
  EXPECT_EQ(second.Wait(10s), 0);
  EXPECT_EQ(second.ReadLine(500ms), std::nullopt) << "said once";
  ASSERT_TRUE(fs::exists(RecordPath()));
  EXPECT_NE(Contents(RecordPath()).find("\n1. 9-14 *\n"), std::string::npos) << Contents(RecordPath());
  EXPECT_EQ(keptMoves(), 2u) << "the first window's game";

  // The first window goes on; its "New Game" puts its game on record after the other, both whole.
  x_.Focus(firstWindow);
  x_.Keys({"Escape", "Down", "space"});
  ASSERT_TRUE(Eventually([&] { return !fs::exists(GamePath()); }, 10s));
  const std::string record = Contents(RecordPath());
  const PdnRead one = ReadPdnGame(record, 1);
  const PdnRead two = ReadPdnGame(record, 2);
  ASSERT_TRUE(one.game && two.game) << record;
  EXPECT_EQ(one.game->moves.size(), 1u);
  EXPECT_EQ(two.game->moves.size(), 2u);
  EXPECT_FALSE(ReadPdnGame(record, 3).game);
  EXPECT_TRUE(Lines().empty()) << "the first window says nothing";
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
}

// The game with its standard error a pipe whose reader has gone before it starts.
class WithoutAReader {
 public:
  WithoutAReader(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> environment = EnvironmentWith(extraEnvironment);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envs;
    for (auto& e : environment) envs.push_back(e.data());
    envs.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      int ends[2];
      if (pipe(ends) != 0) _exit(126);
      close(ends[0]);
      dup2(ends[1], STDERR_FILENO);
      const int devNull = open("/dev/null", O_RDWR);
      dup2(devNull, STDIN_FILENO);
      dup2(devNull, STDOUT_FILENO);
      // The test's own choice for SIGPIPE must not decide the game's.
      signal(SIGPIPE, SIG_DFL);
      execve(args[0], args.data(), envs.data());
      _exit(127);
    }
  }
  ~WithoutAReader() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  int Pid() const { return pid_; }
  // The exit status (128 + the signal for a death by signal), or nothing when it did not end in time.
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    Eventually(
        [&] {
          int status = 0;
          if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
          }
          return status_.has_value();
        },
        timeout);
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

TEST_F(FilesE2e, MessagesThatNobodyReadsAreDroppedAndTheGameGoesOn) {
  // A line at start (the settings) and one at the first turn (no folder for the game in progress).
  Write(SettingsPath(), "board_design = 9\n");
  Write(GamePath().parent_path(), "in the way");
  WithoutAReader game({BuiltProgram("vandrelisk")}, x_.Environment());
  const auto window = x_.FindWindow("Vandrelisk", 20s);
  ASSERT_TRUE(window.has_value()) << "the game died at its first line: " << game.Wait(1s).value_or(-1);
  x_.Focus(*window);
  x_.Keys({"Escape"});
  ASSERT_TRUE(x_.WaitForPicture(*window, GameMenuShown, 20s));
  x_.Keys({"space"});  // "Continue Game": the first turn begins
  ASSERT_TRUE(x_.WaitForPicture(
      *window, [](const Screenshot& s) { return !GameMenuShown(s); }, 20s));
  kill(game.Pid(), SIGTERM);
  EXPECT_EQ(game.Wait(10s), 0);
}

TEST_F(FilesE2e, FromTheDesktopARefusedFileIsToldInTheWindowAndTheGameStartsWithoutIt) {
  Write(GamePath(), "1. 9-14 *\n");
  const fs::path file = fs::path(x_.Folders().Root()) / "given.pdn";
  Write(file, "[Event \"x\"]\n1. 9-14 23-18\n2. 14-18 *\n");
  ASSERT_NO_FATAL_FAILURE(Launch({"--from-desktop", file.string()}));
  ASSERT_TRUE(x_.WaitForPicture(window_, RefusedFileBoxShown, 20s)) << "no box";
  // The same one line as on the command line.
  EXPECT_EQ(Lines(),
            std::vector<std::string>{"vandrelisk: " + file.string() +
                                     ": line 3: move 2 (14-18): not a legal move here under this game's "
                                     "rules"});
  // The box waits for the player; then the start as without the file: the title (skipped) and the
  // menu over the game in progress.
  EXPECT_TRUE(RefusedFileBoxShown(x_.Capture(window_)));
  x_.Keys({"space", "Escape"});
  ASSERT_TRUE(x_.WaitForPicture(window_, GameMenuShown, 20s)) << "the menu did not open";
  const Screenshot menu = x_.Capture(window_);
  EXPECT_EQ(PieceShownAt(menu, 5, 3), 'b');
  EXPECT_EQ(PieceShownAt(menu, 6, 2), '-');
  ASSERT_NO_FATAL_FAILURE(CloseAndExpectCleanExit());
  EXPECT_EQ(Contents(GamePath()), "1. 9-14 *\n");
  EXPECT_FALSE(fs::exists(RecordPath())) << "the game in progress is not put on record";
}

}  // namespace
