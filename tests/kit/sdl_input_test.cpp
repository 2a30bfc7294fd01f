// The SDL backend's key table and screen placement: what decides which key the game sees and
// where a mouse click lands on the key configuration sheet.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "kit/platform/sdl/sdl_internal.h"

namespace plat::sdl {
namespace {

TEST(SdlKeys, MapsScancodesToTheGameKeyCodes) {
  struct Case {
    int sdl;
    int dik;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 1},       {SDL_SCANCODE_1, 2},
      {SDL_SCANCODE_9, 10},           {SDL_SCANCODE_0, 11},
      {SDL_SCANCODE_Q, 16},           {SDL_SCANCODE_P, 25},
      {SDL_SCANCODE_A, 30},           {SDL_SCANCODE_L, 38},
      {SDL_SCANCODE_Z, 44},           {SDL_SCANCODE_X, 45},
      {SDL_SCANCODE_C, 46},           {SDL_SCANCODE_M, 50},
      {SDL_SCANCODE_SPACE, 57},       {SDL_SCANCODE_RETURN, 28},
      {SDL_SCANCODE_F1, 59},          {SDL_SCANCODE_F10, 68},
      {SDL_SCANCODE_F11, 87},         {SDL_SCANCODE_F12, 88},
      {SDL_SCANCODE_UP, 200},         {SDL_SCANCODE_LEFT, 203},
      {SDL_SCANCODE_RIGHT, 205},      {SDL_SCANCODE_DOWN, 208},
      {SDL_SCANCODE_KP_ENTER, 156},   {SDL_SCANCODE_RCTRL, 157},
      {SDL_SCANCODE_KP_0, 82},        {SDL_SCANCODE_DELETE, 211},
      // Keys labelled as on a Japanese keyboard.
      {SDL_SCANCODE_EQUALS, 144},     {SDL_SCANCODE_INTERNATIONAL3, 125},
      {SDL_SCANCODE_LEFTBRACKET, 145}, {SDL_SCANCODE_RIGHTBRACKET, 26},
      {SDL_SCANCODE_SEMICOLON, 39},   {SDL_SCANCODE_APOSTROPHE, 146},
      {SDL_SCANCODE_BACKSLASH, 27},   {SDL_SCANCODE_NONUSHASH, 27},
      {SDL_SCANCODE_INTERNATIONAL1, 43}, {SDL_SCANCODE_GRAVE, 41},
      // No code for these, and nothing out of range crashes.
      {SDL_SCANCODE_UNKNOWN, -1},     {SDL_SCANCODE_MUTE, -1},
      {-5, -1},                       {SDL_NUM_SCANCODES, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(dikFromSdlScancode(c.sdl), c.dik) << "scancode " << c.sdl;
}

TEST(SdlScreenLayout, PlacesTheScreenInTheOutput) {
  struct Case {
    int outW, outH;
    bool fullscreen;
    ScreenLayout want;
  };
  const Case cases[] = {
      {1024, 768, false, {0, 0, 1024, 768, 0, false}},
      // A stretched window keeps whole multiples, centred with bars.
      {1300, 800, false, {138, 16, 1024, 768, 0, false}},
      {2000, 1160, false, {232, 4, 1536, 1152, 0, false}},
      // Smaller than the game: shrinks to fit instead of cropping.
      {256, 192, false, {0, 0, 256, 192, 0, true}},
      // Fullscreen at a whole multiple draws directly.
      {2048, 1536, true, {0, 0, 2048, 1536, 0, false}},
      {1536, 1200, true, {0, 24, 1536, 1152, 0, false}},
      // 1920 x 1080: fit 2.8125, blown up 3 times and smoothed down, pillarboxed.
      {1920, 1080, true, {240, 0, 1440, 1080, 3, true}},
      {1366, 768, true, {171, 0, 1024, 768, 0, false}},
      {1280, 800, true, {107, 0, 1066, 800, 3, true}},
      {0, 0, true, {0, 0, 512, 384, 0, false}},
  };
  for (const Case& c : cases) {
    const ScreenLayout l = computeScreenLayout(c.outW, c.outH, c.fullscreen);
    SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH << (c.fullscreen ? " full" : ""));
    EXPECT_EQ(l.x, c.want.x);
    EXPECT_EQ(l.y, c.want.y);
    EXPECT_EQ(l.w, c.want.w);
    EXPECT_EQ(l.h, c.want.h);
    EXPECT_EQ(l.prescale, c.want.prescale);
    EXPECT_EQ(l.linear, c.want.linear);
  }
}

TEST(SdlScreenLayout, MapsTheMouseIntoGamePixels) {
  // A 1300 x 800 window on a 2x high-DPI screen: output 2600 x 1600, the screen drawn 4x at
  // (276, 32), that is (138, 16) in window coordinates.
  const ScreenLayout l = computeScreenLayout(2600, 1600, false);
  ASSERT_EQ(l.w, 2048);
  struct Case {
    int wx, wy, sx, sy;
  };
  const Case cases[] = {
      {138, 16, 0, 0},       // top-left corner of the picture
      {138 + 512, 16 + 384, 256, 192},  // its middle
      {137, 15, 0, 0},       // in the bars: clamped
      {1299, 799, 511, 383},
      {-40, 5000, 0, 383},
  };
  for (const Case& c : cases) {
    int sx = -1, sy = -1;
    windowToScreen(c.wx, c.wy, 1300, 800, 2600, 1600, l, sx, sy);
    EXPECT_EQ(sx, c.sx) << c.wx << "," << c.wy;
    EXPECT_EQ(sy, c.sy) << c.wx << "," << c.wy;
  }
}

TEST(SdlWindowKeys, F11AltEnterAndF12BelongToTheWindow) {
  struct Case {
    int scancode;
    unsigned mod;
    WindowKey want;
  };
  const Case cases[] = {
      {SDL_SCANCODE_F11, KMOD_NONE, WindowKey::ToggleFullscreen},
      {SDL_SCANCODE_F11, KMOD_LSHIFT, WindowKey::ToggleFullscreen},
      {SDL_SCANCODE_RETURN, KMOD_LALT, WindowKey::ToggleFullscreen},
      {SDL_SCANCODE_RETURN, KMOD_RALT, WindowKey::ToggleFullscreen},
      {SDL_SCANCODE_RETURN, KMOD_NONE, WindowKey::None},  // Enter alone is the game's
      {SDL_SCANCODE_RETURN, KMOD_LCTRL, WindowKey::None},
      {SDL_SCANCODE_F12, KMOD_NONE, WindowKey::Screenshot},
      {SDL_SCANCODE_F10, KMOD_NONE, WindowKey::None},
      {SDL_SCANCODE_Z, KMOD_LALT, WindowKey::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowKeyOf(c.scancode, c.mod), c.want) << "scancode " << c.scancode << " mod " << c.mod;
}

TEST(SdlWindowKeys, AWindowKeyStaysHiddenFromTheGameUntilLetGo) {
  constexpr int kF11 = 87, kEnter = 28, kZ = 44;
  uint8_t kept[256] = {};
  struct Pass {
    const char* what;
    std::vector<int> down, tapped, keep;  // keep: window keys pressed in this pass
    std::vector<int> seen;
  };
  const Pass passes[] = {
      {"F11 pressed with Z held", {kF11, kZ}, {kZ}, {kF11}, {kZ}},
      {"F11 still held", {kF11, kZ}, {}, {}, {kZ}},
      {"F11 let go", {kZ}, {}, {}, {kZ}},
      {"Alt+Enter pressed, Alt let go first", {kEnter}, {}, {kEnter}, {}},
      {"Enter let go", {}, {}, {}, {}},
      {"Enter alone reaches the game", {kEnter}, {kEnter}, {}, {kEnter}},
      {"F11 tapped within one pass", {}, {}, {kF11}, {}},
      {"F11 pressed again later reaches nothing", {kF11}, {}, {kF11}, {}},
      {"its release missed while unfocused: seen up, then down again is the game's", {}, {}, {}, {}},
      {"F11 down with no fresh press", {kF11}, {kF11}, {}, {kF11}},
  };
  for (const Pass& p : passes) {
    uint8_t down[256] = {}, tapped[256] = {}, keys[256] = {};
    for (int k : p.down) down[k] = 1;
    for (int k : p.tapped) tapped[k] = 1;
    for (int k : p.keep) kept[k] = 1;
    gameKeys(down, tapped, kept, keys);
    std::vector<int> seen;
    for (int k = 0; k < 256; ++k)
      if (keys[k]) seen.push_back(k);
    EXPECT_EQ(seen, p.seen) << p.what;
  }
}

TEST(SdlPointer, StaysPutOnTheDesktopWhileTheWindowMovesUnderIt) {
  // As SDL reported it under X for a 1024 x 768 window at (129, 148), the pointer at (300, 300)
  // on the desktop, F11, a move to (310, 310), F11 again.
  struct Pass {
    const char* what;
    int sdlX, sdlY, winX, winY;
    int wantX, wantY;
  };
  const Pass passes[] = {
      {"windowed", 171, 152, 129, 148, 171, 152},
      {"fullscreen: SDL still says 171, 152", 171, 152, 0, 0, 300, 300},
      {"a made-up motion repeats it", 171, 152, 0, 0, 300, 300},
      {"the pointer moves", 310, 310, 0, 0, 310, 310},
      {"windowed again: SDL still says 310, 310", 310, 310, 129, 148, 181, 162},
      {"the pointer moves in the window", 20, 30, 129, 148, 20, 30},
      {"the window is moved by keyboard to the right", 20, 30, 200, 148, -51, 30},
      {"the pointer moves again", 21, 30, 200, 148, 21, 30},
  };
  PointerTracker tracker;
  for (const Pass& p : passes) {
    int x = -1, y = -1;
    tracker.update(p.sdlX, p.sdlY, p.winX, p.winY, x, y);
    EXPECT_EQ(x, p.wantX) << p.what;
    EXPECT_EQ(y, p.wantY) << p.what;
  }
}

TEST(SdlPointer, OnlyWhereTheDriverKnowsWhereWindowsAre) {
  EXPECT_TRUE(windowPlaceKnown("x11"));
  EXPECT_TRUE(windowPlaceKnown("windows"));
  EXPECT_FALSE(windowPlaceKnown("wayland"));
  EXPECT_FALSE(windowPlaceKnown("dummy"));
  EXPECT_FALSE(windowPlaceKnown(nullptr));
}

// Drivers without a desktop never give a window the focus; a game that waited for it there would
// pause every map at once.
TEST(SdlFocus, WindowsWithoutADesktopCountAsFocused) {
  EXPECT_TRUE(windowsTakeFocus("x11"));
  EXPECT_TRUE(windowsTakeFocus("wayland"));
  EXPECT_FALSE(windowsTakeFocus("dummy"));
  EXPECT_FALSE(windowsTakeFocus("offscreen"));
}

// The scale the next start opens at, from the size the player left the window.
TEST(SdlWindowShape, TheNearestWholeScaleOfTheWindow) {
  struct Case {
    int w, h, scale;
  } cases[] = {
      {1024, 768, 2}, {1536, 1152, 3}, {1300, 768, 2},  // wider than the screen: the height decides
      {700, 500, 1},  {900, 700, 2},   {256, 192, 1},   // smaller than one: still one
      {8000, 6000, 8},                                  // a wall of monitors: no more than 8
  };
  for (const Case& c : cases) EXPECT_EQ(nearestScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace plat::sdl
