#include "screens/info_boxes.h"

#include <array>
#include <string>
#include <vector>

#include "screens/boxes.h"

namespace {

// The help box reaches one grid line further right and down, to x = 432 and y = 411.
constexpr int kHelpRight = 431;
constexpr int kHelpBottom = 410;
constexpr int kHelpTextRow = 13;
constexpr int kHelpTextColumn = 18;

// The interior of the light square at row 4, column 3, under the help box's top-left corner.
constexpr int kSampleRight = kPopupLeft + kSquareWidth - 2;
constexpr int kSampleBottom = kPopupTop + kSquareHeight - 2;

// The squares the help box covers, and one column and one row more.
constexpr int kRedrawFirstCol = 3;
constexpr int kRedrawLastCol = 8;
constexpr int kRedrawFirstRow = 4;
constexpr int kRedrawLastRow = 8;

constexpr std::array<const char*, 13> kHelpText{
    " To move a piece, first select it by ",  //
    "  pressing the space bar, move the   ",  //
    "cursor to the desired square & press ",  //
    " the space bar again. Normal pieces  ",  //
    "    move only on diagonals in the    ",  //
    "direction of the opponents back line.",  //
    " Kings move towards both back lines. ",  //
    " Pieces can capture enemy pieces by  ",  //
    " jumping them. If jumps are possible ",  //
    " then jumps must be taken until the  ",  //
    " piece jumping cannot jump again. To ",  //
    "win one either captures all opposing ",  //
    "     pieces or immobilizes them.     ",  //
};

constexpr std::size_t kHelpWidth = 37;

// A line of the help box: centred in its width, as the first page's lines are.
std::string Centred(const std::string& text) {
  const std::size_t left = text.size() < kHelpWidth ? (kHelpWidth - text.size()) / 2 : 0;
  std::string line = std::string(left, ' ') + text;
  line.resize(kHelpWidth, ' ');
  return line;
}

std::vector<std::string> CaptureLines(const engine::Rules& rules) {
  std::vector<std::string> lines;
  if (rules.menCaptureBackward) lines.emplace_back("Men also capture backwards.");
  if (!rules.menCaptureKings) lines.emplace_back("Men never capture kings.");
  if (rules.kings == engine::KingRange::Flying) lines.emplace_back("Kings move and take at any distance.");
  if (!rules.capturedLeaveAtOnce) lines.emplace_back("Taken pieces leave after the capture.");
  switch (rules.captureChoice) {
    case engine::CaptureChoice::Any: break;
    case engine::CaptureChoice::MostPieces: lines.emplace_back("You must take the most pieces."); break;
    case engine::CaptureChoice::Italian:
      lines.emplace_back("Take the most pieces; if equal, with");
      lines.emplace_back("a king, the most kings, kings first.");
      break;
    case engine::CaptureChoice::KingFirst: lines.emplace_back("If a king can capture, it must."); break;
  }
  switch (rules.crownedInCapture) {
    case engine::CrownedInCapture::GoesOnAsKing: break;
    case engine::CrownedInCapture::GoesOnAsMan:
      lines.emplace_back("Crowned only where a capture ends.");
      break;
    case engine::CrownedInCapture::EndsMove: lines.emplace_back("A man crowned in a capture stops."); break;
  }
  return lines;
}

// How a game under the rule set is drawn without the players agreeing, one clause a line.
std::vector<std::string> DrawLines(const engine::DrawRules& draws) {
  std::vector<std::string> clauses;
  auto count = [&clauses](int moves, const std::string& what) {
    if (moves > 0) clauses.push_back("or " + std::to_string(moves) + " moves" + what);
  };
  count(draws.kingMoves, " by kings alone");
  count(draws.threeAgainstLoneKing, ", 3 pieces against 1 king");
  count(draws.threeKingsAgainstLoneKing, ", 3 kings against 1 king");
  count(draws.threeKingsOrMoreAgainstLoneKing, ", 3+ kings against 1 king");
  count(draws.twoAgainstLoneKing, ", 1 or 2 against 1 king");
  const int few = draws.balanceFourOrFivePieces;
  const int more = draws.balanceSixOrSevenPieces;
  if (few > 0 || more > 0) {
    std::string line = "or ";
    if (few > 0) line += std::to_string(few) + " moves (4-5 pieces)";
    if (few > 0 && more > 0) line += ", ";
    if (more > 0) line += std::to_string(more) + (few > 0 ? "" : " moves") + " (6-7)";
    clauses.push_back(line);
    clauses.emplace_back("both with kings, none taken or made");
  }
  std::vector<std::string> lines;
  if (draws.repetitions > 0) {
    lines.push_back("Drawn: the same position " + std::to_string(draws.repetitions) + " times");
  } else if (!clauses.empty()) {
    clauses.front().erase(0, 3);  // the first count needs no "or"
    clauses.front().insert(0, "Drawn: ");
  }
  lines.insert(lines.end(), clauses.begin(), clauses.end());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] += i + 1 < lines.size() ? "," : ".";
  return lines;
}

