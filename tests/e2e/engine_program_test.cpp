// The vandrelisk-engine program itself, through its real standard input and output: a short
// session, bad bytes, the end of the input, its command line, and what it hears while it thinks.
// The bounds on time are generous, for a busy machine; tools measure the real figures.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/engine_process.h"

namespace {

struct EngineRun {
  std::string out;
  int status = -1;
};

// Runs the engine with `args`, `input` on its standard input; standard error is kept apart.
EngineRun RunEngine(const std::string& args, const std::string& input) {
  const char* dir = std::getenv("VANDRELISK_BUILD_DIR");
  const std::string program = std::string(dir ? dir : "build") + "/vandrelisk-engine";
  // Tests run side by side: each has an input file of its own.
  const std::string inputFile = testing::TempDir() + "engine_input_" + std::to_string(getpid()) + ".txt";
  std::ofstream(inputFile, std::ios::binary) << input;
  EngineRun run;
  // Folders of its own for anything it might keep.
  const std::string home = testing::TempDir();
  const std::string environment =
      "XDG_CONFIG_HOME='" + home + "' XDG_STATE_HOME='" + home + "' XDG_DATA_HOME='" + home + "' ";
  FILE* pipe = popen((environment + program + " " + args + " < " + inputFile + " 2>/dev/null").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::remove(inputFile.c_str());
  return run;
}

TEST(EngineProgram, PlaysASessionAndEndsWithTheInput) {
  const EngineRun run = RunEngine("", "isready\nposition startpos moves 11-15\nperft 3\ngo depth 3\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("readyok\nperft 3 ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\nbestmove "), std::string::npos) << run.out;
}

TEST(EngineProgram, SurvivesBinaryGarbageAndAnswersAfterIt) {
  std::string garbage;
  for (int i = 0; i < 70000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  const EngineRun run = RunEngine("--player randomizer --seed 3", garbage + "\nisready\nquit\nisready\n");
  EXPECT_EQ(run.status, 0);
  // Every line of garbage was answered with an error, then the program still answered.
  EXPECT_NE(run.out.find("error "), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - 8), "readyok\n");
}

TEST(EngineProgram, CommandLine) {
  const EngineRun help = RunEngine("--help", "");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("position startpos"), std::string::npos);
  EXPECT_EQ(RunEngine("--player grandmaster", "").status, 2);
  EXPECT_EQ(RunEngine("--frobnicate", "").status, 2);
  EXPECT_EQ(RunEngine("--rules Klingon", "").status, 2);
  EXPECT_EQ(RunEngine("--rules", "").status, 2);
  // Every player plays every rule set.
  for (const char* level : {"apprentice", "club", "expert", "rookie", "randomizer"}) {
    const EngineRun run = RunEngine(std::string("--rules Russian --seed 4 --player ") + level,
                                    "position fen W:Wc3:Bd4,f4\ngo depth 1\n");
    EXPECT_EQ(run.status, 0) << level;
    // The man takes twice, the second time backward, as only the Russian rules let it.
    EXPECT_EQ(run.out, "bestmove c3:e5:g3\n") << level;
  }
  EXPECT_EQ(RunEngine("--rules italian", "rules\n").out,
            "rules Vandrelisk English Russian Brazilian Pool Italian Czech\n");
  const EngineRun rookie = RunEngine("--player rookie", "go depth 1\n");
  EXPECT_EQ(rookie.status, 0);
  EXPECT_EQ(rookie.out.rfind("bestmove ", 0), 0u) << rookie.out;
}

TEST(EngineProgram, RefusesAMalformedSeed) {
  for (const char* seed : {"12abc", "-1", "4294967296", "", "0x10", " 7"}) {
    EXPECT_EQ(RunEngine(std::string("--seed '") + seed + "'", "").status, 2) << seed;
  }
  for (const char* seed : {"0", "4294967295", "12"}) {
    EXPECT_EQ(RunEngine(std::string("--player randomizer --seed ") + seed, "isready\n").status, 0) << seed;
  }
}

TEST(EngineProgram, TakesATableSizeAndRefusesAMalformedOne) {
  for (const char* size : {"0", "4097", "-1", "16MB", ""}) {
    EXPECT_EQ(RunEngine(std::string("--hash '") + size + "'", "").status, 2) << size;
  }
  const EngineRun run = RunEngine("--hash 1", "position startpos\ngo depth 5\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\nbestmove "), std::string::npos) << run.out;
}

// Far more than any of these takes on a busy machine; the real figures are a few milliseconds.
constexpr double kPatience = 5.0;

// A king ending the search never finishes with: iterations get deeper and deeper.
const char* const kEndlessSearch = "position fen B:W21,22,23,K30:B1,2,K3,K10\n";

bool IsBestmove(const std::string& line) { return line.rfind("bestmove ", 0) == 0 && line.size() > 9; }

TEST(EngineProgram, StopEndsASearchWithItsBestMoveSoFar) {
  for (const char* go :
       {"go infinite", "go movetime 100000000", "go depth 64", "go nodes 9223372036854775807"}) {
    SCOPED_TRACE(go);
    EngineProcess engine;
    engine.Send(std::string(kEndlessSearch) + go + "\n");
    ASSERT_NE(engine.WaitForLine("info depth 5 ", kPatience), "");
    engine.Send("stop\n");
    EXPECT_TRUE(IsBestmove(engine.WaitForLine("bestmove", kPatience)));
    // It goes on answering afterwards, and a stop with nothing running says nothing.
    engine.Send("stop\nisready\n");
    EXPECT_EQ(engine.WaitForLine("readyok", kPatience), "readyok");
    engine.Send("quit\n");
    EXPECT_EQ(engine.WaitForExit(kPatience), 0);
    EXPECT_EQ(std::count_if(engine.lines.begin(), engine.lines.end(), IsBestmove), 1);
  }
}

TEST(EngineProgram, QuitOrTheEndOfTheInputEndsASearchOrPerft) {
  struct Case {
    const char* what;
    const char* command;
    bool closeInput;  // the end of the input, not "quit"
    bool answers;     // a go answers bestmove first; a perft leaves no count
  };
  const std::vector<Case> cases = {
      {"quit during go infinite", "go infinite", false, true},
      {"the end of the input during go depth 64", "go depth 64", true, true},
      {"quit during perft 30", "perft 30", false, false},
      {"the end of the input during perft 30", "perft 30", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineProcess engine;
    engine.Send(std::string("position startpos\n") + c.command + "\n");
    engine.ReadFor(0.2);  // it is at work
    if (c.closeInput) {
      engine.CloseInput();
    } else {
      engine.Send("quit\n");
    }
    EXPECT_EQ(engine.WaitForExit(kPatience), 0);
    EXPECT_EQ(std::count_if(engine.lines.begin(), engine.lines.end(), IsBestmove), c.answers ? 1 : 0);
    for (const std::string& line : engine.lines) EXPECT_NE(line.rfind("perft", 0), 0u) << line;
  }
}

TEST(EngineProgram, IsreadyIsAnsweredAtOnceAndOtherCommandsAfterTheSearchInOrder) {
  EngineProcess engine;
  engine.Send(std::string(kEndlessSearch) + "go infinite\n");
  ASSERT_NE(engine.WaitForLine("info depth 5 ", kPatience), "");
  // A new position and a perft while it thinks: answered after the search, as if sent after it.
  engine.Send("position startpos moves 11-15\nperft 1\nisready\n");
  EXPECT_EQ(engine.WaitForLine("readyok", kPatience), "readyok");
  engine.ReadFor(0.1);
  // The search goes on: nothing else was answered yet.
  for (const std::string& line : engine.lines) {
    EXPECT_FALSE(IsBestmove(line)) << line;
    EXPECT_NE(line.rfind("perft", 0), 0u) << line;
  }
  engine.Send("stop\n");
  engine.WaitForLine("perft 1 ", kPatience);
  engine.Send("quit\n");
  EXPECT_EQ(engine.WaitForExit(kPatience), 0);
  std::vector<std::string> answers;
  for (const std::string& line : engine.lines)
    if (line.rfind("info", 0) != 0) answers.push_back(line);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], "readyok");
  // The best move is one of the position searched, not of the one that came after.
  EXPECT_TRUE(IsBestmove(answers[1]));
  EXPECT_EQ(RunEngine("", std::string(kEndlessSearch) + "position fen B:W21,22,23,K30:B1,2,K3,K10 moves " +
                              answers[1].substr(9) + "\nisready\n")
                .out,
            "readyok\n");
  // After 11-15 red has seven moves.
  EXPECT_EQ(answers[2], "perft 1 7");
}

