// How the desktop meets the game: the window's name, class and icon that the menu entry and the
// task bar match, and the command line's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/controls.h"
#include "engine/rules.h"
#include "render/game_icon.h"
#include "tests/e2e/x_session.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

struct XDisplayCloser {
  void operator()(Display* x) const { XCloseDisplay(x); }
};

struct WindowIdentity {
  std::string name;
  std::string resourceName;
  std::string resourceClass;
  std::vector<unsigned long> icon;  // _NET_WM_ICON: width, height, then the pixels as 0xAARRGGBB
};

WindowIdentity ReadIdentity(const std::string& displayName, const std::string& window) {
  std::unique_ptr<Display, XDisplayCloser> x(XOpenDisplay(displayName.c_str()));
  if (!x) throw std::runtime_error("cannot open " + displayName);
  const Window target = std::stoul(window);
  WindowIdentity identity;
  char* name = nullptr;
  if (XFetchName(x.get(), target, &name) && name != nullptr) {
    identity.name = name;
    XFree(name);
  }
  XClassHint hint{};
  if (XGetClassHint(x.get(), target, &hint)) {
    identity.resourceName = hint.res_name;
    identity.resourceClass = hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom iconAtom = XInternAtom(x.get(), "_NET_WM_ICON", False);
  if (XGetWindowProperty(x.get(), target, iconAtom, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    // Xlib hands 32-bit properties over as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    identity.icon.assign(values, values + count);
    XFree(data);
  }
  return identity;
}

TEST(DesktopIdentityE2e, WindowHasTheGamesTitleClassAndIcon) {
  XSession x;
  ChildProcess game({BuiltProgram("vandrelisk")}, x.Environment());
  const auto window = x.FindWindow("Vandrelisk", 20s);
  ASSERT_TRUE(window.has_value()) << "no window";
  const WindowIdentity identity = ReadIdentity(x.DisplayName(), *window);

  EXPECT_EQ(identity.name, "Vandrelisk");
  // The desktop entry's StartupWMClass and file name.
  EXPECT_EQ(identity.resourceClass, VANDRELISK_APP_ID);
  EXPECT_EQ(identity.resourceName, VANDRELISK_APP_ID);

  // The same picture as the icon files: the game's own drawing, pixel for pixel.
  const IconPicture icon = DrawGameIcon();
  ASSERT_EQ(identity.icon.size(), 2 + icon.argb.size());
  EXPECT_EQ(identity.icon[0], static_cast<unsigned long>(icon.size));
  EXPECT_EQ(identity.icon[1], static_cast<unsigned long>(icon.size));
  int differing = 0;
  for (std::size_t i = 0; i < icon.argb.size(); ++i) {
    if ((identity.icon[2 + i] & 0xffffffffUL) != icon.argb[i]) ++differing;
  }
  EXPECT_EQ(differing, 0);

  x.CloseWindow(*window);
  const auto status = game.Wait(10s);
  ASSERT_TRUE(status.has_value()) << "the game did not end";
  EXPECT_EQ(*status, 0);
}

struct RunResult {
  int status = -1;
  std::vector<std::string> lines;
};

// Runs the game with `arguments` and no display, keeping only standard output or only standard
// error.
RunResult RunGame(const std::string& arguments, bool errors, std::vector<std::string> environment = {}) {
  const std::string redirect = errors ? " 2>&1 >/dev/null" : " 2>/dev/null";
  environment.insert(environment.end(), {"DISPLAY=", "WAYLAND_DISPLAY="});
  ChildProcess run({"/bin/sh", "-c", "exec \"$0\" " + arguments + redirect, BuiltProgram("vandrelisk")},
                   environment);
  RunResult result;
  while (auto line = run.ReadLine(5s)) result.lines.push_back(*line);
  const auto status = run.Wait(5s);
  if (status) result.status = *status;
  return result;
}

TEST(CommandLineE2e, HelpAndVersionAnswerOnStandardOutput) {
  const RunResult version = RunGame("--version", false);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.lines, std::vector<std::string>{"Vandrelisk 1.1"});
  EXPECT_TRUE(RunGame("--version", true).lines.empty());

  const RunResult help = RunGame("--help", false);
  EXPECT_EQ(help.status, 0);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_EQ(help.lines.front(), "Usage: vandrelisk [--pixel-exact] [--no-files] [FILE.pdn [--game N]]");
  std::string text;
  for (const auto& line : help.lines) {
    text += line + "\n";
    EXPECT_LE(line.size(), 79u) << "too wide for a terminal: " << line;
  }
  // The whole table of keys and mouse actions, as the game keeps it.
  EXPECT_NE(text.find(ControlsHelp()), std::string::npos) << text;
  for (const char* part : {"--help", "--version", "--pixel-exact", "vandrelisk-engine", "--no-files",
                           "--from-desktop", "FILE.pdn", "--game N"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  // --rules in the usage and among the options, with every name it takes.
  EXPECT_EQ(help.lines.at(1), "                  [--rules NAME]");
  EXPECT_NE(text.find("\n  --rules NAME   "), std::string::npos) << text;
  EXPECT_NE(text.find("                 " + engine::RulesNames(", ") + "\n"), std::string::npos) << text;
  EXPECT_TRUE(RunGame("--help", true).lines.empty());
  // The short forms people type.
  EXPECT_EQ(RunGame("-h", false).lines, help.lines);
  EXPECT_EQ(RunGame("-V", false).lines, version.lines);
  // The picture's option goes with the answers too.
  EXPECT_EQ(RunGame("--pixel-exact --version", false).lines, std::vector<std::string>{"Vandrelisk 1.1"});
}

TEST(CommandLineE2e, HelpNamesTheFoldersReallyUsed) {
  struct Case {
    std::string name;
    std::vector<std::string> environment;
    std::vector<std::string> named;
  };
  const std::vector<Case> cases = {
      {"the usual places in the home folder",
       {"HOME=/home/player/", "XDG_CONFIG_HOME=", "XDG_STATE_HOME=", "XDG_DATA_HOME="},
       {"settings in ~/.config/vandrelisk,", "in progress in ~/.local/state/vandrelisk,",
        "played in ~/.local/share/vandrelisk."}},
      {"the XDG folders when they are set",
       {"HOME=/home/player", "XDG_CONFIG_HOME=/srv/c", "XDG_STATE_HOME=/home/player/st", "XDG_DATA_HOME=/d"},
       {"settings in /srv/c/vandrelisk,", "in progress in ~/st/vandrelisk,", "played in /d/vandrelisk."}},
      // A relative XDG folder is no XDG folder: the usual place stands.
      {"a relative XDG folder passed over",
       {"HOME=/home/player", "XDG_CONFIG_HOME=c", "XDG_STATE_HOME=/s", "XDG_DATA_HOME=/d"},
       {"settings in ~/.config/vandrelisk,"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult help = RunGame("--help", false, c.environment);
    EXPECT_EQ(help.status, 0);
    std::string text;
    for (const auto& line : help.lines) text += line + "\n";
    for (const std::string& part : c.named)
      EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
}

TEST(CommandLineE2e, AnyOtherArgumentIsOneLineOnStandardErrorAndStatusTwo) {
  struct Case {
    std::string arguments;
    std::string named;
  };
  const std::vector<Case> cases = {
      {"-x", "'-x'"},
      {"--versions", "'--versions'"},
      {"-v", "'-v'"},
      {"-hV", "'-hV'"},
      {"game.pdn", "game.pdn: cannot read it (no such file)"},
      {"game.pdn --game 0", "--game needs a game number"},
      {"''", "''"},
      {"--help extra", "'extra'"},
      {"bogus --version", "'bogus'"},
      {"--pixel-exact=no", "'--pixel-exact=no'"},
      {"--rules checkers",
       "--rules needs one of Vandrelisk, English, Russian, Brazilian, Pool, Italian, Czech"},
      {"--rules", "--rules needs one of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult errors = RunGame(c.arguments, true);
    EXPECT_EQ(errors.status, 2);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0].rfind("vandrelisk: ", 0), 0u) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find(c.named), std::string::npos) << errors.lines[0];
    EXPECT_TRUE(RunGame(c.arguments, false).lines.empty());
  }
  // From the desktop, with no window to tell it in, a refused file is still status 2, its line first.
  const RunResult desktop = RunGame("--from-desktop game.pdn", true);
  EXPECT_EQ(desktop.status, 2);
  ASSERT_FALSE(desktop.lines.empty());
  EXPECT_EQ(desktop.lines[0], "vandrelisk: game.pdn: cannot read it (no such file)");
}

}  // namespace
