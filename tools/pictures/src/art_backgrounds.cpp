// 背景.png: 512 x 448 pictures. Stage backgrounds repeat every 512 pixels sideways and leave the
// sky transparent (the scene's fill colour shows through); story pictures, backdrops and the
// title, game-over and ending pictures are opaque. On screen the rows 32..415 are what shows.
// The opaque stage pictures (towers, dusk, night) and the grove that ends the festival panels
// are in art_stage_backdrops.cpp.
#include <cmath>
#include <string>
#include <vector>

#include "art.h"

namespace pic {

namespace {

const float kTau = 6.2831853f;
const Col kInk(44, 30, 40);
float y0Box(float x) { return 90 + std::fmod(x, 60.0f); }  // boxes on the storeroom shelves

// A ridge line that repeats every 512 px: sum of sines with whole periods.
float ridge(float x, float base, float a1, int p1, float a2, int p2, float phase = 0) {
  return base + a1 * std::sin(x * kTau * float(p1) / 512.0f + phase) + a2 * std::sin(x * kTau * float(p2) / 512.0f + phase * 2);
}

void hills(Canvas& c, float base, float a1, int p1, float a2, int p2, Col top, Col bottom, float phase = 0) {
  Poly p;
  for (float x = 0; x <= 512; x += 4) p.push_back({x, ridge(x, base, a1, p1, a2, p2, phase)});
  p.push_back({512, 448});
  p.push_back({0, 448});
  fillPolys(c, {p}, vgrad(base - a1 - a2, 448, top, bottom));
}

void cloud(Canvas& c, float x, float y, float s, Col col = Col(255, 255, 255, 235)) {
  for (float dx : {-512.0f, 0.0f, 512.0f}) {  // repeat across the seam
    disc(c, x + dx - 18 * s, y + 4 * s, 14 * s, col);
    disc(c, x + dx, y - 4 * s, 20 * s, col);
    disc(c, x + dx + 20 * s, y + 4 * s, 13 * s, col);
    fillRect(c, x + dx - 30 * s, y + 4 * s, 62 * s, 12 * s, col);
  }
}

void tree(Canvas& c, float x, float y, float s, Col crown) {
  for (float dx : {-512.0f, 0.0f, 512.0f}) {
    fillRect(c, x + dx - 4 * s, y - 20 * s, 8 * s, 22 * s, hex(0x7c5030));
    disc(c, x + dx, y - 30 * s, 18 * s, crown);
    disc(c, x + dx - 6 * s, y - 36 * s, 8 * s, shade(crown, 1.15f));
  }
}

void lantern(Canvas& c, float x, float y, float s, Col col) {
  oval(c, x, y, 7 * s, 9 * s, col);
  fillRect(c, x - 5 * s, y - 10 * s, 10 * s, 2.5f * s, hex(0x302020));
  fillRect(c, x - 5 * s, y + 8 * s, 10 * s, 2.5f * s, hex(0x302020));
}

void building(Canvas& c, float x, float y, float w, float h, Col wall, Col win, Col roof) {
  fillRect(c, x, y, w, h, wall);
  fillPoly(c, {{x - 6, y}, {x + w * 0.5f, y - h * 0.25f}, {x + w + 6, y}}, roof);
  for (float wy = y + 10; wy < y + h - 18; wy += 24)
    for (float wx = x + 8; wx < x + w - 14; wx += 22) fillRect(c, wx, wy, 12, 14, win);
}

void window(Canvas& c, float x, float y, float w, float h, Col skyTop, Col skyBottom, Col frame) {
  fillRect(c, x - 5, y - 5, w + 10, h + 10, frame);
  fillRect(c, x, y, w, h, vgrad(y, y + h, skyTop, skyBottom));
  fillRect(c, x + w * 0.5f - 2, y, 4, h, frame);
  fillRect(c, x, y + h * 0.5f - 2, w, 4, frame);
}

void room(Canvas& c, Col wallTop, Col wallBottom, Col floorC, float floorY = 330) {
  fillRect(c, 0, 0, 512, floorY, vgrad(0, floorY, wallTop, wallBottom));
  fillRect(c, 0, floorY, 512, 448 - floorY, vgrad(floorY, 448, floorC, shade(floorC, 0.75f)));
  fillRect(c, 0, floorY - 8, 512, 8, shade(wallBottom, 0.75f));
  for (float x = 0; x < 512; x += 64) line(c, {x, floorY}, {x - 40, 448}, 1.5f, shade(floorC, 0.85f));
}

void sky(Canvas& c, Col top, Col bottom, float to = 448) { fillRect(c, 0, 0, 512, to, vgrad(0, to, top, bottom)); }

void stars(Canvas& c, int n, uint32_t seed, float maxY) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) disc(c, rng.range(0, 512), rng.range(0, maxY), rng.range(0.6f, 1.6f), hex(0xffffff, 220));
}

