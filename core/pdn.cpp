#include "core/pdn.h"

#include <algorithm>
#include <cctype>

#include "engine/notation.h"

namespace {

constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kShownTokenLength = 24;
// No game of checkers runs this long; a file that does would make every turn's write a large one.
constexpr std::size_t kMostMoves = kMostPdnMoves;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr const char* kNoGame = "no game in it: not a PDN file";

// The seven tags of the roster in the order they are written, each with its value when unknown.
constexpr std::pair<const char*, const char*> kRoster[] = {
    {"Event", "?"}, {"Site", "?"},  {"Date", "????.??.??"}, {"Round", "?"},
    {"Black", "?"}, {"White", "?"}, {"Result", "*"}};

// Puts a backslash before quotes and backslashes, which ReadTag takes off again: a"b is written as
// a\"b.
std::string EscapedTagValue(const std::string& value) {
  std::string text;
  for (const char c : value) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text;
}

bool IsResult(const std::string& token) {
  static const char* const kResults[] = {"1-0", "0-1", "1/2-1/2", "*", "2-0", "0-2", "1-1", "0-0"};
  return std::find(std::begin(kResults), std::end(kResults), token) != std::end(kResults);
}

// A token as it may be shown in a message: printable, and not too long.
std::string Shown(const std::string& token) {
  std::string text;
  for (const char c : token.substr(0, kShownTokenLength)) {
    const auto u = static_cast<unsigned char>(c);
    text += u >= 32 && u < 127 ? c : '?';
  }
  if (token.size() > kShownTokenLength) text += "...";
  return text;
}

struct MoveToken {
  std::string text;
  int line = 0;
  // A move number written without a dot ("1 11-15 23-19 2 8-11"): its value, and no move.
  int bareNumber = 0;
};

struct RawGame {
  std::vector<std::pair<std::string, std::string>> tags;
  std::vector<int> tagLines;
  std::vector<MoveToken> moves;
  std::string result;
  int firstNumber = 0;  // the first move number written, 0 when none is
  // The first fault in the game's text, found after `faultAfter` of its move tokens.
  std::optional<PdnError> fault;
  std::size_t faultAfter = 0;
  bool moveText = false;  // anything but tags and comments seen
  bool Empty() const { return tags.empty() && moves.empty() && result.empty() && !fault; }
  bool HasTag(const std::string& name) const {
    return std::any_of(tags.begin(), tags.end(), [&](const auto& tag) { return tag.first == name; });
  }
};

bool IsFileLetter(char c) { return (c >= 'a' && c <= 'h') || (c >= 'A' && c <= 'H'); }

// Squares joined by "-", "x" or ":": numbers ("11-15"), or letter and rank ("c3-d4").
bool LooksLikeMove(const std::string& token) {
  const bool letters = !token.empty() && IsFileLetter(token[0]);
  int squares = 0;
  std::size_t i = 0;
  for (;;) {
    if (letters) {
      if (i + 1 >= token.size() || !IsFileLetter(token[i]) || token[i + 1] < '1' || token[i + 1] > '8')
        return false;
      i += 2;
    } else {
      if (i >= token.size() || !IsDigit(token[i])) return false;
      while (i < token.size() && IsDigit(token[i])) ++i;
    }
    ++squares;
    if (i == token.size()) return squares >= 2;
    const char c = token[i++];
    if (c != '-' && c != 'x' && c != 'X' && c != ':') return false;
  }
}

// Splits the text into games of tags and move texts, skipping comments, variations and marks. A
// game begins at the first tag after move text (or at a tag its own tags already hold, after a
// blank line) and, among games without tags, after a result. A fault in one game is kept with it,
// and the scan goes on, so that the games after it are found and counted all the same.
class Scanner {
 public:
  // Keeps a reference to the text, which must outlive the scanner.
  explicit Scanner(const std::string& text) : text_(text) {
    if (text_.rfind("\xEF\xBB\xBF", 0) == 0) at_ = 3;  // a byte order mark
  }

