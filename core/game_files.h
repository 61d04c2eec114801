// What the game keeps between runs, in three files of the user's XDG folders: the settings
// (XDG_CONFIG_HOME/vandrelisk/settings), the game in progress (XDG_STATE_HOME/vandrelisk/game.pdn,
// written at the start of every turn) and the record of every finished game
// (XDG_DATA_HOME/vandrelisk/games.pdn). No file, however broken, stops the game: what cannot be
// read is told in one line on standard error and the game goes on as without it, and a file that
// could not be read is never written over.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/pdn.h"
#include "services/file_store.h"
#include "services/settings_text.h"

// The largest file the game reads as a game; PDN files of whole tournaments stay well below it.
inline constexpr std::size_t kLargestPdnFile = 16u * 1024u * 1024u;
// A settings file is a few lines.
inline constexpr std::size_t kLargestSettingsFile = 64u * 1024u;
// Games that wait for the record: as many as a long spell of a full disk leaves.
inline constexpr std::size_t kLargestWaitingFile = 4u * kLargestPdnFile;

struct GameFiles {
  // Each "" when the game keeps no such file.
  std::string settingsPath;
  std::string gamePath;
  std::string recordPath;
  // Games that could not go on record yet, one after another in the order they ended
  // (XDG_STATE_HOME/vandrelisk/waiting.pdn): the record takes them first, as soon as it can.
  std::string waitingPath;

  // Settings read at start-up, each when the file gave a good value for it.
  std::optional<int> boardDesign;
  std::optional<int> colorScheme;
  std::optional<std::string> paletteCycling;
  std::optional<int> opponentType;
  std::optional<int> computerSide;
  std::optional<bool> fullScreenAtStart;
  std::optional<bool> pixelExactAtStart;
  // The rule set --rules named for this run, or none.
  const engine::Rules* rulesFromCommandLine = nullptr;
  // The rule set new games are played under, by its place in engine::kAllRules, once the settings
  // name one or the player chooses one; --rules leaves it as it is. And the rule set the game plays
  // new games under as far as the settings last heard.
  std::optional<int> ruleSet;
  int ruleSetSeen = 0;
  // Every "name = value" line read, so that names of a later version survive a rewrite.
  std::vector<SettingLine> readSettings;
  // Whether the window is in full screen now, and shows the picture at whole-number sizes only.
  bool fullScreen = false;
  bool pixelExact = false;
  // The window as the player left it, each part when it is known: its place on the desktop and
  // its size while it was neither maximised nor in full screen, and whether it was maximised. The
  // window itself judges whether they still fit the desktop.
  std::optional<int> windowX;
  std::optional<int> windowY;
  std::optional<int> windowWidth;
  std::optional<int> windowHeight;
  std::optional<bool> windowMaximised;

  // The game that start-up puts on the board, when there is one.
  std::optional<PdnGame> gameToContinue;
  // The game that was in progress when the player opened another: it goes on record, unfinished,
  // as the opened one takes its place.
  std::optional<PdnGame> gameReplaced;
  // It came from a file the player named, holding this many turn starts: a game that ends before
  // any of them is played is not recorded again.
  bool openedByPlayer = false;
  std::size_t turnsWhenOpened = 0;

  // False when the file is there but could not be read: it is left as it is.
  bool settingsWritable = true;
  bool gameWritable = true;

  // A setting given by its name rather than its number, with its line, for the names only the
  // game knows.
  std::optional<SettingLine> opponentTypeByName;

  // Another window keeps the game in progress: this one keeps none, and its game goes on record
  // when it ends, however it ends. Said once in the window.
  bool anotherWindowPlays = false;
  bool toldAnotherWindowPlays = false;

