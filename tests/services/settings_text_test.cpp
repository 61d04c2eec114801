// Settings files of "name = value" lines.
#include "services/settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SettingsText, ReadsNamesAndValuesAndSkipsComments) {
  const SettingsText text = ParseSettingsText(
      "# a comment\n\nboard_design = 4\n  color_scheme=2  \r\n\tpalette_cycling =On\n   # indented comment\n"
      "future.setting = a value = with equals\nlast = cut short");
  ASSERT_EQ(text.settings.size(), 5u);
  EXPECT_TRUE(text.malformed.empty());
  const std::vector<std::tuple<int, std::string, std::string>> expected{
      {3, "board_design", "4"},
      {4, "color_scheme", "2"},
      {5, "palette_cycling", "On"},
      {7, "future.setting", "a value = with equals"},
      {8, "last", "cut short"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(text.settings[i].lineNumber, std::get<0>(expected[i]));
    EXPECT_EQ(text.settings[i].name, std::get<1>(expected[i]));
    EXPECT_EQ(text.settings[i].value, std::get<2>(expected[i]));
  }
}

TEST(SettingsText, NamesTheLinesThatAreNoSettings) {
  static const char kLines[] = "just words\n= 3\nbad name = 1\nok = 1\nnul\0here = 2\n\x01\x02\n";
  const SettingsText text = ParseSettingsText(std::string(kLines, sizeof kLines - 1));
  ASSERT_EQ(text.settings.size(), 1u);
  EXPECT_EQ(text.settings[0].name, "ok");
  ASSERT_EQ(text.malformed.size(), 5u);
  EXPECT_EQ(text.malformed[0], (std::pair<int, std::string>{1, "no '=' between a name and a value"}));
  EXPECT_EQ(text.malformed[1].first, 2);
  EXPECT_EQ(text.malformed[2].first, 3);
  EXPECT_EQ(text.malformed[3], (std::pair<int, std::string>{5, "not text"}));
  EXPECT_EQ(text.malformed[4], (std::pair<int, std::string>{6, "not text"}));
}

TEST(SettingsText, AreWrittenWithTheHeadingAndKeepNamesThatAreNotKnown) {
  const SettingsText read =
      ParseSettingsText("# old heading\nfuture_b = 2\nboard_design = 1\nfuture_a = 1\nfuture_b = 3\n");
  // The given board_design 5 replaces the 1 that was read. Names not given follow, and future_b,
  // read twice, is written once with its later value 3.
  const std::string text =
      FormatSettingsText("Heading", {{"board_design", "5"}, {"color_scheme", "2"}}, read.settings);
  EXPECT_EQ(text, "# Heading\nboard_design = 5\ncolor_scheme = 2\nfuture_a = 1\nfuture_b = 3\n");
  // What was written reads back as it was meant.
  const SettingsText again = ParseSettingsText(text);
  ASSERT_EQ(again.settings.size(), 4u);
  EXPECT_EQ(again.settings[0].value, "5");
  EXPECT_EQ(again.settings[3].value, "3");
}

}  // namespace
