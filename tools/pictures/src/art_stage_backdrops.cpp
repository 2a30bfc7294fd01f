// 背景.png, the stage pictures that are opaque or close a row: the insides of the two towers
// (they repeat downwards as well as sideways, because the camera climbs 192 rows), the shrine
// garden at dusk, the festival street at night, the shrine grove that ends the festival panels
// of the chase, and the insides laid into parts of a map (world/backdrops.h): the lighthouse's
// stair tower and the sea caves of the cape. Everything that crosses an edge is drawn again one picture further on,
// so the copies the game lays side by side (and, in the towers, one above the other) meet
// without a seam.
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "art.h"

namespace pic {

namespace {

constexpr float kW = 512, kH = 448;
const float kTau = 6.2831853f;

// Calls f with every offset at which a shape must be drawn again to repeat across the edges.
template <class F>
void acrossX(F f) {
  for (float dx : {-kW, 0.0f, kW}) f(dx);
}
template <class F>
void acrossXY(F f) {
  for (float dy : {-kH, 0.0f, kH})
    for (float dx : {-kW, 0.0f, kW}) f(dx, dy);
}

// A ridge that repeats every 512 px (whole periods only), filled down to `bottom`.
float ridgeY(float x, float base, float a1, int p1, float a2, int p2, float phase) {
  return base + a1 * std::sin(x * kTau * float(p1) / kW + phase) + a2 * std::sin(x * kTau * float(p2) / kW + 2 * phase);
}
void ridge(Canvas& c, float base, float a1, int p1, float a2, int p2, float phase, const Paint& paint, float bottom = kH) {
  Poly p;
  for (float x = 0; x <= kW; x += 4) p.push_back({x, ridgeY(x, base, a1, p1, a2, p2, phase)});
  p.push_back({kW, bottom});
  p.push_back({0, bottom});
  fillPolys(c, {p}, paint);
}

// A soft round light: the glow of a lantern or a lit window.
void glow(Canvas& c, float x, float y, float r, Col col) {
  fillPolys(c, {ellipse(x, y, r, r)}, rgrad(x, y, r, col, col.withA(0)));
}

// A window with a round top: frame, then the view through it.
std::vector<Poly> arch(float cx, float top, float w, float h) {
  return {rect(cx - w / 2, top + w / 2, w, h - w / 2), ellipse(cx, top + w / 2, w / 2, w / 2)};
}

// A gear wheel: teeth, rim, spokes and hub; the holes show `wall` behind.
void gear(Canvas& c, float cx, float cy, float r, int teeth, Col metal, Col wall, float turn) {
  Poly p;
  for (int i = 0; i < teeth; ++i) {
    const float a = turn + 360.0f * float(i) / float(teeth), step = 360.0f / float(teeth);
    for (auto [da, rr] : {std::pair{0.0f, r}, {step * 0.18f, r + 9}, {step * 0.5f, r + 9}, {step * 0.68f, r}})
      p.push_back(V2{cx, cy} + polar(rr, a + da));
  }
  fillPoly(c, p, metal);
  ring(c, cx, cy, r - 4, 3, shade(metal, 1.25f));
  const int holes = r > 60 ? 6 : 4;
  for (int i = 0; i < holes; ++i) {
    const V2 h = V2{cx, cy} + polar(r * 0.58f, turn + 360.0f * (float(i) + 0.5f) / float(holes));
    disc(c, h.x, h.y, r * 0.22f, wall);
  }
  disc(c, cx, cy, r * 0.2f, shade(metal, 0.75f));
  disc(c, cx, cy, r * 0.08f, shade(metal, 1.35f));
}

// Courses of dressed stone 32 px high, blocks 64 wide, every other course shifted by half a
// block; 448 is 14 courses, so the wall repeats downwards too.
void masonry(Canvas& c, Col stone, Col mortar, Col edge) {
  fillRect(c, 0, 0, kW, kH, [=](float x, float y) {
    const int course = int(y) / 32, yo = int(y) % 32;
    const int sx = int(x) + (course % 2) * 32, xo = sx % 64, block = sx / 64;
    if (yo >= 30 || xo >= 62) return mortar;
    if (yo < 2 || xo < 2) return edge;
    return shade(stone, 0.93f + 0.035f * float((block * 7 + course * 5) % 4));
  });
}

// Darker towards the sides, where the tower's walls stand, so the middle reads as depth.
void sideShadow(Canvas& c, float width, int alpha) {
  fillRect(c, 0, 0, width, kH, hgrad(0, width, hex(0x100c10, alpha), hex(0x100c10, 0)));
  fillRect(c, kW - width, 0, width, kH, hgrad(kW - width, kW, hex(0x100c10, 0), hex(0x100c10, alpha)));
}

void timberPost(Canvas& c, float x, float w, Col wood) {
  fillRect(c, x, 0, w, kH, hgrad(x, x + w, shade(wood, 1.2f), shade(wood, 0.8f)));
  for (float y = 0; y < kH; y += 56) fillRect(c, x + 3, y + 20, w - 6, 2, shade(wood, 0.7f));  // grain
}

// Smooth value noise in 0..1 that repeats across the picture: `nx` x `ny` lattice cells span
// it, so whole periods fit both ways.
float periodicNoise(float x, float y, int nx, int ny, uint32_t seed) {
  const float u = x * float(nx) / kW, v = y * float(ny) / kH;
  const int i = int(std::floor(u)), j = int(std::floor(v));
  auto at = [&](int a, int b) {
    uint32_t h = uint32_t((a % nx + nx) % nx) * 73856093u ^ uint32_t((b % ny + ny) % ny) * 19349663u ^ seed * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h % 10000u) / 9999.0f;
  };
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  const float fu = smooth(u - float(i)), fv = smooth(v - float(j));
  const float top = at(i, j) + (at(i + 1, j) - at(i, j)) * fu;
  const float bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fu;
  return top + (bottom - top) * fv;
}

// Smooth noise in 0..1 of sine waves running in every direction, each a whole number of periods
// across and down the picture, so it repeats both ways without the square grain of a lattice.
// Octaves from `cycles` waves across the picture up, each twice as fine and half as strong.
struct Waves {
  struct Wave {
    float kx, ky, phase, amp;
  };
  std::vector<Wave> waves;
  float norm = 1;
  Waves(float cycles, int octaves, uint32_t seed) {
    Rng rng(seed);
    float amp = 1, total = 0;
    for (int o = 0; o < octaves; ++o, cycles *= 2, amp *= 0.5f)
      for (int i = 0; i < 9; ++i) {
        const float dir = rng.range(0, kTau);
        const float a = std::round(cycles * std::cos(dir)), b = std::round(cycles * std::sin(dir) * kH / kW);
        if (a == 0 && b == 0) continue;
        waves.push_back({kTau * a / kW, kTau * b / kH, rng.range(0, kTau), amp});
        total += amp * amp;
      }
    norm = 0.5f / (2.2f * std::sqrt(total / 2));  // the sum stays within about 2.2 deviations
  }
  float at(float x, float y) const {
    float sum = 0;
    for (const Wave& w : waves) sum += w.amp * std::sin(w.kx * x + w.ky * y + w.phase);
    return std::clamp(0.5f + sum * norm, 0.0f, 1.0f);
  }
};

// Blocks of rock round scattered seeds, repeating across the picture's edges: for a point, the
// nearest seed, how far it is, and how far the next nearest is (the two are equal on a crack).
struct Blocks {
  std::vector<V2> seeds;
  struct Near {
    int index;
    V2 d;  // from the seed to the point, across the edges where nearer
    float d1, d2;
  };
  Blocks(int count, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) seeds.push_back({rng.range(0, kW), rng.range(0, kH)});
  }
  Near nearest(float x, float y) const {
    Near n{0, {}, 1e9f, 1e9f};
    for (size_t i = 0; i < seeds.size(); ++i) {
      float dx = x - seeds[i].x, dy = y - seeds[i].y;
      dx -= kW * std::round(dx / kW);
      dy -= kH * std::round(dy / kH);
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < n.d1) {
        n.d2 = n.d1;
        n = Near{int(i), {dx, dy}, d, n.d2};
      } else if (d < n.d2) {
        n.d2 = d;
      }
    }
    return n;
  }
};

