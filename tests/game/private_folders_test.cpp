// The test programs keep the game's files away from the developer's own.
#include "tools/private_folders/private_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PrivateFolders, TestProgramsRunWithFoldersOfTheirOwn) {
  const char* home = std::getenv("HOME");
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
    SCOPED_TRACE(name);
    const char* value = std::getenv(name);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(fs::is_directory(value));
    EXPECT_NE(std::string(value).find("vandrelisk-test-"), std::string::npos) << value;
    if (home != nullptr && *home != '\0') {
      EXPECT_NE(std::string(value).rfind(home, 0), 0u) << value;
    }
  }
}

TEST(PrivateFolders, LeaveNothingBehindEvenAFolderTheGameMayNotEnter) {
  std::string root;
  {
    const PrivateFolders folders;
    root = folders.Root();
    EXPECT_TRUE(fs::is_empty(folders.ConfigHome()));
    EXPECT_NE(folders.StateHome(), folders.DataHome());
    const fs::path locked = fs::path(folders.StateHome()) / "vandrelisk";
    fs::create_directory(locked);
    std::ofstream(locked / "game.pdn") << "1. 11-15 *\n";
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  }
  EXPECT_FALSE(fs::exists(root));
}

}  // namespace