  // The next game; false when the text holds no more.
  bool Next(RawGame& game) {
    game = RawGame{};
    if (pending_) {
      game = std::move(*pending_);
      pending_.reset();
    }
    for (;;) {
      SkipSpace();
      if (at_ >= text_.size()) break;
      const char c = text_[at_];
      const std::size_t from = at_;
      const int line = line_;
      if (c == '%' && (at_ == 0 || text_[at_ - 1] == '\n')) {
        SkipToLineEnd();
      } else if (c == ';') {
        SkipToLineEnd();
      } else if (c == '{') {
        if (!SkipComment()) Resume(game, from, line, "a comment { is not closed");
      } else if (c == '(') {
        game.moveText = true;
        if (!SkipVariation()) Resume(game, from, line, "a variation ( is not closed");
      } else if (c == '[') {
        std::pair<std::string, std::string> tag;
        const bool read = ReadTag(tag);
        // A tag its game already holds begins the next game where a blank line parts them: a game
        // of tags alone. Some files name a tag twice in one section.
        const bool apart =
            std::count(text_.begin() + static_cast<std::ptrdiff_t>(std::min(lastTagEnd_, from)),
                       text_.begin() + static_cast<std::ptrdiff_t>(from), '\n') >= 2;
        if (game.moveText || (read && apart && game.HasTag(tag.first))) {
          // This tag begins the next game.
          pending_ = RawGame{};
          Tag(*pending_, read, std::move(tag), from, line);
          if (!game.Empty()) return true;
          game = std::move(*pending_);
          pending_.reset();
          continue;
        }
        Tag(game, read, std::move(tag), from, line);
      } else if (c == '$') {
        game.moveText = true;
        ++at_;
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
      } else {
        game.moveText = true;
        std::string token = ReadToken();
        if (IsResult(token)) {
          game.result = token;
          return true;
        }
        // A move number, with or without a space after it: "12.", "12...", "12.11-15", or "12".
        std::size_t digits = 0;
        while (digits < token.size() && IsDigit(token[digits])) ++digits;
        std::size_t dots = digits;
        while (dots < token.size() && token[dots] == '.') ++dots;
        if (digits > 0 && (dots > digits || digits == token.size())) {
          const int number = NumberOf(token.substr(0, digits));
          if (game.firstNumber == 0) game.firstNumber = number;
          if (dots == digits) {
            game.moves.push_back({"", line, number});
            continue;
          }
          token.erase(0, dots);
        }
        while (!token.empty() && (token.back() == '!' || token.back() == '?')) token.pop_back();
        if (token.empty()) continue;
        if (!LooksLikeMove(token)) JoinTheRest(token);
        if (!LooksLikeMove(token)) {
          Fault(game, line, "\"" + Shown(token) + "\" is not a move in PDN");
          continue;
        }
        game.moves.push_back({token, line});
      }
    }
    return !game.Empty();
  }

 private:
  // A move that archives cut after its separator ("5x 14"): the rest is the next word.
  void JoinTheRest(std::string& token) {
    const char last = token.back();
    if (last != '-' && last != 'x' && last != 'X' && last != ':') return;
    const std::size_t at = at_;
    const int line = line_;
    SkipSpace();
    if (at_ < text_.size() && (IsDigit(text_[at_]) || IsFileLetter(text_[at_]))) {
      std::string joined = token + ReadToken();
      while (!joined.empty() && (joined.back() == '!' || joined.back() == '?')) joined.pop_back();
      if (LooksLikeMove(joined)) {
        token = std::move(joined);
        return;
      }
    }
    at_ = at;
    line_ = line;
  }

  static int NumberOf(const std::string& digits) { return digits.size() > 6 ? 1000000 : std::stoi(digits); }

  static void Fault(RawGame& game, int line, std::string what) {
    if (game.fault) return;
    game.fault = PdnError{line, 0, "", std::move(what)};
    game.faultAfter = game.moves.size();
  }

  // A comment or variation left open to the end of the text: the fault is its game's, and the scan
  // goes on from the next line, where the next game's tags may be.
  void Resume(RawGame& game, std::size_t from, int line, std::string what) {
    Fault(game, line, std::move(what));
    at_ = from;
    line_ = line;
    SkipToLineEnd();
  }

  void Tag(RawGame& game, bool read, std::pair<std::string, std::string> tag, std::size_t from, int line) {
    if (read) {
      game.tags.push_back(std::move(tag));
      game.tagLines.push_back(line);
    } else {
      Fault(game, line, "a tag that is not [Name \"value\"]");
      at_ = from;
      line_ = line;
      SkipToLineEnd();
    }
    lastTagEnd_ = at_;
  }

