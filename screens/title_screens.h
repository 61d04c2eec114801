// The title screen that opens the program and the closing screen that ends it.
#pragma once

#include <string_view>

#include "core/game_state.h"

// The maker's mark: the first word full size, the second reduced.
inline constexpr std::string_view kMakerFirstWord = "DORVE";
inline constexpr std::string_view kMakerSecondWord = "STUDIO";

// The title's texture is grown here from the flame colours 8..15.
constexpr int kTitleTextureLeft = 201;
constexpr int kTitleTextureTop = 1;
constexpr int kTitleTextureRight = 301;
constexpr int kTitleTextureBottom = 111;
constexpr int kNarrowTextureRight = 260;

// Grows the flame texture, draws the maker's mark and the word-mark invisibly, then brings them up
// by palette changes alone. A key cuts it short at once (the key is used up). Sets TitleFadePending
// when it reached its last phase, and DelayCount to 5000 when the texture grew quickly.
void ShowTitleScreen(Game& game);
// Fades the word-mark down while the flames rotate on; no key is read.
void FadeOutTitle(Game& game);
// The word-mark and the credits, faded in; the next key ends the program.
[[noreturn]] void ShowClosingScreen(Game& game);

// One step of the flame colours: entries 8..14 of PaletteTable take the next entry's value and 15
// takes the old 8; the table is not applied. With `pollKeys` the keyboard is polled once for every
// entry moved, and the step stops at the first key; the result tells whether a key came.
bool FireRotation(Game& game, bool pollKeys);
