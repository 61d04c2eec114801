// The pictures of play under other rule sets for docs/, drawn by the game's own code on the
// headless screen. Not a test.
// - A capture in progress under two rule sets, its pieces taken marked.
// - One whole game under each of the six other rule sets, the computer playing both sides (Expert
//   blue, Club red) by the game's own turn passes, thinking in counted positions and seeded fixed so
//   that every run plays the same game: a sheet of four moments of it, each screen at half size.
//
//   rule_set_pictures [directory = docs]
#include <bit>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/draw_rules.h"
#include "core/game_end.h"
#include "core/game_loop.h"
#include "core/move_input.h"
#include "core/move_rules.h"
#include "core/take_back.h"
#include "engine/rules.h"
#include "opponent/opponent_turn.h"
#include "render/palettes.h"
#include "render/playing_screen.h"
#include "services/frame_conversion.h"
#include "services/headless_display.h"
#include "services/screen_services.h"
#include "tools/png/png_file.h"

namespace {

struct Picture {
  const char* file;
  const engine::Rules* rules;
  // Eight rows, top first: r R red man and king, b B blue, - an empty dark square, . a light one.
  std::vector<std::string> board;
  std::vector<MoveEntry> legs;  // played by blue, each one listed
};

const std::vector<Picture> kPictures = {
    // The blue king has taken two men from (8,2), landing on (4,6) and then (2,4); both stand
    // marked, and it must go on over (3,3).
    {"rules-russian-capture.png",
     &engine::kRussianRules,
     {"r . - . - . r .", ". - . - . - . r", "- . r . r . - .", ". - . - . - . -", "- . - . - . - .",
      ". - . r . - . -", "- . - . - . b .", ". B . - . - . b"},
     {{8, 2, 4, 6}, {4, 6, 2, 4}}},
    // The Brazilian majority: of the two men that can capture, only the one on (6,2), which takes
    // two, may; it has taken the first and must take the second.
    {"rules-brazilian-majority.png",
     &engine::kBrazilianRules,
     {"- . r . - . r .", ". - . r . - . -", "- . - . r . - .", ". - . - . - . -", "- . r . - . r .",
      ". b . - . - . b", "b . - . - . b .", ". - . b . - . -"},
     {{6, 2, 4, 4}}},
};

int CodeOf(char c) {
  switch (c) {
    case 'r': return RedMan;
    case 'R': return RedKing;
    case 'b': return BlueMan;
    case 'B': return BlueKing;
    default: return EmptySquare;
  }
}

// The screen as the player sees it now, in colours.
std::vector<std::uint32_t> Snapshot(Game& game) {
  game.Screen.Present();
  const auto argb = ArgbTable(game.PaletteTable);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  for (const std::uint8_t colour : game.Screen.Pixels()) pixels.push_back(argb[colour & 15] | 0xff000000u);
  return pixels;
}

bool Draw(const Picture& picture, const std::string& path) {
  HeadlessDisplay display;
  ScreenServices screen(display);
  Game game(screen);
  SetInitialState(game);
  screen.SetGraphicsMode();
  SetGamePalette(game);
  WriteColorSchemeRamp(game, game.Settings.ColorScheme);
  screen.ApplyPalette(game.PaletteTable);
  DrawPlayingScreen(game);
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayable(row, col)) continue;
      game.BoardGrid(row, col) = CodeOf(picture.board[static_cast<std::size_t>(row - 1)][2 * (col - 1)]);
      DrawSquareImage(game, SquareX(col), SquareY(row), SquareImageFor(game, game.BoardGrid(row, col)));
    }
  }
  game.Rules = picture.rules;
  ListCandidateMoves(game);
  for (const MoveEntry& leg : picture.legs) {
    if (!IsListed(ActiveMoves(game), leg)) {
      std::fprintf(stderr, "%s: a leg is not listed\n", picture.file);
      return false;
    }
    SelectMove(game, leg);
    ExecuteMove(game);
    ListContinuedCaptures(game);
    game.ContinueJump = CapturesListed(game);
  }
  // As the turn loop leaves it: the piece that goes on capturing picked up again where it landed.
  if (game.ContinueJump) RecordSelection(game);
  screen.Present();
  return WriteFileBytes(path, EncodePng(kScreenWidth, kScreenHeight, Snapshot(game), false));
}

// One whole game for its sheet.
struct WholeGame {
  const char* file;
  std::size_t ruleSet;  // index into engine::kAllRules
  // The first seed of the game's random numbers (which the levels draw on) to try; the next ones
  // are tried until a game shows every moment.
  double seed;
};

