// The real window: SDL2, whole-number scaling with square pixels, the picture scaled straight into
// the window's own pixels.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/frame_conversion.h"

struct DisplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

class SdlDisplay : public Display {
 public:
  // Opens the window; throws DisplayError naming the problem when no display can be had.
  SdlDisplay();
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // The window's icon: a square picture, 0xAARRGGBB row by row.
  void SetIcon(int size, const std::vector<std::uint32_t>& argb);

  void Show(const Frame& frame, const ColourTable& palette, std::span<const PictureRect> changed) override;
  void PumpEvents(InputQueue& queue) override;
  double SecondsSinceMidnight() override;
  void Idle(double seconds, InputQueue& queue) override;
  bool WantsRedraw() override { return exposed_; }
  void Close() override;

 private:
  void Handle(const SDL_Event& event, InputQueue& queue);
  // F11 and Alt+Enter ask for the other of window and full screen; the switch itself is made
  // after the events are drained, one at a time.
  void RequestFullScreenToggle();
  bool SwitchPending() const;
  void SwitchFullScreenWhenFree();
  void CoverDisplay(bool cover);
  // The game pixel under a window point: the picture is placed as Show places it.
  MouseEvent MouseAt(MouseAction action, int windowX, int windowY) const;

  SDL_Window* window_ = nullptr;
  // The window's pixels as last drawn: a new surface (the window changed size) is drawn whole.
  SDL_Surface* surface_ = nullptr;
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  PictureFit fit_;
  // The window's pixel value for each colour number, made for `tablePalette_`.
  std::array<std::uint32_t, 16> pixelTable_{};
  ColourTable tablePalette_{};
  bool tableValid_ = false;
  bool exposed_ = false;
  bool windowManager_ = true;
  bool wantFullScreen_ = false;
  bool fullScreen_ = false;
  double nextSwitchAt_ = 0.0;  // on the steady clock
  static constexpr double kSwitchSettleSeconds = 0.25;
  struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Placement windowed_;  // where the window stood before it covered the display
  // Text input follows the key-down of its key; a held key's text is a repeat as well.
  KeyPress textPress_ = KeyPress::Plain;
  // The last event was a key-down that gave its key text itself: the text input it brings is the
  // same press.
  bool keyDownGaveText_ = false;
  double midnightOffset_ = 0.0;  // local seconds since midnight minus the steady clock at start
  bool reportFirstPicture_ = false;
};

// The key text for an SDL key press, or an empty text when the game does not read that key as a
// key-down: printable characters come from text input instead, and modifiers, lock keys and the
// full-screen toggles are no keys of the game's. Exposed for the backend's tests.
std::string KeyTextForKeyDown(int sdlKeycode, int sdlModifiers);
// The key texts of an SDL text input (UTF-8), one per character typed.
std::vector<std::string> KeyTextsForTextInput(const char* utf8);
// F11 and Alt+Enter switch between the window and full screen.
bool IsFullScreenToggle(int sdlKeycode, int sdlModifiers);