TextStyle bigText(int size, Col fill, Col edge, int edgeW = 3) {
  TextStyle st;
  st.size = size;
  st.bold = true;
  st.fill = fill;
  st.edge = edge;
  st.edgeWidth = edgeW;
  return st;
}

void sprite(Canvas& c, int costume, int pose, float cx, float cy, float scale) {
  Canvas s = heroineSprite(costume, pose);
  blitScaled(c, s, cx - 64 * scale, cy - 64 * scale, scale);
}

// --- the pictures -----------------------------------------------------------------------------
Canvas stageHills() {  // 14
  Canvas c(512, 448);
  cloud(c, 90, 90, 1.1f);
  cloud(c, 330, 60, 0.8f);
  cloud(c, 440, 140, 0.6f);
  hills(c, 250, 24, 2, 10, 5, hex(0xa8dc98), hex(0x80c070));
  hills(c, 300, 18, 3, 8, 7, hex(0x78c060), hex(0x58a048), 1.0f);
  for (float x = 40; x < 512; x += 120) tree(c, x, ridge(x, 300, 18, 3, 8, 7, 1.0f) + 6, 0.8f, hex(0x3c9040));
  hills(c, 360, 10, 4, 6, 9, hex(0x58a848), hex(0x3c8038), 2.0f);
  return c;
}

Canvas stageSeaside() {  // 1
  Canvas c(512, 448);
  cloud(c, 140, 80, 1.0f);
  cloud(c, 400, 120, 0.7f);
  fillRect(c, 0, 250, 512, 198, vgrad(250, 448, hex(0x48a8e8), hex(0x2060b0)));
  for (float y = 262; y < 440; y += 22)
    for (float x = float(int(y) % 64); x < 512; x += 64) fillRect(c, x, y, 26, 2, hex(0xc0e8ff, 180));
  hills(c, 300, 40, 1, 14, 3, hex(0x9c8c78), hex(0x6c5c4c), 0.5f);
  hills(c, 372, 14, 2, 6, 6, hex(0xf0d8a0), hex(0xd8b878), 1.5f);
  return c;
}

Canvas festivalStreet(int variant) {  // 15, 16, 11, 17
  Canvas c(512, 448);
  Col roofs[] = {hex(0x44506c), hex(0x6c3c3c), hex(0x3c5c4c)};
  for (int i = 0; i < 4; ++i) {
    float x = 8 + 128.0f * float(i);
    if (variant == 2 && i % 2) continue;
    building(c, x, 220, 112, 150, i % 2 ? hex(0xf0e0c0) : hex(0xe8d4b0), hex(0xffe8a0), roofs[i % 3]);
  }
  if (variant == 1) {  // a big red gate at the street's end
    fillRect(c, 180, 120, 22, 260, hex(0xd83c28));
    fillRect(c, 310, 120, 22, 260, hex(0xd83c28));
    fillRect(c, 150, 104, 212, 22, hex(0x303030));
    fillRect(c, 165, 144, 182, 12, hex(0xd83c28));
  }
  if (variant == 2) for (float x = 80; x < 512; x += 128) tree(c, x + 64, 300, 1.6f, hex(0x2c7030));
  if (variant == 3) {
    for (float x = 40; x < 512; x += 128) {
      fillRect(c, x, 300, 24, 60, hex(0xa8a8a0));
      fillPoly(c, {{x - 10, 300}, {x + 12, 282}, {x + 34, 300}}, hex(0x8c8c84));
      fillRect(c, x + 6, 310, 12, 10, hex(0xfff0a0));
    }
  }
  line(c, {0, 200}, {512, 200}, 1.5f, hex(0x302020));
  for (float x = 16; x < 512; x += 32) lantern(c, x, 214, 1.0f, int(x / 32) % 2 ? hex(0xff5040) : hex(0xfff0d0));
  fillRect(c, 0, 370, 512, 78, vgrad(370, 448, hex(0xb8a890), hex(0x8c7c68)));
  return c;
}

