// The window's place, size and maximised state in the settings: read where good, skipped with
// their line where not, and written back when the window is left elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/game_files.h"
#include "core/game_loop.h"
#include "tests/support/file_text.h"
#include "tests/support/test_game.h"
#include "tools/private_folders/private_folders.h"

namespace {

namespace fs = std::filesystem;

class WindowSettings : public testing::Test {
 protected:
  WindowSettings() { Renew(); }
  GameFiles& Renew() {
    files_ = std::make_unique<GameFiles>();
    files_->settingsPath = SettingsPath().string();
    files_->tell = [this](const std::string& line) { messages.push_back(line); };
    return *files_;
  }
  GameFiles& Read(const std::string& text) {
    fs::create_directories(SettingsPath().parent_path());
    std::ofstream(SettingsPath(), std::ios::binary) << text;
    ReadSettingsFile(Renew(), 7);
    return *files_;
  }
  fs::path SettingsPath() const { return fs::path(folders_.ConfigHome()) / "vandrelisk" / "settings"; }

  std::vector<std::string> messages;
  PrivateFolders folders_;
  std::unique_ptr<GameFiles> files_;
};

TEST_F(WindowSettings, GoodValuesAreRead) {
  const GameFiles& files = Read(
      "window_x = -1366\nwindow_y = 40\nwindow_width = 868\nwindow_height = 651\nwindow_maximised = on\n");
  EXPECT_EQ(files.windowX, -1366);
  EXPECT_EQ(files.windowY, 40);
  EXPECT_EQ(files.windowWidth, 868);
  EXPECT_EQ(files.windowHeight, 651);
  EXPECT_EQ(files.windowMaximised, true);
  EXPECT_TRUE(messages.empty());
}

struct BadCase {
  const char* name;
  const char* line;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadWindowSetting : public WindowSettings, public testing::WithParamInterface<BadCase> {};

TEST_P(BadWindowSetting, IsSkippedWithItsLineAndLeavesTheWindowAsUsual) {
  const GameFiles& files = Read(std::string("window_width = 900\n") + GetParam().line + "\n");
  EXPECT_EQ(files.windowWidth, 900);
  EXPECT_FALSE(files.windowX || files.windowY || files.windowHeight || files.windowMaximised);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("settings:2: "), std::string::npos) << messages[0];
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadWindowSetting,
    testing::Values(BadCase{"NoSize", "window_height = 0"}, BadCase{"NegativeSize", "window_height = -480"},
                    BadCase{"TooLarge", "window_height = 32768"},
                    BadCase{"ManyDigits", "window_x = 99999999999"}, BadCase{"FarOff", "window_y = -32768"},
                    BadCase{"NotANumber", "window_x = left"}, BadCase{"ALoneMinus", "window_x = -"},
                    BadCase{"AFraction", "window_y = 1.5"}, BadCase{"NotOnOrOff", "window_maximised = yes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowSettings, ThePlaceTheWindowIsLeftAtIsWrittenOnlyWhenItChanged) {
  TestGame t;
  t.game.Files = &Read("board_design = 2\n");
  SetInitialState(t.game);
  ApplyKeptSettings(t.game);
  KeepWindowPlacement(t.game, 120, -30, 900, 675, true);
  const std::string written = Contents(SettingsPath());
  EXPECT_NE(written.find("board_design = 2\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\nwindow_x = 120\nwindow_y = -30\nwindow_width = 900\nwindow_height = 675\n"
                         "window_maximised = On\n"),
            std::string::npos)
      << written;

  // Read again and left where it was, the file is not written.
  TestGame next;
  next.game.Files = &Read(written + "# read back\n");
  SetInitialState(next.game);
  KeepWindowPlacement(next.game, 120, -30, 900, 675, true);
  EXPECT_EQ(Contents(SettingsPath()), written + "# read back\n");
  KeepWindowPlacement(next.game, 120, -30, 900, 675, false);
  EXPECT_NE(Contents(SettingsPath()).find("window_maximised = Off\n"), std::string::npos);
}

}  // namespace
