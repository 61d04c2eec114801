#include "tests/e2e/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

EngineProcess::EngineProcess(const std::vector<std::string>& args, bool ignoreBrokenPipe) {
  const char* dir = std::getenv("VANDRELISK_BUILD_DIR");
  const std::string program = std::string(dir ? dir : "build") + "/vandrelisk-engine";
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipe");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("no fork");
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    folders_.Export();
    signal(SIGPIPE, ignoreBrokenPipe ? SIG_IGN : SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
}

EngineProcess::~EngineProcess() {
  CloseInput();
  CloseOutput();
  if (!exited_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void EngineProcess::Send(const std::string& text) {
  // Our own end may meet a program that has gone already; that shows in its exit, not here.
  const sighandler_t old = signal(SIGPIPE, SIG_IGN);
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = write(toChild_, text.data() + at, text.size() - at);
    if (n <= 0) break;
    at += static_cast<std::size_t>(n);
  }
  signal(SIGPIPE, old);
}

void EngineProcess::CloseInput() {
  if (toChild_ >= 0) close(toChild_);
  toChild_ = -1;
}

void EngineProcess::CloseOutput() {
  if (fromChild_ >= 0) close(fromChild_);
  fromChild_ = -1;
}

bool EngineProcess::ReadSome(double seconds) {
  if (fromChild_ < 0) return false;
  pollfd fd{fromChild_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
  char buffer[4096];
  const ssize_t n = read(fromChild_, buffer, sizeof buffer);
  if (n <= 0) {
    CloseOutput();
    return false;
  }
  partial_.append(buffer, static_cast<std::size_t>(n));
  for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
    lines.push_back(partial_.substr(0, end));
    partial_.erase(0, end + 1);
  }
  return true;
}

std::string EngineProcess::WaitForLine(const std::string& prefix, double seconds) {
  const double until = NowSeconds() + seconds;
  std::size_t looked = 0;
  for (;;) {
    for (; looked < lines.size(); ++looked)
      if (lines[looked].rfind(prefix, 0) == 0) return lines[looked++];
    const double left = until - NowSeconds();
    if (left <= 0 || (!ReadSome(left) && fromChild_ < 0)) return "";
  }
}

std::size_t EngineProcess::Count(const std::string& prefix) const {
  std::size_t count = 0;
  for (const std::string& line : lines) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

bool EngineProcess::WaitForCount(const std::string& prefix, std::size_t count, double seconds) {
  const double until = NowSeconds() + seconds;
  for (;;) {
    if (Count(prefix) >= count) return true;
    const double left = until - NowSeconds();
    if (left <= 0 || (!ReadSome(left) && fromChild_ < 0)) return false;
  }
}

void EngineProcess::ReadFor(double seconds) {
  const double until = NowSeconds() + seconds;
  for (double left; (left = until - NowSeconds()) > 0;) {
    if (!ReadSome(left) && fromChild_ < 0) return;
  }
}

int EngineProcess::WaitForExit(double seconds) {
  const double until = NowSeconds() + seconds;
  while (!exited_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exited_ = true;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      // What it wrote just before it ended is still in the pipe: read it to the end.
      while (ReadSome(0.0)) {
      }
      break;
    }
    if (NowSeconds() >= until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      exited_ = true;
      return -1;
    }
    // Keep its output flowing meanwhile, so that a full pipe never holds it up.
    if (fromChild_ >= 0) {
      ReadSome(0.002);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return status_;
}
