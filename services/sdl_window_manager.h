// Whether a window manager looks after the game's window. Kept apart from the rest of the SDL
// backend because the X headers it needs name a type Display of their own.
#pragma once

struct SDL_Window;

// True when the window's desktop has a window manager, or is not X at all (then the system's own
// full screen is used); false on a bare X server, as on a kiosk or under Xvfb.
bool WindowManagerRuns(SDL_Window* window);
