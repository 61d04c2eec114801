// The rule sets the engine plays on the 8 x 8 board. A rule set is a value handed to the
// generator, the search and the notation; the generator asks its fields, never its name. The
// generator branches once on `kings` (the two families: kings that step and men that capture
// forward, or flying kings), and reads the rest as data.
//
// Whichever side moves first stands on squares 1 to 12 in the engine's own numbering (engine/board.h);
// `firstSideName` says what that side is called in the rule set's own notation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class KingRange : std::uint8_t {
  Short,   // a king steps one square and jumps a piece next to it
  Flying,  // a king moves along a free diagonal and takes a piece at any distance
};

enum class CrownedInCapture : std::uint8_t {
  GoesOnAsKing,  // crowned at once, and the capture goes on with the king's powers
  GoesOnAsMan,   // the capture goes on as a man's; crowned only if it ends on the crowning row
  EndsMove,      // crowned, and the move ends there
};

enum class CaptureChoice : std::uint8_t {
  Any,         // any capture may be chosen
  MostPieces,  // one that takes the most pieces
  Italian,     // the most pieces, then with a king, then the most kings, then a king taken earliest
  KingFirst,   // a king's capture whenever a king can capture
};

// How the squares are named in the rule set's notation, so that a game another program wrote under
// it reads square for square.
enum class SquareNames : std::uint8_t {
  Numbers,         // 1 to 32, the first side's home on 1 to 12 (checkers' own numbering)
  ItalianNumbers,  // 1 to 32 from the second side's home row, on the board turned as Italy plays it
  Algebraic,       // a1 to h8, a1 the first side's dark corner on its left (as in chess)
};

// How a game is drawn without the players agreeing. Counts are in moves of each side; zero
// switches a count off.
struct DrawRules {
  int repetitions = 0;  // the same position with the same side to move, for this many times
  // Moves in a row by kings alone: no man moved and nothing taken.
  int kingMoves = 0;
  // Moves of each side while one side has three pieces, a king among them, against a lone king,
  // counted from when that balance arises.
  int threeAgainstLoneKing = 0;
  // Moves of each side while three kings and no man stand against a lone king, counted from the
  // capture or crowning that made that balance.
  int threeKingsAgainstLoneKing = 0;
  // Moves of each side while one side has three kings or more, with men beside them or not, against
  // a lone king, counted from the capture or crowning that made that balance, whoever holds the
  // long diagonal.
  int threeKingsOrMoreAgainstLoneKing = 0;
  // Moves of each side while one side has one or two pieces, a king among them, against a lone
  // king, counted from when that balance arises.
  int twoAgainstLoneKing = 0;
  // Moves of each side without a capture or a crowning while both sides have kings, in endings of
  // four or five pieces in all, and of six or seven.
  int balanceFourOrFivePieces = 0;
  int balanceSixOrSevenPieces = 0;
};

struct Rules {
  std::string_view name;
  KingRange kings = KingRange::Short;
  bool menCaptureBackward = false;
  bool menCaptureKings = true;
  CrownedInCapture crownedInCapture = CrownedInCapture::GoesOnAsKing;
  CaptureChoice captureChoice = CaptureChoice::Any;
  // Captured pieces leave the board as each is jumped (the game's own), rather than all together
  // when the move ends; until then a piece taken blocks the way and cannot be jumped again.
  bool capturedLeaveAtOnce = false;
  // Captures that take the same pieces from the same square to the same square in another order
  // are one move (otherwise every path is a move of its own).
  bool samePiecesSameMove = true;
  std::string_view firstSideName = "White";  // the side that moves first, on 1 to 12
  std::string_view secondSideName = "Black";
  int pdnGameType = 0;  // the PDN GameType tag, 0 for none
  SquareNames squareNames = SquareNames::Numbers;
  DrawRules draws;
};

// The game's own rules: the engine's default everywhere. A man crowned in a capture goes on
// capturing as a king, and every jump path is a move of its own.
inline constexpr Rules kVandreliskRules{
    .name = "Vandrelisk",
    .kings = KingRange::Short,
    .menCaptureBackward = false,
    .crownedInCapture = CrownedInCapture::GoesOnAsKing,
    .captureChoice = CaptureChoice::Any,
    .capturedLeaveAtOnce = true,
    .samePiecesSameMove = false,
    .firstSideName = "Blue",
    .secondSideName = "Red",
    .pdnGameType = 0,
    .squareNames = SquareNames::Numbers,
    .draws = {},  // no draw by itself: a game goes on until a side cannot move
};

