// The figures of the README, measured on the real program in a real window under a private Xvfb:
// the time from start to the first picture, the CPU of one core and the wake-ups over 10 s in four
// situations, and the peak memory. Not a test: it prints what it measured.
//
//   e2e_figures [seconds per situation = 10] [screen width height = 1024 768]
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/game_pictures.h"
#include "tests/e2e/x_session.h"

namespace {

using namespace std::chrono_literals;

double WallSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// User and system CPU of a process so far, in seconds.
double CpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long long user = 0, system = 0;
  for (int k = 3; k <= 15 && fields >> field; ++k) {
    if (k == 14) user = std::stoll(field);
    if (k == 15) system = std::stoll(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string StatusLine(int pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key, 0) == 0) return line;
  }
  return key + " unknown";
}

// How often the process has been woken up so far: the context switches of all its threads, each
// a time one of them stopped to wait or was made to.
long long ContextSwitches(int pid) {
  long long total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        total += std::stoll(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

// The CPU share of one core and the wake-ups per second while the game stays in one situation.
std::string Situation(int pid, double seconds) {
  const double cpu0 = CpuSeconds(pid);
  const long long switches0 = ContextSwitches(pid);
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  char text[96];
  std::snprintf(text, sizeof text, "%.1f %% of one core, %.1f wake-ups a second",
                100.0 * (CpuSeconds(pid) - cpu0) / wall,
                static_cast<double>(ContextSwitches(pid) - switches0) / wall);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  // The window takes the largest whole multiple of 640 x 480 that fits the screen.
  XSession x(argc > 3 ? std::atoi(argv[2]) : 1024, argc > 3 ? std::atoi(argv[3]) : 768);
  auto environment = x.Environment();
  environment.push_back("VANDRELISK_REPORT_FIRST_PICTURE=1");
  if (const char* driver = std::getenv("FIGURES_RENDER_DRIVER"))
    environment.push_back(std::string("SDL_RENDER_DRIVER=") + driver);

  const double started = WallSeconds();
  ChildProcess game({BuiltProgram("vandrelisk")}, environment, true);
  const auto line = game.ReadLine(10s);
  double firstPicture = 0;
  if (!line || std::sscanf(line->c_str(), "first picture at %lf", &firstPicture) != 1) {
    std::fprintf(stderr, "no first picture reported\n");
    return 1;
  }
  std::printf("start to first picture: %.1f ms\n", (firstPicture - started) * 1000.0);

  const auto window = x.FindWindow("Vandrelisk", 10s);
  if (!window) return 1;
  x.Focus(*window);
  if (!x.WaitForPicture(*window, GameMenuShown, 60s)) {
    std::fprintf(stderr, "the menu never opened\n");
    return 1;
  }
  std::printf("title and start-up used %.2f s of CPU\n", CpuSeconds(game.Pid()));
  std::this_thread::sleep_for(1s);

  std::printf("menu waiting, cycling off: %s\n", Situation(game.Pid(), seconds).c_str());
  x.Keys({"space"});
  std::this_thread::sleep_for(1s);
  std::printf("play, cursor blinking, cycling off: %s\n", Situation(game.Pid(), seconds).c_str());
  // The options menu's third item switches cycling on.
  x.Keys({"Escape", "Right", "Down", "Down", "space"});
  std::this_thread::sleep_for(1s);
  std::printf("menu waiting, cycling on: %s\n", Situation(game.Pid(), seconds).c_str());
  x.Keys({"Left", "space"});
  std::this_thread::sleep_for(1s);
  std::printf("play, cursor blinking, cycling on: %s\n", Situation(game.Pid(), seconds).c_str());
  std::printf("peak memory: %s\n", StatusLine(game.Pid(), "VmHWM").c_str());
  // "Opponent Type" (the options' fourth item) three times: Rookie, Randomizer, Master. Then blue
  // plays (6,2) to (5,1) from the cursor's corner, and Master answers.
  x.Keys({"Escape", "Right", "Down", "Down", "Down", "space", "space", "space", "Left", "space"});
  std::this_thread::sleep_for(1s);
  x.Keys({"Down", "Down", "Down", "Down", "Down", "Right", "space", "Up", "Left", "space"});
  const double cpuBefore = CpuSeconds(game.Pid());
  std::this_thread::sleep_for(3s);
  std::printf("Master's first answer: %.2f s of CPU\n", CpuSeconds(game.Pid()) - cpuBefore);
  std::printf("peak memory with Master: %s\n", StatusLine(game.Pid(), "VmHWM").c_str());
  game.Signal(SIGTERM);
  const auto status = game.Wait(10s);
  std::printf("ended with status %d\n", status.value_or(-1));
  return 0;
}
