// The key texts that PollKey hands out: one character for an ordinary key, character 0 followed by
// a code letter for an extended key.
#pragma once

#include <string>

inline const std::string kKeyUp("\0H", 2);
inline const std::string kKeyDown("\0P", 2);
inline const std::string kKeyLeft("\0K", 2);
inline const std::string kKeyRight("\0M", 2);
inline const std::string kKeyHome("\0G", 2);
inline const std::string kKeyPgUp("\0I", 2);
inline const std::string kKeyEnd("\0O", 2);
inline const std::string kKeyPgDn("\0Q", 2);
inline const std::string kKeyInsert("\0R", 2);
inline const std::string kKeyDelete("\0S", 2);
inline const std::string kKeyEnter("\r");
inline const std::string kKeyEsc("\x1b");
inline const std::string kKeySpace(" ");
inline const std::string kKeyBackspace("\b");
inline const std::string kKeyTab("\t");

// Every other key a player presses still counts where the game waits for any key; no play or menu
// routine acts on these two. A key without a character (F12, Print, Pause, keypad 5, Ctrl or Alt
// with a letter, ...) is this extended key; a character beyond ASCII (é, ß, ...) is this one
// character.
inline const std::string kKeyOther("\0\xff", 2);
inline const std::string kKeyOtherCharacter("\xff");

// F1..F10 are character 0 followed by codes 59..68.
inline std::string FunctionKey(int n) { return std::string(1, '\0') + static_cast<char>(58 + n); }

// The glyphs the game prints besides ordinary text.
inline constexpr char kGlyphPointer = '\x10';  // a solid triangle pointing right
inline constexpr char kGlyphBlock = '\xdb';    // a full block
