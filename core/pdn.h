// Games in PDN, the text format that checkers programs and databases share: tag pairs such as
// [Event "Vandrelisk"], then the moves in the square names of the game's rule set, numbered
// "1. 11-15 23-19 2. ...", then the result. Reading takes what other programs write: comments,
// variations, move strength marks, numbers with or without a dot or a space, "x", ":" and "-"
// forms, captures given by their first and last squares where that names one path, squares by
// letter and rank ("c3-d4") where the rule set names them so or the GameType tag declares them, and
// a game from a position (FEN and SetUp tags). A game is read under the rule set its GameType tag
// names (21 English, 22 Italian, 23 Pool, 25 Russian, 26 Brazilian, 29 Czech) or, without one, under
// this game's own where its Rules tag is there; its moves are played through as they are read: each
// written move is matched against the legal moves the engine generates, in one place.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "engine/rules.h"

// The tag that names this game's own rules, by their crowning rule, in the games it writes.
inline constexpr const char* kRulesTag = "Rules";
inline constexpr const char* kRulesValue = "a man crowned in a capture goes on capturing";

// The most moves a game may hold, in reading and in writing.
inline constexpr std::size_t kMostPdnMoves = 10000;

// Why a game is read under its rule set.
enum class RulesSource {
  Imposed,   // the reader was told the rule set, whatever the tags say
  GameType,  // its GameType tag names it
  RulesTag,  // no GameType, and this game's own Rules tag
  Untagged,  // neither: the reader's rule set for games that name none
};

// How the reader chooses a game's rule set.
struct PdnRulesChoice {
  // Every game is read under this one, whatever its tags say; none to go by the tags.
  const engine::Rules* imposed = nullptr;
  // A game whose tags name no rule set. The game's own files are this game's rules; a file from
  // elsewhere without a GameType is most likely checkers as the federations play it.
  const engine::Rules* untagged = &engine::kVandreliskRules;
};

// Files from elsewhere: checkers (English) where no tag says otherwise, or the rule set imposed.
inline PdnRulesChoice RulesForFilesFromElsewhere(const engine::Rules* imposed) {
  return {.imposed = imposed, .untagged = &engine::kEnglishRules};
}

struct PdnGame {
  // In the order read. When written, the seven of the roster (Event, Site, Date, Round, Black,
  // White, Result) come first, whether the game has them or not, then the rule set's own tag, then
  // the others in this order.
  std::vector<std::pair<std::string, std::string>> tags;
  engine::Position start = engine::StartPosition();
  std::vector<engine::Move> moves;
  std::string result = "*";
  // Comments written among the moves: how many moves stand before each, and its text.
  std::vector<std::pair<std::size_t, std::string>> comments;

  // The rule set its moves are played under and written in, and why it was chosen.
  const engine::Rules* rules = &engine::kVandreliskRules;
  RulesSource rulesSource = RulesSource::RulesTag;

  // The value of a tag, or "" when there is none.
  std::string Tag(const std::string& name) const;
};

// The game as PDN text, ending in a blank line, so that games can follow one another in a file.
// Writes SetUp and FEN tags (from `start`, never from `tags`) when the game does not begin at the
// starting position, and the tag of its rule set from `rules` (never from `tags`): this game's Rules
// tag for its own, the GameType for every other. The moves and the FEN are in the rule set's square
// names.
std::string FormatPdnGame(const PdnGame& game);

struct PdnError {
  int line = 0;        // 1-based, 0 when it is about the whole file
  int moveNumber = 0;  // the game's move number, 0 when it is not about a move
  std::string move;    // the move as written, when it is about one
  std::string what;
};

struct PdnRead {
  std::optional<PdnGame> game;
  PdnError error;  // when there is no game
};

// The `number`th game (1 for the first) of a PDN text. The games are found by their tag sections
// (and, without tags, by their results), so a fault in one game refuses that game alone. A GameType
// of a game the engine does not play (20, international draughts on 10 x 10, and the like) refuses
// the game, unless the rule set is imposed.
PdnRead ReadPdnGame(const std::string& text, int number = 1, const PdnRulesChoice& choice = {});
// Every game of a PDN text in order, each as ReadPdnGame reads it: `visit` is given its number and
// what was read. The number of games, 0 when the text holds none.
int ReadEveryPdnGame(const std::string& text, const std::function<void(int, const PdnRead&)>& visit,
                     const PdnRulesChoice& choice = {});

// "line 12: move 7 (23x14): what", leaving out what the error does not name.
std::string DescribePdnError(const PdnError& error);