// 0: the festival rooftops (stage 5-1), seen from the height of the roofs she runs over (rows 22
// to 25, the picture's rows 233 to 329 on the fixed camera): the far roofs of the town in the
// afternoon haze with the fire tower and the shrine's pagoda, smoke going up from the bonfires,
// and across the alleys the upper storeys of the houses hung with lantern strings. Below her
// roofs the walls fall away into the alleys, darker and darker, lit orange by the bonfires'
// embers at the bottom, with the tips of their flames and sparks rising: wherever this part shows
// between the roofs it is a drop into fire, never a street to land on (the deadly floor itself
// lies below the screen). The sky is left clear for the festival's afternoon sky (空.png).
Canvas festivalRooftops() {
  Canvas c(512, 448);
  // the far roofs: gables with flared eaves, house after house, 512 px in all
  const float widths[] = {56, 72, 48, 64, 80, 56, 72, 64};
  Poly far{{0, 448}};
  Rng rng(40);
  float x = 0;
  for (float w : widths) {
    const float eave = rng.range(214, 230), ridgeY = eave - rng.range(14, 22);
    for (V2 p : {V2{x, eave + 2}, V2{x + 6, eave - 3}, V2{x + w * 0.5f, ridgeY}, V2{x + w - 6, eave - 3}, V2{x + w, eave + 2}})
      far.push_back(p);
    x += w;
  }
  far.push_back({512, 448});
  const Col haze = hex(0xb09eae), hazeDark = hex(0x9a889a);
  fillPolys(c, {far}, vgrad(200, 300, haze, hazeDark));
  for (float dx : {-512.0f, 0.0f, 512.0f}) {
    // the fire tower: a lattice on four legs with a little roof and its bell
    const float tx = 150 + dx;
    for (float lx : {tx - 12, tx + 12}) line(c, {lx, 226}, {lx + (lx < tx ? 5.0f : -5.0f), 148}, 2.5f, hazeDark);
    for (float y = 160; y < 226; y += 16) {
      line(c, {tx - 11, y}, {tx + 11, y + 16}, 1.2f, hazeDark);
      line(c, {tx + 11, y}, {tx - 11, y + 16}, 1.2f, hazeDark);
    }
    fillRect(c, tx - 10, 142, 20, 8, hazeDark);
    fillPoly(c, {{tx - 14, 142}, {tx, 130}, {tx + 14, 142}}, hazeDark);
    // the shrine's pagoda beyond the roofs
    const float px = 392 + dx;
    for (int t = 0; t < 5; ++t) {
      const float y = 214 - 17.0f * float(t), w = 30 - 4.0f * float(t);
      fillRect(c, px - w * 0.35f, y - 12, w * 0.7f, 14, hazeDark);
      fillPoly(c, {{px - w, y - 8}, {px - w * 0.55f, y - 16}, {px + w * 0.55f, y - 16}, {px + w, y - 8}}, hazeDark);
    }
    fillRect(c, px - 1, 110, 2, 24, hazeDark);
  }
  // smoke going up from the bonfires down in the yards, leaning with the wind
  for (float sx : {96.0f, 330.0f, 470.0f})
    for (int k = 0; k < 13; ++k) {
      const float y = 436 - 26.0f * float(k), r = 10 + 4.5f * float(k), drift = 2.5f * float(k) + 5 * std::sin(float(k) * 0.6f + sx);
      for (float dx : {-512.0f, 0.0f, 512.0f}) oval(c, sx + drift + dx, y, r, r * 0.7f, hex(0xe0d8d4, 64 - 4 * k));
    }
  // the houses across the alleys, their eaves at the height of her roofs, a little hazed by the
  // distance and the smoke: tiled roofs, plaster and timber, the upper storeys' windows
  const float houses[] = {128, 112, 144, 128};
  const Col walls[] = {hex(0xcdbca2), hex(0xc2ae98), hex(0xd2c2aa), hex(0xbcaa94)};
  const Col roof = hex(0x6a7084), timber = hex(0x6c5444);
  x = 0;
  for (int i = 0; i < 4; ++i) {
    const float w = houses[i], eave = 258 + 6 * float(i % 2), ridgeY = eave - 24 - 4 * float(i % 3);
    fillRect(c, x + 4, eave, w - 8, 448 - eave, vgrad(eave, 448, walls[i], shade(walls[i], 0.7f)));
    for (float bx = x + 4; bx <= x + w - 8; bx += (w - 12) / 3) fillRect(c, bx, eave, 4, 448 - eave, timber);  // posts
    fillRect(c, x + 4, 318, w - 8, 4, timber);  // the floor beam
    for (float wx = x + 16; wx + 26 < x + w - 8; wx += 38) {
      fillRect(c, wx, 278, 26, 28, hex(0x5a4a48));
      for (float lx = wx + 6.5f; lx < wx + 26; lx += 6.5f) fillRect(c, lx - 0.75f, 278, 1.5f, 28, hex(0x94765c));
      fillRect(c, wx, 291, 26, 1.5f, hex(0x94765c));
      fillRect(c, wx, 338, 26, 30, hex(0x3c302e));
    }
    // the roof, tiled in rows, its eaves jutting over the wall
    fillPoly(c, {{x - 4, eave + 4}, {x + 12, ridgeY}, {x + w - 12, ridgeY}, {x + w + 4, eave + 4}}, roof);
    for (float ry = ridgeY + 6; ry < eave; ry += 6) line(c, {x + 4, ry}, {x + w - 4, ry}, 1, shade(roof, 0.85f));
    fillRect(c, x - 4, eave + 2, w + 8, 3, shade(roof, 0.7f));
    fillRect(c, x + 10, ridgeY - 4, w - 20, 5, shade(roof, 0.85f));
    // a festival banner hung from the eaves
    const float bx = x + w * 0.5f + 20;
    fillRect(c, bx - 7, eave + 6, 14, 36, i % 2 ? hex(0x3c5890) : hex(0xc84c3c));
    disc(c, bx, eave + 20, 4.5f, hex(0xf4ecd8));
    x += w;
  }
  // lantern strings from eave to eave, sagging between the houses
  x = 0;
  for (float w : houses) {
    std::vector<V2> sag;
    for (float t = 0; t <= 1.001f; t += 0.05f) sag.push_back({x + w * t, 268 + 14 * 4 * t * (1 - t)});
    polyline(c, sag, 1.2f, hex(0x302020));
    for (float t = 0.125f; t < 1; t += 0.25f) {
      const float lx = x + w * t, ly = 268 + 14 * 4 * t * (1 - t) + 9;
      lantern(c, lx, ly, 0.8f, int(lx / 32) % 2 ? hex(0xff5040) : hex(0xfff0d0));
    }
    x += w;
  }
  // below her roofs the alleys fall away into shadow, lit from the embers at the bottom
  fillRect(c, 0, 300, 512, 148, vramp({{300, hex(0x1c1014, 0)}, {345, hex(0x1c1014, 120)}, {392, hex(0x1c1014, 215)}, {448, hex(0x1c1014, 235)}}));
  fillRect(c, 0, 330, 512, 118, vgrad(330, 448, hex(0xff6a20, 0), hex(0xff6a20, 190)));
  // the tips of the bonfires' flames, and sparks flying up
  Rng fire(41);
  for (float fx = 8; fx < 512; fx += 32) {
    const float h = fire.range(22, 46), w = fire.range(12, 18), lean = fire.range(-5, 5);
    const float at = fx + fire.range(-2, 2);
    for (float dx : {-512.0f, 0.0f, 512.0f}) {
      const float cx = at + dx;
      fillPoly(c, {{cx - w, 448}, {cx - w * 0.5f, 448 - h * 0.5f}, {cx + lean, 448 - h}, {cx + w * 0.5f, 448 - h * 0.45f}, {cx + w, 448}},
               hex(0xe0401c, 230));
      fillPoly(c, {{cx - w * 0.55f, 448}, {cx + lean * 0.6f, 448 - h * 0.62f}, {cx + w * 0.55f, 448}}, hex(0xffb030, 240));
      fillPoly(c, {{cx - w * 0.25f, 448}, {cx + lean * 0.3f, 448 - h * 0.3f}, {cx + w * 0.25f, 448}}, hex(0xfff0a0));
    }
  }
  for (int i = 0; i < 46; ++i) {
    const float sx = fire.range(0, 512), sy = fire.range(318, 412), r = fire.range(0.8f, 1.8f);
    for (float dx : {-512.0f, 0.0f, 512.0f}) disc(c, sx + dx, sy, r, hex(0xffd060, 230));
  }
  return c;
}

