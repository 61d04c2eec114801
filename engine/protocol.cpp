#include "engine/protocol.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

namespace {

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream stream(line);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::string FirstWord(const std::string& line) {
  const std::vector<std::string> words = SplitWords(line);
  return words.empty() ? std::string() : words[0];
}

// A piece of the input fit to be shown in an error line: printable, and not too long.
std::string Shown(const std::string& text) {
  std::string shown;
  for (const char c : text.substr(0, 40)) shown += (c >= 32 && c < 127) ? c : '?';
  if (text.size() > 40) shown += "...";
  return shown;
}

bool ParseCount(const std::string& text, std::int64_t& value) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(begin, end, value);
  return ec == std::errc{} && p == end;
}

// Puts characters together into lines of at most kMaxLine characters; the rest of a longer line
// is dropped, and the line is marked too long.
class LineAssembler {
 public:
  // True when `c` ended a line, which is then in `line`.
  bool Add(char c, InputLine& line) {
    if (c == '\n') {
      Finish(line);
      return true;
    }
    if (text_.size() < EngineProtocol::kMaxLine) {
      text_ += c;
    } else {
      tooLong_ = true;
    }
    any_ = true;
    return false;
  }
  // The last line, when the input ended without a line end; false when there is none.
  bool FinishLast(InputLine& line) {
    if (!any_) return false;
    Finish(line);
    return true;
  }

 private:
  void Finish(InputLine& line) {
    if (!text_.empty() && text_.back() == '\r') text_.pop_back();
    line.kind = tooLong_ ? InputLine::TooLong : InputLine::Text;
    line.text = tooLong_ ? std::string() : std::move(text_);
    text_.clear();
    tooLong_ = false;
    any_ = false;
  }
  std::string text_;
  bool tooLong_ = false;
  bool any_ = false;
};

// A perft that stops between its subtrees when asked. Subtrees of five moves and less are counted
// whole: that takes a few milliseconds at most.
struct PerftStopped {};
std::uint64_t StoppablePerft(const engine::Position& position, int depth, const engine::Rules& rules,
                             const std::function<bool()>& stop) {
  if (depth <= 5) return engine::Perft(position, depth, rules);
  if (stop()) throw PerftStopped{};
  engine::MoveVector moves;
  engine::GenerateMoves(position, moves, rules);
  std::uint64_t count = 0;
  for (const engine::Move& move : moves)
    count += StoppablePerft(engine::ApplyMove(position, move), depth - 1, rules, stop);
  return count;
}

}  // namespace

LineReader ReadLinesFromStream(std::istream& in) {
  auto assembler = std::make_shared<LineAssembler>();
  return [&in, assembler]() {
    InputLine line;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
      if (assembler->Add(static_cast<char>(c), line)) return line;
    }
    if (assembler->FinishLast(line)) return line;
    return InputLine{};
  };
}

LineReader ReadLinesFromDescriptor(int in, int watchedOutput) {
  struct State {
    LineAssembler assembler;
    std::string pending;  // read and not yet assembled
    std::size_t at = 0;
    bool ended = false;
  };
  auto state = std::make_shared<State>();
  return [in, watchedOutput, state]() {
    InputLine line;
    for (;;) {
      while (state->at < state->pending.size()) {
        if (state->assembler.Add(state->pending[state->at++], line)) return line;
      }
      if (state->ended) {
        if (state->assembler.FinishLast(line)) return line;
        return InputLine{};
      }
      // Wait for input, and look at the output now and then: a reader gone from it shows as an
      // error on it even while nothing is written.
      pollfd fds[2] = {{in, POLLIN, 0}, {watchedOutput, 0, 0}};
      const int ready = poll(fds, watchedOutput >= 0 ? 2 : 1, 100);
      if (ready < 0 && errno != EINTR) {
        state->ended = true;
        continue;
      }
      if (watchedOutput >= 0 && (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)))
        return InputLine{InputLine::OutputGone, {}};
      if (ready <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
      char buffer[4096];
      const ssize_t got = read(in, buffer, sizeof buffer);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) {
        state->ended = true;
        continue;
      }
      state->pending.assign(buffer, static_cast<std::size_t>(got));
      state->at = 0;
    }
  };
}

