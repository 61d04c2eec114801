// The backend's translation of SDL key presses into the game's key texts.
#include <SDL.h>
#include <gtest/gtest.h>

#include "services/keys.h"
#include "services/sdl_input.h"

namespace {

struct KeyCase {
  SDL_Keycode key;
  int modifiers;
  std::string text;
};

TEST(KeyTextForKeyDown, GivesTheGamesKeyTexts) {
  const KeyCase cases[] = {
      {SDLK_RETURN, 0, kKeyEnter},        {SDLK_KP_ENTER, 0, kKeyEnter},    {SDLK_ESCAPE, 0, kKeyEsc},
      {SDLK_BACKSPACE, 0, kKeyBackspace}, {SDLK_TAB, 0, kKeyTab},           {SDLK_UP, 0, kKeyUp},
      {SDLK_DOWN, 0, kKeyDown},           {SDLK_LEFT, 0, kKeyLeft},         {SDLK_RIGHT, 0, kKeyRight},
      {SDLK_HOME, 0, kKeyHome},           {SDLK_PAGEUP, 0, kKeyPgUp},       {SDLK_END, 0, kKeyEnd},
      {SDLK_PAGEDOWN, 0, kKeyPgDn},       {SDLK_INSERT, 0, kKeyInsert},     {SDLK_DELETE, 0, kKeyDelete},
      {SDLK_F1, 0, std::string("\0;", 2)}, {SDLK_F10, 0, std::string("\0D", 2)},
      // The keypad navigates while NumLock is off ...
      {SDLK_KP_8, 0, kKeyUp},             {SDLK_KP_2, 0, kKeyDown},         {SDLK_KP_4, 0, kKeyLeft},
      {SDLK_KP_6, 0, kKeyRight},          {SDLK_KP_7, 0, kKeyHome},         {SDLK_KP_9, 0, kKeyPgUp},
      {SDLK_KP_1, 0, kKeyEnd},            {SDLK_KP_3, 0, kKeyPgDn},
      // ... and gives digits, which arrive as text input, while it is on; so do its operators.
      {SDLK_KP_8, KMOD_NUM, ""},          {SDLK_KP_3, KMOD_NUM, ""},        {SDLK_KP_5, KMOD_NUM, ""},
      {SDLK_KP_PLUS, 0, ""},
      // Printable keys arrive as text input, never as key-downs, Shift or not.
      {SDLK_SPACE, 0, ""},                {SDLK_a, 0, ""},                  {SDLK_a, KMOD_LSHIFT, ""},
      {SDLK_1, KMOD_NUM, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyTextForKeyDown(c.key, c.modifiers), c.text) << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
  }
}

TEST(KeyTextForKeyDown, EveryOtherKeyIsAKeyThatNothingActsOn) {
  const KeyCase cases[] = {
      {SDLK_F24, 0, kKeyOther},
      {SDLK_PRINTSCREEN, 0, kKeyOther},
      {SDLK_PAUSE, 0, kKeyOther},
      {SDLK_KP_5, 0, kKeyOther},
      {SDLK_MENU, 0, kKeyOther},
      {SDLK_F13, 0, kKeyOther},
      // With Ctrl, Alt or the logo key held a letter types nothing the game reads.
      {SDLK_a, KMOD_LCTRL, kKeyOther},
      {SDLK_m, KMOD_RCTRL, kKeyOther},
      {SDLK_a, KMOD_LALT, kKeyOther},
      {SDLK_q, KMOD_LGUI, kKeyOther},
      {0xE9 /* é */, KMOD_LCTRL, kKeyOther},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyTextForKeyDown(c.key, c.modifiers), c.text) << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
  }
}

TEST(KeyTextForKeyDown, ModifiersAloneLockKeysAndTheFullScreenTogglesAreNoKeys) {
  const KeyCase cases[] = {
      {SDLK_LSHIFT, KMOD_LSHIFT, ""},
      {SDLK_RSHIFT, 0, ""},
      {SDLK_LCTRL, KMOD_LCTRL, ""},
      {SDLK_RCTRL, 0, ""},
      {SDLK_LALT, KMOD_LALT, ""},
      {SDLK_RALT, 0, ""},
      {SDLK_LGUI, KMOD_LGUI, ""},
      {SDLK_RGUI, 0, ""},
      {SDLK_MODE, 0, ""},
      {SDLK_CAPSLOCK, 0, ""},
      {SDLK_NUMLOCKCLEAR, 0, ""},
      {SDLK_SCROLLLOCK, 0, ""},
      {SDLK_F11, 0, ""},
      {SDLK_RETURN, KMOD_LALT, ""},
      {SDLK_KP_ENTER, KMOD_RALT, ""},
      {SDLK_F12, 0, ""},
      {SDLK_F12, KMOD_LSHIFT, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyTextForKeyDown(c.key, c.modifiers), c.text) << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
  }
  EXPECT_TRUE(IsFullScreenToggle(SDLK_F11, 0));
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, 0));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_F12, 0));
  EXPECT_TRUE(IsWholeFactorsToggle(SDLK_F12, 0));
  EXPECT_FALSE(IsWholeFactorsToggle(SDLK_F11, 0));
}

struct TextCase {
  const char* utf8;
  std::vector<std::string> keys;
};

TEST(KeyTextsForTextInput, GiveOneKeyPerCharacter) {
  const TextCase cases[] = {
      {"a", {"a"}},
      {"A b", {"A", " ", "b"}},
      // Beyond ASCII every character is one key, whatever its length in UTF-8.
      {"\xc3\xa9", {kKeyOtherCharacter}},                      // é
      {"\xc3\x9f", {kKeyOtherCharacter}},                      // ß
      {"\xe2\x82\xac", {kKeyOtherCharacter}},                  // €
      {"\xf0\x9f\x98\x80", {kKeyOtherCharacter}},              // an emoji
      {"a\xc3\xa9z", {"a", kKeyOtherCharacter, "z"}},          //
      {"\xe9", {kKeyOtherCharacter}},                          // a Latin-1 byte, not UTF-8
      {"\x01\x7f", {}},                                        // control characters type nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyTextsForTextInput(c.utf8), c.keys) << "text " << testing::PrintToString(std::string(c.utf8));
  }
}

}  // namespace