  void Advance() {
    if (text_[at_] == '\n') ++line_;
    ++at_;
  }
  void SkipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) Advance();
  }
  void SkipToLineEnd() {
    while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  }
  bool SkipComment() {
    while (at_ < text_.size() && text_[at_] != '}') Advance();
    if (at_ >= text_.size()) return false;
    ++at_;
    return true;
  }
  // A variation with the variations, comments and line comments inside it: a ")" in a comment is
  // part of the comment.
  bool SkipVariation() {
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '{') {
        if (!SkipComment()) return false;
        continue;
      }
      if (c == ';' || (c == '%' && text_[at_ - 1] == '\n')) {
        SkipToLineEnd();
        continue;
      }
      Advance();
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return true;
    }
    return false;
  }
  bool ReadTag(std::pair<std::string, std::string>& tag) {
    ++at_;  // '['
    SkipSpace();
    while (at_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) {
      tag.first += text_[at_++];
    }
    SkipSpace();
    if (tag.first.empty() || at_ >= text_.size() || text_[at_] != '"') return false;
    ++at_;
    for (;;) {
      if (at_ >= text_.size() || text_[at_] == '\n') return false;
      char c = text_[at_++];
      if (c == '"') break;
      if (c == '\\' && at_ < text_.size() && text_[at_] != '\n') c = text_[at_++];
      tag.second += c;
    }
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != ']') return false;
    ++at_;
    return true;
  }
  std::string ReadToken() {
    const std::size_t from = at_;
    while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) &&
           std::string_view("{}()[];").find(text_[at_]) == std::string_view::npos) {
      ++at_;
    }
    if (at_ == from) ++at_;  // a lone closing bracket
    return text_.substr(from, at_ - from);
  }

  const std::string& text_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::optional<RawGame> pending_;  // the game whose first tag ended the last one
  std::size_t lastTagEnd_ = 0;
};

bool IsAlgebraic(const engine::Rules& rules) { return rules.squareNames == engine::SquareNames::Algebraic; }

// The squares a move names, as square indices; -1 for a name that is no dark square of the board.
// Letter and rank are read as a1 the near left corner of the side that moves first; numbers as the
// rule set counts them.
std::vector<int> SquaresOf(const std::string& token, const engine::Rules& rules) {
  std::vector<int> squares;
  if (!token.empty() && IsFileLetter(token[0])) {
    engine::Rules letters = rules;
    letters.squareNames = engine::SquareNames::Algebraic;
    for (std::size_t i = 0; i + 1 < token.size(); i += 3) {
      const std::string name{static_cast<char>(std::tolower(static_cast<unsigned char>(token[i]))),
                             token[i + 1]};
      squares.push_back(engine::SquareFromText(name, letters));
    }
    return squares;
  }
  int value = -1;
  const auto add = [&] {
    squares.push_back(value > engine::kSquareCount ? -1
                                                   : engine::SquareFromText(std::to_string(value), rules));
    value = -1;
  };
  for (const char c : token) {
    if (IsDigit(c)) {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 1000) value = 1000;
    } else if (value >= 0) {
      add();
    }
  }
  if (value >= 0) add();
  return squares;
}

// The squares of a move, as square indices: its start, then each landing.
std::vector<int> PathOf(const engine::Move& move) {
  std::vector<int> path{move.origin};
  for (int i = 0; i < move.length; ++i) path.push_back(move.path[static_cast<std::size_t>(i)]);
  return path;
}

bool IsMan(const engine::Position& position, int squareIndex) {
  return (position.kings & engine::SquareBit(squareIndex)) == 0;
}

// Whether the written capture stops where a man was crowned, though under this game's rule it goes
// on capturing: the tournament rule ends the move at the crowning.
bool StopsAtCrowning(const engine::Position& position, const engine::MoveVector& legal,
                     const std::vector<int>& written) {
  for (const engine::Move& move : legal) {
    if (!move.IsCapture() || move.origin != written.front() || !IsMan(position, move.origin)) continue;
    const std::vector<int> path = PathOf(move);
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
      const bool crowns = (engine::CrowningRow(position.side) & engine::SquareBit(path[i])) != 0;
      if (!crowns || path[i] != written.back()) continue;
      const bool prefix = written.size() == 2 || (written.size() == i + 1 &&
                                                  std::equal(written.begin(), written.end(), path.begin()));
      if (prefix) return true;
    }
  }
  return false;
}

