// The backend's translation of SDL key presses into the game's key texts.
#include <SDL.h>
#include <gtest/gtest.h>

#include "services/keys.h"
#include "services/sdl_display.h"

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
      // ... and gives digits, which arrive as text input, while it is on.
      {SDLK_KP_8, KMOD_NUM, ""},          {SDLK_KP_3, KMOD_NUM, ""},
      // Printable keys arrive as text input, never as key-downs.
      {SDLK_SPACE, 0, ""},                {SDLK_a, 0, ""},                  {SDLK_F12, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyTextForKeyDown(c.key, c.modifiers), c.text) << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
  }
}

}  // namespace
