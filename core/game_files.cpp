#include "core/game_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>

#include "core/game_record.h"
#include "engine/rules.h"
#include "screens/boxes.h"
#include "services/file_store.h"

namespace {

constexpr const char* kSettingsHeading =
    "Vandrelisk settings, one \"name = value\" a line; the game writes this file when a setting changes.";
// A broken file gives at most this many lines on standard error.
constexpr std::size_t kMostSettingMessages = 5;

// Broken game files kept aside, game.pdn.bad and game.pdn.bad.2 up to this number.
constexpr int kMostBadFiles = 9;

void Tell(GameFiles& files, const std::string& text) {
  const std::string line = "vandrelisk: " + text;
  if (files.tell) {
    files.tell(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// Tells a failure once a run: `kind` names what could not be done with the file, so that a
// different failure on the same file is told too.
void TellFailure(GameFiles& files, const std::string& path, const std::string& kind,
                 const std::string& what) {
  if (!files.told.insert(path + "\n" + kind).second) return;
  Tell(files, path + ": " + what);
}

// The kept file's own tag: the plies a game opened from a file held when it was opened, so that a
// later start knows what was played since.
constexpr const char* kOpenedAtTag = "OpenedAtPly";
// The game's own name, in the kept file and on record; and, in the kept file alone, the size of the
// record when the game began.
constexpr const char* kGameIdTag = "GameId";
constexpr const char* kRecordSizeTag = "RecordSizeAtStart";
constexpr const char* kEarlierIdTag = "EarlierGameId";
// A temporary settings file younger than this may be another window's write under way.
constexpr int kLeftoverSettingsAge = 60;

// The tags a game read from a file keeps as its own when it is kept and put on record.
constexpr std::array<const char*, 6> kOwnTags{"Event", "Site", "Date", "Round", "Black", "White"};

// What the second window says, in the window.
constexpr std::array<const char*, 5> kAnotherWindowLines{"Another window keeps the", "game in progress.",
                                                         "This window plays a game", "of its own; it goes on",
                                                         "record when it ends."};
constexpr int kAnotherWindowRow = 13;
constexpr int kAnotherWindowColumn = 19;

bool IsWholeNumber(const std::string& text, int& value) {
  // The limit of four characters keeps std::stoi from overflowing, and the digit test keeps it
  // from throwing. "0004" passes as 4; "-1", "+3" and "12345" are refused, and value is then left
  // as it was.
  if (text.empty() || text.size() > 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  value = std::stoi(text);
  return true;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A choice by its number or its name (in any case); 0 when it is neither.
template <std::size_t N>
int ChoiceOf(const std::string& text, const std::array<const char*, N>& names) {
  int number = 0;
  if (IsWholeNumber(text, number)) return number >= 1 && number < static_cast<int>(N) ? number : 0;
  for (std::size_t k = 1; k < N; ++k) {
    if (Lower(names[k]) == Lower(text)) return static_cast<int>(k);
  }
  return 0;
}

// The place of a rule set in engine::kAllRules.
int RuleSetOf(const engine::Rules* rules) {
  const auto found = std::find(engine::kAllRules.begin(), engine::kAllRules.end(), rules);
  return found == engine::kAllRules.end() ? 0 : static_cast<int>(found - engine::kAllRules.begin());
}

// "On" or "Off", in any case.
std::optional<bool> OnOrOff(const std::string& text) {
  const std::string lower = Lower(text);
  if (lower == "on") return true;
  if (lower == "off") return false;
  return std::nullopt;
}

// The window's place and size: within what X's coordinates hold.
constexpr int kFarthestWindowPlace = 32767;
constexpr int kLargestWindowSide = 32767;

// A whole number with an optional minus sign, of at most five digits.
bool IsSignedWholeNumber(const std::string& text, int& value) {
  const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == digits || text.size() - digits > 5 ||
      !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  value = std::stoi(text);
  return true;
}

bool IsWindowSetting(const std::string& name) {
  return name == "window_x" || name == "window_y" || name == "window_width" || name == "window_height" ||
         name == "window_maximised";
}

void ReadWindowSetting(GameFiles& files, const SettingLine& setting,
                       const std::function<void(const std::string&)>& skip) {
  int number = 0;
  if (setting.name == "window_maximised") {
    const auto on = OnOrOff(setting.value);
    if (!on) return skip("is not On or Off");
    files.windowMaximised = *on;
  } else if (setting.name == "window_x" || setting.name == "window_y") {
    if (!IsSignedWholeNumber(setting.value, number) || number < -kFarthestWindowPlace ||
        number > kFarthestWindowPlace)
      return skip("is not a place from -32767 to 32767");
    (setting.name == "window_x" ? files.windowX : files.windowY) = number;
  } else {
    if (!IsSignedWholeNumber(setting.value, number) || number < 1 || number > kLargestWindowSide)
      return skip("is not a size from 1 to 32767");
    (setting.name == "window_width" ? files.windowWidth : files.windowHeight) = number;
  }
}

void AddWindowSettings(const GameFiles& files, std::vector<std::pair<std::string, std::string>>& settings) {
  auto add = [&settings](const char* name, const std::optional<int>& value) {
    if (value) settings.emplace_back(name, std::to_string(*value));
  };
  add("window_x", files.windowX);
  add("window_y", files.windowY);
  add("window_width", files.windowWidth);
  add("window_height", files.windowHeight);
  if (files.windowMaximised) settings.emplace_back("window_maximised", *files.windowMaximised ? "On" : "Off");
}

bool WriteWithFolder(GameFiles& files, const std::string& path, const std::string& text,
                     const std::string& what, bool keepPermissions = false) {
  std::string error;
  if (!MakeFolders(FolderOf(path), error) || !WriteFileAtomically(path, text, error, keepPermissions)) {
    TellFailure(files, path, "write", "cannot write " + what + " (" + error + "); playing on without it");
    return false;
  }
  return true;
}

std::string SettingsFileText(const Game& game, const GameFiles& files) {
  const GameSettings& s = game.Settings;
  std::vector<std::pair<std::string, std::string>> settings{
      {"board_design", std::to_string(s.BoardDesign)},
      {"color_scheme", std::to_string(s.ColorScheme)},
      {"palette_cycling", CyclingOn(game) ? "On" : "Off"},
      {"opponent_type", std::to_string(s.OpponentType)},
      {"sides", s.ComputerSide == BlueSide ? "switched" : "usual"},
      {"full_screen", files.fullScreen ? "On" : "Off"},
      {"pixel_exact", files.pixelExact ? "On" : "Off"}};
  // Written once the player has chosen a rule set or the file named one: the game's own rules need
  // no line.
  if (files.ruleSet) {
    settings.emplace_back(
        "rules", Lower(std::string(engine::kAllRules[static_cast<std::size_t>(*files.ruleSet)]->name)));
  }
  AddWindowSettings(files, settings);
  return FormatSettingsText(kSettingsHeading, settings, files.readSettings, kLargestSettingsFile);
}

// At least one move was made since the game's first turn start.
bool HasMoves(const Game& game) { return game.TurnHistory.size() > 1; }

// TurnHistory holds the starting position and one entry for each move. A file opened with 40 moves
// gives turnsWhenOpened 41, so the history must reach 42 entries before the game counts as played
// here; a game not opened by the player always counts.
bool PlayedSinceOpened(const Game& game, const GameFiles& files) {
  return !files.openedByPlayer || game.TurnHistory.size() > files.turnsWhenOpened;
}

std::optional<std::string> TagIn(const std::vector<std::pair<std::string, std::string>>& tags,
                                 const std::string& name) {
  for (const auto& [tag, value] : tags) {
    if (tag == name) return value;
  }
  return std::nullopt;
}

// Removes a tag, giving its value.
std::optional<std::string> TakeTag(std::vector<std::pair<std::string, std::string>>& tags,
                                   const std::string& name) {
  const auto found = std::find_if(tags.begin(), tags.end(), [&](const auto& t) { return t.first == name; });
  if (found == tags.end()) return std::nullopt;
  std::string value = std::move(found->second);
  tags.erase(found);
  return value;
}

// Sets a tag, in the place the roster of PDN tags gives it when it is new.
void SetTag(PdnGame& record, const std::string& name, const std::string& value) {
  for (auto& [tag, old] : record.tags) {
    if (tag == name) {
      old = value;
      return;
    }
  }
  const auto rank = [](const std::string& tag) {
    const auto* found =
        std::find_if(kOwnTags.begin(), kOwnTags.end(), [&](const char* own) { return tag == own; });
    return found - kOwnTags.begin();
  };
  auto place = std::find_if(record.tags.begin(), record.tags.end(),
                            [&](const auto& tag) { return rank(tag.first) > rank(name); });
  record.tags.insert(place, {name, value});
}

// The game in progress as the record and the kept file write it: a game read from a file keeps its
// own tags, and its players' names while the same players play; a switch of the sides is noted at
// its move.
PdnGame RecordOfGameInProgress(const Game& game, const std::string& result) {
  std::size_t leftOut = 0;
  PdnGame record = RecordOfGame(game, result, TodayInPdn(), &leftOut);
  if (game.Files == nullptr) return record;
  const GameFiles& files = *game.Files;
  for (const char* name : kOwnTags) {
    const auto own = TagIn(files.gameTags, name);
    if (!own) continue;
    const std::string tag = name;
    if (tag == "Black" && record.Tag("Black") != files.blackAtStart) continue;
    if (tag == "White" && record.Tag("White") != files.whiteAtStart) continue;
    SetTag(record, tag, *own);
  }
  for (const GameFiles::SidesSwitch& at : files.sidesSwitches) {
    if (at.moves < leftOut || at.moves - leftOut > record.moves.size()) continue;
    record.comments.emplace_back(at.moves - leftOut,
                                 "sides switched: Black " + at.black + ", White " + at.white);
  }
  if (!files.gameId.empty()) record.tags.emplace_back(kGameIdTag, files.gameId);
  return record;
}

// Sixteen hex digits: no two games of one player share a name.
std::string NewGameId() {
  std::random_device source;
  const std::uint64_t bits = (static_cast<std::uint64_t>(source()) << 32) ^ source();
  std::array<char, 17> text{};
  std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(bits));
  return text.data();
}

bool IsGameId(const std::string& text) {
  return !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

std::string GameIdLine(const std::string& id) { return std::string("[") + kGameIdTag + " \"" + id + "\"]"; }

void GiveGameId(GameFiles& files) {
  if (!files.gameId.empty() || files.withoutGameId) return;
  files.gameId = NewGameId();
  files.recordSizeAtStart = files.recordPath.empty() ? 0 : SizeOfFile(files.recordPath);
}

// The game in progress as the kept file holds it.
PdnGame KeptRecordOfGame(const Game& game, const std::string& result) {
  const GameFiles& files = *game.Files;
  PdnGame kept = RecordOfGameInProgress(game, result);
  if (files.openedByPlayer) kept.tags.emplace_back(kOpenedAtTag, std::to_string(files.turnsWhenOpened - 1));
  if (!files.gameId.empty()) kept.tags.emplace_back(kRecordSizeTag, std::to_string(files.recordSizeAtStart));
  if (!files.earlierGameId.empty()) kept.tags.emplace_back(kEarlierIdTag, files.earlierGameId);
  return kept;
}

// The kept file holds a game that is on record now, or that another game takes the place of.
void RemoveKeptGame(GameFiles& files) {
  if (files.gamePath.empty() || !files.gameWritable) return;
  std::string error;
  if (!RemoveFile(files.gamePath, error)) {
    TellFailure(files, files.gamePath, "remove", "cannot remove the game kept there (" + error + ")");
  }
  files.keptFileCurrent = false;
}

// Adds a game's text to the record, after the games that wait for it (in the waiting file, then
// those held here); a later record of the same game takes the place of `replacing` when that ends
// the record. False when it could not be added.
bool AddToRecord(GameFiles& files, const std::string& text, const std::vector<std::string>& replacing) {
  std::string error;
  bool added = false;
  const auto add = [&](const std::string& waiting) {
    const std::string all = waiting + files.waitingForRecord + text;
    const bool alone = waiting.empty() && files.waitingForRecord.empty();
    added = all.empty() ||
            (MakeFolders(FolderOf(files.recordPath), error) &&
             AppendToFile(files.recordPath, all, error, alone ? replacing : std::vector<std::string>{}));
    return added;
  };
  std::string waitingError;
  const TakeOutcome waited = files.waitingPath.empty()
                                 ? TakeOutcome::Missing
                                 : TakeFile(files.waitingPath, kLargestWaitingFile, add, waitingError);
  if (waited == TakeOutcome::Missing || waited == TakeOutcome::Unreadable) add("");
  if (waited == TakeOutcome::Unreadable) {
    TellFailure(
        files, files.waitingPath, "take",
        "cannot put the games waiting there on record (" + waitingError + "); leaving the file as it is");
  }
  if (!added) {
    TellFailure(files, files.recordPath, "add",
                "cannot add the game to the record (" + error + "); it is kept until the record can take it");
    return false;
  }
  files.waitingForRecord.clear();
  if (files.keptFileHeld) {
    // The kept file held the game that waited: it is on record now.
    files.keptFileHeld = false;
    RemoveKeptGame(files);
  }
  return true;
}

// Leaves a game's record in the waiting file, for the record to take as soon as it can. False when
// it cannot be written there either.
bool WaitForRecord(GameFiles& files, const std::string& text) {
  if (files.waitingPath.empty()) return false;
  std::string error;
  if (!MakeFolders(FolderOf(files.waitingPath), error) ||
      !AppendToFile(files.waitingPath, text, error, {}, kLargestWaitingFile)) {
    TellFailure(files, files.waitingPath, "wait",
                "cannot keep the game that waits for the record (" + error + ")");
    return false;
  }
  return true;
}

// The game in progress onto the record. True when it is there (or there is nothing to record).
bool RecordGameInProgress(Game& game, const std::string& result) {
  GameFiles& files = *game.Files;
  if (files.recordPath.empty() || game.TurnHistory.empty() || !PlayedSinceOpened(game, files)) return true;
  GiveGameId(files);
  const std::string text = FormatPdnGame(RecordOfGameInProgress(game, result));
  // A kept game continued from an earlier run may be on record already, as it ended then.
  std::vector<std::string> replacing{files.onRecord};
  if (files.keptAtStart) replacing.push_back(text);
  if (!files.gameId.empty()) {
    // Ending as it did before it was taken back, it is that very record, under its earlier name.
    std::vector<std::string> same{text};
    const std::string line = GameIdLine(files.gameId);
    const auto at = text.find(line);
    if (!files.earlierGameId.empty() && at != std::string::npos) {
      same.push_back(std::string(text).replace(at, line.size(), GameIdLine(files.earlierGameId)));
      if (files.keptAtStart) replacing.push_back(same.back());
    }
    // Found on record even where other games followed it: nothing is added.
    const auto largestGame = static_cast<long long>(kLargestPdnFile);
    const long long from = files.recordSizeAtStart > largestGame ? files.recordSizeAtStart - largestGame : 0;
    for (const std::string& record : same) {
      if (!FileHolds(files.recordPath, record, from)) continue;
      files.onRecord = record;
      files.unrecorded.clear();
      files.gameOnRecord = true;
      return true;
    }
  }
  if (!AddToRecord(files, text, replacing)) {
    files.unrecorded = text;
    return false;
  }
  files.onRecord = text;
  files.unrecorded.clear();
  files.gameOnRecord = true;
  return true;
}

// The rule set an opened game is played by, and what chose it.
std::string RulesChosen(const PdnGame& game) {
  std::string why;
  switch (game.rulesSource) {
    case RulesSource::Imposed: why = "as --rules asks"; break;
    case RulesSource::GameType: why = "GameType " + std::to_string(game.rules->pdnGameType); break;
    case RulesSource::RulesTag: why = "its Rules tag"; break;
    case RulesSource::Untagged: why = "no GameType"; break;
  }
  return "playing by the " + std::string(game.rules->name) + " rules (" + why + ")";
}

void ShowAnotherWindowPlays(Game& game) {
  OpenPopupBox(game);
  game.Screen.SetTextColour(kOutlineColour);
  for (std::size_t k = 0; k < kAnotherWindowLines.size(); ++k) {
    PrintAt(game, kAnotherWindowRow + static_cast<int>(k), kAnotherWindowColumn, kAnotherWindowLines[k]);
  }
  WaitForKeyOrClick(game);
  ClosePopupBox(game);
}

}  // namespace

GameFiles FilesInXdgFolders() {
  GameFiles files;
  const std::string config = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
  const std::string state = XdgBaseFolder("XDG_STATE_HOME", ".local/state");
  const std::string data = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
  if (!config.empty()) files.settingsPath = config + "/vandrelisk/settings";
  if (!state.empty()) files.gamePath = state + "/vandrelisk/game.pdn";
  if (!data.empty()) files.recordPath = data + "/vandrelisk/games.pdn";
  if (!state.empty()) files.waitingPath = state + "/vandrelisk/waiting.pdn";
  std::string missing;
  for (const auto& [folder, name] : {std::pair{config, "XDG_CONFIG_HOME"}, std::pair{state, "XDG_STATE_HOME"},
                                     std::pair{data, "XDG_DATA_HOME"}}) {
    if (folder.empty()) missing += std::string(missing.empty() ? "" : " or ") + name;
  }
  if (!missing.empty()) {
    Tell(files, "neither HOME nor " + missing + " names a folder: " +
                    (config.empty() && state.empty() && data.empty() ? "nothing" : "not everything") +
                    " this game keeps will be kept");
  }
  return files;
}

void ClaimGameInProgress(GameFiles& files, FolderLock& lock) {
  if (!files.settingsPath.empty()) RemoveLeftoverTemporaries(files.settingsPath, kLeftoverSettingsAge);
  if (files.gamePath.empty()) return;
  const std::string folder = FolderOf(files.gamePath);
  std::string error;
  // A folder that cannot be made or locked keeps nothing anyway; writing it says why.
  if (!MakeFolders(folder, error)) return;
  switch (lock.Take(folder, error)) {
    case FolderLock::Outcome::Taken: RemoveLeftoverTemporaries(files.gamePath); break;
    case FolderLock::Outcome::HeldElsewhere:
      files.gamePath.clear();
      files.anotherWindowPlays = true;
      Tell(files,
           "another window keeps the game in progress; this window plays a game of its own, which goes on "
           "record when it ends");
      break;
    case FolderLock::Outcome::Failed: break;
  }
}

void ReadSettingsFile(GameFiles& files, int opponentTypes) {
  if (files.settingsPath.empty()) return;
  const std::string& path = files.settingsPath;
  const FileRead read = ReadWholeFile(path, kLargestSettingsFile);
  if (read.status == ReadStatus::Missing) return;
  if (read.status != ReadStatus::Read || read.text.find('\0') != std::string::npos) {
    const std::string why = read.status == ReadStatus::Read ? "it is not text" : read.error;
    Tell(files, path + ": cannot read the settings (" + why +
                    "); starting with the usual ones and leaving the file as it is");
    files.settingsWritable = false;
    return;
  }
  const SettingsText text = ParseSettingsText(read.text);
  std::vector<std::pair<int, std::string>> problems = text.malformed;
  for (const SettingLine& setting : text.settings) {
    auto skip = [&](const std::string& what) {
      problems.emplace_back(setting.lineNumber,
                            setting.name + " \"" + setting.value + "\" " + what + "; skipped");
    };
    int number = 0;
    if (setting.name == "board_design" || setting.name == "color_scheme") {
      const bool design = setting.name == "board_design";
      number = design ? ChoiceOf(setting.value, kDesignNames) : ChoiceOf(setting.value, kSchemeNames);
      if (number == 0) {
        skip("is not 1 to 5 or the name of one");
      } else {
        (design ? files.boardDesign : files.colorScheme) = number;
      }
    } else if (setting.name == "opponent_type") {
      if (IsWholeNumber(setting.value, number)) {
        if (number < 1 || number > opponentTypes) {
          skip("is not 1 to " + std::to_string(opponentTypes) + " or the name of one");
        } else {
          files.opponentType = number;
          files.opponentTypeByName.reset();
        }
      } else {
        // The opponents' names are the game's own: the name is looked up as the settings are applied.
        files.opponentTypeByName = setting;
        files.opponentType.reset();
      }
    } else if (setting.name == "sides") {
      // "usual": the player at the keyboard plays blue against a computer opponent; "switched": red.
      const std::string sides = Lower(setting.value);
      if (sides == "usual" || sides == "switched") {
        files.computerSide = sides == "switched" ? BlueSide : RedSide;
      } else {
        skip("is not usual or switched");
      }
    } else if (setting.name == "palette_cycling" || setting.name == "full_screen" ||
               setting.name == "pixel_exact") {
      const auto on = OnOrOff(setting.value);
      if (!on) {
        skip("is not On or Off");
      } else if (setting.name == "palette_cycling") {
        files.paletteCycling = *on ? "On" : "Off";
      } else if (setting.name == "pixel_exact") {
        files.pixelExactAtStart = *on;
      } else {
        files.fullScreenAtStart = *on;
      }
    } else if (setting.name == "rules") {
      const engine::Rules* rules = engine::FindRules(setting.value);
      if (rules == nullptr) {
        skip("is not one of " + engine::RulesNames(", "));
      } else {
        files.ruleSet = RuleSetOf(rules);
      }
    } else if (IsWindowSetting(setting.name)) {
      ReadWindowSetting(files, setting, skip);
    }
  }
  files.readSettings = text.settings;
  std::sort(problems.begin(), problems.end());
  for (std::size_t i = 0; i < problems.size() && i < kMostSettingMessages; ++i) {
    Tell(files, path + ":" + std::to_string(problems[i].first) + ": " + problems[i].second);
  }
  if (problems.size() > kMostSettingMessages) {
    Tell(files, path + ": " + std::to_string(problems.size() - kMostSettingMessages) + " more lines skipped");
  }
  if (files.fullScreenAtStart) files.fullScreen = *files.fullScreenAtStart;
  if (files.pixelExactAtStart) files.pixelExact = *files.pixelExactAtStart;
}

void ReadGameInProgress(GameFiles& files) {
  if (files.gamePath.empty()) return;
  const std::string& path = files.gamePath;
  const FileRead read = ReadWholeFile(path, kLargestPdnFile);
  if (read.status == ReadStatus::Missing) return;
  std::string why;
  if (read.status != ReadStatus::Read) {
    why = read.error;
  } else {
    // The game's own file: without a GameType it holds a game of this game's own rules, which every
    // earlier version played alone.
    PdnRead pdn = ReadPdnGame(read.text);
    if (pdn.game) {
      auto& tags = pdn.game->tags;
      const auto opened =
          std::find_if(tags.begin(), tags.end(), [](const auto& t) { return t.first == kOpenedAtTag; });
      int plies = 0;
      if (opened != tags.end()) {
        if (IsWholeNumber(opened->second, plies) &&
            static_cast<std::size_t>(plies) <= pdn.game->moves.size()) {
          files.openedByPlayer = true;
          files.turnsWhenOpened = static_cast<std::size_t>(plies) + 1;
        }
        tags.erase(opened);
      }
      const auto id = TakeTag(tags, kGameIdTag);
      const auto recordSize = TakeTag(tags, kRecordSizeTag);
      const auto earlierId = TakeTag(tags, kEarlierIdTag);
      if (earlierId && IsGameId(*earlierId)) files.earlierGameId = *earlierId;
      if (id && IsGameId(*id)) {
        files.gameId = *id;
        long long size = 0;
        if (recordSize) std::from_chars(recordSize->data(), recordSize->data() + recordSize->size(), size);
        files.recordSizeAtStart = size;
        // An earlier run put it on record and could not remove it here (a folder that stopped taking
        // writes): it is over, whatever the record holds after it.
        const std::string line = GameIdLine(*id);
        // Its record lies after where the record ended when it began, less one game at most: another
        // window's record may have taken the place of its earlier one meanwhile.
        const auto largestGame = static_cast<long long>(kLargestPdnFile);
        const long long from = size > largestGame ? size - largestGame : 0;
        if (FileHolds(files.recordPath, line, from) || FileHolds(files.waitingPath, line, 0)) {
          files.gameId.clear();
          files.openedByPlayer = false;
          std::string error;
          Tell(files, path + ": the game kept there is on record already; starting a new game" +
                          (RemoveFile(path, error) ? "" : " and leaving the file as it is (" + error + ")"));
          return;
        }
      } else {
        files.withoutGameId = true;
      }
      files.gameToContinue = std::move(pdn.game);
      // As the kept file holds it, it may end the record too, put there by an earlier run.
      files.onRecord = read.text;
      files.keptAtStart = true;
      return;
    }
    why = DescribePdnError(pdn.error);
  }
  // Kept for the player to look at, beside any kept before; the game starts afresh and writes a
  // new file.
  std::string aside = path + ".bad";
  for (int n = 2; FileExists(aside) && n <= kMostBadFiles; ++n) aside = path + ".bad." + std::to_string(n);
  std::string error = "there are " + std::to_string(kMostBadFiles) + " kept already";
  if (!FileExists(aside) && MoveFileAside(path, aside, error)) {
    Tell(files,
         path + ": cannot continue the game in it (" + why + "); kept as " + aside + ", starting a new game");
  } else {
    Tell(files, path + ": cannot continue the game in it (" + why + "), nor keep it aside (" + error +
                    "); starting a new game and leaving the file as it is");
    files.gameWritable = false;
  }
}

bool OpenPdnFile(GameFiles& files, const std::string& path, int gameNumber, std::string& message) {
  const FileRead read = ReadWholeFile(path, kLargestPdnFile);
  if (read.status != ReadStatus::Read) {
    message = path + ": cannot read it (" +
              (read.status == ReadStatus::Missing ? "no such file" : read.error) + ")";
    return false;
  }
  PdnRead pdn = ReadPdnGame(read.text, gameNumber, RulesForFilesFromElsewhere(files.rulesFromCommandLine));
  if (!pdn.game) {
    message = path + ": " + DescribePdnError(pdn.error);
    return false;
  }
  // A game by other rules than the game's own says which, and why: the board looks the same.
  if (pdn.game->rules != &engine::kVandreliskRules) Tell(files, path + ": " + RulesChosen(*pdn.game));
  // The kept game it replaces goes on record, unless it is this very game with nothing played.
  const bool sameGame = files.gameToContinue && files.gameToContinue->start == pdn.game->start &&
                        files.gameToContinue->moves == pdn.game->moves;
  const bool playedSinceOpened =
      files.gameToContinue &&
      (!files.openedByPlayer || files.gameToContinue->moves.size() + 1 > files.turnsWhenOpened);
  if (files.gameToContinue && !files.gameToContinue->moves.empty() && !sameGame && playedSinceOpened) {
    files.gameReplaced = std::move(files.gameToContinue);
    if (!files.gameId.empty()) files.gameReplaced->tags.emplace_back(kGameIdTag, files.gameId);
  } else {
    files.onRecord.clear();
  }
  // The opened game is a game of its own.
  files.gameId.clear();
  files.withoutGameId = false;
  files.gameOnRecord = false;
  files.earlierGameId.clear();
  files.keptAtStart = false;
  files.turnsWhenOpened = pdn.game->moves.size() + 1;
  files.gameToContinue = std::move(pdn.game);
  files.openedByPlayer = true;
  return true;
}

void ApplyKeptSettings(Game& game) {
  if (game.Files == nullptr) return;
  GameFiles& files = *game.Files;
  if (files.boardDesign) game.Settings.BoardDesign = *files.boardDesign;
  if (files.colorScheme) game.Settings.ColorScheme = *files.colorScheme;
  if (files.paletteCycling) game.Settings.PaletteCycling = *files.paletteCycling;
  if (files.opponentType) game.Settings.OpponentType = *files.opponentType;
  if (files.opponentTypeByName) {
    const SettingLine& setting = *files.opponentTypeByName;
    const std::size_t types = game.OpponentNames.size();
    std::size_t type = 1;
    while (type < types && Lower(game.OpponentNames[type]) != Lower(setting.value)) ++type;
    if (type < types && !setting.value.empty()) {
      game.Settings.OpponentType = static_cast<int>(type);
    } else {
      Tell(files, files.settingsPath + ":" + std::to_string(setting.lineNumber) + ": opponent_type \"" +
                      setting.value + "\" is not 1 to " + std::to_string(types - 1) +
                      " or the name of one; skipped");
    }
  }
  if (files.computerSide) game.Settings.ComputerSide = *files.computerSide;
  files.computerSideSeen = game.Settings.ComputerSide;
  // --rules holds for this run; the settings keep what the player last chose.
  if (files.ruleSet) game.Settings.RuleSet = *files.ruleSet;
  if (files.rulesFromCommandLine) game.Settings.RuleSet = RuleSetOf(files.rulesFromCommandLine);
  files.ruleSetSeen = game.Settings.RuleSet;
  // The game that starts now is a new one, unless a kept game takes its place on the board.
  if (files.ruleSet || files.rulesFromCommandLine) {
    game.Rules = engine::kAllRules[static_cast<std::size_t>(game.Settings.RuleSet)];
  }
}

void PutKeptGameOnBoard(Game& game) {
  if (game.Files == nullptr) return;
  GameFiles& files = *game.Files;
  if (files.anotherWindowPlays && !files.toldAnotherWindowPlays) {
    files.toldAnotherWindowPlays = true;
    ShowAnotherWindowPlays(game);
  }
  const std::string keptText = files.onRecord;
  files.onRecord.clear();
  if (files.gameReplaced && !files.recordPath.empty()) {
    const std::string text = FormatPdnGame(*files.gameReplaced);
    // Not on record: it waits for the record, or else the kept file goes on holding it.
    if (!AddToRecord(files, text, {keptText, text}) && !WaitForRecord(files, text)) {
      files.waitingForRecord = text;
      files.keptFileHeld = true;
    }
  } else if (!files.recordPath.empty() && !files.waitingPath.empty() && FileExists(files.waitingPath)) {
    // Games an earlier run left waiting go on record as soon as the record takes them.
    AddToRecord(files, "", {});
  }
  files.gameReplaced.reset();
  if (!files.gameToContinue) return;
  const PdnGame& record = *files.gameToContinue;
  PutGameOnBoard(game, record);
  files.gameTags.clear();
  for (const char* name : kOwnTags) {
    if (const auto value = TagIn(record.tags, name)) files.gameTags.emplace_back(name, *value);
  }
  files.blackAtStart = PlayerOfTag(game, "Black");
  files.whiteAtStart = PlayerOfTag(game, "White");
  files.computerSideSeen = game.Settings.ComputerSide;
  if (files.keptAtStart) files.onRecord = keptText;
  files.keptFileCurrent = files.keptAtStart;
  files.gameToContinue.reset();
  // The replaced game is on record: the kept file takes the opened one at once, so that no later
  // start finds the replaced game there and records it again.
  if (files.openedByPlayer) KeepGameInProgress(game);
}

void SettingsChanged(Game& game) {
  if (game.Files == nullptr) return;
  GameFiles& files = *game.Files;
  // "s": the moves after which the players changed sides, for the record.
  if (game.Settings.ComputerSide != files.computerSideSeen && game.Settings.OpponentType != HumanOpponent &&
      !game.TurnHistory.empty()) {
    files.sidesSwitches.push_back(
        {game.TurnHistory.size() - 1, PlayerOfTag(game, "Black"), PlayerOfTag(game, "White")});
  }
  files.computerSideSeen = game.Settings.ComputerSide;
  if (game.Settings.RuleSet != files.ruleSetSeen) {
    files.ruleSet = game.Settings.RuleSet;
    files.ruleSetSeen = game.Settings.RuleSet;
  }
  if (files.settingsPath.empty() || !files.settingsWritable) return;
  // A settings file kept elsewhere behind a link (with the dotfiles) is written where it is.
  const WriteTarget target = TargetForWriting(files.settingsPath);
  if (target.path.empty()) {
    TellFailure(files, files.settingsPath, "link", target.problem + "; the settings last for this run only");
    files.settingsWritable = false;
    return;
  }
  WriteWithFolder(files, target.path, SettingsFileText(game, files), "the settings", target.isLink);
}

void KeepWindowPlacement(Game& game, int x, int y, int width, int height, bool maximised) {
  if (game.Files == nullptr) return;
  GameFiles& files = *game.Files;
  if (files.windowX == x && files.windowY == y && files.windowWidth == width &&
      files.windowHeight == height && files.windowMaximised == maximised)
    return;
  files.windowX = x;
  files.windowY = y;
  files.windowWidth = width;
  files.windowHeight = height;
  files.windowMaximised = maximised;
  SettingsChanged(game);
}

void KeepGameInProgress(Game& game) {
  if (game.Files == nullptr || game.Files->gamePath.empty() || !game.Files->gameWritable) return;
  GameFiles& files = *game.Files;
  // The kept file holds a game that waits for the record: it is not written over.
  if (files.keptFileHeld) return;
  if (files.gameOnRecord && !files.gameId.empty()) {
    files.earlierGameId = files.gameId;
    files.gameId = NewGameId();
  }
  files.gameOnRecord = false;
  GiveGameId(files);
  files.keptFileCurrent = WriteWithFolder(files, files.gamePath, FormatPdnGame(KeptRecordOfGame(game, "*")),
                                          "the game in progress");
}

void RecordFinishedGame(Game& game) {
  // The side to move has no move: the other side won.
  RecordFinishedGame(game, game.SideToMove == BlueSide ? "0-1" : "1-0");
}

void RecordFinishedGame(Game& game, const std::string& result) {
  if (game.Files == nullptr) return;
  GameFiles& files = *game.Files;
  if (RecordGameInProgress(game, result)) {
    RemoveKeptGame(files);
  } else if (files.keptFileCurrent && !files.keptFileHeld) {
    // Kept as it ended, so that the next start finishes it again and puts it on record.
    files.keptFileCurrent = WriteWithFolder(
        files, files.gamePath, FormatPdnGame(KeptRecordOfGame(game, result)), "the game in progress");
  }
}

void RecordAbandonedGame(Game& game) {
  if (game.Files == nullptr || game.GameOver || !HasMoves(game)) return;
  RecordGameInProgress(game, "*");
}

void ForgetGameInProgress(Game& game) {
  if (game.Files == nullptr) return;
  GameFiles& files = *game.Files;
  // The next game is the player's own, to go on record however short it is.
  files.openedByPlayer = false;
  files.keptAtStart = false;
  files.gameTags.clear();
  files.sidesSwitches.clear();
  files.onRecord.clear();
  files.gameId.clear();
  files.withoutGameId = false;
  files.gameOnRecord = false;
  files.earlierGameId.clear();
  files.computerSideSeen = game.Settings.ComputerSide;
  if (!files.unrecorded.empty() && WaitForRecord(files, files.unrecorded)) files.unrecorded.clear();
  if (!files.unrecorded.empty()) {
    // The game left could not go on record, nor wait for it: it stays in the kept file (when none
    // waits there already) until the record takes it, and it waits for the next game's record here.
    if (!files.keptFileHeld && files.keptFileCurrent) {
      files.keptFileHeld = true;
      files.keptFileCurrent = false;
      TellFailure(
          files, files.gamePath, "waiting",
          "the game left stays here until the record can take it; the new game is not kept meanwhile");
    }
    files.waitingForRecord += files.unrecorded;
    files.unrecorded.clear();
    return;
  }
  if (!files.keptFileHeld) RemoveKeptGame(files);
}

void RecordGameAtTheEnd(Game& game) {
  if (game.Files == nullptr) return;
  GameFiles& files = *game.Files;
  if (files.anotherWindowPlays) {
    RecordAbandonedGame(game);
    // No kept file holds it: it waits for the record where the next start finds it.
    if (!files.unrecorded.empty() && WaitForRecord(files, files.unrecorded)) files.unrecorded.clear();
  }
  if (!files.waitingForRecord.empty() && WaitForRecord(files, files.waitingForRecord)) {
    files.waitingForRecord.clear();
    if (files.keptFileHeld) {
      // The game held there waits in the waiting file now: the kept file takes the game in progress.
      files.keptFileHeld = false;
      KeepGameInProgress(game);
    }
  }
}