// --- the pictures -------------------------------------------------------------------------------

// Pushes a whole picture back behind the play: towards a dark haze, keeping its alpha.
void recede(Canvas& c, Col haze, float t) {
  tint(c, [=](Col k) { return mix(k, haze.withA(k.a), t); });
}

// 2: inside the bell tower (stage 4-1): warm stone, two arched windows on the sky with a shaft of
// light from each, timber posts by the walls, the bell rope and two lamps. Nothing in it runs
// level across the tower, so no part of the wall reads as a floor to stand on.
Canvas bellTowerInside() {
  Canvas c(512, 448);
  const Col stone = hex(0x8a7d6d), wood = hex(0x4c3828);
  masonry(c, stone, hex(0x62574b), hex(0x9a8e7e));
  for (float wx : {176.0f, 336.0f}) {
    fillPolys(c, arch(wx, 54, 64, 150), hex(0xb4a894));  // the dressed frame
    fillPolys(c, arch(wx, 62, 48, 134), vgrad(62, 196, hex(0x7ab8ec), hex(0xd8ecf8)));
    oval(c, wx + 6, 120, 14, 5, hex(0xffffff, 200));  // a cloud going by
    fillRect(c, wx - 1.5f, 62, 3, 134, hex(0x4a3a2c));
    fillRect(c, wx - 24, 126, 48, 3, hex(0x4a3a2c));
    fillRect(c, wx - 30, 196, 60, 6, hex(0xa89c88));  // sill
    fillPolys(c, {{{wx - 22, 202}, {wx + 22, 202}, {wx + 74, 420}, {wx + 18, 420}}},
              vgrad(202, 420, hex(0xfff4c8, 46), hex(0xfff4c8, 0)));
  }
  timberPost(c, 58, 24, wood);
  timberPost(c, 430, 24, wood);
  // the bell rope, from the belfry far above down the whole tower
  fillRect(c, 254, 0, 5, kH, hgrad(254, 259, hex(0xc8a870), hex(0x8c7048)));
  for (float y = 0; y < kH; y += 8) line(c, {254, y}, {259, y + 5}, 1, hex(0x6c5434));
  // iron lamps on the posts, lit
  for (float x : {70.0f, 442.0f}) {
    glow(c, x, 262, 30, hex(0xffc060, 110));
    fillRect(c, x - 7, 252, 14, 18, hex(0x302820));
    fillRect(c, x - 4, 255, 8, 12, hex(0xffd880));
    fillPoly(c, {{x - 9, 252}, {x, 244}, {x + 9, 252}}, hex(0x302820));
  }
  sideShadow(c, 120, 110);
  recede(c, hex(0x2c241e), 0.2f);
  return c;
}