// The input read by the reader thread and not yet carried out, and what the running command must
// hear at once.
class EngineProtocol::Inbox {
 public:
  void Put(InputLine line) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(std::move(line));
      waiting_.store(lines_.size(), std::memory_order_release);
    }
    changed_.notify_all();
  }

  InputLine Take() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !lines_.empty(); });
    InputLine line = std::move(lines_.front());
    lines_.pop_front();
    if (examined_ > 0) --examined_;
    waiting_.store(lines_.size(), std::memory_order_release);
    return line;
  }

  // A command begins: nothing has stopped it yet.
  void Begin() { stopped_ = false; }

  // Asked while a command runs: answers "isready" at once, and is true once "stop", "quit" or the
  // end of the input has come (a stop is used up; "quit" and the end stay for the loop to end on).
  // Every line is looked at once, in the order it came, whichever command is running then: the
  // lines behind a stop wait for the commands after it.
  bool MustStop(std::ostream& out) {
    if (stopped_ || ending_) return true;
    if (!out) {
      // Nobody reads the answers any more.
      ending_ = true;
      return true;
    }
    // The search asks often: only lines not looked at yet take the lock.
    if (waiting_.load(std::memory_order_acquire) == examined_) return false;
    const std::lock_guard<std::mutex> lock(mutex_);
    while (examined_ < lines_.size()) {
      const InputLine& line = lines_[examined_];
      const std::string word = line.kind == InputLine::Text ? FirstWord(line.text) : std::string();
      if (line.kind == InputLine::End || line.kind == InputLine::OutputGone || word == "quit") {
        ending_ = true;
        return true;
      }
      if (word == "isready") {
        out << "readyok" << std::endl;
        Erase(examined_);
      } else if (word == "stop") {
        Erase(examined_);
        stopped_ = true;
        return true;
      } else {
        // Another command: it waits its turn, and is not looked at again.
        ++examined_;
      }
    }
    return false;
  }

  // Waits until the running command must stop (for "go infinite").
  void WaitForStop(std::ostream& out) {
    while (!MustStop(out)) {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return lines_.size() != examined_; });
    }
  }

  // "quit" or the end of the input came while a command ran: the program ends after it.
  bool Ending() const { return ending_; }
  // The input ended because the output went away.
  bool OutputWentAway() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [](const InputLine& line) { return line.kind == InputLine::OutputGone; });
  }

 private:
  // With the lock held.
  void Erase(std::size_t at) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
    waiting_.store(lines_.size(), std::memory_order_release);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<InputLine> lines_;
  // The number of lines waiting, for a look without the lock.
  std::atomic<std::size_t> waiting_{0};
  // The lines at the front that MustStop found to be other commands (the running thread's own).
  std::size_t examined_ = 0;
  bool stopped_ = false;
  bool ending_ = false;
};

EngineProtocol::EngineProtocol(MoveChooser chooser)
    : chooser_(std::move(chooser)),
      position_(engine::StartPosition()),
      searcher_(engine::TableBitsForMegabytes(kDefaultTableMegabytes)) {}

void EngineProtocol::SetTableMegabytes(int megabytes) {
  searcher_.ResizeTable(engine::TableBitsForMegabytes(megabytes));
}

EngineProtocol::~EngineProtocol() = default;

void EngineProtocol::Run(std::istream& in, std::ostream& out) {
  const LineReader reader = ReadLinesFromStream(in);
  for (;;) {
    const InputLine line = reader();
    if (line.kind == InputLine::End) return;
    if (line.kind == InputLine::TooLong) {
      out << "error line longer than " << kMaxLine << " characters" << std::endl;
      continue;
    }
    if (!Handle(line.text, out)) return;
  }
}

bool EngineProtocol::Serve(const LineReader& reader, std::ostream& out) {
  auto inbox = std::make_shared<Inbox>();
  // The reader may block on its input for good (a terminal nobody types in): it is left behind
  // when the program ends, and holds only what it shares with this loop.
  std::thread([reader, inbox] {
    for (;;) {
      InputLine line = reader();
      const bool last = line.kind == InputLine::End || line.kind == InputLine::OutputGone ||
                        (line.kind == InputLine::Text && FirstWord(line.text) == "quit");
      inbox->Put(std::move(line));
      if (last) return;
    }
  }).detach();
  inbox_ = inbox;
  bool goOn = true;
  bool outputGone = false;
  while (goOn && out) {
    const InputLine line = inbox->Take();
    if (line.kind == InputLine::End) break;
    if (line.kind == InputLine::OutputGone) {
      outputGone = true;
      break;
    }
    inbox->Begin();
    if (line.kind == InputLine::TooLong) {
      out << "error line longer than " << kMaxLine << " characters" << std::endl;
      continue;
    }
    goOn = Handle(line.text, out) && !inbox->Ending();
  }
  // "quit" or the end heard during the last command may have been the output going away.
  if (inbox->Ending()) outputGone = outputGone || inbox->OutputWentAway();
  inbox_.reset();
  return !outputGone && static_cast<bool>(out);
}

