// The whole game as its players meet it: the real program in a real X window, real key presses, and
// the window read back at places the game defines.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/game_pictures.h"
#include "tests/e2e/x_session.h"

namespace {

using namespace std::chrono_literals;

const std::uint32_t kWhite = Rgb(63, 63, 63);
const std::uint32_t kBlack = 0;
const std::uint32_t kBlue = Rgb(0, 0, 50);
const std::uint32_t kDarkBlue = Rgb(0, 0, 30);

int SquareLeft(int col) { return 12 + 60 * (col - 1); }
int SquareTop(int row) { return 12 + 57 * (row - 1); }

// The starting position: red men on the top three rows, blue men on the bottom three.
bool StartingPosition(const Screenshot& shot) {
  for (int row = 3; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if ((row + col) % 2 != 0) continue;
      const char want = row <= 3 ? 'r' : row >= 6 ? 'b' : '-';
      if (PieceShownAt(shot, row, col) != want) return false;
    }
  }
  return true;
}

// The column of the cursor frame on the top row, read from the middle of each square's top edge,
// where it blinks in blue's colours; 0 while it shows the plain outline.
int CursorColumnOnTopRow(const Screenshot& shot) {
  for (int col = 1; col <= 8; ++col) {
    const std::uint32_t p = shot.At(SquareLeft(col) + 30, SquareTop(1));
    if (p == kBlue || p == kDarkBlue) return col;
  }
  return 0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class GameE2e : public ::testing::Test {
 protected:
  // Starts the game and waits for its first picture. The window opens at the picture's own size,
  // where its pixels are the game's.
  void Launch(const std::vector<std::string>& options = {}) {
    x_.KeepWindowSize(640, 480);
    std::vector<std::string> argv{BuiltProgram("vandrelisk")};
    argv.insert(argv.end(), options.begin(), options.end());
    game_.emplace(argv, x_.Environment());
    auto window = x_.FindWindow("Vandrelisk", 20s);
    ASSERT_TRUE(window.has_value()) << "no window";
    window_ = *window;
    x_.Focus(window_);
  }
  // Starts the game, cuts the title short and waits for the menu.
  void LaunchToMenu(const std::vector<std::string>& options = {}) {
    ASSERT_NO_FATAL_FAILURE(Launch(options));
    x_.Keys({"Escape"});
    ASSERT_TRUE(WaitFor(GameMenuShown, 20s)) << "the menu did not open";
  }
  // Starts the game and leaves the menu for blue's first move.
  void LaunchToPlay() {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
    x_.Keys({"space"});
    ASSERT_TRUE(WaitFor([](const Screenshot& s) { return !GameMenuShown(s) && StartingPosition(s); }, 10s));
  }
  std::optional<Screenshot> WaitFor(const std::function<bool(const Screenshot&)>& condition,
                                    std::chrono::milliseconds timeout) {
    return x_.WaitForPicture(window_, condition, timeout);
  }
  Screenshot Shot() { return x_.Capture(window_); }
  // Cursor keys from (fromRow, fromCol) to (toRow, toCol), then Space.
  void MoveCursorAndPress(int fromRow, int fromCol, int toRow, int toCol) {
    std::vector<std::string> keys;
    for (int r = fromRow; r < toRow; ++r) keys.push_back("Down");
    for (int r = fromRow; r > toRow; --r) keys.push_back("Up");
    for (int c = fromCol; c < toCol; ++c) keys.push_back("Right");
    for (int c = fromCol; c > toCol; --c) keys.push_back("Left");
    keys.push_back("space");
    x_.Keys(keys);
  }
  void ExpectCleanExit() {
    const auto status = game_->Wait(10s);
    ASSERT_TRUE(status.has_value()) << "the game did not end";
    EXPECT_EQ(*status, 0);
  }

  XSession x_;
  std::optional<ChildProcess> game_;
  std::string window_;
};

TEST_F(GameE2e, TitleRunsToItsEndAndTheMenuOpens) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  bool sawTitle = false;
  auto menu = WaitFor(
      [&](const Screenshot& s) {
        sawTitle = sawTitle || CrownGoldShown(s, 200, 100);
        return GameMenuShown(s);
      },
      40s);
  ASSERT_TRUE(menu.has_value()) << "the menu never opened";
  EXPECT_TRUE(sawTitle) << "the title's word-mark was never seen";
  EXPECT_TRUE(StartingPosition(*menu));
  EXPECT_EQ(menu->At(2, 100), Rgb(40, 40, 40));  // the outermost frame band, colour 10 of the greys
}