// 4: inside the clock tower (stage 4-3): dark blue-grey stone, the clock's great wheels turning
// on the wall and the back of the clock face, dimmed, so the stone floors and the saws in front
// of them stay clear.
Canvas clockTowerInside() {
  Canvas c(512, 448);
  const Col wall = hex(0x4c5262), metal = hex(0x6c5a3c);
  masonry(c, wall, hex(0x3a3e4c), hex(0x586070));
  // the back of the clock face: frosted glass with the hour marks seen from behind
  fillPolys(c, {ellipse(372, 132, 84, 84)}, hex(0x3c342c));
  fillPolys(c, {ellipse(372, 132, 76, 76)}, rgrad(372, 132, 76, hex(0xe8d8a8), hex(0xa89468)));
  for (int h = 0; h < 12; ++h) {
    const V2 a = V2{372, 132} + polar(62, 30.0f * float(h)), b = V2{372, 132} + polar(h % 3 ? 68 : 72, 30.0f * float(h));
    line(c, a, b, h % 3 ? 3.0f : 5.0f, hex(0x4c4030));
  }
  line(c, {372, 132}, V2{372, 132} + polar(44, 150), 7, hex(0x3c3228));
  line(c, {372, 132}, V2{372, 132} + polar(60, 260), 4, hex(0x3c3228));
  disc(c, 372, 132, 7, hex(0x3c3228));
  // wheels on the wall; any that runs over an edge comes back on the other side
  const Col hole = shade(wall, 0.75f);
  acrossXY([&](float dx, float dy) {
    gear(c, 128 + dx, 160 + dy, 92, 22, metal, hole, 4);
    gear(c, 250 + dx, 296 + dy, 62, 16, shade(metal, 0.85f), hole, 2);
    gear(c, 410 + dx, 380 + dy, 54, 14, metal, hole, 9);
  });
  // the pendulum rod hanging from the clock
  fillRect(c, 369, 216, 6, 232, hex(0x4c4030));
  fillRect(c, 369, 0, 6, 48, hex(0x4c4030));
  sideShadow(c, 110, 120);
  recede(c, hex(0x1c2030), 0.3f);
  return c;
}

