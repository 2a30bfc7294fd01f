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

// The pointer's place in the window as SDL last heard it goes stale when the window moves or
// changes size under a still pointer (a fullscreen toggle, a resize from the top or left edge),
// and the motion events SDL makes up on such changes repeat the stale place. Where the driver
// knows the pointer's place on the desktop, that place less the window's position is used
// instead, every pass.
bool pointerKnownOnDesktop(const char* videoDriver);

std::unique_ptr<Display> makeDisplay();
std::unique_ptr<Audio> makeAudio();
std::unique_ptr<Clock> makeClock();

}  // namespace plat::sdl