TEST_F(GameE2e, KeyCutsTheTitleShort) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // A key while the flames still grow in the dark: the word-mark, which would stand in gold for
  // more than a second of the whole title, never comes up, and the menu does.
  x_.Keys({"a"});
  bool sawTitle = false;
  const auto menu = WaitFor(
      [&](const Screenshot& s) {
        sawTitle = sawTitle || CrownGoldShown(s, 200, 100);
        return GameMenuShown(s);
      },
      20s);
  ASSERT_TRUE(menu.has_value()) << "the menu never opened";
  EXPECT_FALSE(sawTitle) << "the title ran on after the key";
}

TEST_F(GameE2e, TwoPlayersMoveCaptureAndCaptureTwice) {
  ASSERT_NO_FATAL_FAILURE(LaunchToPlay());
  // Each player's cursor starts where the last piece landed.
  MoveCursorAndPress(1, 1, 6, 2);  // blue (6,2) to (5,1)
  MoveCursorAndPress(6, 2, 5, 1);
  MoveCursorAndPress(5, 1, 3, 1);  // red (3,1) to (4,2)
  MoveCursorAndPress(3, 1, 4, 2);
  MoveCursorAndPress(4, 2, 7, 3);  // blue (7,3) to (6,2)
  MoveCursorAndPress(7, 3, 6, 2);
  MoveCursorAndPress(6, 2, 4, 2);  // red (4,2) to (5,3), offering a man
  MoveCursorAndPress(4, 2, 5, 3);
  ASSERT_TRUE(WaitFor(
      [](const Screenshot& s) { return PieceShownAt(s, 5, 3) == 'r' && PieceShownAt(s, 6, 2) == 'b'; }, 10s));
  MoveCursorAndPress(5, 3, 6, 2);  // blue must capture: (6,2) jumps (5,3) to (4,4)
  MoveCursorAndPress(6, 2, 4, 4);
  ASSERT_TRUE(WaitFor(
      [](const Screenshot& s) {
        return PieceShownAt(s, 4, 4) == 'b' && PieceShownAt(s, 5, 3) == '-' && PieceShownAt(s, 6, 2) == '-';
      },
      10s));
  MoveCursorAndPress(4, 4, 3, 3);  // red (3,3) jumps (4,4) to (5,5) ...
  MoveCursorAndPress(3, 3, 5, 5);
  // ... and, picked up again without a key, must go on over (6,4) to (7,3).
  MoveCursorAndPress(5, 5, 7, 3);
  const auto done = WaitFor(
      [](const Screenshot& s) {
        return PieceShownAt(s, 7, 3) == 'r' && PieceShownAt(s, 6, 4) == '-' && PieceShownAt(s, 5, 5) == '-' &&
               PieceShownAt(s, 4, 4) == '-' && PieceShownAt(s, 3, 3) == '-';
      },
      10s);
  EXPECT_TRUE(done.has_value()) << "the second jump was not made";
}