// A gate post of dressed granite in courses, lit from the left with its right side in shade:
// a plinth, a cap with a pyramid top under the night's snow, and on the left post the school's
// name plate, weathered wood with its brushed characters too small to read.
void gatePost(Canvas& c, float x, float top, float bottom, bool namePlate) {
  const float w = 30, side = 6;
  const Col granite = hex(0xc4c2bc), mortar = hex(0x8c8a84);
  const float shaftTop = top + 18, shaftBottom = bottom - 14;
  fillRect(c, x + w, shaftTop, side, shaftBottom - shaftTop, shade(granite, 0.66f));
  fillRect(c, x, shaftTop, w, shaftBottom - shaftTop, hgrad(x, x + w, shade(granite, 1.12f), shade(granite, 0.86f)));
  for (float y = shaftTop + 24; y < shaftBottom - 4; y += 24) {
    fillRect(c, x, y, w + side, 1.5f, mortar);
    fillRect(c, x, y + 1.5f, w, 1, shade(granite, 1.2f));
  }
  Rng rng{uint32_t(x)};
  for (int i = 0; i < 40; ++i)  // the granite's grain
    disc(c, x + rng.range(1, w - 1), rng.range(shaftTop + 2, shaftBottom - 2), 0.6f, i % 2 ? shade(granite, 0.7f) : hex(0xffffff, 160));
  // the plinth
  fillRect(c, x - 4, shaftBottom, w + 8, 14, hgrad(x - 4, x + w + 4, shade(granite, 0.95f), shade(granite, 0.72f)));
  fillRect(c, x + w + 4, shaftBottom + 2, side, 12, shade(granite, 0.55f));
  fillRect(c, x - 4, shaftBottom, w + 8, 2, shade(granite, 1.2f));
  // the cap: a slab and a shallow pyramid, snow lying on it and hanging over its edges
  fillRect(c, x - 5, top + 8, w + 10 + side, 10, hgrad(x - 5, x + w + 5 + side, shade(granite, 1.05f), shade(granite, 0.7f)));
  fillRect(c, x - 5, top + 17, w + 10 + side, 1.5f, shade(granite, 0.55f));
  fillPoly(c, {{x - 5, top + 8}, {x + w * 0.5f + 3, top - 4}, {x + w + 5 + side, top + 8}}, shade(granite, 0.8f));
  fillPoly(c, {{x - 7, top + 9}, {x - 2, top + 2}, {x + w * 0.5f + 3, top - 8}, {x + w + 8 + side, top + 2}, {x + w + 10 + side, top + 9},
               {x + w * 0.7f, top + 7}, {x + w * 0.4f, top + 11}, {x + 4, top + 8}},
           hex(0xf8fbff));
  oval(c, x + w * 0.5f, top + 2, w * 0.35f, 2, hex(0xffffff));
  if (!namePlate) return;
  const float px = x + 6, py = top + 36, pw = w - 12, ph = 70;
  fillRect(c, px - 2, py - 2, pw + 4, ph + 4, hex(0x5c4430));
  fillRect(c, px, py, pw, ph, vgrad(py, py + ph, hex(0xe2d4b0), hex(0xc8b68c)));
  const Col ink = hex(0x30241c);
  Rng brush{uint32_t(x) + 7u};
  for (int k = 0; k < 6; ++k) {  // the brushed name, one character under another: strokes only
    const float cx = px + pw * 0.5f, cy = py + 6 + 10.5f * float(k);
    for (int stroke = 0; stroke < 4; ++stroke) {
      const float ax = cx + brush.range(-4.5f, 1.5f), ay = cy + brush.range(0, 6.5f);
      switch (brush.irange(0, 3)) {
        case 0: line(c, {ax, ay}, {ax + brush.range(4, 8), ay}, 1.3f, ink); break;         // across
        case 1: line(c, {ax + 1.5f, cy}, {ax + 1.5f, cy + 8}, 1.3f, ink); break;           // down
        case 2: line(c, {ax + 3, ay}, {ax - 1, ay + 4}, 1.2f, ink); break;                 // sweeping left
        default: line(c, {ax, ay}, {ax + 4, ay + 3}, 1.2f, ink); break;                   // sweeping right
      }
    }
  }
}

