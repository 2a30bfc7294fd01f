// The browser backend's keys and pads, held to the desktop's: the same key configuration and the
// same input scripts must work alike in a page.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kit/platform/sdl/sdl_internal.h"
#include "kit/platform/web/web_input.h"

namespace plat::web {
namespace {

// Compares only the sets of codes, so keys that share a code count once, and a code missing on
// either side fails. Which key gives which code is left to the next test. Scancodes without a game
// key come back negative and are skipped.
TEST(WebKeys, GiveEveryGameKeyCodeTheDesktopGives) {
  std::set<int> desktop, page;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
    if (const int dik = sdl::dikFromSdlScancode(sc); dik >= 0) desktop.insert(dik);
  for (const DomKey& k : domKeys()) page.insert(k.dik);
  EXPECT_EQ(page, desktop);
}

TEST(WebKeys, NameTheSamePlacesAsTheDesktop) {
  struct Case {
    const char* code;
    SDL_Scancode sdl;
  };
  const Case cases[] = {
      {"KeyZ", SDL_SCANCODE_Z},           {"KeyX", SDL_SCANCODE_X},
      {"ArrowLeft", SDL_SCANCODE_LEFT},   {"ArrowDown", SDL_SCANCODE_DOWN},
      {"Escape", SDL_SCANCODE_ESCAPE},    {"Enter", SDL_SCANCODE_RETURN},
      {"NumpadEnter", SDL_SCANCODE_KP_ENTER}, {"Numpad5", SDL_SCANCODE_KP_5},
      {"ControlRight", SDL_SCANCODE_RCTRL}, {"AltRight", SDL_SCANCODE_RALT},
      {"MetaLeft", SDL_SCANCODE_LGUI},    {"Equal", SDL_SCANCODE_EQUALS},
      {"BracketLeft", SDL_SCANCODE_LEFTBRACKET}, {"Quote", SDL_SCANCODE_APOSTROPHE},
      {"Backslash", SDL_SCANCODE_BACKSLASH}, {"IntlRo", SDL_SCANCODE_INTERNATIONAL1},
      {"IntlYen", SDL_SCANCODE_INTERNATIONAL3}, {"Backquote", SDL_SCANCODE_GRAVE},
      {"Convert", SDL_SCANCODE_INTERNATIONAL4}, {"F12", SDL_SCANCODE_F12},
  };
  for (const Case& c : cases) EXPECT_EQ(dikFromDomCode(c.code), sdl::dikFromSdlScancode(c.sdl)) << c.code;
  EXPECT_EQ(dikFromDomCode("Lang1"), -1);
  EXPECT_EQ(dikFromDomCode(""), -1);
}

TEST(WebKeys, KeepFullscreenAndTheBrowsersKeysFromTheGame) {
  EXPECT_EQ(pageKeyOf("F11", false), PageKey::ToggleFullscreen);
  // Enter toggles only with the flag set, while F11 does so without it. The flag alone claims no
  // key, as KeyZ shows below.
  EXPECT_EQ(pageKeyOf("Enter", true), PageKey::ToggleFullscreen);
  EXPECT_EQ(pageKeyOf("Enter", false), PageKey::None);
  EXPECT_EQ(pageKeyOf("F12", false), PageKey::Browser);
  EXPECT_EQ(pageKeyOf("KeyZ", true), PageKey::None);
}

struct PadCase {
  const char* what;
  bool standard;
  std::vector<double> axes;
  std::vector<int> pressed;                       // buttons held
  std::vector<std::pair<int, double>> values;     // analogue values (the triggers)
  // Bits 0 to 3 are down, left, right and up; the buttons follow from bit 4, so button 1 is `1u <<
  // 4`.
  uint32_t bits;
};

TEST(WebPads, GiveTheDesktopsPadBits) {
  // On a pad of its own mapping, raw button n gives bit 4 + n: 0 gives bit 4 and 11 gives bit 15,
  // while 12 adds nothing. A trigger counts by its value: 0.6 sets bit 12, but 0.4 on the other
  // sets nothing.
  const PadCase cases[] = {
      {"nothing", true, {0, 0, 0, 0}, {}, {}, 0},
      {"south is A", true, {0, 0}, {0}, {}, 1u << 6},
      {"east is B", true, {0, 0}, {1}, {}, 1u << 5},
      {"west is X", true, {0, 0}, {2}, {}, 1u << 7},
      {"north is Y", true, {0, 0}, {3}, {}, 1u << 8},
      {"start is button 1", true, {0, 0}, {9}, {}, 1u << 4},
      {"back", true, {0, 0}, {8}, {}, 1u << 11},
      {"shoulders", true, {0, 0}, {4, 5}, {}, 1u << 9 | 1u << 10},
      {"the d-pad", true, {0, 0}, {12, 15}, {}, 1u << 3 | 1u << 2},
      {"the stick past its dead zone", true, {-0.5, 0.9}, {}, {}, 1u << 1 | 1u << 0},
      {"the stick within it", true, {0.25, -0.25}, {}, {}, 0},
      {"a trigger past half way", true, {0, 0}, {}, {{6, 0.6}, {7, 0.4}}, 1u << 12},
      {"the stick buttons", true, {0, 0}, {10, 11}, {}, 1u << 14 | 1u << 15},
      {"a pad of its own mapping: raw buttons", false, {0, 0}, {0, 11, 12}, {}, 1u << 4 | 1u << 15},
      {"a pad of its own mapping: its first axes", false, {0.8, -0.8}, {}, {}, 1u << 2 | 1u << 3},
  };
  for (const PadCase& c : cases) {
    // Made afresh for each case so that no press carries over. The 17 entries take indices 0 to
    // 16, as in the browser's standard mapping, and a case's button numbers must stay within them.
    bool pressed[17] = {};
    double values[17] = {};
    for (int b : c.pressed) pressed[b] = true, values[b] = 1;
    // Leaves `pressed` false, so the trigger case passes only if padBits goes by the analogue
    // value.
    for (auto [b, v] : c.values) values[b] = v;
    PadReading pad{c.standard, c.axes, values, pressed};
    EXPECT_EQ(padBits(pad), c.bits) << c.what;
  }
  EXPECT_EQ(padBits(PadReading{}), 0u) << "a pad with no buttons or axes";
  EXPECT_EQ(padLabelsOf(true), PadLabels::Letters);
  EXPECT_EQ(padLabelsOf(false), PadLabels::Numbers);
}

TEST(WebMouse, MapsTheShownCanvasToGamePixels) {
  struct Case {
    double x, y, w, h;
    int sx, sy;
  };
  // The shown size scales to 512 x 384 game pixels with the fraction dropped: 1023 * 512 / 1024 =
  // 511.5 gives 511. Points outside are held to the nearest edge, and a canvas of zero size, which
  // has no scale, gives 0, 0.
  const Case cases[] = {
      {0, 0, 1024, 768, 0, 0},           {1023, 767, 1024, 768, 511, 383},
      {512, 384, 1024, 768, 256, 192},   {100, 50, 512, 384, 100, 50},
      {-5, -5, 1024, 768, 0, 0},         {5000, 5000, 1024, 768, 511, 383},
      {10, 10, 0, 0, 0, 0},  // a canvas not shown yet
  };
  for (const Case& c : cases) {
    // No case wants -1, so an output left unwritten fails even where 0 is expected.
    int sx = -1, sy = -1;
    canvasToScreen(c.x, c.y, c.w, c.h, sx, sy);
    EXPECT_EQ(sx, c.sx) << c.x << "," << c.y << " on " << c.w << "x" << c.h;
    EXPECT_EQ(sy, c.sy) << c.x << "," << c.y << " on " << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace plat::web