TEST_F(GameE2e, AHeldArrowStopsWhenItIsLetGo) {
  ASSERT_NO_FATAL_FAILURE(LaunchToPlay());
  // Held for 2 s, the desktop repeats Right about 50 times; the cursor travels along the top row.
  // On a busy machine a screenshot may take much of a second, and the blinking cursor may be caught
  // on few squares: the key stays down until it has been seen on three of them.
  std::set<int> columnsWhileHeld;
  x_.KeyDown("Right");
  auto start = std::chrono::steady_clock::now();
  while (SecondsSince(start) < 2.0 ||
         (columnsWhileHeld.size() - columnsWhileHeld.count(0) < 3 && SecondsSince(start) < 20.0))
    columnsWhileHeld.insert(CursorColumnOnTopRow(Shot()));
  x_.KeyUp("Right");
  // Let go, the cursor may still take the one repeat that waits and the step in hand, then it rests.
  // Counted in squares, not seconds: a busy machine may show those last steps late, but a backlog of
  // repeats would walk the cursor on along the row for the whole three seconds.
  const auto released = std::chrono::steady_clock::now();
  std::vector<int> squaresAfterRelease;  // each column the cursor was seen on, in turn
  double lastMove = 0.0;
  while (SecondsSince(released) < 3.0) {
    const int col = CursorColumnOnTopRow(Shot());
    if (col == 0 || (!squaresAfterRelease.empty() && squaresAfterRelease.back() == col)) continue;
    if (!squaresAfterRelease.empty()) lastMove = SecondsSince(released);
    squaresAfterRelease.push_back(col);
  }
  columnsWhileHeld.erase(0);
  ASSERT_GE(columnsWhileHeld.size(), 3u) << "holding the key did not move the cursor";
  ASSERT_FALSE(squaresAfterRelease.empty());
  std::printf("after the key was let go the cursor took %zu more steps, the last seen %.0f ms after\n",
              squaresAfterRelease.size() - 1, 1000.0 * lastMove);
  std::string seen;
  for (const int col : squaresAfterRelease) seen += std::to_string(col) + " ";
  EXPECT_LE(squaresAfterRelease.size(), 3u) << "the cursor went on over columns " << seen;
}

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

// Where the window shows the picture: columns left .. left + width - 1, rows top .. top + height - 1.
struct Placement {
  int left, top, width, height;
};

// The window shows `reference` (a shot of the window at 640 x 480) whole at `place`, scaled to its
// size: everything around it is black, and wherever the reference is one colour for two pixels
// around, the window shows that colour at the scaled place. A cropped or shifted picture fails.
bool ShowsWhole(const Screenshot& shot, const Screenshot& reference, const Placement& place) {
  if (reference.width != kPictureWidth || reference.height != kPictureHeight) return false;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const bool inside =
          x >= place.left && x < place.left + place.width && y >= place.top && y < place.top + place.height;
      if (!inside && shot.At(x, y) != kBlack) return false;
    }
  int compared = 0;
  for (int y = 2; y < kPictureHeight - 2; y += 6) {
    for (int x = 2; x < kPictureWidth - 2; x += 6) {
      const std::uint32_t colour = reference.At(x, y);
      bool even = true;
      for (int dy = -2; dy <= 2 && even; ++dy)
        for (int dx = -2; dx <= 2 && even; ++dx) even = reference.At(x + dx, y + dy) == colour;
      if (!even) continue;
      const int sx = place.left + (2 * x + 1) * place.width / (2 * kPictureWidth);
      const int sy = place.top + (2 * y + 1) * place.height / (2 * kPictureHeight);
      if (shot.At(sx, sy) != colour) return false;
      ++compared;
    }
  }
  return compared > 1000;
}

constexpr Placement kWindowed{0, 0, 640, 480};
constexpr Placement kFullScreen{0, 0, 1024, 768};          // the 1024 x 768 server, filled at 1.6 times
constexpr Placement kFullScreenExact{192, 144, 640, 480};  // the same, at whole factors only: once
constexpr Placement kShrunk{17, 0, 266, 200};              // 300 x 200, shrunk to its height

