/*
 * Lays the kControls table out as plain text in two columns. ControlsHelp measures the longest
 * keys entry over the whole table, so both sections share one text column, then calls
 * AppendSection for each section. AppendSection picks the play or menus text through a member
 * pointer and has Wrap break it into lines.
 */
#include "core/controls.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kIndent = 2;
constexpr std::size_t kGap = 2;

// The words of `text` in lines of at most `width` characters; a longer word stands alone.
std::vector<std::string> Wrap(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void AppendSection(std::string& out, const char* heading, std::string_view ControlRow::*column,
                   std::size_t keysWidth, std::size_t textWidth) {
  out += heading;
  out += '\n';
  for (const ControlRow& row : kControls) {
    const std::string_view text = row.*column;
    if (text.empty()) continue;
    bool first = true;
    for (const std::string& line : Wrap(text, textWidth)) {
      const std::string_view keys = first ? row.keys : std::string_view{};
      out += std::string(kIndent, ' ');
      out += keys;
      // keysWidth must be at least keys.size(), or this unsigned subtraction wraps round to a huge
      // padding; ControlsHelp takes the maximum over the same table.
      out += std::string(keysWidth - keys.size() + kGap, ' ');
      out += line;
      out += '\n';
      first = false;
    }
  }
}

}  // namespace

std::string ControlsHelp(int width) {
  std::size_t keysWidth = 0;
  for (const ControlRow& row : kControls) keysWidth = std::max(keysWidth, row.keys.size());
  // However narrow the width asked for, a text keeps some room beside its keys.
  constexpr int kNarrowest = 20;
  // Signed, since width - used may fall below zero. The longest keys take 21 characters, so used
  // is 25: width 79 leaves 54 for the text, while width 40 leaves 15 and is raised to 20.
  const int used = static_cast<int>(kIndent + keysWidth + kGap);
  const auto textWidth = static_cast<std::size_t>(std::max(width - used, kNarrowest));
  std::string out;
  AppendSection(out, "During play:", &ControlRow::play, keysWidth, textWidth);
  out += '\n';
  AppendSection(out, "In the menus and boxes:", &ControlRow::menus, keysWidth, textWidth);
  return out;
}