  // The game in progress as far as the record goes.
  // Its own tags, from the file it was read from (Event, Site, Date, Round, Black, White).
  std::vector<std::pair<std::string, std::string>> gameTags;
  // Who played Black and White when it was put on the board: a side that still has that player
  // keeps the file's own name for it.
  std::string blackAtStart;
  std::string whiteAtStart;
  // The moves after which the sides were switched, and who then played Black and White.
  struct SidesSwitch {
    std::size_t moves = 0;
    std::string black;
    std::string white;
  };
  std::vector<SidesSwitch> sidesSwitches;
  int computerSideSeen = 0;
  // The game's text as it last went on record (or, for a kept game read at start-up, as the kept
  // file holds it): a later record of the same game takes its place while it ends the record.
  std::string onRecord;
  // It was read from the kept file at start-up: the record may end with it as an earlier run put it
  // there.
  bool keptAtStart = false;
  // Its text when it could not be put on record.
  std::string unrecorded;
  // The kept file holds it as it stands now (its last write went through).
  bool keptFileCurrent = false;
  // Games that could not be put on record, nor wait for it in the waiting file: they go on record
  // with the next game that does. The first stays in the kept file, which is held (not written
  // over) until the record takes it.
  std::string waitingForRecord;
  bool keptFileHeld = false;
  // The game in progress's own name, kept with it and on record with it, so that a game already on
  // record is never recorded again, wherever its record stands; and the size of the record when the
  // game began, after which its record lies. A kept game from before names were given has none.
  std::string gameId;
  long long recordSizeAtStart = 0;
  bool withoutGameId = false;
  // Its record is written: kept again after that (a win taken back), it goes on under a new name, so
  // that no later start takes it for the game on record, and keeps the name it went on record with:
  // ending as it did, it takes the place of that record while that ends the record.
  bool gameOnRecord = false;
  std::string earlierGameId;

  // Where the one-line messages go; standard error unless a test listens.
  std::function<void(const std::string&)> tell;
  // Each distinct failure (a file and what could not be done with it) is told once a run.
  std::set<std::string> told;
};

// The files in the folders the XDG variables name (or their usual places in the home
// folder). With no home folder either, the game keeps no files, and says so once.
GameFiles FilesInXdgFolders();

// Start-up, before the game in progress is read: the lock on the state folder that makes this
// window the one that keeps the game in progress, held for as long as `lock` lives. When another
// window holds it, this one keeps no game in progress and says so. Leftovers of writes cut short
// by a kill are removed (in the config folder, which no lock guards, only those a while old).
void ClaimGameInProgress(GameFiles& files, FolderLock& lock);

// Start-up, before the window opens: the settings (the window needs to know full screen), then the
// game in progress. An unreadable or broken game file is told and kept aside as game.pdn.bad; a
// kept game that is on record already is told and removed.
void ReadSettingsFile(GameFiles& files, int opponentTypes);
void ReadGameInProgress(GameFiles& files);
// A PDN file named on the command line, to be the game in progress in place of the one read (if
// any); false with the message (file, line, move, what is wrong) when it cannot be.
bool OpenPdnFile(GameFiles& files, const std::string& path, int gameNumber, std::string& message);

// The game's hooks. Each does nothing when the game keeps no files (Game::Files is null).
// Start-up, right after the initial state: the settings read.
void ApplyKeptSettings(Game& game);
// Start-up, once the playing screen is drawn: the game to continue, on the board.
void PutKeptGameOnBoard(Game& game);
// A setting was changed in the options (or the window went to full screen or back).
void SettingsChanged(Game& game);
// The game is ending with the window at this place and size (as kept above): kept for the next
// start when that differs from what the settings hold.
void KeepWindowPlacement(Game& game, int x, int y, int width, int height, bool maximised);
// The start of every turn: the game so far, as it would be continued.
void KeepGameInProgress(Game& game);
// The side to move has lost: the game goes on record and is no longer in progress.
void RecordFinishedGame(Game& game);
// The game ended with `result` ("1/2-1/2" for a draw): on record, and no longer in progress.
void RecordFinishedGame(Game& game, const std::string& result);
// "New Game" was chosen: a game left unfinished goes on record as abandoned, and none is in
// progress until the new one's first turn.
void RecordAbandonedGame(Game& game);
void ForgetGameInProgress(Game& game);
// The program ends: a window that keeps no game in progress puts its unfinished game on record, and
// a game that could not go on record is left in the waiting file.
void RecordGameAtTheEnd(Game& game);
