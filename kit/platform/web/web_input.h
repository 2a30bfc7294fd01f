// The browser's keys and pads as the game knows them. Plain C++ without the browser, so the
// native tests hold these tables to the SDL backend's.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "kit/platform/backend.h"

namespace plat::web {

// A key by the name the browser gives its place on the keyboard (KeyboardEvent.code: "KeyZ",
// "ArrowUp") and the game's key code for it (DirectInput-style, as the SDL backend gives).
struct DomKey {
  std::string_view code;
  int dik;
};
std::span<const DomKey> domKeys();
// The game's key code of a KeyboardEvent.code, or -1 for keys the game has no code for.
int dikFromDomCode(std::string_view code);

// Keys the page keeps for itself, as the desktop window does: F11 and Alt+Enter ask for
// fullscreen and F12 is the browser's own; none of them reaches the game while it is held.
enum class PageKey { None, ToggleFullscreen, Browser };
PageKey pageKeyOf(std::string_view code, bool alt);

// A pad as the browser's Gamepad API shows it: its mapping ("standard" for a pad the browser
// knows), the axes from -1 to 1, the buttons' values from 0 to 1 and whether each is pressed.
struct PadReading {
  bool standard = false;
  std::span<const double> axes;
  std::span<const double> values;
  std::span<const bool> pressed;
};
// The game's joypad bits of one pad, in the SDL backend's layout: 0 down, 1 left, 2 right, 3 up,
// then Start, B, A, X, Y, the shoulders, Back, the triggers and the stick buttons from bit 4 for
// a standard-mapped pad; raw buttons 0..11 to bits 4..15 and the first two axes to the
// directions for any other.
uint32_t padBits(const PadReading& pad);
// How a pad names its buttons: letters for a standard-mapped pad (the browser labels its layout
// as an Xbox-style pad's), numbers for any other.
PadLabels padLabelsOf(bool standard);

// A place on the page's canvas (CSS pixels from its top left corner, the canvas shown
// `cssW` x `cssH`) in game-screen pixels, held within the screen.
void canvasToScreen(double x, double y, double cssW, double cssH, int& screenX, int& screenY);

// The game's key table of a frame, 256 entries each: the keys down now and those pressed during
// the frame (`tapped`), less the page's own keys held since their press (`kept`, which forgets
// every key that is up again). The same rule as the desktop window's.
void gameKeys(const uint8_t* down, const uint8_t* tapped, uint8_t* kept, uint8_t* keys);

}  // namespace plat::web