// English draughts (American checkers): the laws of the English Draughts Association (its handbook,
// chapter 2, "The Rules of Draughts": englishdraughts.org.uk/handbook-2011) and the American Checker
// Federation.
inline constexpr Rules kEnglishRules{
    .name = "English",
    .kings = KingRange::Short,                       // a king moves and takes one square at a time
    .menCaptureBackward = false,                     // men move and take forward only
    .crownedInCapture = CrownedInCapture::EndsMove,  // a man that jumps into the king row stops there
    .captureChoice = CaptureChoice::Any,             // any capture, played out to its end
    .firstSideName = "Black",                        // the dark pieces start
    .secondSideName = "White",
    .pdnGameType = 21,
    // The same position three times. The ACF's and the EDA's forty-move rule is a claim: a player
    // shows the referee that neither side has advanced a man or lost a piece in its last forty
    // moves (the rule's words as littlegolem.net's forum quotes them, "How many move for a draw");
    // no position is drawn by it alone, so it is no count here. No article number was found.
    .draws = {.repetitions = 3},
};

// Russian draughts: the rules of the Russian Draughts Federation, which the FMJD's rules of
// draughts-64 follow.
inline constexpr Rules kRussianRules{
    .name = "Russian",
    .kings = KingRange::Flying,                          // a king moves and takes at any distance
    .menCaptureBackward = true,                          // men take forward and backward
    .crownedInCapture = CrownedInCapture::GoesOnAsKing,  // crowned on the way, it takes on as a king
    .captureChoice = CaptureChoice::Any,                 // any capture, played out to its end
    .firstSideName = "White",
    .secondSideName = "Black",
    .pdnGameType = 25,
    .squareNames = SquareNames::Algebraic,
    // The FMJD's draughts-64 rules (7.2, as lidraughts.org's forum quotes them): the same position
    // three times, 15 moves of kings alone, 15 moves of three kings against one. And 7.2.6: where
    // both sides have kings and the balance of pieces has not changed (no capture, no man crowned),
    // 30 moves in endings of four or five pieces and 60 in endings of six or seven; lidraughts.org
    // counts those as the moves of both sides together (its forum, "Russian Draughts": "15 moves per
    // player (30 moves total)"), and so do we: 15 and 30 moves of each side.
    // Three kings against one, as the same rules stand on the Ukrainian draughts pages
    // (shashky.in.ua/materials/navychky/364-d64-riznomanitni-vydy-nichyiei, rule 4; rules 5 and 6
    // are the counts above): the player with three kings who has not taken the lone king with his
    // 15th move, counted from when that balance arose, has drawn. So it is kings, three or more,
    // men beside them or not, and the count starts at the capture or crowning that made the
    // balance. Who holds the long diagonal a1-h8 (the "bolshak") decides only whether the lone king
    // can be caught: off it, three kings catch it within 13 moves
    // (jak.bono.odessa.ua/articles/trikutnik-petrovogo.php); the count is the same.
    // A five-move count for a lone king on the long diagonal, met only in secondary summaries, is
    // not here: no federation's text of it was found.
    .draws = {.repetitions = 3,
              .kingMoves = 15,
              .threeKingsOrMoreAgainstLoneKing = 15,
              .balanceFourOrFivePieces = 15,
              .balanceSixOrSevenPieces = 30},
};