// The legal move the squares name: the same start and end, and every landing when more than two
// squares are written. Several paths that end in the same position are one move.
std::optional<engine::Move> FindMove(const engine::Position& position, const engine::MoveVector& legal,
                                     const std::vector<int>& written, const engine::Rules& rules,
                                     std::string& what) {
  std::optional<engine::Move> found;
  for (const engine::Move& move : legal) {
    const std::vector<int> path = PathOf(move);
    const bool matches = written.size() == 2
                             ? path.front() == written.front() && path.back() == written.back()
                             : path == written;
    if (!matches) continue;
    if (found && !(engine::ApplyMove(position, *found) == engine::ApplyMove(position, move))) {
      what = "names more than one capture path; write every landing square";
      return std::nullopt;
    }
    if (!found) found = move;
  }
  if (found) return found;
  if (legal.empty()) {
    what = "the game is over here: the side to move has no move";
  } else if (&rules == &engine::kVandreliskRules && StopsAtCrowning(position, legal, written)) {
    what =
        "not legal under this game's rules, where a man crowned in a capture goes on capturing; "
        "the game looks written under the tournament rule, where the move ends at the crowning";
  } else {
    what = "not a legal move here under this game's rules";
  }
  return std::nullopt;
}

// The fields of a GameType tag, "21,B,8,8,N1,0": the game's number, the side that starts, the
// board's width and height, the notation and the corner it counts from, and the board turned.
std::vector<std::string> GameTypeFields(const std::string& value) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t comma; (comma = value.find(',', from)) != std::string::npos; from = comma + 1) {
    fields.push_back(value.substr(from, comma - from));
  }
  fields.push_back(value.substr(from));
  return fields;
}

// The rule set a GameType's number names, or none.
const engine::Rules* RulesOfGameType(std::string number) {
  while (!number.empty() && number.front() == ' ') number.erase(0, 1);
  while (!number.empty() && number.back() == ' ') number.pop_back();
  for (const engine::Rules* rules : engine::kAllRules) {
    if (rules->pdnGameType != 0 && number == std::to_string(rules->pdnGameType)) return rules;
  }
  return nullptr;
}

// "21 English, 25 Russian, ... or 29 Czech": the GameTypes the game reads.
std::string GameTypesRead() {
  std::vector<std::string> names;
  for (const engine::Rules* rules : engine::kAllRules) {
    if (rules->pdnGameType != 0)
      names.push_back(std::to_string(rules->pdnGameType) + " " + std::string(rules->name));
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  }
  return text;
}

