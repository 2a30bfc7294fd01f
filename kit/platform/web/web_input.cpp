/*
 * Translates what the browser reports about keys, pads and pointer places into the game's own
 * codes, bits and screen pixels. Key names are looked up in one constant table, and pad readings
 * take one of two paths, depending on whether the browser gave the pad its standard mapping. The
 * functions keep no state between calls; what must last from frame to frame, the kept table of
 * gameKeys, belongs to the caller.
 */
#include "kit/platform/web/web_input.h"

#include <array>

#include "kit/platform/pad_bits.h"

namespace plat::web {
namespace {

using namespace plat::pad;

// The same key codes the SDL backend gives for the same places on the keyboard
// (kit/platform/sdl/sdl_keys.cpp).
constexpr DomKey kKeys[] = {
    {"Escape", 1},
    {"Digit1", 2}, {"Digit2", 3}, {"Digit3", 4}, {"Digit4", 5}, {"Digit5", 6},
    {"Digit6", 7}, {"Digit7", 8}, {"Digit8", 9}, {"Digit9", 10}, {"Digit0", 11},
    {"Minus", 12},
    {"Backspace", 14},
    {"Tab", 15},
    {"KeyQ", 16}, {"KeyW", 17}, {"KeyE", 18}, {"KeyR", 19}, {"KeyT", 20},
    {"KeyY", 21}, {"KeyU", 22}, {"KeyI", 23}, {"KeyO", 24}, {"KeyP", 25},
    {"Enter", 28},
    {"ControlLeft", 29},
    {"KeyA", 30}, {"KeyS", 31}, {"KeyD", 32}, {"KeyF", 33}, {"KeyG", 34},
    {"KeyH", 35}, {"KeyJ", 36}, {"KeyK", 37}, {"KeyL", 38},
    {"Semicolon", 39},
    {"ShiftLeft", 42},
    {"KeyZ", 44}, {"KeyX", 45}, {"KeyC", 46}, {"KeyV", 47}, {"KeyB", 48},
    {"KeyN", 49}, {"KeyM", 50},
    {"Comma", 51}, {"Period", 52}, {"Slash", 53},
    {"ShiftRight", 54},
    {"NumpadMultiply", 55},
    {"AltLeft", 56},
    {"Space", 57},
    {"CapsLock", 58},
    {"F1", 59}, {"F2", 60}, {"F3", 61}, {"F4", 62}, {"F5", 63},
    {"F6", 64}, {"F7", 65}, {"F8", 66}, {"F9", 67}, {"F10", 68},
    {"NumLock", 69},
    {"ScrollLock", 70},
    {"Numpad7", 71}, {"Numpad8", 72}, {"Numpad9", 73},
    {"NumpadSubtract", 74},
    {"Numpad4", 75}, {"Numpad5", 76}, {"Numpad6", 77},
    {"NumpadAdd", 78},
    {"Numpad1", 79}, {"Numpad2", 80}, {"Numpad3", 81},
    {"Numpad0", 82}, {"NumpadDecimal", 83},
    {"F11", 87}, {"F12", 88},
    {"NumpadEqual", 141},
    {"NumpadEnter", 156},
    {"ControlRight", 157},
    {"NumpadDivide", 181},
    {"PrintScreen", 183},
    {"AltRight", 184},
    {"Pause", 197},
    {"Home", 199}, {"ArrowUp", 200}, {"PageUp", 201},
    {"ArrowLeft", 203}, {"ArrowRight", 205},
    {"End", 207}, {"ArrowDown", 208}, {"PageDown", 209},
    {"Insert", 210}, {"Delete", 211},
    {"MetaLeft", 219}, {"MetaRight", 220}, {"ContextMenu", 221},
    // Labelled as on a Japanese (JIS) keyboard, so they take JIS codes for the same places.
    {"Equal", 144},         // "^"
    {"IntlYen", 125},       // "\" (yen)
    {"BracketLeft", 145},   // "@"
    {"BracketRight", 26},   // "["
    {"Quote", 146},         // ":" labelled "*"
    {"Backslash", 27},      // "]", also the key beside Enter on ISO keyboards
    {"IntlRo", 43},         // "_" (ro)
    {"Backquote", 41},      // hankaku/zenkaku
    {"KanaMode", 112},      // kana
    {"Convert", 121},       // henkan
    {"NonConvert", 123},    // muhenkan
};

// Sticks must lean past 30% of their range to count, as on the desktop.
constexpr double kDeadZone = 0.3;
// Compared with a trigger's value rather than its pressed flag; exactly 0.5 does not count as
// pulled.
constexpr double kTriggerHalf = 0.5;

// The standard mapping's button numbers.
enum StandardButton {
  // These index both pressed and values of a PadReading.
  kSouth = 0, kEast = 1, kWest = 2, kNorth = 3, kLeftShoulder = 4, kRightShoulder = 5,
  kLeftTrigger = 6, kRightTrigger = 7, kBack = 8, kStart = 9, kLeftStick = 10, kRightStick = 11,
  kDpadUp = 12, kDpadDown = 13, kDpadLeft = 14, kDpadRight = 15,
};
// The game's buttons from bit 4 in the desktop's order: Start first, so the pause button sits
// where players expect it; then B, A, X, Y, the shoulders and Back.
constexpr int kButtonOrder[] = {kStart, kEast, kSouth, kWest, kNorth, kLeftShoulder, kRightShoulder, kBack};
}  // namespace

// The span views a constant table of static lifetime, so callers may hold on to it.
std::span<const DomKey> domKeys() { return kKeys; }

// Compares the whole name, case included, in a plain scan of the table.
int dikFromDomCode(std::string_view code) {
  for (const DomKey& k : kKeys)
    if (k.code == code) return k.dik;
  return -1;
}

// Enter counts only together with alt, so on its own it gives None. F11 and F12 are recognised
// with or without alt.
PageKey pageKeyOf(std::string_view code, bool alt) {
  if (code == "F11" || (alt && (code == "Enter" || code == "NumpadEnter"))) return PageKey::ToggleFullscreen;
  if (code == "F12") return PageKey::Browser;
  return PageKey::None;
}

uint32_t padBits(const PadReading& pad) {
  // A pad may report fewer buttons or axes than the mapping names. These three readers treat a
  // missing one as released or at rest instead of reading past the span.
  auto held = [&](int b) { return size_t(b) < pad.pressed.size() && pad.pressed[size_t(b)]; };
  auto value = [&](int b) { return size_t(b) < pad.values.size() ? pad.values[size_t(b)] : 0.0; };
  auto axis = [&](int a) { return size_t(a) < pad.axes.size() ? pad.axes[size_t(a)] : 0.0; };
  uint32_t bits = 0;
  if (pad.standard) {
    if (held(kDpadDown)) bits |= kDown;
    if (held(kDpadLeft)) bits |= kLeft;
    if (held(kDpadRight)) bits |= kRight;
    if (held(kDpadUp)) bits |= kUp;
    // The first stick is merged with the directional pad, so either one, or both together, can
    // give a direction.
    bits |= axesToBits<double>(axis(0), axis(1), kDeadZone);
    // The bit advances for buttons that are up as well, which keeps each button at its fixed
    // place: Start is bit 4, East 5, South 6, and so on to Back at 11.
    int bit = 4;
    for (int b : kButtonOrder) {
      if (held(b)) bits |= 1u << bit;
      ++bit;
    }
    if (value(kLeftTrigger) > kTriggerHalf) bits |= 1u << kLeftTriggerBit;
    if (value(kRightTrigger) > kTriggerHalf) bits |= 1u << kRightTriggerBit;
    if (held(kLeftStick)) bits |= 1u << kLeftStickBit;
    if (held(kRightStick)) bits |= 1u << kRightStickBit;
    return bits;
  }
  // Both axes must exist here, because a lone axis cannot be taken as a stick's x and y.
  if (pad.axes.size() >= 2) bits |= axesToBits<double>(axis(0), axis(1), kDeadZone);
  // Raw buttons keep the pad's own numbering: button 0 sets bit 4 and button 3 sets bit 7. Those
  // from kRawButtons up are ignored.
  for (int b = 0; b < kRawButtons; ++b)
    if (held(b)) bits |= 1u << (4 + b);
  return bits;
}

PadLabels padLabelsOf(bool standard) { return standard ? PadLabels::Letters : PadLabels::Numbers; }

void canvasToScreen(double x, double y, double cssW, double cssH, int& screenX, int& screenY) {
  auto scaled = [](double v, double size, int screen) {
    // A canvas with no size yet gives 0 rather than a division by zero. Otherwise the place scales
    // in proportion: x = 250 on a canvas 1000 wide falls a quarter of the way across the screen.
    const double s = size > 0 ? v * screen / size : 0;
    // The far edge itself scales to screen, one past the last pixel, so it is pulled back to
    // screen - 1.
    return s < 0 ? 0 : s >= screen ? screen - 1 : int(s);
  };
  screenX = scaled(x, cssW, kScreenW);
  screenY = scaled(y, cssH, kScreenH);
}

void gameKeys(const uint8_t* down, const uint8_t* tapped, uint8_t* kept, uint8_t* keys) {
  for (int k = 0; k < 256; ++k) {
    // Must come before the next line, and changes the caller's table: a release ends the hold, so
    // the key's next press can count again.
    if (!down[k]) kept[k] = 0;
    // A key pressed and let go within one frame is no longer down, so tapped is what makes it
    // count.
    keys[k] = (down[k] || tapped[k]) && !kept[k] ? 1 : 0;
  }
}

}  // namespace plat::web