// The window, without a window manager: sized, made full screen and back, the picture whole each time.
class WindowE2e : public GameE2e {
 protected:
  // The game menu and, one Right further, the options menu, as a 640 x 480 window shows them.
  void LaunchAndTakeReferences(const std::vector<std::string>& gameOptions = {}) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(gameOptions));
    menu_ = Shot();
    x_.Keys({"Right"});
    // The options menu is complete once its last line, the opponent's name, is written.
    const auto options = WaitFor(
        [](const Screenshot& s) {
          for (int y = 96; y < 112; ++y)
            for (int x = 160; x < 200; ++x)
              if (s.At(x, y) == kWhite) return !GameMenuShown(s);
          return false;
        },
        10s);
    ASSERT_TRUE(options.has_value());
    options_ = *options;
    x_.Keys({"Left"});
    ASSERT_TRUE(WaitFor([&](const Screenshot& s) { return ShowsWhole(s, menu_, kWindowed); }, 10s));
  }
  // The picture is whole at `place`, and the game answers keys there: Right opens the options
  // menu, Left goes back.
  void ExpectWholeAndAnswering(const Placement& place, std::chrono::milliseconds timeout = 10s) {
    EXPECT_TRUE(WaitFor([&](const Screenshot& s) { return ShowsWhole(s, menu_, place); }, timeout))
        << "the game menu is not whole";
    x_.Keys({"Right"});
    EXPECT_TRUE(WaitFor([&](const Screenshot& s) { return ShowsWhole(s, options_, place); }, timeout))
        << "the options menu did not open whole";
    x_.Keys({"Left"});
    EXPECT_TRUE(WaitFor([&](const Screenshot& s) { return ShowsWhole(s, menu_, place); }, timeout))
        << "the game menu did not come back whole";
  }
  Screenshot menu_;
  Screenshot options_;
};

TEST_F(WindowE2e, MadeTooSmallTheWindowShowsTheWholePictureShrunk) {
  ASSERT_NO_FATAL_FAILURE(LaunchAndTakeReferences());
  x_.Resize(window_, 300, 200);
  ExpectWholeAndAnswering(kShrunk);
  x_.Resize(window_, 640, 480);
  ExpectWholeAndAnswering(kWindowed);
}

TEST_F(WindowE2e, F11AndAltEnterSwitchToFullScreenAndBack) {
  ASSERT_NO_FATAL_FAILURE(LaunchAndTakeReferences());
  for (const char* toggle : {"F11", "F11", "alt+Return", "alt+Return"}) {
    SCOPED_TRACE(toggle);
    const bool full = Shot().width == 640;
    x_.Keys({toggle});
    ExpectWholeAndAnswering(full ? kFullScreen : kWindowed);
  }
}

// F12 keeps the picture to whole-number factors and lets it fill the screen again; started with
// --pixel-exact the game begins at whole factors.
TEST_F(WindowE2e, F12SwitchesBetweenFillingTheScreenAndWholeFactors) {
  ASSERT_NO_FATAL_FAILURE(LaunchAndTakeReferences());
  x_.Keys({"F11"});
  ExpectWholeAndAnswering(kFullScreen);
  x_.Keys({"F12"});
  ExpectWholeAndAnswering(kFullScreenExact);
  x_.Keys({"F12"});
  ExpectWholeAndAnswering(kFullScreen);
}

TEST_F(WindowE2e, StartedPixelExactFullScreenShowsThePictureOnce) {
  ASSERT_NO_FATAL_FAILURE(LaunchAndTakeReferences({"--pixel-exact"}));
  x_.Keys({"F11"});
  ExpectWholeAndAnswering(kFullScreenExact);
  x_.Keys({"F12"});
  ExpectWholeAndAnswering(kFullScreen);
}

class ToggleBurstE2e : public WindowE2e, public testing::WithParamInterface<int> {};

