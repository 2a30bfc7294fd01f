// 空.png: the skies behind the outdoor maps, one row of the sheet for each: the sky itself (cell
// 2k, opaque and the size of the screen) and its far clouds (cell 2k + 1, clear between them).
// The game lays the sky fixed to the screen, so a sun or a moon in it is drawn exactly once
// whatever the scroll, and drifts the far clouds at an eighth of the camera's pace, slower than
// the scene's picture, so they read as further off; the clouds repeat every 512 px across. The
// skies change by stage and by the time of day: a spring morning over the meadow, noon over the
// heights, an afternoon at the sea, dusk at the shrine, the festival's afternoon, its night and
// the dawn the chase runs into. Each is lightest at the height where its stage's picture meets
// it (the far hills, the sea's horizon, the roofs), as the air is.
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "art.h"

namespace pic {

namespace {

constexpr float kW = 512, kH = 384;

// A soft round light: the halo of a sun or a moon.
void glow(Canvas& c, float x, float y, float r, Col col) {
  fillPolys(c, {ellipse(x, y, r, r)}, rgrad(x, y, r, col, col.withA(0)));
}

// A sun: a wide faint halo, a bright one close round it and the disc.
void sun(Canvas& c, float x, float y, float r, Col face, Col halo, float haloR) {
  glow(c, x, y, haloR, halo);
  glow(c, x, y, r * 2.4f, face.withA(150));
  disc(c, x, y, r, face);
}

// Stars between y0 and y1, fainter towards y1 where the sky grows light; a few of the brightest
// with a small sparkle.
void stars(Canvas& c, int n, uint32_t seed, float y0, float y1, int maxAlpha) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    const float x = rng.range(2, kW - 2), y = rng.range(y0, y1), r = rng.range(0.5f, 1.3f);
    const int a = int(float(rng.irange(maxAlpha / 3, maxAlpha)) * (1.0f - 0.7f * (y - y0) / (y1 - y0)));
    disc(c, x, y, r, hex(0xffffff, a));
    if (i % 9 == 0) {
      line(c, {x - 4, y}, {x + 4, y}, 0.8f, hex(0xffffff, a / 2));
      line(c, {x, y - 4}, {x, y + 4}, 0.8f, hex(0xffffff, a / 2));
    }
  }
}

// Draws a shape again one strip further on at either edge, so the far clouds repeat.
template <class F>
void acrossX(F f) {
  for (float dx : {-kW, 0.0f, kW}) f(dx);
}

// A heap cloud of round puffs on a level base, lit from above and shading to `shadow` towards
// the base, each puff with a lighter cap; its base's middle at (x, base), `size` the puffs'
// radius in the middle. Far clouds are small and near the colour of the sky behind them.
void heapCloud(Canvas& strip, float x, float base, float size, uint32_t seed, Col lit, Col shadow) {
  Rng rng(seed);
  const int w = int(size * 6), h = int(size * 3);
  Canvas c(w, h);
  const float b = float(h) - 1, mid = float(w) * 0.5f;
  struct Puff {
    V2 at;
    float r;
  };
  std::vector<Puff> puffs;
  const int n = rng.irange(5, 7);
  for (int i = 0; i < n; ++i) {
    const float t = (float(i) + 0.5f) / float(n) * 2 - 1;  // -1 .. 1 along the cloud
    const float r = size * (0.5f + 0.5f * (1 - t * t)) * rng.range(0.8f, 1.1f);
    puffs.push_back({{mid + t * size * 1.7f, b - r * rng.range(0.45f, 0.9f)}, r});
  }
  std::vector<Poly> body;
  for (const Puff& p : puffs) body.push_back(ellipse(p.at.x, p.at.y, p.r, p.r));
  fillPolys(c, body, vgrad(b - size * 2, b, lit, shadow));
  for (const Puff& p : puffs) oval(c, p.at.x - p.r * 0.2f, p.at.y - p.r * 0.25f, p.r * 0.65f, p.r * 0.55f, lit.withA(120));
  for (int y = int(b); y < h; ++y)  // the level underside
    for (int xx = 0; xx < w; ++xx) c.set(xx, y, 0u);
  acrossX([&](float dx) { blit(strip, c, int(std::lround(x + dx - mid)), int(std::lround(base - b))); });
}