// 13: the shrine garden at dusk (stage 4-2): the far hills dark against the sunset, a pagoda on
// the ridge, stone lanterns lit, the pond catching the last light. The sky, its sun and its
// clouds are the dusk sky's (空.png), fixed to the screen, so the sun is drawn once: this
// picture repeats every 512 px and leaves the sky above the hills clear.
Canvas shrineGardenDusk() {
  Canvas c(512, 448);
  ridge(c, 262, 14, 2, 6, 5, 0.4f, vgrad(240, 300, hex(0x8c5c8c), hex(0x6c4878)));
  // a pagoda on the middle ridge, dark against the sunset
  const Col dark = hex(0x3a2a4c);
  const float px = 118, pb = ridgeY(118, 292, 12, 3, 5, 7, 1.3f);
  for (int t = 0; t < 4; ++t) {
    const float y = pb - 22.0f * float(t) - 20, w = 46 - 7.0f * float(t);
    fillRect(c, px - w * 0.35f, y, w * 0.7f, 20, dark);
    fillPoly(c, {{px - w, y + 4}, {px - w * 0.6f, y - 6}, {px + w * 0.6f, y - 6}, {px + w, y + 4}}, dark);
  }
  fillRect(c, px - 1.5f, pb - 120, 3, 30, dark);
  ridge(c, 292, 12, 3, 5, 7, 1.3f, vgrad(270, 340, hex(0x4c3660), hex(0x3a2a4c)));
  acrossX([&](float dx) {  // trees on the near bank, maples among pines
    for (float x : {30.0f, 230.0f, 300.0f, 470.0f}) {
      const float y = ridgeY(x, 326, 8, 2, 4, 6, 2.1f);
      fillRect(c, x + dx - 3, y - 18, 6, 22, hex(0x2c2030));
      disc(c, x + dx, y - 30, 22, int(x) % 3 ? hex(0x8c2c3c) : hex(0x2c3c34));
      disc(c, x + dx - 8, y - 38, 12, int(x) % 3 ? hex(0xb04050) : hex(0x3c4c40));
    }
  });
  ridge(c, 326, 8, 2, 4, 6, 2.1f, vgrad(310, 380, hex(0x3c3040), hex(0x2a2230)), 386);
  // the pond: the sky turned upside down, with streaks of light
  fillRect(c, 0, 380, kW, 68, vgrad(380, 448, hex(0xd08070), hex(0x4a3460)));
  acrossX([&](float dx) {
    for (auto [x, y, w] : {std::tuple{360.0f, 390.0f, 40.0f}, {340.0f, 404.0f, 28.0f}, {380.0f, 418.0f, 18.0f},
                           {120.0f, 396.0f, 24.0f}, {40.0f, 426.0f, 30.0f}})
      fillRect(c, x + dx - w, y, 2 * w, 2, hex(0xffe0b0, 170));
  });
  fillRect(c, 0, 380, kW, 3, hex(0x2a2030));
  // stone lanterns with their fire lit
  acrossX([&](float dx) {
    for (float x : {96.0f, 400.0f}) {
      const float y = 380, lx = x + dx;
      glow(c, lx, y - 34, 26, hex(0xffc060, 120));
      fillRect(c, lx - 4, y - 24, 8, 24, hex(0x6c6470));
      fillRect(c, lx - 10, y - 6, 20, 6, hex(0x6c6470));
      fillRect(c, lx - 8, y - 42, 16, 16, hex(0x5c5460));
      fillRect(c, lx - 4, y - 38, 8, 9, hex(0xffd070));
      fillPoly(c, {{lx - 14, y - 42}, {lx, y - 54}, {lx + 14, y - 42}}, hex(0x4c4450));
    }
  });
  return c;
}