// The school's wall beside the gate: stone courses under a coping with snow along it.
void schoolWall(Canvas& c, float x0, float x1, float top, float bottom) {
  const Col stone = hex(0xb4b0a8);
  fillRect(c, x0, top, x1 - x0, bottom - top, vgrad(top, bottom, shade(stone, 1.05f), shade(stone, 0.8f)));
  for (float y = top + 16; y < bottom; y += 16) fillRect(c, x0, y, x1 - x0, 1.2f, shade(stone, 0.72f));
  for (float y = top + 8; y < bottom; y += 16)
    for (float x = x0 + (int(y) / 16 % 2 ? 20.0f : 4.0f); x < x1; x += 32) fillRect(c, x, y - 8, 1.2f, 16, shade(stone, 0.75f));
  fillRect(c, x0, top - 8, x1 - x0, 8, hex(0x9c9890));
  fillRect(c, x0, top - 12, x1 - x0, 5, hex(0xf8fbff));
}

Canvas schoolGate() {  // 8
  Canvas c(512, 448);
  sky(c, hex(0xa8d0f0), hex(0xe8f0f8), 300);
  building(c, 140, 120, 330, 200, hex(0xf4f0e8), hex(0x8cc0e8), hex(0x8c9098));
  fillRect(c, 270, 90, 70, 40, hex(0xf4f0e8));
  disc(c, 305, 108, 14, hex(0xffffff));
  ring(c, 305, 108, 14, 2, hex(0x505050));
  line(c, {305, 108}, {305, 98}, 2, hex(0x202020));
  fillRect(c, 0, 300, 512, 148, vgrad(300, 448, hex(0xd8d0c0), hex(0xb0a898)));
  schoolWall(c, 0, 30, 300, 362);
  schoolWall(c, 152, 300, 300, 362);
  gatePost(c, 30, 196, 362, true);
  gatePost(c, 122, 196, 362, false);
  tree(c, 450, 330, 2.0f, hex(0xd8e8f0));
  stars(c, 60, 8, 300);  // snowflakes
  return c;
}