TEST_P(ToggleBurstE2e, NeitherFreezesTheGameNorPlaysOnAfterwards) {
  ASSERT_NO_FATAL_FAILURE(LaunchAndTakeReferences());
  // 100 presses of F11, GetParam() ms apart. At once, some of them reach the game as repeats of a
  // held key, which do not toggle, so either state may be the last request.
  x_.Keys(std::vector<std::string>(100, "F11"), GetParam());
  const auto sent = std::chrono::steady_clock::now();
  auto whole = [&](const Screenshot& s) {
    return (s.width == 640 && ShowsWhole(s, menu_, kWindowed)) ||
           (s.width == 1024 && ShowsWhole(s, menu_, kFullScreen));
  };
  ASSERT_TRUE(WaitFor(whole, 3s).has_value()) << "the picture did not come back whole";
  std::printf("after 100 toggles the picture was whole %.0f ms after the burst\n",
              1000.0 * SecondsSince(sent));
  // A second on, the last request has been carried out ...
  std::this_thread::sleep_for(1s);
  const Screenshot settled = Shot();
  ASSERT_TRUE(whole(settled)) << "the picture is not whole a second after the burst";
  const bool full = settled.width == 1024;
  // ... and no switch is left over to play out later: the window stays, and answers keys there.
  std::this_thread::sleep_for(1s);
  ExpectWholeAndAnswering(full ? kFullScreen : kWindowed, 3s);
  // The next toggle is the last request, and it wins.
  x_.Keys({"F11"});
  ExpectWholeAndAnswering(full ? kWindowed : kFullScreen);
}

// At once, and at a fast typist's 30 ms apart, where switching once for every toggle froze the game
// for many seconds.
INSTANTIATE_TEST_SUITE_P(Bursts, ToggleBurstE2e, testing::Values(0, 30),
                         [](const auto& info) { return "Apart" + std::to_string(info.param) + "ms"; });

// The same with a window manager, as on a desktop: full screen is the manager's, and the window is
// never made smaller than the picture.
class ManagedWindowE2e : public WindowE2e {
 protected:
  void SetUp() override {
    if (!x_.StartWindowManager()) GTEST_SKIP() << "no window manager (openbox) installed";
  }
};

TEST_F(ManagedWindowE2e, FullScreenAndBackAndNeverSmallerThanThePicture) {
  ASSERT_NO_FATAL_FAILURE(LaunchAndTakeReferences());
  x_.Keys({"F11"});
  ExpectWholeAndAnswering(kFullScreen);
  x_.Keys({"alt+Return"});
  ExpectWholeAndAnswering(kWindowed);
  x_.Resize(window_, 300, 200);
  std::this_thread::sleep_for(500ms);
  ExpectWholeAndAnswering(kWindowed);
  EXPECT_EQ(Shot().width, 640);
}

TEST_F(GameE2e, AHintPicksUpAManAndSpacePlaysIt) {
  ASSERT_NO_FATAL_FAILURE(LaunchToPlay());
  x_.Keys({"h"});
  // Master thinks for at most a second; then one of blue's front men carries blue's selection frame.
  const auto hinted = WaitFor(
      [](const Screenshot& s) {
        int framed = 0;
        for (int col = 2; col <= 8; col += 2) framed += s.At(SquareLeft(col) + 2, SquareTop(6) + 28) == kBlue;
        return framed == 1;
      },
      10s);
  ASSERT_TRUE(hinted.has_value()) << "no man was picked up by the hint";
  x_.Keys({"space"});
  EXPECT_TRUE(WaitFor(
      [](const Screenshot& s) {
        int onFifthRow = 0, onSixthRow = 0;
        for (int col = 1; col <= 8; ++col) {
          if (col % 2 == 1) onFifthRow += PieceShownAt(s, 5, col) == 'b';
          if (col % 2 == 0) onSixthRow += PieceShownAt(s, 6, col) == 'b';
        }
        return onFifthRow == 1 && onSixthRow == 3;
      },
      10s))
      << "Space did not play the hinted move";
}