// 33: the festival street at night (stage 5-2): the houses of the day pictures under the night
// sky, every window and paper lantern lit. The houses stay a mid violet, lighter than the
// sky, so that dark clothes still stand out against them. The sky, its stars and the moon are the
// night sky's (空.png), fixed to the screen, so the moon is drawn once: this picture repeats
// every 512 px and leaves the sky above the far roofs clear.
Canvas festivalNight() {
  Canvas c(512, 448);
  Rng rng(33);
  // the far roofs, a row of flat-topped blocks with a few lights (a step at the picture's edge is
  // one more step between two of them)
  Poly skyline{{0, kH}};
  for (int i = 0; i < 16; ++i) {
    const float x = 32.0f * float(i), h = 160 + 18 * std::sin(float(i) * 2.3f) + (i % 3 == 0 ? -22 : 0);
    skyline.push_back({x, h});
    skyline.push_back({x + 32, h});
  }
  skyline.push_back({kW, kH});
  fillPoly(c, skyline, hex(0x1c1c3c));
  for (int i = 0; i < 18; ++i) fillRect(c, float(rng.irange(2, 60)) * 8, float(rng.irange(23, 26)) * 8, 4, 5, hex(0xffc860, 180));
  // the houses of the street, as by day
  const Col roofs[] = {hex(0x2a2c48), hex(0x3c2434), hex(0x22342e)};
  for (int i = 0; i < 4; ++i) {
    const float x = 8 + 128.0f * float(i), y = 220, w = 112, h = 150;
    fillRect(c, x, y, w, h, i % 2 ? hex(0x5c5072) : hex(0x544868));
    fillPoly(c, {{x - 6, y}, {x + w * 0.5f, y - h * 0.25f}, {x + w + 6, y}}, roofs[i % 3]);
    int n = i * 5;
    for (float wy = y + 10; wy < y + h - 18; wy += 24)
      for (float wx = x + 8; wx < x + w - 14; wx += 22) {
        if (++n % 3 == 0 || n % 7 == 0) {  // a dark room
          fillRect(c, wx, wy, 12, 14, hex(0x2c2840));
          continue;
        }
        glow(c, wx + 6, wy + 7, 13, hex(0xffb850, 60));
        fillRect(c, wx, wy, 12, 14, hex(0xf0c070));
        fillRect(c, wx + 5, wy, 2, 14, hex(0x8c6438));
      }
  }
  // the string of paper lanterns, each one lit
  line(c, {0, 200}, {kW, 200}, 1.5f, hex(0x0c0810));
  for (float x = 16; x < kW; x += 32) {
    const bool red = int(x / 32) % 2;
    const Col paper = red ? hex(0xff6048) : hex(0xfff0c8);
    glow(c, x, 214, 28, red ? hex(0xff7040, 110) : hex(0xffe0a0, 110));
    oval(c, x, 214, 7, 9, paper);
    oval(c, x, 213, 3.5f, 5, shade(paper, 1.4f));
    fillRect(c, x - 5, 204, 10, 2.5f, hex(0x201018));
    fillRect(c, x - 5, 222, 10, 2.5f, hex(0x201018));
  }
  // the street, warm where the lantern light falls on it
  fillRect(c, 0, 370, kW, 78, vgrad(370, 448, hex(0x4c4050), hex(0x2c2634)));
  fillRect(c, 0, 370, kW, 30, vgrad(370, 400, hex(0xffb860, 60), hex(0xffb860, 0)));
  return c;
}

// 5: the last festival panel, which the chase map also repeats where the panels end: the shrine
// grove at the end of the approach, a great torii and stone lanterns. It starts and ends with
// the street's lantern string and paving, so it joins the panel before it and itself; the sky is
// left clear like the other panels'.
Canvas shrineGrove() {
  Canvas c(512, 448);
  // the grove: dark crowns behind, lighter ones in front
  acrossX([&](float dx) {
    for (int i = 0; i < 8; ++i) {
      const float x = 32 + 64.0f * float(i) + dx, top = 200 + 24 * std::sin(float(i) * 1.7f);
      fillRect(c, x - 7, top + 20, 14, 160, hex(0x4c3424));
      disc(c, x, top, 46, hex(0x2c5a34));
      disc(c, x - 20, top + 16, 30, hex(0x2c5a34));
      disc(c, x + 22, top + 12, 32, hex(0x2c5a34));
    }
    for (int i = 0; i < 8; ++i) {
      const float x = 64.0f * float(i) + dx, top = 262 + 16 * std::sin(float(i) * 2.9f);
      disc(c, x, top, 34, hex(0x3c7840));
      disc(c, x - 10, top - 10, 16, hex(0x4c8c4c));
    }
  });
  // the great torii in the middle of the way
  const Col red = hex(0xd83c28), black = hex(0x2c2828);
  fillRect(c, 190, 128, 20, 242, hgrad(190, 210, shade(red, 1.1f), shade(red, 0.85f)));
  fillRect(c, 302, 128, 20, 242, hgrad(302, 322, shade(red, 1.1f), shade(red, 0.85f)));
  fillRect(c, 184, 350, 32, 20, black);
  fillRect(c, 296, 350, 32, 20, black);
  fillPoly(c, {{150, 104}, {362, 104}, {372, 94}, {356, 116}, {156, 116}, {140, 94}}, black);
  fillRect(c, 160, 116, 192, 12, red);
  fillRect(c, 170, 150, 172, 11, red);
  fillRect(c, 248, 128, 16, 22, red);
  // the street's lantern string and paving, as on every panel
  line(c, {0, 200}, {kW, 200}, 1.5f, hex(0x302020));
  for (float x = 16; x < kW; x += 32) {
    const Col paper = int(x / 32) % 2 ? hex(0xff5040) : hex(0xfff0d0);
    oval(c, x, 214, 7, 9, paper);
    fillRect(c, x - 5, 204, 10, 2.5f, hex(0x302020));
    fillRect(c, x - 5, 222, 10, 2.5f, hex(0x302020));
  }
  fillRect(c, 0, 370, kW, 78, vgrad(370, 448, hex(0xb8a890), hex(0x8c7c68)));
  for (float x = 0; x < kW; x += 48) fillRect(c, x, 370, 2, 78, hex(0x9c8c74));
  // stone lanterns on either side of the way
  for (float x : {80.0f, 432.0f}) {
    fillRect(c, x - 5, 330, 10, 40, hex(0xa8a8a0));
    fillRect(c, x - 14, 362, 28, 8, hex(0x989890));
    fillRect(c, x - 11, 306, 22, 24, hex(0xa8a8a0));
    fillRect(c, x - 6, 312, 12, 12, hex(0xfff0a0));
    fillPoly(c, {{x - 20, 306}, {x, 290}, {x + 20, 306}}, hex(0x8c8c84));
  }
  return c;
}