Canvas corridor() {  // 6
  Canvas c(512, 448);
  room(c, hex(0xf0ece0), hex(0xe0d8c8), hex(0xc8a878), 320);
  for (float x = 30; x < 512; x += 150) window(c, x, 80, 110, 150, hex(0x88c0f0), hex(0xd8ecf8), hex(0x9c8c7c));
  return c;
}

Canvas kitchen() {  // 7
  Canvas c(512, 448);
  room(c, hex(0xfff0d8), hex(0xf8dcb8), hex(0xc89868), 330);
  window(c, 60, 70, 150, 110, hex(0xffd090), hex(0xfff0d0), hex(0xffffff));
  fillRect(c, 250, 200, 240, 130, hex(0xf8f8f8));
  fillRect(c, 250, 200, 240, 14, hex(0xc8c8d0));
  for (float x = 270; x < 480; x += 60) fillRect(c, x, 230, 40, 80, hex(0xe8e8ec));
  disc(c, 320, 190, 16, hex(0x505860));
  fillRect(c, 30, 290, 180, 14, hex(0xa06c40));
  fillRect(c, 40, 304, 12, 60, hex(0x8c5c30));
  fillRect(c, 188, 304, 12, 60, hex(0x8c5c30));
  return c;
}

Canvas bedroomNight() {  // 9
  Canvas c(512, 448);
  room(c, hex(0x3c3c70), hex(0x505088), hex(0x6c5c7c), 330);
  window(c, 300, 60, 150, 140, hex(0x101838), hex(0x283068), hex(0xd8d0e8));
  disc(c, 410, 100, 16, hex(0xfff8d0));
  stars(c, 12, 9, 0);
  fillRect(c, 20, 250, 220, 90, hex(0xf0a8c0));
  fillRect(c, 20, 240, 70, 30, hex(0xffffff));
  fillRect(c, 20, 330, 220, 20, hex(0x8c6c9c));
  fillRect(c, 380, 260, 100, 80, hex(0x8c6c5c));
  disc(c, 430, 250, 14, hex(0xffe0a0, 200));
  return c;
}

Canvas storeroom() {  // 12
  Canvas c(512, 448);
  room(c, hex(0x202028), hex(0x303040), hex(0x3c3830), 330);
  for (float x = 20; x < 512; x += 170) {
    fillRect(c, x, 80, 140, 250, hex(0x4c4038));
    for (float y = 120; y < 330; y += 70) fillRect(c, x, y, 140, 6, hex(0x2c2420));
    fillRect(c, x + 12, y0Box(x), 40, 34, hex(0x6c5848));
  }
  fillPolys(c, {ellipse(256, 40, 200, 60)}, rgrad(256, 40, 200, hex(0xfff0c0, 90), hex(0xfff0c0, 0)));
  return c;
}

Canvas clubRoom(bool english = false) {  // 27
  Canvas c(512, 448);
  room(c, hex(0xe8e4f4), hex(0xd4cce8), hex(0xa88c6c), 330);
  fillRect(c, 110, 40, 290, 150, hex(0x2c5040));
  fillRect(c, 100, 30, 310, 10, hex(0x8c6c4c));
  TextStyle st = bigText(26, hex(0xffffff), hex(0, 0), 0);
  st.latin = english;
  text(c, english ? "Fan Club Meeting" : "ファンクラブ 会議", 256, 70, st, Align::Center);
  fillRect(c, 60, 270, 390, 24, hex(0xb08050));
  for (float x = 80; x < 440; x += 90) fillRect(c, x, 294, 10, 50, hex(0x8c6038));
  for (float x = 40; x < 512; x += 120) { fillRect(c, x + 40, 200, 40, 10, hex(0xff80b0)); fillRect(c, x + 58, 176, 4, 26, hex(0x806040)); }
  return c;
}