TEST_F(GameE2e, RookieAnswersBlueByItself) {
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  // Options menu, fourth item "Opponent Type": Human becomes Rookie; back to the game menu, continue.
  x_.Keys({"Right", "Down", "Down", "Down", "space", "Left", "space"});
  ASSERT_TRUE(WaitFor([](const Screenshot& s) { return !GameMenuShown(s) && StartingPosition(s); }, 10s));
  MoveCursorAndPress(1, 1, 6, 2);
  MoveCursorAndPress(6, 2, 5, 1);
  // One of red's men steps from the third row to the fourth without a key being pressed for red.
  const auto answered = WaitFor(
      [](const Screenshot& s) {
        int backRows = 0, fourthRow = 0;
        for (int row = 1; row <= 4; ++row)
          for (int col = 1; col <= 8; ++col)
            if ((row + col) % 2 == 0) (row <= 3 ? backRows : fourthRow) += PieceShownAt(s, row, col) == 'r';
        return PieceShownAt(s, 5, 1) == 'b' && backRows == 11 && fourthRow == 1;
      },
      10s);
  EXPECT_TRUE(answered.has_value()) << "red did not move";
}

// The squares that show a blue piece.
std::vector<std::pair<int, int>> BlueSquares(const Screenshot& shot) {
  std::vector<std::pair<int, int>> squares;
  for (int row = 1; row <= 8; ++row)
    for (int col = 1; col <= 8; ++col)
      if ((row + col) % 2 == 0 && PieceShownAt(shot, row, col) == 'b') squares.emplace_back(row, col);
  return squares;
}

TEST_F(GameE2e, AfterSTheComputerPlaysBlue) {
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  // "Opponent Type" four times: Human, Rookie, Randomizer, Apprentice, Club; back, continue.
  x_.Keys({"Right", "Down", "Down", "Down", "space", "space", "space", "space", "Left", "space"});
  ASSERT_TRUE(WaitFor([](const Screenshot& s) { return !GameMenuShown(s) && StartingPosition(s); }, 10s));
  // "s" at blue's first turn: Club plays blue's opening move by itself, one man from row 6 to row 5.
  x_.Keys({"s"});
  const auto opened = WaitFor(
      [](const Screenshot& s) {
        int fifth = 0, sixth = 0;
        for (int col = 1; col <= 8; ++col) {
          if (col % 2 == 1) fifth += PieceShownAt(s, 5, col) == 'b';
          if (col % 2 == 0) sixth += PieceShownAt(s, 6, col) == 'b';
        }
        return fifth == 1 && sixth == 3;
      },
      10s);
  ASSERT_TRUE(opened.has_value()) << "the computer did not move for blue";
  // The player now plays red: the man on (3,1) to (4,2), by clicks. Blue answers by itself.
  x_.Click(window_, SquareLeft(1) + 30, SquareTop(3) + 28);
  x_.Click(window_, SquareLeft(2) + 30, SquareTop(4) + 28);
  const auto blueBefore = BlueSquares(*opened);
  const auto answered = WaitFor(
      [&blueBefore](const Screenshot& s) {
        // (A blue man may take the red one at once, landing on (3,1).)
        return PieceShownAt(s, 3, 1) != 'r' && BlueSquares(s) != blueBefore;
      },
      10s);
  EXPECT_TRUE(answered.has_value()) << "red's move was not taken, or blue did not answer";
}

TEST_F(GameE2e, BoardDesignAndColourSchemeShowOnTheBoard) {
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  const int x = SquareLeft(2) + 2, y = SquareTop(4) + 2;  // just inside the empty square (4,2)
  // "Board Design": Vertigo is highlighted; Down picks "Tunnel", Space closes the chooser.
  x_.Keys({"Right", "space", "Down", "space"});
  // Tunnel: the first ring inside the square is colour 9, grey 36.
  ASSERT_TRUE(WaitFor([&](const Screenshot& s) { return s.At(x, y) == Rgb(36, 36, 36); }, 10s));
  // "Color Scheme": Monochrome is highlighted; three Downs pick "Fire", Space closes the chooser.
  x_.Keys({"Down", "space", "Down", "Down", "Down", "space"});
  ASSERT_TRUE(WaitFor([&](const Screenshot& s) { return s.At(x, y) == Rgb(36, 0, 0); }, 10s));
  EXPECT_EQ(Shot().At(2, 100), Rgb(40, 0, 0));  // the frame bands are recoloured too
}