TEST(EngineProgram, AStopAfterCommandsThatCameDuringASearchIsHeardAtOnce) {
  // Both by the search they came during and by the one they start.
  EngineProcess engine;
  engine.Send(std::string(kEndlessSearch) + "go infinite\n");
  ASSERT_NE(engine.WaitForLine("info depth 5 ", kPatience), "");
  engine.Send("position startpos\nisready\n" + std::string(kEndlessSearch) + "go infinite\n");
  ASSERT_TRUE(engine.WaitForCount("readyok", 1, kPatience));
  engine.Send("stop\n");
  ASSERT_TRUE(engine.WaitForCount("bestmove ", 1, kPatience));
  ASSERT_TRUE(engine.WaitForCount("info depth 5 ", 2, kPatience));
  engine.Send("isready\nstop\n");
  ASSERT_TRUE(engine.WaitForCount("bestmove ", 2, kPatience));
  EXPECT_EQ(engine.Count("readyok"), 2u);
  engine.Send("quit\n");
  EXPECT_EQ(engine.WaitForExit(kPatience), 0);
}

TEST(EngineProgram, ALevelHearsWhatComesWhileItThinks) {
  // Flying kings in the open: Expert thinks its full time over them.
  const char* const kKings = "position fen W:WKa1,Kc1,e1,g1,Kb2:BKh8,Kf8,d8,b8,Kg7\n";
  struct Case {
    const char* what;
    const char* told;  // nullptr: the input ends
  };
  const std::vector<Case> cases = {
      {"stop", "stop\n"},
      {"quit", "quit\n"},
      {"the end of the input", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineProcess engine({"--rules", "Russian", "--player", "expert", "--seed", "2"});
    engine.Send(std::string(kKings) + "go movetime 1\nisready\n");
    // Answered while it thinks, not after its move.
    ASSERT_EQ(engine.WaitForLine("readyok", kPatience), "readyok");
    EXPECT_EQ(engine.Count("bestmove"), 0u) << "isready waited for the level's move";
    if (c.told) {
      engine.Send(c.told);
    } else {
      engine.CloseInput();
    }
    EXPECT_TRUE(IsBestmove(engine.WaitForLine("bestmove", kPatience)));
    if (c.told && std::string(c.told) == "stop\n") {
      engine.Send("isready\nquit\n");
      EXPECT_EQ(engine.WaitForLine("readyok", kPatience), "readyok");
    }
    EXPECT_EQ(engine.WaitForExit(kPatience), 0);
    EXPECT_EQ(std::count_if(engine.lines.begin(), engine.lines.end(), IsBestmove), 1);
  }
}

TEST(EngineProgram, EndsWhenItsOutputIsGone) {
  for (const bool ignoreBrokenPipe : {false, true}) {
    for (const char* go : {"go infinite", "perft 30"}) {
      SCOPED_TRACE(std::string(go) + (ignoreBrokenPipe ? ", SIGPIPE ignored" : ", SIGPIPE as it comes"));
      EngineProcess engine({}, ignoreBrokenPipe);
      engine.Send(std::string(kEndlessSearch) + go + "\n");
      engine.ReadFor(0.2);
      engine.CloseOutput();
      // Ended by the broken pipe's signal, or on its own with status 1: either way, ended.
      const int status = engine.WaitForExit(kPatience);
      EXPECT_TRUE(status == 1 || status == 128 + SIGPIPE) << status;
    }
  }
}

}  // namespace
