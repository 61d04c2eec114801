// `vandrelisk --check`: the real program reading PDN files without a window, as a person or a test
// runs it on an archive: one line a game on standard output, one a refused game on standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/x_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct CheckRun {
  int status = -1;
  std::vector<std::string> out;
  std::vector<std::string> err;
};

class CheckProgram : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(testing::TempDir()) / ("check_" + std::to_string(::getpid()) + "_" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string File(const std::string& text) {
    const fs::path path = folder_ / "games.pdn";
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // Runs the game with `arguments` and no display; its two outputs apart, line by line.
  CheckRun Run(const std::string& arguments) {
    const fs::path errors = folder_ / "stderr";
    ChildProcess run({"/bin/sh", "-c", "exec \"$0\" " + arguments + " 2>'" + errors.string() + "'",
                      BuiltProgram("vandrelisk")},
                     {"DISPLAY=", "WAYLAND_DISPLAY="});
    CheckRun result;
    while (auto line = run.ReadLine(10s)) result.out.push_back(*line);
    if (const auto status = run.Wait(10s)) result.status = *status;
    std::ifstream in(errors);
    for (std::string line; std::getline(in, line);) result.err.push_back(line);
    return result;
  }

  fs::path folder_;
};

// Three games: the second stops at a move red cannot make.
const char* const kArchive =
    "[Event \"a\"]\n1. 9-14 23-18 2. 14x23 27x18 *\n\n"
    "[Event \"b\"]\n\n1. 9-14 23-18\n2. 14-9 *\n\n"
    "[Event \"c\"]\n[SetUp \"1\"]\n[FEN \"B:WK30,18:B14,1\"]\n1. 14x23 *\n";

TEST_F(CheckProgram, PrintsTheGameAskedForWithItsPliesAndLastPosition) {
  const std::string file = File(kArchive);
  struct Case {
    std::string game;
    std::string line;
  };
  for (const Case& c : {Case{"", "1\t4\tB:W18,21,22,24,25,26,28,29,30,31,32:B1,2,3,4,5,6,7,8,10,11,12"},
                        Case{" --game 3", "3\t1\tW:WK30:B1,23"}}) {
    SCOPED_TRACE(c.game);
    const CheckRun run = Run("--check '" + file + "'" + c.game);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::vector<std::string>{c.line});
    EXPECT_TRUE(run.err.empty()) << run.err.front();
  }
}

TEST_F(CheckProgram, ARefusedGameIsOneLineOnStandardErrorAndStatusTwo) {
  const std::string file = File(kArchive);
  const std::string refused =
      "vandrelisk: " + file + ": line 7: move 2 (14-9): not a legal move here under this game's rules";
  const CheckRun one = Run("--check '" + file + "' --game 2");
  EXPECT_EQ(one.status, 2);
  EXPECT_TRUE(one.out.empty());
  EXPECT_EQ(one.err, std::vector<std::string>{refused});

  const CheckRun all = Run("--check '" + file + "' --game all");
  EXPECT_EQ(all.status, 2);
  ASSERT_EQ(all.out.size(), 2u);
  EXPECT_EQ(all.out[0].rfind("1\t4\t", 0), 0u);
  EXPECT_EQ(all.out[1], "3\t1\tW:WK30:B1,23");
  EXPECT_EQ(all.err, std::vector<std::string>{refused});

  const CheckRun missing = Run("--check '" + (folder_ / "none.pdn").string() + "' --game all");
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.out.empty());
  EXPECT_EQ(missing.err, std::vector<std::string>{"vandrelisk: " + (folder_ / "none.pdn").string() +
                                                  ": cannot read it (no such file)"});
}

TEST_F(CheckProgram, EveryGameReadIsStatusZeroAndTouchesNoFileOfTheGame) {
  const std::string file = File("1. 9-14 1-0\n1. 10-14 0-1\n1. 11-15 *\n");
  const CheckRun run = Run("--check '" + file + "' --game all");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.out.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(run.out[i].rfind(std::to_string(i + 1) + "\t1\tW:W", 0), 0u) << run.out[i];
  EXPECT_TRUE(run.err.empty());
  for (const char* home : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
    EXPECT_FALSE(fs::exists(fs::path(std::getenv(home)) / "vandrelisk")) << home;
  }
}

TEST_F(CheckProgram, ReadsEachGameUnderItsGameTypeOrUnderTheRulesAsked) {
  // Russian in its letters; checkers without a GameType, a man crowned in a capture stopping there;
  // international draughts by its GameType, its moves on the 8 x 8 board.
  const std::string file = File(
      "[GameType \"25\"]\n[FEN \"W:Wc3:Bd4,f6,h8\"]\n1. c3:g7 *\n\n"
      "[FEN \"B:W18,22,25,26:B21\"]\n1. 21x30 *\n\n"
      "[GameType \"20\"]\n[FEN \"W:Wc3:Bh8\"]\n1. c3-d4 *\n");
  struct Case {
    std::string rules;
    std::vector<std::string> out;
    std::vector<std::string> err;  // after "vandrelisk: FILE: "
  };
  for (const Case& c :
       {Case{"",
             {"1\t1\tB:Wg7:Bh8", "2\t1\tW:W18,22,26:BK30"},
             {"line 8: GameType 20 is another game than checkers on 8 x 8 by the rules this game plays "
              "(GameType 21 English, 25 Russian, 26 Brazilian, 23 Pool, 22 Italian or 29 Czech)"}},
        Case{" --rules russian",
             {"1\t1\tB:Wg7:Bh8", "3\t1\tB:Wd4:Bh8"},
             {"line 5: the FEN tag is not a position: not a square in FEN: '18'"}}}) {
    SCOPED_TRACE(c.rules);
    const CheckRun run = Run("--check '" + file + "' --game all" + c.rules);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, c.out);
    ASSERT_EQ(run.err.size(), c.err.size());
    for (std::size_t i = 0; i < c.err.size(); ++i)
      EXPECT_EQ(run.err[i], "vandrelisk: " + file + ": " + c.err[i]);
  }
}

TEST_F(CheckProgram, AskedWrongItSaysHowInOneLine) {
  const std::string file = File(kArchive);
  struct Case {
    std::string arguments;
    std::string line;
  };
  for (const Case& c :
       {Case{"--check", "vandrelisk: --check needs a FILE.pdn to check (try vandrelisk --help)"},
        Case{"'" + file + "' --game all", "vandrelisk: --game all goes with --check (try vandrelisk --help)"},
        Case{"--check '" + file + "' --game 4", "vandrelisk: " + file + ": it holds 3 games, not 4"}}) {
    SCOPED_TRACE(c.arguments);
    const CheckRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, std::vector<std::string>{c.line});
  }
}

}  // namespace