TEST_F(GameE2e, ColourCyclingMovesTheColoursAndStopsWhenSwitchedOff) {
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  const Screenshot before = Shot();
  // "Palette: Off" is the third options item.
  x_.Keys({"Right", "Down", "Down", "space"});
  const auto moved = WaitFor([&](const Screenshot& s) { return s.At(2, 100) != before.At(2, 100); }, 10s);
  ASSERT_TRUE(moved.has_value()) << "the frame bands did not change colour with cycling on";
  x_.Keys({"space"});  // "Palette: On" becomes "Off"
  // The second "f" of "Off" (text row 5, column 30) has ink once the switch has been made.
  const auto switched = WaitFor(
      [](const Screenshot& s) {
        for (int y = 64; y < 80; ++y)
          for (int x = 232; x < 240; ++x)
            if (s.At(x, y) == kWhite) return true;
        return false;
      },
      10s);
  ASSERT_TRUE(switched.has_value()) << "the palette item never read \"Off\"";
  const Screenshot frozen = Shot();
  std::this_thread::sleep_for(700ms);
  const Screenshot later = Shot();
  for (int x = 2; x <= 11; ++x) EXPECT_EQ(later.At(x, 100), frozen.At(x, 100)) << "band at x = " << x;
}

TEST_F(GameE2e, HelpAndAboutBoxesLeaveTheBoardAsItWas) {
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  const Screenshot before = Shot();
  x_.Keys({"Down", "Down", "space"});  // "How To Play"
  ASSERT_TRUE(
      WaitFor([](const Screenshot& s) { return s.At(432, 300) == kWhite && s.At(300, 405) == kBlack; }, 10s));
  x_.Keys({"a"});
  ASSERT_TRUE(WaitFor([&](const Screenshot& s) { return s.At(300, 405) == before.At(300, 405); }, 10s));
  x_.Keys({"Down", "space"});  // "About"
  ASSERT_TRUE(
      WaitFor([](const Screenshot& s) { return s.At(372, 250) == kWhite && s.At(300, 290) == kBlack; }, 10s));
  x_.Keys({"Escape"});
  const auto after = WaitFor([&](const Screenshot& s) { return s.At(300, 290) == before.At(300, 290); }, 10s);
  ASSERT_TRUE(after.has_value());
  // Everything below the menu box is as it was before the two boxes.
  int differing = 0;
  for (int y = 130; y < 480; ++y)
    for (int x = 0; x < 640; ++x) differing += after->At(x, y) != before.At(x, y);
  EXPECT_EQ(differing, 0);
}

class ClosingScreenE2e : public GameE2e, public testing::WithParamInterface<const char*> {};

TEST_P(ClosingScreenE2e, QuitShowsTheClosingScreenAndAnyKeyEndsTheGame) {
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  x_.Keys({"Up", "space"});  // Up from "Continue Game" wraps to "Quit"
  // The closing screen: the board is gone and the word-mark's gold fades in at the top.
  ASSERT_TRUE(WaitFor(
      [](const Screenshot& s) {
        for (int x = 150; x <= 450; x += 2) {
          const std::uint32_t p = s.At(x, 100);
          if ((p >> 16) > 150 && (p >> 16) == ((p >> 8) & 0xff)) return s.At(2, 100) == kBlack;
        }
        return false;
      },
      15s));
  EXPECT_TRUE(game_->Running());
  x_.Keys({GetParam()});
  ExpectCleanExit();
}

// An extended key, and a key the desktop types no character for.
INSTANTIATE_TEST_SUITE_P(Keys, ClosingScreenE2e, testing::Values("Left", "ctrl+a"),
                         [](const auto& info) { return info.index == 0 ? "Left" : "CtrlA"; });

TEST_F(GameE2e, ClosingTheWindowEndsTheGame) {
  ASSERT_NO_FATAL_FAILURE(LaunchToPlay());
  x_.CloseWindow(window_);
  ExpectCleanExit();
}

TEST_F(GameE2e, TerminationSignalEndsTheGame) {
  ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
  game_->Signal(SIGTERM);
  ExpectCleanExit();
}

}  // namespace
