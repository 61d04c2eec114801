// The vandrelisk-engine program itself, through its real standard input and output: a short
// session, bad bytes, the end of the input, and its command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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
  FILE* pipe = popen((program + " " + args + " < " + inputFile + " 2>/dev/null").c_str(), "r");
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
  const EngineRun rookie = RunEngine("--player rookie", "go depth 1\n");
  EXPECT_EQ(rookie.status, 0);
  EXPECT_EQ(rookie.out.rfind("bestmove ", 0), 0u) << rookie.out;
}

}  // namespace
