// Pieces of the SDL backend that its own files share, kept free of SDL types so the tests can
// reach the pure parts (the key table, the screen layout) without a window.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/platform/backend.h"

namespace plat::sdl {

// The game's key code (DirectInput-style scan code) of an SDL scancode, or -1 for keys the game
// has no code for.
int dikFromSdlScancode(int sdlScancode);

// Where the 512 x 384 game screen lands in the renderer's output, in output pixels.
struct ScreenLayout {
  int x = 0;
  int y = 0;
  int w = kScreenW;
  int h = kScreenH;
  // 0: draw the frame straight to the rectangle. n > 0: first blow it up n times with nearest
  // filtering, then smooth that down to the rectangle ("sharp bilinear").
  int prescale = 0;
  // Linear filtering for the final draw (otherwise nearest).
  bool linear = false;
};

// Windowed: the largest whole multiple that fits, centred. Fullscreen: the largest fit that
// keeps the aspect, sharp bilinear when it is not a whole multiple.
ScreenLayout computeScreenLayout(int outW, int outH, bool fullscreen);

// A mouse position in window coordinates to game-screen pixels, clamped to the screen.
// Window and output sizes differ on high-DPI screens.
void windowToScreen(int winX, int winY, int winW, int winH, int outW, int outH,
                    const ScreenLayout& layout, int& screenX, int& screenY);

// Keys the window keeps for itself: they act at once and never reach the game as presses.
enum class WindowKey { None, ToggleFullscreen, Screenshot };
// The window's use of a key press (SDL scancode and SDL key modifiers).
WindowKey windowKeyOf(int sdlScancode, unsigned modifiers);

// The game's key table of a pass, 256 entries each: the keys down now and those pressed during
// the pass (`tapped`), less the window's own keys held since their press (`kept`, which forgets
// every key that is up again).
void gameKeys(const uint8_t* down, const uint8_t* tapped, uint8_t* kept, uint8_t* keys);

// Where the pointer is in the window. SDL's own idea of it goes stale when the window moves or
// changes size under a still pointer (a fullscreen toggle, a maximise, a move by keyboard): it
// keeps the old window coordinates until the pointer moves, and the motion events it makes up on
// such changes repeat them. The pointer's place on the desktop does not change then, so while
// SDL repeats the coordinates it had before the window moved, the pointer is taken as still.
class PointerTracker {
 public:
  // sdlX, sdlY: SDL's pointer in window coordinates; winX, winY: the window's place on the
  // desktop. Gives the pointer in window coordinates.
  void update(int sdlX, int sdlY, int winX, int winY, int& x, int& y);

 private:
  bool started_ = false;
  bool stale_ = false;      // SDL still repeats its coordinates from before the window moved
  int staleX_ = 0, staleY_ = 0;
  int deskX_ = 0, deskY_ = 0;  // the pointer on the desktop
  int lastSdlX_ = 0, lastSdlY_ = 0, lastWinX_ = 0, lastWinY_ = 0;
};

// Whether SDL's window places are the real ones on the desktop with this video driver (Wayland
// tells no window where it is).
bool windowPlaceKnown(const char* videoDriver);
// Whether windows of this video driver are given the keyboard focus: not those of the drivers
// without a desktop (dummy, offscreen), which the game then takes as always focused.
bool windowsTakeFocus(const char* videoDriver);
// The whole scale of the game screen nearest a window of w x h points, 1..8: what the window
// opens at next time.
int nearestScale(int w, int h);

std::unique_ptr<Display> makeDisplay();
std::unique_ptr<Audio> makeAudio();
std::unique_ptr<Clock> makeClock();

}  // namespace plat::sdl