bool EngineProtocol::Handle(const std::string& line, std::ostream& out) {
  const std::vector<std::string> words = SplitWords(line);
  if (words.empty()) return true;
  const std::string& command = words[0];
  if (command == "quit") return false;
  if (command == "stop") {
    // Nothing runs that it could stop.
  } else if (command == "isready") {
    out << "readyok" << std::endl;
  } else if (command == "position") {
    SetPosition(words, out);
  } else if (command == "go") {
    Go(words, out);
  } else if (command == "perft") {
    Perft(words, out);
  } else if (command == "rules" && words.size() == 1) {
    out << "rules " << engine::RulesNames(" ") << std::endl;
  } else if (command == "setoption") {
    SetOption(words, out);
  } else {
    out << "error unknown command '" << Shown(command) << "'" << std::endl;
  }
  return true;
}

void EngineProtocol::SetPosition(const std::vector<std::string>& words, std::ostream& out) {
  if (words.size() < 2) {
    out << "error position needs startpos or fen" << std::endl;
    return;
  }
  std::size_t at = 2;
  engine::Position position;
  if (words[1] == "startpos") {
    position = engine::StartPosition();
  } else if (words[1] == "fen") {
    std::string fen;
    // The words again as they were spaced, so that the FEN reader can refuse a space inside a square.
    while (at < words.size() && words[at] != "moves") fen += (fen.empty() ? "" : " ") + words[at++];
    if (fen.empty()) {
      out << "error position fen needs a FEN" << std::endl;
      return;
    }
    std::string error;
    const std::optional<engine::Position> parsed = engine::ParseFen(fen, error, *rules_);
    if (!parsed) {
      out << "error " << Shown(error) << std::endl;
      return;
    }
    position = *parsed;
  } else {
    out << "error position needs startpos or fen, not '" << Shown(words[1]) << "'" << std::endl;
    return;
  }
  std::vector<std::uint64_t> earlier;
  engine::DrawCounts counts;
  if (at < words.size()) {
    if (words[at] != "moves") {
      out << "error unexpected '" << Shown(words[at]) << "' in position" << std::endl;
      return;
    }
    for (++at; at < words.size(); ++at) {
      std::string why;
      const std::optional<engine::Move> move = engine::ParseMove(position, words[at], why, *rules_);
      if (!move) {
        out << "error " << why << " '" << Shown(words[at]) << "'" << std::endl;
        return;
      }
      // A man move or a capture begins the positions that can come again, and the counts of
      // reversible moves: the position it left is not one of them.
      if (engine::IsReversible(position, *move)) {
        earlier.push_back(position.hash);
      } else {
        earlier.clear();
      }
      const engine::Position before = position;
      position = engine::ApplyMove(position, *move);
      engine::CountMove(before, *move, position, counts);
    }
  }
  position_ = position;
  earlier_ = std::move(earlier);
  counts_ = counts;
}

