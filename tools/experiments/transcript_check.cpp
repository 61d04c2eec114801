// Checks a transcript of checkers games written one game a line ("10-13 21-17 5-10 ...<TAB>1-0",
// squares counted 0 to 31 from the first side's left corner, a jump written with every landing
// square) against a rule set, move for move, and writes the games out as PDN with the rule set's
// GameType. The PDN is then read back twice: by the game's own PDN reader (under the rule set its
// GameType names, as opening the file does) and move by move under the rule set.
// Prints the counts: games read, games refused and why.
//
//   transcript_check FILE [--rules NAME] [--pdn OUT.pdn] [--show N]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/pdn.h"
#include "engine/board.h"
#include "engine/notation.h"
#include "engine/rules.h"

namespace {

// The transcript counts each row from the first side's left (a1, c1, e1, g1 are 0 to 3); checkers'
// numbers count each row from the other end (square 1 is h8's row seen from the second side, so
// a row's first number stands on its right for the first side).
int StandardSquare(int transcriptSquare) {
  const int row = transcriptSquare / 4;
  const int column = transcriptSquare % 4;
  return 4 * row + (3 - column) + 1;
}

struct TranscriptGame {
  std::vector<std::vector<int>> moves;  // each move's squares in standard numbers
  std::string result;
};

bool ReadTranscriptLine(const std::string& line, TranscriptGame& game) {
  const std::size_t tab = line.find('\t');
  game.result = tab == std::string::npos ? "*" : line.substr(tab + 1);
  while (!game.result.empty() && (game.result.back() == '\r' || game.result.back() == ' '))
    game.result.pop_back();
  std::istringstream words(line.substr(0, tab));
  for (std::string word; words >> word;) {
    std::vector<int> squares;
    std::istringstream parts(word);
    for (std::string part; std::getline(parts, part, '-');) {
      if (part.empty() || part.size() > 2 || part.find_first_not_of("0123456789") != std::string::npos)
        return false;
      const int square = std::stoi(part);
      if (square > 31) return false;
      squares.push_back(StandardSquare(square));
    }
    if (squares.size() < 2) return false;
    game.moves.push_back(squares);
  }
  return true;
}

// The legal move under `rules` that goes through exactly these squares, if any.
const engine::Move* Matching(const engine::MoveVector& legal, const std::vector<int>& squares) {
  for (const engine::Move& move : legal) {
    if (move.length + 1u != squares.size() || move.origin + 1 != squares[0]) continue;
    bool same = true;
    for (int i = 0; i < move.length && same; ++i)
      same = move.path[static_cast<std::size_t>(i)] + 1 == squares[i + 1u];
    if (same) return &move;
  }
  return nullptr;
}

std::string Squares(const std::vector<int>& squares) {
  std::string text;
  for (const int square : squares) text += (text.empty() ? "" : "-") + std::to_string(square);
  return text;
}

// The moves of a PDN text as the game writes them, read back one by one under `rules`: every
// move token after the tag section, without move numbers and the result.
bool ReadsUnderRules(const std::string& pdn, const engine::Rules& rules, std::string& why) {
  engine::Position position = engine::StartPosition();
  std::istringstream lines(pdn);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '[') continue;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      if (word.back() == '.' || word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*") continue;
      std::string error;
      const std::optional<engine::Move> move = engine::ParseMove(position, word, error, rules);
      if (!move) {
        why = word + ": " + error;
        return false;
      }
      position = engine::ApplyMove(position, *move);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: transcript_check FILE [--rules NAME] [--pdn OUT.pdn] [--show N]\n";
    return 2;
  }
  const engine::Rules* rules = &engine::kEnglishRules;
  std::string pdnOut;
  int show = 5;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--rules") {
      rules = engine::FindRules(argv[i + 1]);
      if (!rules) {
        std::cerr << "unknown rules " << argv[i + 1] << "\n";
        return 2;
      }
    } else if (option == "--pdn") {
      pdnOut = argv[i + 1];
    } else if (option == "--show") {
      show = std::stoi(argv[i + 1]);
    }
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  int games = 0;
  int legalGames = 0;
  long plies = 0;
  std::map<std::string, int> refusedWhy;
  std::string pdn;
  std::vector<std::string> englishPdn;
  int shown = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    ++games;
    TranscriptGame game;
    if (!ReadTranscriptLine(line, game)) {
      ++refusedWhy["a word that is not a move"];
      continue;
    }
    PdnGame written;
    written.tags = {{"Event", "ACF archive game " + std::to_string(games)}};
    written.rules = rules;
    written.result = game.result;
    engine::Position position = engine::StartPosition();
    bool legal = true;
    for (std::size_t ply = 0; ply < game.moves.size(); ++ply) {
      engine::MoveVector moves;
      engine::GenerateMoves(position, moves, *rules);
      const engine::Move* move = Matching(moves, game.moves[ply]);
      if (!move) {
        legal = false;
        ++refusedWhy["not legal under the " + std::string(rules->name) + " rules"];
        if (shown++ < show)
          std::cout << "game " << games << " ply " << ply + 1 << ": " << Squares(game.moves[ply]) << " in "
                    << engine::FenText(position, *rules) << "\n";
        break;
      }
      written.moves.push_back(*move);
      position = engine::ApplyMove(position, *move);
    }
    if (!legal) continue;
    ++legalGames;
    plies += static_cast<long>(game.moves.size());
    const std::string text = FormatPdnGame(written);
    pdn += text;
    englishPdn.push_back(text);
  }
  std::cout << games << " games; " << legalGames << " legal move for move under the " << rules->name
            << " rules (" << plies << " plies)\n";
  for (const auto& [why, count] : refusedWhy) std::cout << "  refused: " << count << " " << why << "\n";

  // The PDN written, read back by the game's own reader and under the rule set.
  int ownRead = 0;
  std::map<std::string, int> ownRefused;
  const int found = ReadEveryPdnGame(
      pdn,
      [&](int, const PdnRead& read) {
        if (read.game) {
          ++ownRead;
        } else {
          const std::string& what = read.error.what;
          ++ownRefused[what.substr(0, what.find(';'))];
        }
      },
      RulesForFilesFromElsewhere(nullptr));
  std::cout << "as PDN, by the game's own reader: " << found << " games, " << ownRead << " read\n";
  for (const auto& [why, count] : ownRefused) std::cout << "  refused: " << count << " " << why << "\n";
  int rulesRead = 0;
  for (const std::string& text : englishPdn) {
    std::string why;
    if (ReadsUnderRules(text, *rules, why)) {
      ++rulesRead;
    } else if (shown++ < show) {
      std::cout << "  PDN refused under the rule set: " << why << "\n";
    }
  }
  std::cout << "as PDN, move by move under the " << rules->name << " rules: " << rulesRead << " of "
            << englishPdn.size() << " read\n";
  if (!pdnOut.empty()) std::ofstream(pdnOut, std::ios::binary) << pdn;
  return 0;
}