Canvas rooftop() {  // 28
  Canvas c(512, 448);
  sky(c, hex(0xff9058), hex(0xffd8a0), 320);
  disc(c, 380, 250, 40, hex(0xffe8a0));
  for (float x = 0; x < 512; x += 70) fillRect(c, x, 220 + std::fmod(x * 7, 50.0f), 50, 120, hex(0x9c6c7c));
  fillRect(c, 0, 320, 512, 128, vgrad(320, 448, hex(0xb0a8a8), hex(0x8c8484)));
  for (float x = 0; x < 512; x += 24) fillRect(c, x, 270, 4, 60, hex(0x6c6c74));
  fillRect(c, 0, 268, 512, 5, hex(0x6c6c74));
  fillRect(c, 0, 300, 512, 4, hex(0x6c6c74));
  return c;
}

Canvas livingRoom() {  // 29
  Canvas c(512, 448);
  room(c, hex(0xf4e8d0), hex(0xe8d4b0), hex(0xb8906c), 330);
  window(c, 320, 70, 140, 120, hex(0x88c0f0), hex(0xd8ecf8), hex(0xffffff));
  fillPolys(c, {roundRect(40, 220, 240, 100, 20)}, hex(0xd06c5c));
  fillPolys(c, {roundRect(56, 190, 208, 60, 16)}, hex(0xe08070));
  fillRect(c, 300, 280, 160, 14, hex(0x8c6040));
  fillRect(c, 350, 240, 60, 40, hex(0x303038));
  fillRect(c, 30, 360, 450, 40, hex(0xe8c8a0, 160));
  return c;
}

Canvas park() {  // 3
  Canvas c(512, 448);
  sky(c, hex(0x98c8f0), hex(0xe0f0ff), 300);
  cloud(c, 120, 80, 1.0f);
  hills(c, 280, 12, 2, 6, 5, hex(0xa8d890), hex(0x88c070));
  for (float x = 40; x < 512; x += 110) tree(c, x, 300 + std::fmod(x, 20.0f), 1.7f, hex(0xffb8d0));
  fillRect(c, 0, 330, 512, 118, vgrad(330, 448, hex(0xe0c8a0), hex(0xc8b088)));
  fillRect(c, 300, 300, 120, 10, hex(0x8c6040));
  fillRect(c, 300, 284, 120, 6, hex(0x8c6040));
  Rng rng(3);
  for (int i = 0; i < 40; ++i) oval(c, rng.range(0, 512), rng.range(40, 440), 2.5f, 1.6f, hex(0xffc8dc), rng.range(0, 180));
  return c;
}

Canvas eveningStreet() {  // 26
  Canvas c(512, 448);
  sky(c, hex(0x604c8c), hex(0xff9c78), 300);
  for (float x = 0; x < 512; x += 96) building(c, x + 4, 150 + std::fmod(x * 3, 60.0f), 84, 220, hex(0x584868), hex(0xffd880), hex(0x403450));
  fillRect(c, 0, 340, 512, 108, vgrad(340, 448, hex(0x50505c), hex(0x38383f)));
  for (float x = 20; x < 512; x += 80) fillRect(c, x, 392, 40, 5, hex(0xf0f0f0));
  fillRect(c, 400, 220, 8, 130, hex(0x505060));
  disc(c, 404, 214, 14, hex(0x4080e0));
  fillRect(c, 60, 200, 6, 150, hex(0x505060));
  fillPolys(c, {ellipse(63, 200, 40, 30)}, rgrad(63, 200, 40, hex(0xfff0b0, 160), hex(0xfff0b0, 0)));
  return c;
}

Canvas title(bool english = false) {  // 10
  Canvas c(512, 448);
  sky(c, hex(0x60a8f0), hex(0xd0ecff), 448);
  cloud(c, 80, 150, 1.2f);
  cloud(c, 420, 120, 0.9f);
  hills(c, 330, 16, 2, 8, 5, hex(0x90d080), hex(0x60a850));
  for (float x = 30; x < 512; x += 140) tree(c, x, 340, 1.0f, hex(0xffb0cc));
  sprite(c, 0, 6, 92, 232, 2.0f);  // left of the menu, which covers x 136..376, y 268..396 here
  TextStyle st = bigText(64, hex(0xffffff), hex(0xc02848), 4);
  text(c, "Velmora", 256, 54, st, Align::Center);
  TextStyle sub = bigText(22, hex(0xffe070), kInk, 3);
  sub.latin = english;
  text(c, english ? "~ Tsubaki's Great Escape ~" : "ヴェルモラ  ～椿の大逃走～", 256, 138, sub, Align::Center);
  return c;
}

