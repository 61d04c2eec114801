// Vandrelisk: checkers for two players at one keyboard, or one against the computer.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>

#include "core/controls.h"
#include "core/game_files.h"
#include "core/game_loop.h"
#include "core/pdn_check.h"
#include "engine/rules.h"
#include "render/game_icon.h"
#include "screens/refused_file.h"
#include "services/file_store.h"
#include "services/sdl_display.h"
#include "services/stop_request.h"

namespace {

constexpr const char* kUsage =
    "Usage: vandrelisk [--pixel-exact] [--no-files] [FILE.pdn [--game N]]\n"
    "                  [--rules NAME]\n"
    "       vandrelisk --check FILE.pdn [--game N|all]\n"
    "       vandrelisk -h | --help | -V | --version\n"
    "Checkers (draughts) for two at one keyboard, or one against the computer.\n"
    "\n";

constexpr const char* kOptionsUpToRules =
    "\n"
    "Options:\n"
    "  FILE.pdn       continue the first game of a PDN file (the Nth with --game N)\n"
    "  --check        open no window: print the game read (each with --game all)\n"
    "                 as its number, its plies and its last position (FEN)\n"
    "  --pixel-exact  start with the picture at whole-number sizes only (as F12)\n";

constexpr const char* kOptionsAfterRules =
    "  --no-files     read and write no files: settings last for this run only\n"
    "  --from-desktop tell why a FILE.pdn is refused in the window, then start\n"
    "                 without it (the desktop's menu entry runs the game so)\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n";

constexpr const char* kEngine =
    "\n"
    "The computer's searching player also plays on its own as vandrelisk-engine,\n"
    "which speaks a line protocol on standard input and output (see\n"
    "vandrelisk-engine(6)).\n";

// --rules and the names it takes, as the engine has them.
std::string RulesHelp() {
  return "  --rules NAME   play this run's new games, and FILE.pdn, by the rule set NAME:\n"
         "                 " +
         engine::RulesNames(", ") +
         "\n"
         "                 (the options' \"Rules\" item chooses the one kept)\n";
}

struct Arguments {
  bool help = false;
  bool version = false;
  bool noFiles = false;
  bool pixelExact = false;
  bool check = false;
  bool fromDesktop = false;
  std::optional<std::string> pdnFile;
  int gameNumber = 1;                    // 0 for every game, with --check
  const engine::Rules* rules = nullptr;  // --rules NAME, or none
};

bool Refuse(const std::string& what) {
  std::fprintf(stderr, "vandrelisk: %s (try vandrelisk --help)\n", what.c_str());
  return false;
}

// A folder as the player knows it: inside the home folder it is written from "~".
std::string Shown(const std::string& folder) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return folder;
  std::string prefix = home;
  if (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  if (prefix != "/" && folder.rfind(prefix + "/", 0) == 0) return "~" + folder.substr(prefix.size());
  return folder;
}

// Where this run keeps its files, as the XDG variables and the home folder name them now.
std::string FilesHelp(const GameFiles& files) {
  auto folder = [](const std::string& path) {
    return path.empty() ? std::string("no folder (there is no home folder)") : Shown(FolderOf(path));
  };
  return "\nFiles: settings in " + folder(files.settingsPath) + ",\nthe game in progress in " +
         folder(files.gamePath) + ",\nevery game played in " + folder(files.recordPath) + ".\n";
}

// The last part of a path: the file's own name.
std::string BaseName(const std::string& path) {
  std::string name = path;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos || name.size() == 1 ? name : name.substr(slash + 1);
}

// A game number: 1 to a million, in plain digits; "all" is 0.
bool ParseGameNumber(const char* text, int& number) {
  if (std::strcmp(text, "all") == 0) {
    number = 0;
    return true;
  }
  const std::size_t length = std::strlen(text);
  if (length == 0 || length > 7 || std::strspn(text, "0123456789") != length) return false;
  number = std::atoi(text);
  return number >= 1;
}

bool ParseArguments(int argc, char** argv, Arguments& arguments) {
  bool gameGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      arguments.help = true;
    } else if (argument == "--version" || argument == "-V") {
      arguments.version = true;
    } else if (argument == "--no-files") {
      arguments.noFiles = true;
    } else if (argument == "--pixel-exact") {
      arguments.pixelExact = true;
    } else if (argument == "--check") {
      arguments.check = true;
    } else if (argument == "--from-desktop") {
      arguments.fromDesktop = true;
    } else if (argument == "--game") {
      if (i + 1 >= argc || !ParseGameNumber(argv[i + 1], arguments.gameNumber)) {
        return Refuse("--game needs a game number, 1 or more");
      }
      gameGiven = true;
      ++i;
    } else if (argument.rfind("--game=", 0) == 0) {
      if (!ParseGameNumber(argument.c_str() + 7, arguments.gameNumber)) {
        return Refuse("--game needs a game number, 1 or more");
      }
      gameGiven = true;
    } else if (argument == "--rules") {
      if (i + 1 >= argc || !(arguments.rules = engine::FindRules(argv[i + 1]))) {
        return Refuse("--rules needs one of " + engine::RulesNames(", "));
      }
      ++i;
    } else if (!argument.empty() && argument[0] != '-' && !arguments.pdnFile) {
      arguments.pdnFile = argument;
    } else {
      return Refuse("unknown argument '" + argument + "'");
    }
  }
  if (gameGiven && !arguments.pdnFile) return Refuse("--game needs a FILE.pdn to take the game from");
  if (arguments.check && !arguments.pdnFile) return Refuse("--check needs a FILE.pdn to check");
  if (arguments.gameNumber == 0 && !arguments.check) return Refuse("--game all goes with --check");
  // --help and --version answer without a game to open.
  if ((arguments.help || arguments.version) && arguments.pdnFile) {
    return Refuse("unknown argument '" + *arguments.pdnFile + "'");
  }
  return true;
}