PdnRead PlayThrough(const RawGame& raw, const PdnRulesChoice& choice) {
  PdnRead read;
  const auto fail = [&](int line, int moveNumber, std::string move, std::string what) {
    read.error = {line, moveNumber, std::move(move), std::move(what)};
    return read;
  };
  if (raw.fault && raw.faultAfter == 0) return fail(raw.fault->line, 0, "", raw.fault->what);
  PdnGame game;
  game.tags = raw.tags;
  game.result = raw.result.empty() ? "*" : raw.result;
  const engine::Rules* named = nullptr;
  bool letterSquares = false;
  for (std::size_t i = 0; i < raw.tags.size(); ++i) {
    if (raw.tags[i].first != "GameType") continue;
    const std::string& value = raw.tags[i].second;
    const std::vector<std::string> fields = GameTypeFields(value);
    const engine::Rules* rules = RulesOfGameType(fields[0]);
    if (rules == nullptr && choice.imposed == nullptr) {
      return fail(raw.tagLines[i], 0, "",
                  "GameType " + Shown(value) +
                      " is another game than checkers on 8 x 8 by the rules this game plays (GameType " +
                      GameTypesRead() + ")");
    }
    if (named == nullptr) named = rules;
    if (fields.size() > 4 && !fields[4].empty() && (fields[4][0] == 'A' || fields[4][0] == 'a')) {
      if (fields[4].substr(1) != "0") {
        return fail(raw.tagLines[i], 0, "",
                    "GameType " + Shown(value) +
                        " names squares by letter and rank from another corner than a1 at the bottom left "
                        "(A0)");
      }
      letterSquares = true;
    }
  }
  if (choice.imposed != nullptr) {
    game.rules = choice.imposed;
    game.rulesSource = RulesSource::Imposed;
  } else if (named != nullptr) {
    game.rules = named;
    game.rulesSource = RulesSource::GameType;
  } else if (game.Tag(kRulesTag) == kRulesValue) {
    game.rules = &engine::kVandreliskRules;
    game.rulesSource = RulesSource::RulesTag;
  } else {
    game.rules = choice.untagged;
    game.rulesSource = RulesSource::Untagged;
  }
  const engine::Rules& rules = *game.rules;
  // Letters are the rule set's own names, or declared by the GameType where it numbers squares.
  letterSquares = IsAlgebraic(rules) || (letterSquares && rules.squareNames == engine::SquareNames::Numbers);
  for (std::size_t i = 0; i < raw.tags.size(); ++i) {
    if (raw.tags[i].first != "FEN") continue;
    std::string error;
    const auto position = engine::ParseFen(raw.tags[i].second, error, rules);
    if (!position) return fail(raw.tagLines[i], 0, "", "the FEN tag is not a position: " + error);
    game.start = *position;
  }
  engine::Position position = game.start;
  int moveNumber = 1;
  engine::MoveVector legal;
  std::size_t played = 0;
  for (std::size_t k = 0; k < raw.moves.size(); ++k) {
    const MoveToken& token = raw.moves[k];
    if (raw.fault && raw.faultAfter == k) break;
    // A number without a dot is a move number only where it is the number of the move that follows,
    // counted from the game's first number; elsewhere it is a move written without its dash.
    if (token.text.empty()) {
      if (token.bareNumber != moveNumber + raw.firstNumber - 1) {
        return fail(token.line, 0, "", "\"" + std::to_string(token.bareNumber) + "\" is not a move in PDN");
      }
      continue;
    }
    if (++played > kMostMoves) {
      return fail(token.line, 0, "", "more than " + std::to_string(kMostMoves) + " moves");
    }
    const bool letters = IsFileLetter(token.text[0]);
    if (letters && !letterSquares) {
      return fail(token.line, moveNumber, Shown(token.text),
                  "squares named by letter and rank, which the game's GameType tag does not declare "
                  "(as \"21,B,8,8,A0,0\" does)");
    }
    if (!letters && IsAlgebraic(rules)) {
      return fail(token.line, moveNumber, Shown(token.text),
                  "squares named by number, where the " + std::string(rules.name) +
                      " rules name them by letter and rank (a1 to h8)");
    }
    const std::vector<int> written = SquaresOf(token.text, rules);
    std::string what;
    std::optional<engine::Move> move;
    if (std::any_of(written.begin(), written.end(), [](int s) { return s < 0; })) {
      what = letters ? "a square that is not a dark square of the board" : "a square outside 1 to 32";
    } else {
      engine::GenerateMoves(position, legal, rules);
      move = FindMove(position, legal, written, rules, what);
    }
    if (!move) return fail(token.line, moveNumber, Shown(token.text), what);
    game.moves.push_back(*move);
    if (position.side == engine::Red) ++moveNumber;
    position = engine::ApplyMove(position, *move);
  }
  if (raw.fault) return fail(raw.fault->line, 0, "", raw.fault->what);
  read.game = std::move(game);
  return read;
}

}  // namespace

// Takes the first tag of that name, matching case exactly. A missing tag and an empty value look
// the same to the caller.
std::string PdnGame::Tag(const std::string& name) const {
  for (const auto& [tagName, value] : tags) {
    if (tagName == name) return value;
  }
  return {};
}