struct AboutLine {
  int row;
  int column;
  int colour;
  const char* text;
};

// The credit lines stay within 21 columns so that they end inside the box.
constexpr std::array<AboutLine, 4> kAboutLines{{
    {13, 24, 12, "Vandrelisk"},
    {14, 27, 13, "Version 1.1"},
    {17, 26, 14, "Checkers for one or"},
    {18, 26, 15, "two at one keyboard"},
}};

}  // namespace

std::vector<std::string> RulesPage(const engine::Rules& rules) {
  const std::vector<std::string> header{"Under the " + std::string(rules.name) + " rules:"};
  const std::vector<std::string> first{"Blue moves first, as " + std::string(rules.firstSideName) + " does."};
  const std::vector<std::string> captures = CaptureLines(rules);
  const std::vector<std::string> draws = DrawLines(rules.draws);
  const std::vector<std::string> offer{"Press d to offer a draw."};
  // Blank lines part the groups while the box has room for them.
  const std::vector<const std::vector<std::string>*> groups{&header, &first, &captures, &draws, &offer};
  std::size_t filled = 0;
  for (const auto* group : groups) filled += group->size();
  std::vector<std::string> page;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const std::string& line : *groups[g]) page.push_back(Centred(line));
    // After the heading, and before the draws and the offer.
    const bool parts = g == 0 || g == 2 || g == 3;
    if (parts && g + 1 < groups.size() && !groups[g + 1]->empty() && filled < kHelpText.size()) {
      page.push_back(Centred(""));
      ++filled;
    }
  }
  return page;
}

void ShowHowToPlay(Game& game) {
  // Instead of the whole block, one light square is kept; the squares are redrawn from BoardGrid.
  game.Screen.CaptureImage(kPopupLeft, kPopupTop, kSampleRight, kSampleBottom, game.PopupBackdrop);
  game.Screen.SetViewport(kPopupLeft, kPopupTop, kHelpRight, kHelpBottom, 0, kOutlineColour);
  game.Screen.SetTextColour(kOutlineColour);
  for (std::size_t k = 0; k < kHelpText.size(); ++k) {
    PrintAt(game, kHelpTextRow + static_cast<int>(k), kHelpTextColumn, kHelpText[k]);
  }
  WaitForKeyOrClick(game);
  if (!OwnRules(game)) {
    // The box is cleared again for the second page.
    game.Screen.SetViewport(kPopupLeft, kPopupTop, kHelpRight, kHelpBottom, 0, kOutlineColour);
    const std::vector<std::string> page = RulesPage(*game.Rules);
    for (std::size_t k = 0; k < page.size(); ++k) {
      PrintAt(game, kHelpTextRow + static_cast<int>(k), kHelpTextColumn, page[k]);
    }
    WaitForKeyOrClick(game);
  }
  game.Screen.ResetViewport();

  for (int col = kRedrawFirstCol; col <= kRedrawLastCol; ++col) {
    for (int row = kRedrawFirstRow; row <= kRedrawLastRow; ++row) {
      const int x = SquareX(col);
      const int y = SquareY(row);
      DrawSquareOutline(game, x, y);
      const int code = game.BoardGrid(row, col);
      if (code == OffBoard) {
        DrawSquareImage(game, x, y, game.PopupBackdrop);
      } else if (code <= BlueKing) {
        DrawSquareImage(game, x, y, SquareImageFor(game, code));
      }
    }
  }
}

void ShowAbout(Game& game) {
  OpenPopupBox(game);
  for (const AboutLine& line : kAboutLines) {
    game.Screen.SetTextColour(line.colour);
    PrintAt(game, line.row, line.column, line.text);
  }
  WaitForKeyOrClick(game);
  ClosePopupBox(game);
}