// A long thin cloud, darker or lit along its underside: the stratus of a morning or an evening.
void streak(Canvas& c, float x, float y, float len, float thick, Col body, Col edge) {
  acrossX([&](float dx) {
    oval(c, x + dx, y, len, thick, body);
    oval(c, x + dx + len * 0.12f, y + thick * 0.45f, len * 0.78f, thick * 0.45f, edge);
  });
}

// A wisp of high cloud: soft thin streaks along a gentle curve, each fading at its ends.
void wisp(Canvas& c, float x, float y, float len, float bend, Col col) {
  acrossX([&](float dx) {
    for (int i = 0; i < 7; ++i) {
      const float t = float(i) / 3.0f - 1;  // -1 .. 1 along the wisp
      const float sx = x + dx + t * len * 0.8f, sy = y + bend * t * t + (i % 2 ? 2.5f : -1.5f);
      oval(c, sx, sy, len * (0.32f - 0.1f * std::abs(t)), 1.6f + (i % 3 ? 0.0f : 0.8f), col, bend * t * 0.4f);
    }
  });
}

// A far clouds cell: clear but for the clouds drawn on it.
Canvas clearStrip() { return Canvas(int(kW), int(kH)); }

// A sky cell: the sky's colour from the top of the screen down.
Canvas skyCanvas(std::vector<std::pair<float, Col>> stops) {
  Canvas c = clearStrip();
  fillRect(c, 0, 0, kW, kH, vramp(std::move(stops)));
  return c;
}

// --- stage 1: a spring morning over the meadow ----------------------------------------------
// The sun still low on the right, the sky pale and warm down by the far hills.
Canvas meadowMorning() {
  Canvas c = skyCanvas({{0, hex(0x5ea6e6)}, {120, hex(0x8ac2f0)}, {200, hex(0xc2e0f4)}, {250, hex(0xe6f2ea)}, {384, hex(0xf2f0dc)}});
  sun(c, 418, 128, 16, hex(0xfffcec), hex(0xfff2c8, 110), 170);
  wisp(c, 140, 70, 90, 10, hex(0xffffff, 60));
  wisp(c, 330, 52, 60, -6, hex(0xffffff, 45));
  return c;
}
Canvas meadowMorningClouds() {
  Canvas c = clearStrip();
  const Col lit = hex(0xffffff, 230), shadow = hex(0xc6d8ec, 230);
  heapCloud(c, 60, 176, 11, 101, lit, shadow);
  heapCloud(c, 200, 150, 8, 102, lit, shadow);
  heapCloud(c, 300, 190, 13, 103, lit, shadow);
  heapCloud(c, 440, 162, 9, 104, lit, shadow);
  return c;
}

// --- stage 2: noon over the heights ---------------------------------------------------------
// High up: a deep blue overhead, high wisps, and far off a sea of cloud tops below the hills'
// height, which shows where the hills fall away.
Canvas heightsNoon() {
  Canvas c = skyCanvas({{0, hex(0x2e6cc4)}, {110, hex(0x4e90da)}, {200, hex(0x92c4ec)}, {260, hex(0xd2eaf8)}, {384, hex(0xeef8fc)}});
  glow(c, 256, -80, 300, hex(0xffffff, 50));  // the sun high overhead, off the screen
  wisp(c, 90, 62, 110, 14, hex(0xffffff, 70));
  wisp(c, 300, 96, 80, -10, hex(0xffffff, 55));
  wisp(c, 450, 48, 70, 8, hex(0xffffff, 50));
  return c;
}
Canvas heightsNoonClouds() {
  Canvas c = clearStrip();
  // the sea of cloud: a rolling top (whole periods across the strip), heaped into round tops
  // lit from above, in the blue shadow further down
  auto top = [](float x) { return 222 + 6 * std::sin(x * 6.2831853f * 5 / kW) + 4 * std::sin(x * 6.2831853f * 11 / kW + 1.3f); };
  Poly sea;
  for (float x = 0; x <= kW; x += 4) sea.push_back({x, top(x)});
  sea.push_back({kW, kH});
  sea.push_back({0, kH});
  fillPolys(c, {sea}, vramp({{210, hex(0xf4f8fc, 240)}, {240, hex(0xdce8f4, 240)}, {300, hex(0xc4d8ee, 240)}}));
  Rng rng(200);
  for (float x = 8; x < kW; x += 32) {
    const float r = rng.range(7, 13), at = x + rng.range(-4, 4);
    acrossX([&](float dx) {
      disc(c, at + dx, top(at) + 2, r, hex(0xe2ecf6, 240));
      disc(c, at + dx - r * 0.2f, top(at) + 2 - r * 0.25f, r * 0.7f, hex(0xffffff, 230));
    });
  }
  const Col lit = hex(0xffffff, 220), shadow = hex(0xbcd4ee, 220);
  heapCloud(c, 120, 160, 9, 201, lit, shadow);
  heapCloud(c, 380, 140, 7, 202, lit, shadow);
  return c;
}

