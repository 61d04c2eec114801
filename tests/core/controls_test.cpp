// The one table of keys and mouse actions: `--help` prints it whole, and the README, the manual page
// and the AppStream text name every row of it, the README's table word for word.
#include "core/controls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_loop.h"
#include "tests/support/test_game.h"

namespace {

std::string ReadSource(const std::string& path) {
  std::ifstream file(std::string(VANDRELISK_SOURCE_DIR) + "/" + path);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trim(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string WithoutBackticks(std::string text) {
  std::erase(text, '`');
  return text;
}

using Texts = std::pair<std::string, std::string>;  // during play, in the menus

std::map<std::string, Texts> TableRows() {
  std::map<std::string, Texts> rows;
  for (const ControlRow& row : kControls)
    rows[std::string(row.keys)] = {std::string(row.play), std::string(row.menus)};
  return rows;
}

// The keys named by the tags of a manual page's `.TP` entries: `.B Esc`, `.BR Space " or " Enter`.
std::string ManTag(const std::string& line) {
  std::string tag;
  std::size_t at = line.find(' ');
  bool quoted = false;
  for (std::size_t i = at + 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted && line.rfind(".B ", 0) != 0) {
      continue;  // .BR alternates words; the blanks between them are not part of the keys
    } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
      tag += '-';
      ++i;
    } else {
      tag += c;
    }
  }
  return tag;
}

TEST(Controls, TheReadmeTableIsTheTableWordForWord) {
  std::map<std::string, Texts> readme;
  bool inTable = false;
  for (const std::string& line : Lines(ReadSource("README.md"))) {
    if (line.rfind("| Key or mouse |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.rfind("|---", 0) == 0) continue;
    if (line.rfind("|", 0) != 0) break;
    std::vector<std::string> cells;
    std::istringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(WithoutBackticks(cell)));
    ASSERT_EQ(cells.size(), 3u) << line;
    EXPECT_TRUE(readme.emplace(cells[0], Texts{cells[1], cells[2]}).second) << "twice: " << cells[0];
  }
  EXPECT_EQ(readme, TableRows());
}

TEST(Controls, TheManualPageNamesEveryKeyWhereItActs) {
  std::map<std::string, std::set<std::string>> tags;  // subsection -> the keys of its entries
  std::string section;
  std::string subsection;
  bool tagNext = false;
  for (const std::string& line : Lines(ReadSource("packaging/vandrelisk.6"))) {
    if (line.rfind(".SH", 0) == 0) section = line;
    if (section.find("KEYS") == std::string::npos) continue;
    if (line.rfind(".SS ", 0) == 0) subsection = line.substr(4);
    if (tagNext) {
      EXPECT_TRUE(tags[subsection].insert(ManTag(line)).second) << "twice: " << line;
    }
    tagNext = line == ".TP";
  }
  std::set<std::string> play;
  std::set<std::string> menus;
  for (const ControlRow& row : kControls) {
    if (!row.play.empty()) play.insert(std::string(row.keys));
    if (!row.menus.empty()) menus.insert(std::string(row.keys));
  }
  EXPECT_EQ(tags["During play"], play);
  EXPECT_EQ(tags["In the menus and boxes"], menus);
  EXPECT_EQ(tags.size(), 2u) << "another subsection of keys";
}

TEST(Controls, TheAppStreamTextNamesEveryKey) {
  const std::string metainfo = ReadSource("packaging/vandrelisk.metainfo.xml.in");
  for (const ControlRow& row : kControls)
    EXPECT_NE(metainfo.find("<li>" + std::string(row.keys) + ": "), std::string::npos) << row.keys;
}

TEST(Controls, ThePackageAndAppStreamTextsNameEveryComputerOpponent) {
  TestGame t;
  SetInitialState(t.game);
  const std::string packaging = ReadSource("packaging/CMakeLists.txt");
  const auto description = packaging.find("set(CPACK_PACKAGE_DESCRIPTION\n");
  ASSERT_NE(description, std::string::npos);
  const std::string packageText =
      packaging.substr(description, packaging.find("\")", description) - description);
  const std::string metainfo = ReadSource("packaging/vandrelisk.metainfo.xml.in");
  int named = 0;
  for (std::size_t type = HumanOpponent + 1; type < t.game.OpponentNames.size(); ++type) {
    const std::string& name = t.game.OpponentNames[type];
    if (name.empty()) continue;
    ++named;
    EXPECT_NE(packageText.find(name), std::string::npos) << name << " in the package description";
    EXPECT_NE(metainfo.find(name), std::string::npos) << name << " in the AppStream text";
  }
  EXPECT_GE(named, 3);
}

// The help's lines of one section, each text put together again from its wrapped lines.
std::map<std::string, std::string> HelpSection(const std::string& help, const std::string& heading,
                                               std::size_t& longest) {
  std::map<std::string, std::string> texts;
  std::string keys;
  bool in = false;
  for (const std::string& line : Lines(help)) {
    longest = std::max(longest, line.size());
    if (line == heading) {
      in = true;
      continue;
    }
    if (!in) continue;
    if (line.empty()) break;
    const std::string name = Trim(line.substr(0, line.find("  ", 2)));
    const std::string text = Trim(line.substr(line.find("  ", 2)));
    if (line.substr(2, 1) != " ") {
      keys = name;
      EXPECT_TRUE(texts.emplace(keys, text).second) << "twice: " << keys;
    } else {
      texts[keys] += " " + Trim(line);
    }
  }
  return texts;
}

class ControlsHelpText : public ::testing::TestWithParam<int> {};

TEST_P(ControlsHelpText, PrintsEveryRowWhereItActsWrappedToTheWidth) {
  const int width = GetParam();
  const std::string help = ControlsHelp(width);
  std::size_t longest = 0;
  const auto play = HelpSection(help, "During play:", longest);
  const auto menus = HelpSection(help, "In the menus and boxes:", longest);
  std::map<std::string, std::string> wantPlay;
  std::map<std::string, std::string> wantMenus;
  for (const ControlRow& row : kControls) {
    if (!row.play.empty()) wantPlay[std::string(row.keys)] = std::string(row.play);
    if (!row.menus.empty()) wantMenus[std::string(row.keys)] = std::string(row.menus);
  }
  EXPECT_EQ(play, wantPlay);
  EXPECT_EQ(menus, wantMenus);
  // The keys column is as wide as the longest keys, so only the narrowest widths run over.
  if (width >= 60) {
    EXPECT_LE(longest, static_cast<std::size_t>(width));
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, ControlsHelpText, ::testing::Values(79, 60, 30));

}  // namespace