// Brazilian draughts: the FMJD's official rules for international draughts (Annex 1:
// e-dama.net/e/dama/Annex_1_official_FMJD_rules_of_international_draughts.htm), played on the
// 8 x 8 board.
inline constexpr Rules kBrazilianRules{
    .name = "Brazilian",
    .kings = KingRange::Flying,                         // 4.3: a king takes a piece close or in the distance
    .menCaptureBackward = true,                         // 4.1: forwards and backwards
    .crownedInCapture = CrownedInCapture::GoesOnAsMan,  // a man only passing the king row stays a man
    .captureChoice = CaptureChoice::MostPieces,         // the capture of the most pieces is compulsory
    .capturedLeaveAtOnce = false,                       // 4.5: the pieces taken are lifted afterwards
    .firstSideName = "White",                           // the white pieces start
    .secondSideName = "Black",
    .pdnGameType = 26,
    .squareNames = SquareNames::Algebraic,
    // As the FMJD's rules draw a game, which Russia's rules of the sport repeat (the sports
    // ministry's order N 722 of 10 September 2013, 3.5, drawn endings:
    // bazanpa.ru/minsport-rossii-prikaz-n722-ot10092013-h3505711/pravila/3/3.5/): the same position
    // three times, 25 moves of kings alone, 16 moves of three pieces (three kings, two kings and a
    // man, or a king and two men) against a lone king, and five moves of two kings, a king and a man,
    // or a king, against a lone king.
    .draws = {.repetitions = 3, .kingMoves = 25, .threeAgainstLoneKing = 16, .twoAgainstLoneKing = 5},
};

// Pool checkers: the American Pool Checkers Association's rules of play.
inline constexpr Rules kPoolRules{
    .name = "Pool",
    .kings = KingRange::Flying,                         // a king moves and takes at any distance
    .menCaptureBackward = true,                         // men take forward and backward
    .crownedInCapture = CrownedInCapture::GoesOnAsMan,  // a man only passing the king row stays a man
    .captureChoice = CaptureChoice::Any,                // any capture, played out to its end
    .firstSideName = "Black",                           // the dark pieces start
    .secondSideName = "White",
    .pdnGameType = 23,
    // The same position three times, and the thirteen count of three kings against one (rule 31 of
    // Black and Waters' rules of 1947, as playstrategy.org's forum quotes it, "On Pool draughts":
    // the lone king must be caught before the count reaches thirteen). No other count of moves
    // without progress is kept for Pool.
    .draws = {.repetitions = 3, .threeKingsAgainstLoneKing = 13},
};

// Italian draughts: the technical rules of the Federazione Italiana Dama.
inline constexpr Rules kItalianRules{
    .name = "Italian",
    .kings = KingRange::Short,                       // a king moves and takes one square at a time
    .menCaptureBackward = false,                     // men move and take forward only
    .menCaptureKings = false,                        // a man never takes a king
    .crownedInCapture = CrownedInCapture::EndsMove,  // crowning ends the move
    .captureChoice = CaptureChoice::Italian,         // quantity, then quality, then kings, then order
    .firstSideName = "White",
    .secondSideName = "Black",
    .pdnGameType = 22,
    .squareNames = SquareNames::ItalianNumbers,
    // The same position three times. No count of moves without progress: none is kept here, for
    // none was found in the FID's rules of play (fid.it, "Regolamento ufficiale di gioco della dama
    // italiana") as far as they could be read.
    .draws = {.repetitions = 3},
};

// Czech draughts: the Czech Draughts Federation's rules, as the FMJD's brief rules of Czech draughts
// give them (fmjd.org/variant.php?p=czech).
inline constexpr Rules kCzechRules{
    .name = "Czech",
    .kings = KingRange::Flying,                      // kings move and take at any distance
    .menCaptureBackward = false,                     // pieces jump only forwards
    .crownedInCapture = CrownedInCapture::EndsMove,  // a man is crowned where its move ends
    .captureChoice = CaptureChoice::KingFirst,       // the king's jump has priority over a man's
    .firstSideName = "White",
    .secondSideName = "Black",
    .pdnGameType = 29,
    .squareNames = SquareNames::Algebraic,
    // The same position three times, or 15 moves without a capture or a man's move.
    .draws = {.repetitions = 3, .kingMoves = 15},
};

// Every rule set, the game's own first.
inline constexpr std::array<const Rules*, 7> kAllRules = {&kVandreliskRules, &kEnglishRules, &kRussianRules,
                                                          &kBrazilianRules,  &kPoolRules,    &kItalianRules,
                                                          &kCzechRules};

// The rule set of that name (letter case aside), if there is one.
const Rules* FindRules(std::string_view name);
// The names of every rule set, separated by `separator`.
std::string RulesNames(std::string_view separator);

}  // namespace engine
