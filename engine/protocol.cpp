#include "engine/protocol.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <utility>

namespace {

constexpr int kMaxPerftDepth = 30;

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream stream(line);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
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

}  // namespace

EngineProtocol::EngineProtocol(MoveChooser chooser)
    : chooser_(std::move(chooser)), position_(engine::StartPosition()), searcher_(20) {}

void EngineProtocol::Run(std::istream& in, std::ostream& out) {
  std::string line;
  for (;;) {
    line.clear();
    bool tooLong = false;
    bool any = false;
    int c;
    while ((c = in.get()) != std::char_traits<char>::eof()) {
      any = true;
      if (c == '\n') break;
      if (line.size() < kMaxLine) {
        line += static_cast<char>(c);
      } else {
        tooLong = true;
      }
    }
    if (!any) return;
    if (tooLong) {
      out << "error line longer than " << kMaxLine << " characters" << std::endl;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!Handle(line, out)) return;
    if (c == std::char_traits<char>::eof()) return;
  }
}

bool EngineProtocol::Handle(const std::string& line, std::ostream& out) {
  const std::vector<std::string> words = SplitWords(line);
  if (words.empty()) return true;
  const std::string& command = words[0];
  if (command == "quit") return false;
  if (command == "isready") {
    out << "readyok" << std::endl;
  } else if (command == "position") {
    SetPosition(words, out);
  } else if (command == "go") {
    Go(words, out);
  } else if (command == "perft") {
    Perft(words, out);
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
    while (at < words.size() && words[at] != "moves") fen += words[at++];
    if (fen.empty()) {
      out << "error position fen needs a FEN" << std::endl;
      return;
    }
    std::string error;
    const std::optional<engine::Position> parsed = engine::ParseFen(fen, error);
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
  if (at < words.size()) {
    if (words[at] != "moves") {
      out << "error unexpected '" << Shown(words[at]) << "' in position" << std::endl;
      return;
    }
    for (++at; at < words.size(); ++at) {
      const std::optional<engine::Move> move = engine::ParseMove(position, words[at]);
      if (!move) {
        out << "error illegal move '" << Shown(words[at]) << "'" << std::endl;
        return;
      }
      const bool reversible = !move->IsCapture() && (position.kings & move->from);
      if (!reversible) earlier.clear();
      earlier.push_back(position.hash);
      position = engine::ApplyMove(position, *move);
    }
  }
  position_ = position;
  earlier_ = std::move(earlier);
}

void EngineProtocol::Go(const std::vector<std::string>& words, std::ostream& out) {
  engine::SearchLimits limits;
  limits.seconds = 0;
  if (words.size() != 3 || (words[1] != "movetime" && words[1] != "depth" && words[1] != "nodes")) {
    out << "error go needs movetime MS, depth N or nodes N" << std::endl;
    return;
  }
  std::int64_t value = 0;
  if (!ParseCount(words[2], value) || value < 0) {
    out << "error go " << words[1] << " needs a number 0 or more, not '" << Shown(words[2]) << "'"
        << std::endl;
    return;
  }
  if (words[1] == "movetime") {
    limits.seconds = std::max<double>(static_cast<double>(value) / 1000.0, 1e-6);
  } else if (words[1] == "depth") {
    limits.depth = static_cast<int>(std::clamp<std::int64_t>(value, 1, engine::kMaxDepth));
  } else {
    limits.nodes = static_cast<std::uint64_t>(std::max<std::int64_t>(value, 1));
  }
  engine::MoveVector moves;
  engine::GenerateMoves(position_, moves);
  if (moves.empty()) {
    out << "bestmove none" << std::endl;
    return;
  }
  if (chooser_) {
    out << "bestmove " << engine::MoveText(chooser_(position_)) << std::endl;
    return;
  }
  engine::SearchHooks hooks;
  hooks.onIteration = [&out](const engine::SearchReport& report) {
    out << "info depth " << report.depth << " score " << report.score << " nodes " << report.nodes << " time "
        << static_cast<long long>(report.seconds * 1000.0) << " pv";
    for (const engine::Move& move : report.pv) out << ' ' << engine::MoveText(move);
    out << std::endl;
  };
  const engine::SearchResult result = searcher_.Think(position_, limits, earlier_, {}, hooks);
  out << "bestmove " << engine::MoveText(result.best) << std::endl;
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
  out << "perft " << depth << ' ' << engine::Perft(position_, static_cast<int>(depth)) << std::endl;
}

std::string EngineHelpText() {
  return R"(Usage: vandrelisk-engine [--player master|expert|club|apprentice|rookie|randomizer] [--seed N]
       vandrelisk-engine bench

The Vandrelisk checkers engine. It reads one command a line on standard input and answers each
with lines on standard output, flushed at once.

  position startpos [moves M1 M2 ...]   the starting position, then the moves given
  position fen FEN [moves M1 M2 ...]    a position in PDN FEN, e.g. B:W21,22,K23:B1,2,K3
  go movetime MS | go depth N | go nodes N
                                        think: info lines, then "bestmove M" ("bestmove none"
                                        when the side to move has no move)
  perft N                               "perft N COUNT": the positions N moves deep
  isready                               "readyok"
  quit                                  exit (so does the end of the input)

Info lines read "info depth D score S nodes N time MS pv M1 M2 ...", with the score in hundredths
of a man for the side to move; a score above 29000 is a forced win in 30000 - S moves of either
side, below -29000 a forced loss.

Squares are numbered 1 to 32; blue, which moves first ("B" in a FEN), starts on 1 to 12 and red
("W") on 21 to 32. A step is written "11-15", a capture with every landing square, "22x15x8".
Captures are compulsory and go on while they can; a man crowned by a capture goes on capturing as
a king; a side that cannot move has lost; there is no draw rule.

Bad input never ends the program and never changes the position: it is answered with one line
"error <what was wrong>".

Options:
  --player P   who answers "go": master (the default, the searching engine); expert, club or
               apprentice (the game's weaker searching opponents, which think as long as they
               do in the game whatever "go" asks); rookie or randomizer (the game's other
               computer opponents)
  --seed N     the first random number seed of the players that draw them (default: from the
               clock)
  --help       this text

"vandrelisk-engine bench" searches a fixed set of positions to fixed depths, prints the nodes of
each and their total (the search signature, the same on every machine), and exits.
)";
}