void EngineProtocol::Go(const std::vector<std::string>& words, std::ostream& out) {
  engine::SearchLimits limits;
  limits.seconds = 0;
  const bool infinite = words.size() == 2 && words[1] == "infinite";
  if (!infinite &&
      (words.size() != 3 || (words[1] != "movetime" && words[1] != "depth" && words[1] != "nodes"))) {
    out << "error go needs movetime MS, depth N, nodes N or infinite" << std::endl;
    return;
  }
  if (infinite && !inbox_) {
    out << "error go infinite needs the input heard while it runs" << std::endl;
    return;
  }
  std::int64_t value = 0;
  if (!infinite && (!ParseCount(words[2], value) || value < 0)) {
    out << "error go " << words[1] << " needs a number 0 or more, not '" << Shown(words[2]) << "'"
        << std::endl;
    return;
  }
  if (infinite) {
    // Until stopped: every iteration up to the deepest, then waiting for "stop".
  } else if (words[1] == "movetime") {
    limits.seconds = std::max<double>(static_cast<double>(value) / 1000.0, 1e-6);
  } else if (words[1] == "depth") {
    limits.depth = static_cast<int>(std::clamp<std::int64_t>(value, 1, engine::kMaxDepth));
  } else {
    limits.nodes = static_cast<std::uint64_t>(std::max<std::int64_t>(value, 1));
  }
  // A game its rules have drawn is over: no move is answered.
  engine::DrawCounts counts = counts_;
  counts.earlier = &earlier_;
  const engine::DrawReason drawn = engine::DrawnBy(position_, counts, *rules_);
  if (drawn != engine::DrawReason::None) {
    out << "info draw " << engine::DrawReasonText(drawn) << std::endl;
    if (infinite) inbox_->WaitForStop(out);
    out << "bestmove none draw" << std::endl;
    return;
  }
  engine::MoveVector moves;
  engine::GenerateMoves(position_, moves, *rules_);
  // "go infinite" answers only when told, whoever answers and however soon the answer is known.
  if (moves.empty() || chooser_) {
    std::string answer = "none";
    if (!moves.empty()) {
      ChoiceContext context{rules_, &earlier_, {}};
      if (inbox_) context.shouldStop = [this, &out] { return inbox_->MustStop(out); };
      answer = engine::MoveText(chooser_.choose(position_, context), *rules_);
    }
    if (infinite) inbox_->WaitForStop(out);
    out << "bestmove " << answer << std::endl;
    return;
  }
  engine::SearchHooks hooks;
  hooks.onIteration = [this, &out](const engine::SearchReport& report) {
    out << "info depth " << report.depth << " score " << report.score << " nodes " << report.nodes << " time "
        << static_cast<long long>(report.seconds * 1000.0) << " pv";
    for (const engine::Move& move : report.pv) out << ' ' << engine::MoveText(move, *rules_);
    out << std::endl;
  };
  if (inbox_) hooks.shouldStop = [this, &out] { return inbox_->MustStop(out); };
  const engine::SearchResult result = searcher_.ThinkFrom(position_, limits, counts, {}, hooks);
  // An infinite search that has seen all there is to see still answers only when told.
  if (infinite) inbox_->WaitForStop(out);
  out << "bestmove " << engine::MoveText(result.best, *rules_) << std::endl;
}

bool EngineProtocol::SetRules(const engine::Rules& rules, std::string& error) {
  if (chooser_ && !chooser_.everyRuleSet && &rules != &engine::kVandreliskRules) {
    error = "only master, apprentice, club and expert play the " + std::string(rules.name) + " rules";
    return false;
  }
  rules_ = &rules;
  searcher_.SetRules(rules);
  position_ = engine::StartPosition();
  earlier_.clear();
  counts_ = {};
  return true;
}

void EngineProtocol::Perft(const std::vector<std::string>& words, std::ostream& out) {
  std::int64_t depth = 0;
  if (words.size() != 2 || !ParseCount(words[1], depth) || depth < 0) {
    out << "error perft needs a depth 0 or more" << std::endl;
    return;
  }
  if (depth > kMaxPerftDepth) {
    out << "error perft depth above " << kMaxPerftDepth << std::endl;
    return;
  }
  std::function<bool()> stop = [] { return false; };
  if (inbox_) stop = [this, &out] { return inbox_->MustStop(out); };
  try {
    const std::uint64_t count = StoppablePerft(position_, static_cast<int>(depth), *rules_, stop);
    out << "perft " << depth << ' ' << count << std::endl;
  } catch (const PerftStopped&) {
    // Stopped, or the program ends: a count not finished is no count.
  }
}

std::optional<int> ParseTableMegabytes(const std::string& text) {
  int megabytes = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), megabytes);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (megabytes < engine::kMinTableMegabytes || megabytes > engine::kMaxTableMegabytes) return std::nullopt;
  return megabytes;
}

void EngineProtocol::SetOption(const std::vector<std::string>& words, std::ostream& out) {
  // setoption name Rules value NAME, setoption name Hash value MB
  if (words.size() != 5 || words[1] != "name" || words[3] != "value") {
    out << "error setoption needs 'name NAME value VALUE'" << std::endl;
    return;
  }
  std::string name = words[2];
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "rules") {
    const engine::Rules* rules = engine::FindRules(words[4]);
    if (!rules) {
      out << "error unknown rules '" << Shown(words[4]) << "' (" << engine::RulesNames(", ") << ")"
          << std::endl;
      return;
    }
    std::string error;
    if (!SetRules(*rules, error)) out << "error " << error << std::endl;
    return;
  }
  if (name != "hash") {
    out << "error unknown option '" << Shown(words[2]) << "'" << std::endl;
    return;
  }
  const std::optional<int> megabytes = ParseTableMegabytes(words[4]);
  if (!megabytes) {
    out << "error Hash needs a whole number of megabytes from " << engine::kMinTableMegabytes << " to "
        << engine::kMaxTableMegabytes << ", not '" << Shown(words[4]) << "'" << std::endl;
    return;
  }
  SetTableMegabytes(*megabytes);
}

