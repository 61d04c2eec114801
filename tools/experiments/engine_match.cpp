// Matches between two builds of the engine program, each a process of its own, at a fixed number of
// nodes a move: e.g. this build against an older one, to see that a change plays the same. Every
// opening (three random moves from the start) is played twice, each program having each colour
// once; a new pair of processes plays each game, so nothing learnt in one game carries over.
//
//   engine_match PROGRAM_A PROGRAM_B [--games N] [--nodes N] [--ply-cap P] [--seed S] [--threads T]
//
// A side that cannot move has lost; a game that reaches the ply cap is a draw. Prints the score and
// how many of the pairs of games were move for move the same with the colours swapped (all of them
// when the two programs play alike).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "engine/notation.h"

namespace {

class Program {
 public:
  explicit Program(const std::string& path) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("no fork");
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(in[0]);
      close(in[1]);
      close(out[0]);
      close(out[1]);
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Program() {
    Send("quit\n");
    close(to_);
    waitpid(pid_, nullptr, 0);
    close(from_);
  }
  void Send(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t n = write(to_, text.data() + at, text.size() - at);
      if (n <= 0) return;
      at += static_cast<std::size_t>(n);
    }
  }
  // The next line that starts with `prefix`; "" when the program ended.
  std::string LineStartingWith(const std::string& prefix) {
    for (;;) {
      for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (line.rfind(prefix, 0) == 0) return line;
      }
      char chunk[4096];
      const ssize_t n = read(from_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
  std::string buffer_;
};

struct Options {
  std::string programs[2];
  int games = 200;
  long long nodes = 20000;
  int plyCap = 300;
  unsigned seed = 1;
  int threads = 2;
};

// Distinct openings of three moves from the start.
std::vector<std::vector<std::string>> Openings(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::set<std::vector<std::string>> seen;
  std::vector<std::vector<std::string>> openings;
  while (static_cast<int>(openings.size()) < count) {
    engine::Position position = engine::StartPosition();
    std::vector<std::string> moves;
    engine::MoveVector legal;
    for (int ply = 0; ply < 3; ++ply) {
      engine::GenerateMoves(position, legal);
      const engine::Move& move = legal[random() % legal.size()];
      moves.push_back(engine::MoveText(move));
      position = engine::ApplyMove(position, move);
    }
    if (seen.insert(moves).second) openings.push_back(moves);
  }
  return openings;
}

struct Game {
  std::vector<std::string> moves;  // after the opening
  int result = 0;                  // +1 blue won, -1 red won, 0 a draw at the cap
};

// Plays from the opening with `blue` and `red` the paths of the programs.
Game Play(const std::vector<std::string>& opening, const std::string& blue, const std::string& red,
          const Options& options) {
  Program programs[2] = {Program(blue), Program(red)};
  engine::Position position = engine::StartPosition();
  std::string history;
  for (const std::string& text : opening) {
    position = engine::ApplyMove(position, *engine::ParseMove(position, text));
    history += " " + text;
  }
  Game game;
  engine::MoveVector legal;
  for (int ply = static_cast<int>(opening.size()); ply < options.plyCap; ++ply) {
    engine::GenerateMoves(position, legal);
    if (legal.empty()) {
      game.result = position.side == engine::Blue ? -1 : 1;
      return game;
    }
    Program& mover = programs[position.side == engine::Blue ? 0 : 1];
    mover.Send("position startpos moves" + history + "\ngo nodes " + std::to_string(options.nodes) + "\n");
    const std::string answer = mover.LineStartingWith("bestmove ");
    const std::optional<engine::Move> move =
        answer.empty() ? std::nullopt : engine::ParseMove(position, answer.substr(9));
    if (!move) {
      // A program that ends or answers nonsense has lost.
      std::fprintf(stderr, "no legal answer from %s: '%s'\n", position.side == engine::Blue ? "blue" : "red",
                   answer.c_str());
      game.result = position.side == engine::Blue ? -1 : 1;
      return game;
    }
    game.moves.push_back(answer.substr(9));
    history += " " + answer.substr(9);
    position = engine::ApplyMove(position, *move);
  }
  return game;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: engine_match PROGRAM_A PROGRAM_B [--games N] [--nodes N] [--ply-cap P] "
                 "[--seed S] [--threads T]\n");
    return 2;
  }
  options.programs[0] = argv[1];
  options.programs[1] = argv[2];
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const long long value = std::atoll(argv[i + 1]);
    if (name == "--games")
      options.games = static_cast<int>(value);
    else if (name == "--nodes")
      options.nodes = value;
    else if (name == "--ply-cap")
      options.plyCap = static_cast<int>(value);
    else if (name == "--seed")
      options.seed = static_cast<unsigned>(value);
    else if (name == "--threads")
      options.threads = static_cast<int>(value);
  }
  signal(SIGPIPE, SIG_IGN);
  const std::vector<std::vector<std::string>> openings = Openings(options.games / 2, options.seed);
  // games[2i]: A has blue; games[2i + 1]: B has blue.
  std::vector<Game> games(openings.size() * 2);
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < std::max(1, options.threads); ++t) {
    workers.emplace_back([&] {
      for (std::size_t g; (g = next++) < games.size();) {
        const bool aBlue = g % 2 == 0;
        games[g] =
            Play(openings[g / 2], options.programs[aBlue ? 0 : 1], options.programs[aBlue ? 1 : 0], options);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  int aWins = 0, bWins = 0, draws = 0, samePairs = 0;
  for (std::size_t g = 0; g < games.size(); ++g) {
    const bool aBlue = g % 2 == 0;
    const int forA = aBlue ? games[g].result : -games[g].result;
    (forA > 0 ? aWins : forA < 0 ? bWins : draws)++;
    if (g % 2 == 1 && games[g].moves == games[g - 1].moves) ++samePairs;
  }
  std::printf("%s against %s, %zu games at %lld nodes a move, ply cap %d\n", options.programs[0].c_str(),
              options.programs[1].c_str(), games.size(), options.nodes, options.plyCap);
  std::printf("A won %d, B won %d, drawn %d: A scored %.1f %%\n", aWins, bWins, draws,
              100.0 * (aWins + 0.5 * draws) / static_cast<double>(games.size()));
  std::printf("pairs move for move the same with the colours swapped: %d of %zu\n", samePairs,
              openings.size());
  return 0;
}