// A termination signal only notes the request and wakes the game's wait; the game ends at its next
// poll, the way Quit and the window's close button end it.
void CatchTerminationSignals() {
  WatchTerminationSignals();
  // SDL would otherwise turn some of them into a quit event of its own.
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  // A message to a standard error whose reader has gone is dropped; the game goes on.
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  if (!ParseArguments(argc, argv, arguments)) return 2;
  if (arguments.help || arguments.version) {
    if (arguments.help) {
      std::fputs(kUsage, stdout);
      std::fputs(ControlsHelp().c_str(), stdout);
      std::fputs(kOptionsUpToRules, stdout);
      std::fputs(RulesHelp().c_str(), stdout);
      std::fputs(kOptionsAfterRules, stdout);
      std::fputs(FilesHelp(FilesInXdgFolders()).c_str(), stdout);
      std::fputs(kEngine, stdout);
    } else {
      std::printf("Vandrelisk %s\n", VANDRELISK_VERSION);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  // Reads the file alone: no settings, no game in progress, no window.
  if (arguments.check) {
    return CheckPdnFile(*arguments.pdnFile, arguments.gameNumber, std::cout, std::cerr, arguments.rules);
  }
  CatchTerminationSignals();

  // With --no-files the game keeps nothing; a file named on the command line is still opened.
  GameFiles files = arguments.noFiles ? GameFiles{} : FilesInXdgFolders();
  // Held while the window runs: one window at a time keeps the game in progress.
  FolderLock stateLock;
  ClaimGameInProgress(files, stateLock);
  constexpr int kOpponentTypes = static_cast<int>(std::tuple_size_v<decltype(Game::OpponentNames)>) - 1;
  ReadSettingsFile(files, kOpponentTypes);
  files.rulesFromCommandLine = arguments.rules;
  ReadGameInProgress(files);
  bool pdnOpened = false;
  // Opened from the desktop, where nobody reads standard error, a refused file is told in the window.
  std::optional<std::string> refusal;
  if (arguments.pdnFile) {
    std::string message;
    pdnOpened = OpenPdnFile(files, *arguments.pdnFile, arguments.gameNumber, message);
    if (!pdnOpened) {
      std::fprintf(stderr, "vandrelisk: %s\n", message.c_str());
      if (!arguments.fromDesktop) return 2;
      refusal = message;
    }
  }

  // The desktop entry's StartupWMClass names this class, so the desktop groups the window under the
  // game's menu entry and icon; SDL reads it when it connects to X or Wayland.
  setenv("SDL_VIDEO_X11_WMCLASS", VANDRELISK_APP_ID, 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", VANDRELISK_APP_ID, 1);
  try {
    const IconPicture icon = DrawGameIcon();
    // --pixel-exact holds for this run; the setting kept is what F12 last chose.
    SdlDisplay display(arguments.pixelExact || files.pixelExact,
                       {files.windowX, files.windowY, files.windowWidth, files.windowHeight,
                        files.windowMaximised.value_or(false)});
    display.SetIcon(icon.size, icon.argb);
    if (files.fullScreen) display.StartFullScreen();
    ScreenServices screen(display);
    Game game(screen);
    // With --no-files, a file opened or a rule set named still reaches the game, in files of no
    // folder.
    if (!arguments.noFiles || pdnOpened || arguments.rules != nullptr) game.Files = &files;
    display.OnFullScreenChange([&](bool on) {
      files.fullScreen = on;
      SettingsChanged(game);
    });
    display.OnWholeFactorsChange([&](bool on) {
      files.pixelExact = on;
      SettingsChanged(game);
    });
    if (refusal) ShowRefusedFile(game, BaseName(*arguments.pdnFile), *refusal);
    try {
      RunGame(game);
    } catch (const ProgramEnded&) {
      // The next start opens the window where the player leaves it.
      const KeptWindow last = display.LastPlacement();
      KeepWindowPlacement(game, last.x.value_or(0), last.y.value_or(0), last.width.value_or(0),
                          last.height.value_or(0), last.maximised);
      RecordGameAtTheEnd(game);
      throw;
    }
  } catch (const ProgramEnded&) {
    return 0;
  } catch (const DisplayError& error) {
    std::fprintf(stderr, "vandrelisk: %s\n", error.what());
    // Without a window the refused file could not be told there: it was refused all the same.
    return refusal ? 2 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vandrelisk: %s\n", error.what());
    return 1;
  }
  return 0;
}
