// The SDL window under a real X server: real key events arrive as the game's key texts, the picture
// drawn on the memory screen is the picture in the window, and a palette change recolours it.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/e2e/x_session.h"

namespace {

using namespace std::chrono_literals;

class SdlDisplayE2e : public ::testing::Test {
 protected:
  void Start() {
    probe_.emplace(std::vector<std::string>{BuiltProgram("tests/e2e/services_probe")}, x_.Environment());
    ASSERT_EQ(probe_->ReadLine(20s), "ready");
    auto window = x_.FindWindow("Vandrelisk", 10s);
    ASSERT_TRUE(window.has_value());
    window_ = *window;
    x_.Focus(window_);
  }
  XSession x_;
  std::optional<ChildProcess> probe_;
  std::string window_;
};

TEST_F(SdlDisplayE2e, KeyPressesArriveAsKeyTexts) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Up", "00 48"},
      {"Down", "00 50"},
      {"Left", "00 4b"},
      {"Right", "00 4d"},
      {"Home", "00 47"},
      {"End", "00 4f"},
      {"Prior", "00 49"},
      {"Next", "00 51"},
      {"KP_Up", "00 48"},
      {"KP_Left", "00 4b"},
      {"KP_Home", "00 47"},
      {"KP_Next", "00 51"},
      {"space", "20"},
      {"Return", "0d"},
      {"KP_Enter", "0d"},
      {"Escape", "1b"},
      {"a", "61"},
      {"shift+a", "41"},
      {"F1", "00 3b"},
      // Every other key is one key that nothing acts on, even where the desktop also types a letter.
      {"ctrl+a", "00 ff"},
      {"alt+a", "00 ff"},
      {"super+a", "00 ff"},
      {"ctrl+1", "00 ff"},
      {"F12", "00 ff"},
      {"KP_Begin", "00 ff"},
      {"Print", "00 ff"},
      {"Pause", "00 ff"},
  };
  for (const auto& [name, text] : cases) {
    x_.Keys({name});
    EXPECT_EQ(probe_->ReadLine(5s), text) << "key " << name;
  }
  // A character beyond ASCII is one key. xdotool types it by lending a spare key the character and
  // taking it back at once; on a busy machine the press may be read after that, as a key without a
  // character.
  for (const char* name : {"eacute", "ssharp"}) {
    x_.Keys({name});
    const std::string line = probe_->ReadLine(5s).value_or("nothing");
    EXPECT_TRUE(line == "ff" || line == "00 ff") << "key " << name << " gave " << line;
  }
  // Modifiers and lock keys alone give nothing: the next line is the "x" that ends the probe.
  x_.Keys({"Shift_L", "Control_R", "Alt_L", "Super_L", "Caps_Lock", "Caps_Lock"});
  x_.Keys({"x"});
  EXPECT_EQ(probe_->ReadLine(5s), "78");
  EXPECT_EQ(probe_->Wait(5s), 0);
}

TEST_F(SdlDisplayE2e, WindowShowsTheMemoryScreenAndRecoloursOnAPaletteChange) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::uint32_t red = Rgb(63, 0, 0), green = Rgb(0, 63, 0), blue = Rgb(0, 0, 63),
                      white = Rgb(63, 63, 63);
  auto shot = x_.WaitForPicture(
      window_, [&](const Screenshot& s) { return s.At(100, 100) == red; }, 10s);
  ASSERT_TRUE(shot.has_value());
  ASSERT_EQ(shot->width, 640);  // a 1024 x 768 desktop fits one 640 x 480 screen
  EXPECT_EQ(shot->At(500, 100), green);
  EXPECT_EQ(shot->At(100, 300), blue);
  EXPECT_EQ(shot->At(500, 300), 0u);    // colour 0, black
  EXPECT_EQ(shot->At(12, 100), white);  // the frame line along x = 12
  EXPECT_EQ(shot->At(12, 12), white);

  x_.Keys({"p"});
  ASSERT_EQ(probe_->ReadLine(5s), "70");
  ASSERT_EQ(probe_->ReadLine(5s), "palette");
  // The probe drew nothing: only the palette changed, and the window shows the new colours.
  shot = x_.WaitForPicture(
      window_, [&](const Screenshot& s) { return s.At(100, 100) == green; }, 5s);
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->At(500, 100), red);
  EXPECT_EQ(shot->At(100, 300), blue);
}

TEST_F(SdlDisplayE2e, ClosingTheWindowEndsTheProgramCleanly) {
  ASSERT_NO_FATAL_FAILURE(Start());
  x_.CloseWindow(window_);
  EXPECT_EQ(probe_->Wait(5s), 0);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif

// The sanitizer build's leak check runs on the real window too: only SDL's own start-up leak inside
// libdbus is let through, so the clean exits above prove that nothing of ours leaks, and a leak
// of ours fails the run.
TEST_F(SdlDisplayE2e, ALeakOfOursFailsTheSanitizerBuild) {
  if (!kLeakChecked) GTEST_SKIP() << "only the sanitizer build checks for leaks";
  ASSERT_NO_FATAL_FAILURE(Start());
  x_.Keys({"l"});
  EXPECT_EQ(probe_->ReadLine(5s), "6c");
  const auto status = probe_->Wait(10s);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
}

TEST_F(SdlDisplayE2e, TerminationSignalEndsTheProgramCleanly) {
  ASSERT_NO_FATAL_FAILURE(Start());
  probe_->Signal(SIGTERM);
  EXPECT_EQ(probe_->Wait(5s), 0);
}

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> environment;
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

class SdlDisplayWithoutX : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(SdlDisplayWithoutX, NoDisplayGivesOneLineAndStatusOne) {
  ChildProcess game({BuiltProgram("vandrelisk")}, GetParam().environment, true);
  const auto line = game.ReadLine(10s);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->rfind("vandrelisk: cannot open a window", 0), 0u) << *line;
  EXPECT_EQ(game.ReadLine(2s), std::nullopt);  // one line only
  EXPECT_EQ(game.Wait(5s), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, SdlDisplayWithoutX,
    testing::Values(NoDisplayCase{"ServerNotThere", {"DISPLAY=:987", "SDL_VIDEODRIVER=x11"}},
                    // No desktop at all: SDL would fall back to drawing into memory.
                    NoDisplayCase{"NoneSet", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