// --- stage 3: an afternoon at the sea -------------------------------------------------------
// Clear and bright, the sun high, a haze on the horizon where the sea begins (y 218).
Canvas seasideAfternoon() {
  Canvas c = skyCanvas({{0, hex(0x2884da)}, {120, hex(0x52aaea)}, {190, hex(0x9ad2f2)}, {214, hex(0xd8f0f8)}, {222, hex(0xeaf6f8)}, {384, hex(0xd0e8f4)}});
  sun(c, 334, 66, 15, hex(0xffffff), hex(0xfffae0, 120), 160);
  return c;
}
Canvas seasideClouds() {
  Canvas c = clearStrip();
  // towers of cloud standing on the horizon, hazy with distance, and a few small ones higher up
  const Col lit = hex(0xffffff, 220), shadow = hex(0xc4dcee, 220);
  heapCloud(c, 70, 218, 14, 301, lit, shadow);
  heapCloud(c, 236, 218, 10, 302, lit, shadow);
  heapCloud(c, 420, 218, 17, 303, lit, shadow);
  heapCloud(c, 160, 120, 7, 304, hex(0xffffff, 200), hex(0xd6e8f6, 200));
  heapCloud(c, 470, 96, 6, 305, hex(0xffffff, 200), hex(0xd6e8f6, 200));
  return c;
}

// --- stage 4-2: dusk at the shrine ----------------------------------------------------------
// Night coming down from the top, the sunset along the far hills and the sun going down on them.
Canvas shrineDusk() {
  Canvas c = skyCanvas({{0, hex(0x262a60)}, {70, hex(0x4a3c7c)}, {130, hex(0x8a5890)}, {172, hex(0xd0746e)}, {214, hex(0xff9e5c)}, {240, hex(0xffc07a)}, {384, hex(0xffd490)}});
  stars(c, 30, 13, 2, 64, 200);
  sun(c, 330, 216, 26, hex(0xfff0c0), hex(0xffb070, 110), 200);
  return c;
}
Canvas shrineDuskClouds() {
  Canvas c = clearStrip();
  // long thin clouds lit from below by the sun under them
  for (auto [x, y, len] : {std::tuple{60.0f, 112.0f, 64.0f}, {216.0f, 146.0f, 90.0f}, {400.0f, 102.0f, 52.0f}, {470.0f, 160.0f, 40.0f}})
    streak(c, x, y, len, 5.5f, hex(0xe494a0, 210), hex(0xffd0a0, 230));
  return c;
}

// --- stage 5-1: the festival's afternoon ----------------------------------------------------
// Warm, the sun already low on the left, the air golden over the roofs.
Canvas festivalAfternoon() {
  Canvas c = skyCanvas({{0, hex(0x3e82ce)}, {110, hex(0x72aee2)}, {190, hex(0xc4d6e0)}, {250, hex(0xf4d8b2)}, {384, hex(0xf8cc9a)}});
  sun(c, 96, 150, 18, hex(0xfffae8), hex(0xffd8a0, 120), 190);
  wisp(c, 300, 60, 100, 10, hex(0xfff4e8, 60));
  return c;
}
Canvas festivalAfternoonClouds() {
  Canvas c = clearStrip();
  const Col lit = hex(0xfff4e2, 225), shadow = hex(0xd8bcb8, 225);
  heapCloud(c, 40, 120, 9, 501, lit, shadow);
  heapCloud(c, 250, 104, 11, 502, lit, shadow);
  heapCloud(c, 400, 140, 8, 503, lit, shadow);
  return c;
}