Canvas gameOver(int costume) {  // 18..25
  Canvas c(512, 448);
  sky(c, hex(0x18142c), hex(0x382c58), 448);
  fillPolys(c, {ellipse(256, 250, 170, 70)}, rgrad(256, 250, 170, hex(0x6c5c9c, 180), hex(0x6c5c9c, 0)));
  sprite(c, costume, 15, 256, 190, 2.0f);
  for (float dx : {-8.0f, 18.0f}) fillPoly(c, {{256 + dx + 60, 150}, {260 + dx + 60, 160}, {256 + dx + 60, 166}, {252 + dx + 60, 160}}, hex(0x9cd8ff));
  TextStyle st = bigText(48, hex(0xffffff), hex(0x5c2040), 4);
  text(c, "GAME OVER", 256, 44, st, Align::Center);
  return c;
}

Canvas congratulations(bool hard, bool english = false) {  // 31, 32
  Canvas c(512, 448);
  sky(c, hard ? hex(0xffe080) : hex(0xffd0e8), hard ? hex(0xffa040) : hex(0xfff4fa), 448);
  for (int i = 0; i < 16; ++i) {
    V2 d = rot({0, -400}, 22.5f * float(i));
    fillPoly(c, {{256, 224}, V2{256, 224} + rot(d, -4), V2{256, 224} + rot(d, 4)}, hex(0xffffff, 70));
  }
  Rng rng(hard ? 32 : 31);
  static const uint32_t conf[] = {0xff6080, 0x60c0ff, 0xffd040, 0x70d070, 0xc080ff};
  for (int i = 0; i < 60; ++i)
    fillPoly(c, transformed(rect(0, 0, 8, 5), {4, 2.5f}, rng.range(0, 180), 1, 1, {rng.range(0, 512), rng.range(0, 448)}),
             hex(conf[i % 5]));
  sprite(c, 0, 0, 256, 236, 2.4f);
  TextStyle st = bigText(44, hex(0xffffff), hard ? hex(0xa04010) : hex(0xc02868), 4);
  TextStyle sub = bigText(20, hex(0x402030), hex(0xffffff), 2);
  if (english) {
    st.latin = sub.latin = true;
    st.size = 40;
    text(c, hard ? "Hard Mode Cleared!" : "Congratulations!", 256, 42, st, Align::Center);
    text(c, hard ? "You shook off every last chaser!" : "Tsubaki got away safe and sound!", 256, 330, sub,
         Align::Center);
    return c;
  }
  text(c, hard ? "ハードクリア！" : "おめでとう！", 256, 40, st, Align::Center);
  text(c, hard ? "すべての追っ手をふりきった！" : "椿は無事に逃げきった！", 256, 330, sub, Align::Center);
  return c;
}

Canvas lastPicture(bool english = false) {  // 30
  Canvas c(512, 448);
  sky(c, hex(0xffc8e0), hex(0xfff0f6), 448);
  static const int line[] = {1, 2, 3, 0, 4, 5, 6};
  for (int i = 0; i < 7; ++i) sprite(c, line[i], 0, 64 + 64.0f * float(i), 250, 1.0f);
  sprite(c, 0, 0, 256, 180, 1.8f);
  TextStyle st = bigText(48, hex(0xffffff), hex(0xc02868), 4);
  TextStyle sub = bigText(18, hex(0x402030), hex(0xffffff), 2);
  st.latin = sub.latin = english;
  text(c, english ? "The End" : "おわり", 256, 50, st, Align::Center);
  text(c, english ? "Thank you for playing!" : "あそんでくれて ありがとう！", 256, 330, sub, Align::Center);
  return c;
}

}  // namespace

void drawBackgrounds(SheetArt& a) {
  a.put(0, festivalRooftops());
  a.put(1, stageSeaside());
  a.put(3, park());
  a.put(6, corridor());
  a.put(7, kitchen());
  a.put(8, schoolGate());
  a.put(9, bedroomNight());
  a.put(10, title());
  a.put(11, festivalStreet(2));
  a.put(12, storeroom());
  a.put(14, stageHills());
  a.put(15, festivalStreet(0));
  a.put(16, festivalStreet(1));
  a.put(17, festivalStreet(3));
  for (int k = 0; k < 8; ++k) a.put(18 + k, gameOver(k));
  a.put(26, eveningStreet());
  a.put(27, clubRoom());
  a.put(28, rooftop());
  a.put(29, livingRoom());
  a.put(30, lastPicture());
  a.put(31, congratulations(false));
  a.put(32, congratulations(true));
  drawStageBackdrops(a);
}

// The English pictures, one after another: the title, the fan club's room, the end and the two
// congratulations.
void drawPicturesEnglish(SheetArt& a) {
  a.put(0, title(true));
  a.put(1, clubRoom(true));
  a.put(2, lastPicture(true));
  a.put(3, congratulations(false, true));
  a.put(4, congratulations(true, true));
}

}  // namespace pic