std::string FormatPdnGame(const PdnGame& game) {
  std::string text;
  const auto writeTag = [&](const std::string& name, const std::string& value) {
    text += "[" + name + " \"" + EscapedTagValue(value) + "\"]\n";
  };
  // The seven tags every archive expects come first, each with its "unknown" where the game has
  // none; the position tags are written from `start` alone.
  for (const auto& rosterTag : kRoster) {
    // Named plainly, not bound: a lambda may not capture a structured binding in every compiler
    // the game is built with (the browser's).
    const auto& name = rosterTag.first;
    const auto& unknown = rosterTag.second;
    const auto tag =
        std::find_if(game.tags.begin(), game.tags.end(), [&](const auto& t) { return t.first == name; });
    if (tag != game.tags.end()) {
      writeTag(name, tag->second);
    } else {
      writeTag(name, std::string(name) == "Result" ? game.result : unknown);
    }
  }
  const engine::Rules& rules = *game.rules;
  // The rule set, right after the roster: this game's own by its Rules tag, every other by the
  // GameType that other programs read the moves by.
  if (&rules == &engine::kVandreliskRules) {
    writeTag(kRulesTag, kRulesValue);
  } else {
    writeTag("GameType", std::to_string(rules.pdnGameType));
  }
  for (const auto& tagLine : game.tags) {
    const auto& name = tagLine.first;
    const auto& value = tagLine.second;
    const bool inRoster = std::any_of(std::begin(kRoster), std::end(kRoster),
                                      [&](const auto& roster) { return name == roster.first; });
    const bool fromTheGame = name == "FEN" || name == "SetUp" || name == "GameType" || name == kRulesTag;
    if (!inRoster && !fromTheGame) writeTag(name, value);
  }
  if (!(game.start == engine::StartPosition())) {
    text += "[SetUp \"1\"]\n";
    text += "[FEN \"" + engine::FenText(game.start, rules) + "\"]\n";
  }
  text += "\n";
  std::string line;
  // A move number waits for the word after it, so that the two go on one line.
  std::string number;
  auto add = [&](const std::string& word) {
    if (!word.empty() && word.back() == '.') {
      number = word;
      return;
    }
    const std::string words = number.empty() ? word : number + " " + word;
    number.clear();
    if (!line.empty() && line.size() + 1 + words.size() > kLineWidth) {
      text += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + words;
  };
  engine::Position position = game.start;
  int moveNumber = 1;
  // A red move right after a comment is numbered again, as after the start.
  bool commented = false;
  auto addComments = [&](std::size_t movesBefore) {
    commented = false;
    for (const auto& [before, comment] : game.comments) {
      if (before != movesBefore) continue;
      add("{" + comment + "}");
      commented = true;
    }
  };
  addComments(0);
  for (std::size_t i = 0; i < game.moves.size(); ++i) {
    if (position.side == engine::Blue) {
      add(std::to_string(moveNumber) + ".");
    } else if (i == 0 || commented) {
      add(std::to_string(moveNumber) + "...");
    }
    add(engine::MoveText(game.moves[i], rules));
    if (position.side == engine::Red) ++moveNumber;
    position = engine::ApplyMove(position, game.moves[i]);
    addComments(i + 1);
  }
  add(game.result);
  text += line + "\n\n";
  return text;
}

PdnRead ReadPdnGame(const std::string& text, int number, const PdnRulesChoice& choice) {
  PdnRead read;
  if (number < 1) {
    read.error.what = "there is no game number " + std::to_string(number);
    return read;
  }
  Scanner scanner(text);
  RawGame game;
  int count = 0;
  while (scanner.Next(game)) {
    if (++count == number) return PlayThrough(game, choice);
  }
  if (count == 0) {
    read.error.what = kNoGame;
  } else {
    read.error.what = "it holds " + std::to_string(count) + (count == 1 ? " game" : " games") + ", not " +
                      std::to_string(number);
  }
  return read;
}

int ReadEveryPdnGame(const std::string& text, const std::function<void(int, const PdnRead&)>& visit,
                     const PdnRulesChoice& choice) {
  Scanner scanner(text);
  RawGame game;
  int count = 0;
  while (scanner.Next(game)) visit(++count, PlayThrough(game, choice));
  return count;
}

std::string DescribePdnError(const PdnError& error) {
  std::string text;
  if (error.line > 0) text += "line " + std::to_string(error.line) + ": ";
  if (error.moveNumber > 0) {
    text += "move " + std::to_string(error.moveNumber);
    if (!error.move.empty()) text += " (" + error.move + ")";
    text += ": ";
  }
  return text + error.what;
}