// A colour with every channel multiplied by f, kept in range.
Col times(Col k, float f) {
  auto m = [f](int v) { return std::clamp(int(std::lround(float(v) * f)), 0, 255); };
  return Col(m(k.r), m(k.g), m(k.b), k.a);
}

// Multiplies every pixel of the picture by light(x), the light across it.
void lightAcross(Canvas& c, const std::function<float(float)>& light) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const uint32_t p = c.get(x, y);
      const Col k = times(Col(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), int(p >> 24)), light(float(x) + 0.5f));
      c.set(x, y, (uint32_t(k.a) << 24) | (uint32_t(k.r) << 16) | (uint32_t(k.g) << 8) | uint32_t(k.b));
    }
}

// A blob with a ragged edge round (0, 0): the outline of a patch of flaked plaster.
Poly ragged(float rx, float ry, Rng& rng) {
  Poly p;
  for (int i = 0; i < 28; ++i) {
    const float a = kTau * float(i) / 28.0f, f = rng.range(0.72f, 1.08f);
    p.push_back({std::cos(a) * rx * f, std::sin(a) * ry * f});
  }
  return p;
}

// 34: inside the lighthouse (stage 3-3), the round stair tower seen from within: a whitewashed
// wall turning away into soft shadow at both sides, the plaster flaked here and there over warm
// stone and streaked by damp. The stair winds up round the wall: where it passes the back of the
// tower its string climbs across the wall in a curve, with the handrail on iron posts above it,
// once every picture height. Up the middle runs the painted tube that the weight of the lamp's
// clockwork drops through, held by short clamps; a lit lamp, a life ring and a coil of rope hang
// on the wall. It repeats downwards, laid from the tower's left wall (world/backdrops.h), so its
// first and last 32 columns lie behind the walls. The wall is near the cream of the house window
// tiles' frames, so those sit in it, and much lighter than the grey stone ledges; nothing in it
// runs level.
Canvas lighthouseInside() {
  Canvas c(512, 448);
  const Waves cloud(3, 5, 340);
  fillRect(c, 0, 0, kW, kH, [&](float x, float y) {
    const Col k = times(hex(0xf0e6cc), 0.93f + 0.08f * cloud.at(x, y));
    // damp that has run down the wall in long soft streaks
    const float damp = std::clamp((periodicNoise(x, y, 48, 3, 342) - 0.66f) * 3.0f, 0.0f, 1.0f);
    return mix(k, hex(0xc4b898), 0.4f * damp * periodicNoise(x, y, 8, 7, 343));
  });
  // flaked plaster: warm stone in courses, the broken edge lit above and shadowed below
  auto stone = [](float x, float y) {
    const int course = int(std::floor(y / 22.0f)), yo = int(std::floor(y)) - course * 22;
    const float sx = x + float(course % 2) * 19.0f;
    const int block = int(std::floor(sx / 38.0f)), xo = int(std::floor(sx)) - block * 38;
    if (yo >= 20 || xo >= 36) return hex(0xa39276);
    return times(hex(0xcdbd9e), 0.92f + 0.04f * float((block * 5 + course * 3) % 4));
  };
  Rng rng(34);
  std::vector<std::pair<V2, Poly>> patches;
  for (auto [x, y, rx, ry] : {std::tuple{100.0f, 72.0f, 26.0f, 17.0f}, {344.0f, 40.0f, 18.0f, 26.0f},
                              {206.0f, 300.0f, 14.0f, 10.0f}, {446.0f, 380.0f, 22.0f, 15.0f}, {76.0f, 372.0f, 12.0f, 19.0f}})
    patches.push_back({{x, y}, ragged(rx, ry, rng)});
  acrossXY([&](float dx, float dy) {
    for (const auto& [at, edge] : patches) {
      const V2 p = at + V2{dx, dy};
      fillPoly(c, transformed(edge, {}, 0, 1, 1, p + V2{-1.5f, -1.5f}), hex(0xfcf8ec));
      fillPoly(c, transformed(edge, {}, 0, 1, 1, p + V2{1.5f, 2.0f}), hex(0xb8ab8e));
      fillPolys(c, {transformed(edge, {}, 0, 1, 1, p)}, stone);
    }
  });
  // the stair's string and handrail across the back of the tower, once a turn (448 px of climb)
  const float radius = 236;
  auto helix = [&](float deg, float lift) {  // -90 at the left wall, 90 at the right
    const float t = deg * kTau / 360.0f;
    return V2{256 + radius * std::sin(t), 330 - (deg + 90) / 360.0f * kH - lift};
  };
  acrossXY([&](float, float dy) {
    std::vector<V2> under, top, rail;
    for (float deg = -90; deg <= 90.01f; deg += 3) {
      under.push_back(helix(deg, -8) + V2{0, dy});
      top.push_back(helix(deg, 0) + V2{0, dy});
      rail.push_back(helix(deg, 30) + V2{0, dy});
    }
    Poly string = top;
    string.insert(string.end(), under.rbegin(), under.rend());
    // Faint, as far things are: drawn darker and broad, the string read as a ramp she could
    // walk up, in front of the grey ledges that are the real way.
    fillPoly(c, string, hex(0xe4d9bf));
    polyline(c, under, 2, hex(0xc4b89c, 90));  // its shadow on the wall
    for (float deg = -84; deg <= 84; deg += 12) {
      const V2 foot = helix(deg, 0) + V2{0, dy}, head = helix(deg, 30) + V2{0, dy};
      line(c, foot, head, 1.0f, hex(0xbcb2a0));
    }
    polyline(c, rail, 1.4f, hex(0xb49c80));
  });
  // the weight tube up the middle, painted like the lamp room's ironwork, with its clamps
  fillRect(c, 250, 0, 12, kH, hgrad(250, 262, hex(0x6c8274), hex(0x3e4e44)));
  fillRect(c, 253, 0, 2, kH, hex(0x94a898));
  for (float y = 40; y < kH; y += 112) {
    fillRect(c, 243, y, 26, 6, hex(0x3e4a42));
    disc(c, 246, y + 3, 1.5f, hex(0xa4b0a4));
    disc(c, 266, y + 3, 1.5f, hex(0xa4b0a4));
  }
  // The things on the wall hang where, in both copies the tower shows (from its rows 8 and 22),
  // they keep clear of the ledges and the windows.
  // a wall lamp on an iron arm, lit
  glow(c, 440, 150, 44, hex(0xffc860, 80));
  line(c, {456, 170}, {440, 158}, 3, hex(0x3c3834));
  fillRect(c, 454, 160, 5, 18, hex(0x3c3834));
  fillRect(c, 434, 140, 12, 16, hex(0xffe0a0));
  fillRect(c, 432, 138, 16, 3, hex(0x3c3834));
  fillRect(c, 432, 155, 16, 4, hex(0x3c3834));
  fillPoly(c, {{433, 138}, {440, 131}, {447, 138}}, hex(0x3c3834));
  // a life ring and a coil of rope on their pegs
  fillRect(c, 177, 12, 6, 5, hex(0x4c3c2c));
  for (int q = 0; q < 4; ++q)
    fillPoly(c, arcBand(180, 40, 11, 19, 90.0f * float(q) + 45, 90.0f * float(q) + 135), q % 2 ? hex(0xf4f0e6) : hex(0xc8503c));
  line(c, {180, 16}, {169, 24}, 1.5f, hex(0x8c7450));
  line(c, {180, 16}, {191, 24}, 1.5f, hex(0x8c7450));
  fillRect(c, 357, 106, 6, 5, hex(0x4c3c2c));
  for (int i = 0; i < 4; ++i) ring(c, 360, 126 + float(i), 15 - 2.5f * float(i), 3, i % 2 ? hex(0x9c7c4c) : hex(0xbc9a60));
  line(c, {352, 140}, {350, 152}, 3, hex(0xa8884e));
  // the round wall turns away from the light at both sides
  lightAcross(c, [](float x) { return 0.84f + 0.16f * std::cos((x - 256) / 256 * 1.35f); });
  return c;
}