const std::vector<WholeGame> kWholeGames = {
    {"rules-game-english.png", 1, 1.0},   {"rules-game-russian.png", 2, 1.0},
    {"rules-game-brazilian.png", 3, 1.0}, {"rules-game-pool.png", 4, 7.0},
    {"rules-game-italian.png", 5, 1.0},   {"rules-game-czech.png", 6, 5.0},
};

// Moves of both sides after which the opening is shown, and before the end the position near it.
constexpr int kOpeningPlies = 6;
constexpr int kPliesBeforeEnd = 6;
// A game still going after this many moves of both sides is left there, and the next seed tried.
constexpr int kPlyCap = 400;

// A moment of the game: the screen, and how much of a capture it shows.
struct Moment {
  std::vector<std::uint32_t> pixels;
  int score = -1;
};

struct GameOutcome {
  std::string result;
  int plies = 0;
  double seed = 0;
  bool finished = false;
};

// The four moments, each at half size, on one sheet of the screen's own size: the opening, the
// capture, the position near the end, the end box.
std::vector<std::uint32_t> Sheet(const std::vector<const std::vector<std::uint32_t>*>& moments) {
  const int half = kScreenWidth / 2;
  const int halfHeight = kScreenHeight / 2;
  std::vector<std::uint32_t> sheet(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0xff000000u);
  for (std::size_t k = 0; k < moments.size(); ++k) {
    const std::vector<std::uint32_t>& from = *moments[k];
    const int left = static_cast<int>(k % 2) * half;
    const int top = static_cast<int>(k / 2) * halfHeight;
    for (int y = 0; y < halfHeight; ++y) {
      for (int x = 0; x < half; ++x) {
        // Each sheet pixel is the average of the four screen pixels it stands for, so that thin
        // lines and letters stay visible.
        std::uint32_t sum[3] = {0, 0, 0};
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const std::uint32_t c = from[static_cast<std::size_t>((2 * y + dy) * kScreenWidth + 2 * x + dx)];
            sum[0] += (c >> 16) & 0xff;
            sum[1] += (c >> 8) & 0xff;
            sum[2] += c & 0xff;
          }
        }
        sheet[static_cast<std::size_t>((top + y) * kScreenWidth + left + x)] =
            0xff000000u | ((sum[0] / 4) << 16) | ((sum[1] / 4) << 8) | (sum[2] / 4);
      }
    }
  }
  return sheet;
}

// What a king's capture under flying kings adds to a capture's score: more than any other capture.
constexpr int kKingCapture = 100;
// Seeds tried for each rule set before giving up.
constexpr int kSeedsTried = 30;

// How much of a capture in progress the screen shows: the pieces marked taken, and more for a
// king's capture under flying kings, the moment these pictures are meant to show.
int CaptureScore(const Game& game) {
  const int marked = std::popcount(game.TakenPieces);
  const int code = game.BoardGrid(game.CursorRow, game.CursorCol);
  const bool king = code == BlueKing || code == RedKing;
  const bool flying = game.Rules->kings == engine::KingRange::Flying;
  return 1 + static_cast<int>(game.CaptureSquares.size()) + marked + (king && flying ? kKingCapture : 0);
}