std::string EngineHelpText() {
  return R"(Usage: vandrelisk-engine [--rules NAME] [--player P] [--seed N] [--hash MB]
       vandrelisk-engine bench

The Vandrelisk checkers engine. It reads one command a line on standard input and answers each
with lines on standard output, flushed at once. Commands are carried out in the order they come;
the input is read all the while, so that a running go or perft can be stopped.

  position startpos [moves M1 M2 ...]   the starting position, then the moves given
  position fen FEN [moves M1 M2 ...]    a position in PDN FEN, e.g. B:W21,22,K23:B1,2,K3
  go movetime MS | go depth N | go nodes N | go infinite
                                        think: info lines, then "bestmove M" ("bestmove none"
                                        when the side to move has no move); go infinite thinks
                                        until "stop" or "quit"
  perft N                               "perft N COUNT": the positions N moves deep (N up to 30)
  stop                                  end the running go at once: it answers "bestmove" with
                                        the best move so far; a running perft ends without a
                                        count; with nothing running, nothing happens
  rules                                 "rules NAME1 NAME2 ...": the rule sets it plays
  setoption name Rules value NAME       play by the rule set NAME from the starting position
  isready                               "readyok", at once even while a go or perft runs
  setoption name Hash value MB          the search's table in megabytes, 1 to 4096 (a size
                                        between two powers of two gets the lower); forgets
                                        what the search had learnt
  quit                                  exit; so does the end of the input, also during a go
                                        (which answers "bestmove" first) or a perft (no count)

Other commands that come while a go or perft runs are carried out after it, in order.

Info lines read "info depth D score S nodes N time MS pv M1 M2 ...", with the score in hundredths
of a man for the side to move; a score above 29000 is a forced win in 30000 - S moves of either
side, below -29000 a forced loss.

Under the game's own rules (Vandrelisk, the default) squares are numbered 1 to 32; blue, which
moves first ("B" in a FEN), starts on 1 to 12 and red ("W") on 21 to 32. A step is written
"11-15", a capture with every landing square, "22x15x8". Captures are compulsory and go on while
they can; a man crowned by a capture goes on capturing as a king; a side that cannot move has
lost; there is no draw rule.

The rule sets, for --rules and "setoption name Rules value NAME": )" +
         engine::RulesNames(", ") + R"(.
Each names the squares as its own games do: English and Pool 1 to 32 with black ("B") on 1 to 12;
Italian 1 to 32 on its own turned board, white ("W") on 21 to 32; Russian, Brazilian and Czech
a1 to h8 with white on rows 1 to 3, a capture written "c3:e5:g7". Every player plays every rule
set; rookie and randomizer choose one leg at a time from the rule set's legal moves. Under them a game is drawn as its federation's rules say (the same position three times; in
the Russian, Brazilian and Czech games so many moves of kings alone; in the Russian, Brazilian and
Pool games three against a lone king, in the Brazilian two against one, and in the Russian endings
of four to seven pieces whose balance stands): go then answers "info draw REASON" and
"bestmove none draw".

Bad input never ends the program and never changes the position: it is answered with one line
"error <what was wrong>".

Options:
  --rules NAME the rule set, one of those above (default Vandrelisk)
  --player P   who answers "go", one of master, expert, club, apprentice, rookie, randomizer:
               master (the default, the searching engine); expert, club or
               apprentice (the game's weaker searching opponents, which think as long as they
               do in the game whatever "go" asks); rookie or randomizer (the game's other
               computer opponents)
  --seed N     the first random number seed of the players that draw them (default: from the
               clock)
  --hash MB    the search's table in megabytes, as setoption name Hash sets it (default 16)
  --help       this text

"vandrelisk-engine bench" searches a fixed set of positions to fixed depths, prints the nodes of
each and their total (the search signature, the same on every machine), and exits.
)";
}