// --- stage 5-2: the festival's night --------------------------------------------------------
// Stars, and the moon high above the far roofs (whose tallest reach y 84); thin clouds drift
// above and below it, never over it.
Canvas festivalNight() {
  Canvas c = skyCanvas({{0, hex(0x070a22)}, {150, hex(0x151d4c)}, {260, hex(0x232c60)}, {384, hex(0x2c3266)}});
  fillPolys(c, {Poly{{0, 150}, {512, 30}, {512, 90}, {0, 210}}}, hex(0x3c4a88, 22));  // the faint band of the galaxy
  stars(c, 110, 52, 2, 190, 230);
  glow(c, 300, 62, 130, hex(0xc8d0ff, 34));
  glow(c, 300, 62, 60, hex(0xfff4d0, 80));
  disc(c, 300, 62, 20, hex(0xfff6dc));
  // the seas on its face, faint
  for (auto [x, y, rx, ry, a] : {std::tuple{295.0f, 56.0f, 8.0f, 5.0f, 60}, {309.0f, 63.0f, 4.0f, 6.5f, 55}, {300.0f, 71.0f, 4.0f, 2.5f, 45}})
    oval(c, x, y, rx, ry, hex(0xd8cfae, a), 20);
  return c;
}
Canvas festivalNightClouds() {
  Canvas c = clearStrip();
  // lit from above by the moon; they pass above (y 22) or below (y 96 on) the moon, 42 .. 82
  for (auto [x, y, len, thick] : {std::tuple{70.0f, 100.0f, 70.0f, 5.0f}, {250.0f, 104.0f, 96.0f, 5.0f}, {430.0f, 96.0f, 56.0f, 4.0f},
                                  {160.0f, 24.0f, 60.0f, 3.5f}})
    acrossX([&](float dx) {
      oval(c, x + dx, y, len, thick, hex(0x28305e, 190));
      oval(c, x + dx - len * 0.1f, y - thick * 0.5f, len * 0.75f, thick * 0.4f, hex(0x6a74a8, 160));
    });
  return c;
}

// --- stage 5-3: the chase runs into the dawn ------------------------------------------------
// The last of the night at the top, the morning star, rose and gold along the roofs where the
// sun is coming up ahead of her.
Canvas chaseDawn() {
  Canvas c = skyCanvas({{0, hex(0x25336e)}, {80, hex(0x4c4e90)}, {150, hex(0xa87aa8)}, {200, hex(0xf09c94)}, {250, hex(0xffc48c)}, {384, hex(0xffe2b4)}});
  stars(c, 24, 53, 2, 80, 150);
  glow(c, 352, 64, 10, hex(0xffffff, 200));  // the morning star
  disc(c, 352, 64, 1.8f, hex(0xffffff));
  sun(c, 410, 174, 22, hex(0xfff2d0), hex(0xffb880, 120), 210);
  return c;
}
Canvas chaseDawnClouds() {
  Canvas c = clearStrip();
  for (auto [x, y, len] : {std::tuple{90.0f, 118.0f, 80.0f}, {260.0f, 150.0f, 60.0f}, {420.0f, 108.0f, 70.0f}, {330.0f, 186.0f, 110.0f}})
    streak(c, x, y, len, 6, hex(0x9c6c98, 200), hex(0xffc8a0, 230));
  return c;
}

}  // namespace

void drawSkies(SheetArt& a) {
  const std::pair<Canvas (*)(), Canvas (*)()> skies[] = {
      {meadowMorning, meadowMorningClouds}, {heightsNoon, heightsNoonClouds},
      {seasideAfternoon, seasideClouds},    {shrineDusk, shrineDuskClouds},
      {festivalAfternoon, festivalAfternoonClouds}, {festivalNight, festivalNightClouds},
      {chaseDawn, chaseDawnClouds},
  };
  int k = 0;
  for (const auto& [sky, clouds] : skies) {
    a.put(k++, sky());
    a.put(k++, clouds());
  }
}

}  // namespace pic