// Plays the game by the turn loop's own steps, both sides the computer's: each turn start recorded,
// the rules' draws and a side without a move ending the game in its box, one leg a pass.
GameOutcome PlayWholeGame(const WholeGame& whole, double seed, const std::string& path) {
  HeadlessDisplay display;
  display.KeepShowRecord(false);
  // The computer's thinking polls the window; no key ever comes but the one that closes the end box.
  display.SetQuietPollLimit(0);
  ScreenServices screen(display);
  Game game(screen);
  // Thinking counted in positions, not the clock: the same game every run.
  game.MasterNodesPerSecond = 50000.0;
  SetInitialState(game);
  screen.SetGraphicsMode();
  SetGamePalette(game);
  WriteColorSchemeRamp(game, game.Settings.ColorScheme);
  screen.SeedRandom(seed);
  screen.ApplyPalette(game.PaletteTable);
  DrawPlayingScreen(game);
  game.Settings.RuleSet = static_cast<int>(whole.ruleSet);
  BeginNewGame(game);

  // Each side thinks with its own memory, as it would against a player.
  struct SidePlayer {
    int side;
    int opponent;
    std::shared_ptr<MasterMemory> memory;
  };
  SidePlayer players[2] = {{BlueSide, ExpertOpponent, nullptr}, {RedSide, ClubOpponent, nullptr}};

  GameOutcome outcome;
  outcome.seed = seed;
  Moment opening;
  Moment capture;
  std::vector<std::vector<std::uint32_t>> recentStarts;  // the last turn starts' screens
  std::optional<std::vector<std::uint32_t>> endBox;
  bool boxOpen = false;
  display.SetKeySource([&]() -> std::string {
    if (!boxOpen) return {};
    // The end box stands waiting for its key.
    if (!endBox) endBox = Snapshot(game);
    return " ";
  });

  for (;;) {
    if (!game.ContinueJump) {
      RecordTurnStart(game);
      ListCandidateMoves(game);
      const engine::DrawReason reason = DrawStateOf(game).drawn;
      const bool drawn = reason != engine::DrawReason::None;
      const bool noMove = ActiveMoves(game).empty();
      if (drawn || noMove) {
        const bool blueWon = game.SideToMove == RedSide;
        outcome.result = drawn     ? std::string("drawn by ") + engine::DrawReasonText(reason)
                         : blueWon ? "blue won"
                                   : "red won";
        outcome.finished = true;
        boxOpen = true;
        if (drawn) {
          AnnounceDraw(game);
        } else {
          AnnounceWinner(game);
        }
        break;
      }
      if (outcome.plies == kOpeningPlies) opening.pixels = Snapshot(game);
      recentStarts.push_back(Snapshot(game));
      if (recentStarts.size() > kPliesBeforeEnd + 1) recentStarts.erase(recentStarts.begin());
      if (outcome.plies >= kPlyCap) break;
    }
    SidePlayer& player = players[game.SideToMove == BlueSide ? 0 : 1];
    game.Settings.OpponentType = player.opponent;
    game.Settings.ComputerSide = player.side;
    std::swap(game.SearchMemory, player.memory);
    PlayComputerTurn(game);
    std::swap(game.SearchMemory, player.memory);
    ExecuteMove(game);
    if (game.SimpleMoveNext == 1 && !game.MoveCancelled) {
      ListContinuedCaptures(game);
      game.ContinueJump = CapturesListed(game);
    }
    // The first capture that shows the most, once the opening is past.
    if (game.ContinueJump && outcome.plies >= kOpeningPlies) {
      const int score = CaptureScore(game);
      if (score > capture.score) capture = {Snapshot(game), score};
    }
    if (!game.ContinueJump) {
      std::swap(game.SideToMove, game.SideWaiting);
      ++outcome.plies;
    }
  }
  // Under flying kings the capture shown is a king's.
  const bool flying = game.Rules->kings == engine::KingRange::Flying;
  const bool captureShown = !capture.pixels.empty() && (!flying || capture.score >= kKingCapture);
  if (!outcome.finished || !endBox || opening.pixels.empty() || !captureShown) {
    std::fprintf(
        stderr, "%s, seed %g: %s after %d moves of both sides%s%s\n", whole.file, seed,
        outcome.finished ? (outcome.result + ", no picture of every moment").c_str() : "not finished",
        outcome.plies,
        captureShown ? ""
        : flying     ? ", no king's capture of two legs or more"
                     : ", no capture of two legs or more",
        opening.pixels.empty() ? ", ended in the opening" : "");
    outcome.finished = false;
    return outcome;
  }
  const std::vector<std::uint32_t> sheet =
      Sheet({&opening.pixels, &capture.pixels, &recentStarts.front(), &*endBox});
  if (!WriteFileBytes(path, EncodePng(kScreenWidth, kScreenHeight, sheet, false))) outcome.finished = false;
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string directory = argc > 1 ? argv[1] : "docs";
  int failures = 0;
  for (const Picture& picture : kPictures) {
    const std::string path = directory + "/" + picture.file;
    if (Draw(picture, path)) {
      std::printf("wrote %s\n", path.c_str());
    } else {
      std::printf("could not draw %s\n", path.c_str());
      ++failures;
    }
  }
  for (const WholeGame& whole : kWholeGames) {
    const std::string path = directory + "/" + whole.file;
    GameOutcome outcome;
    for (int tried = 0; tried < kSeedsTried && !outcome.finished; ++tried)
      outcome = PlayWholeGame(whole, whole.seed + tried, path);
    if (outcome.finished) {
      std::printf("wrote %s: %s, seed %g, %s after %d moves of both sides\n", path.c_str(),
                  std::string(engine::kAllRules[whole.ruleSet]->name).c_str(), outcome.seed,
                  outcome.result.c_str(), outcome.plies);
    } else {
      std::printf("could not draw %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