// 35: the sea caves under the cape (stage 3-3): dark wet rock in rounded, uneven blocks, lit
// faintly from the openings above so each is lighter on its upper side, weed in the damp hollows,
// water glistening in short runs down the rock, barnacles and a few shells left by the tide (the
// starfish are the floor's own decorations). It repeats both ways. It is far darker than the
// cliff rock she stands on, and nothing in it runs level.
Canvas seaCave() {
  Canvas c(512, 448);
  const Blocks blocks(64, 35);
  const Waves warpX(4, 3, 350), warpY(4, 3, 351), grain(6, 4, 352), weedy(3, 2, 353), glint(24, 2, 354);
  fillRect(c, 0, 0, kW, kH, [&](float x, float y) {
    const float wx = x + 30 * (warpX.at(x, y) - 0.5f), wy = y + 30 * (warpY.at(x, y) - 0.5f);
    const Blocks::Near n = blocks.nearest(wx, wy);
    Rng tone(uint32_t(n.index) * 7919u + 3u);
    const float lit = std::clamp(-n.d.y / 30.0f, -1.0f, 1.0f);
    const float gap = n.d2 - n.d1;
    Col k = mix(hex(0x151c25), hex(0x35404d), grain.at(x, y));
    k = times(k, tone.range(0.88f, 1.1f) * (1.0f + 0.18f * lit) * (0.72f + 0.28f * std::clamp(gap / 16.0f, 0.0f, 1.0f)));
    const float weed = std::clamp((weedy.at(x, y) - 0.58f) * 4.0f, 0.0f, 1.0f);
    k = mix(k, hex(0x1d3a30), 0.55f * weed);
    const float sheen = std::clamp((lit - 0.3f) * 2.0f, 0.0f, 1.0f) * std::clamp((glint.at(x, y) - 0.6f) * 5.0f, 0.0f, 1.0f);
    k = mix(k, hex(0x7890a0), 0.2f * sheen);
    if (gap < 2.5f) k = mix(hex(0x080b10), k, gap / 2.5f);
    return k;
  });
  Rng rng(35);
  struct Run {
    std::vector<V2> path;
  };
  std::vector<Run> runs;
  for (int i = 0; i < 11; ++i) {
    Run r;
    V2 p{rng.range(0, kW), rng.range(0, kH)};
    const int steps = rng.irange(4, 10);
    for (int s = 0; s < steps; ++s, p = p + V2{rng.range(-1.5f, 1.5f), 8}) r.path.push_back(p);
    runs.push_back(std::move(r));
  }
  struct Spot {
    V2 at;
    int kind;  // 0 barnacles, 1 shell
    float turn;
    std::vector<V2> bits;
  };
  std::vector<Spot> spots;
  for (int i = 0; i < 12; ++i) {
    Spot s{{rng.range(0, kW), rng.range(0, kH)}, i < 8 ? 0 : 1, rng.range(-40, 40), {}};
    for (int b = 0; b < 8; ++b) s.bits.push_back({rng.range(-11, 11), rng.range(-7, 7)});
    spots.push_back(std::move(s));
  }
  acrossXY([&](float dx, float dy) {
    const V2 d{dx, dy};
    for (const Run& r : runs) {
      std::vector<V2> path;
      for (V2 p : r.path) path.push_back(p + d);
      polyline(c, path, 2.2f, hex(0x0c1218, 90));  // wet rock is darker
      polyline(c, path, 0.9f, hex(0x9cc0d4, 110));
      oval(c, path.back().x, path.back().y + 3, 1.7f, 2.3f, hex(0xb4d4e4, 170));
    }
    for (const Spot& s : spots) {
      const V2 p = s.at + d;
      if (s.kind == 0) {
        for (V2 b : s.bits) {
          disc(c, p.x + b.x, p.y + b.y, 2.5f, hex(0x5c5a52));
          disc(c, p.x + b.x - 0.6f, p.y + b.y - 0.7f, 1.3f, hex(0x86837a));
          disc(c, p.x + b.x, p.y + b.y, 0.7f, hex(0x1a1e22));
        }
      } else {  // a scallop: a ribbed fan on its hinge
        const V2 hinge = p + V2{0, 5};
        fillPoly(c, transformed(arcBand(0, 0, 0, 9, 220, 320), {}, s.turn, 1, 1, hinge), hex(0x9c8478));
        for (int r = -2; r <= 2; ++r) line(c, hinge, hinge + polar(8.5f, 180 - s.turn + 19.0f * float(r)), 0.9f, hex(0x6c5850));
        fillRect(c, hinge.x - 3, hinge.y - 1, 6, 2.5f, hex(0x8c7468));
      }
    }
  });
  recede(c, hex(0x0c1218), 0.16f);
  return c;
}

}  // namespace

void drawStageBackdrops(SheetArt& a) {
  a.put(2, bellTowerInside());
  a.put(4, clockTowerInside());
  a.put(5, shrineGrove());
  a.put(13, shrineGardenDusk());
  a.put(33, festivalNight());
  a.put(34, lighthouseInside());
  a.put(35, seaCave());
}

}  // namespace pic
