// Every key and mouse action of the game in one table: `vandrelisk --help` prints it, and the
// README's and the manual page's tables must name every row (a test reads them). A new key is one
// more row here, and a row in each of those two tables.
#pragma once

#include <string>
#include <string_view>

struct ControlRow {
  std::string_view keys;   // as the player names them: "Space or Enter"
  std::string_view play;   // what they do during play; empty where they do nothing
  std::string_view menus;  // what they do in the menus and boxes; empty where they do nothing
};

inline constexpr ControlRow kControls[] = {
    {"Arrow keys", "move the cursor one square (it wraps at the edges)",
     "Up/Down move the pointer, Left/Right switch menus"},
    {"Home, PgUp, End, PgDn", "move the cursor diagonally", ""},
    {"Space or Enter", "pick a piece up, set it down (on its own square: put it back)",
     "carry out the item; only Space closes a chooser"},
    {"Esc", "open the menu", ""},
    {"Backspace or u",
     "take the last move back (against the computer, its answer too); again and again, back to the start "
     "of the game; in the middle of a multiple capture, back to the start of the turn",
     "after a win: take the last turn back and play on"},
    {"s",
     "against the computer, before a piece is picked up: switch sides; the computer plays the side to "
     "move at once, the player the other side (the board stays as it is); again to switch back",
     ""},
    {"d",
     "before a piece is picked up: offer a draw; the computer takes it when it sees no win for itself (else "
     "\"Red plays on\"), the other player answers with d; a drawn game ends as a win does, and Backspace or "
     "u takes its last turn back",
     "in a box that offers a draw: take it (any other key or a click plays on)"},
    {"h or ?",
     "a hint: \"Master\" thinks for up to a second, the cursor frame lit meanwhile, picks up the piece of "
     "the move it would play and puts the cursor on its first landing square (in a multiple capture, on "
     "the next one); Space plays it, or put the piece back and play another",
     ""},
    {"any key", "", "close a box, cut the title short, end the closing screen"},
    {"left click",
     "on a dark square: move the cursor there, then as Space; with a piece in hand, on another piece that "
     "can move: pick that one up instead; held down on a piece that can move: drag it, the cursor "
     "following, and let go where it goes (let go anywhere else, it stays in hand)",
     "on an item of the menu shown: carry it out; in a chooser, on a name: choose it, on the chosen name "
     "or the prompt: close the chooser"},
    {"right click", "open the menu", "\"Continue Game\""},
    {"any click", "", "close a box, cut the title short, end the closing screen"},
    {"mouse over a menu", "",
     "move the pointer to the item under it; over the other menu's place, bring that menu up"},
    {"mouse wheel", "", "in a chooser, as Up and Down"},
    {"Alt+Enter or F11", "full screen on and off", "full screen on and off"},
    {"F12",
     "pixel-exact picture on and off: only whole-number sizes, black bars round it, instead of filling the "
     "screen",
     "pixel-exact picture on and off"},
};

// The table as `--help` prints it: what the keys and the mouse do during play, then in the menus
// and boxes, each text wrapped to lines of at most `width` columns beside its keys.
std::string ControlsHelp(int width = 79);
