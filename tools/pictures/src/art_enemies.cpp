// 敵小.png (128 x 128 cells): the pursuers and hazards, the clock, lifts, doors, the map exit, the
// costume-change light and two pieces of animated scenery. Every creature faces right; the game
// mirrors them when they face left. Ground walkers stand with their feet on row 64 + hh.
#include <cmath>
#include <tuple>
#include <utility>

#include "art.h"
#include "figure.h"

namespace pic {

namespace {

const Col kInk(44, 30, 40);

// Adds the dark outline as the last step of a picture. Anything that must stay soft, such as a
// glow or water, has to be kept off the canvas passed in. Figures from human() skip this, because
// drawFigure has already outlined them.
Canvas rimmed(Canvas c, float w = 1.2f) {
  outline(c, kInk, w);
  return c;
}

// Frames 0 and 2 are one stride with the near and far limbs swapped, and each arm swings against
// the leg on its own side. Frame 1 sets no limbs, so the default Pose serves as the passing step
// between them. The two numbers of a limb are its upper and lower angles.
Pose walkPose(int f, float lean = 4) {
  Pose p;
  p.lean = lean;
  if (f == 0) { p.legBack = {-24, -48}; p.legFront = {30, 8}; p.armBack = {28, 50}; p.armFront = {-28, -14}; }
  if (f == 2) { p.legBack = {30, 8}; p.legFront = {-24, -48}; p.armBack = {-28, -14}; p.armFront = {28, 50}; }
  return p;
}
// Eyes 2 are the crossed ones in drawFace and mouth 5 the wide open one. With grounded off,
// human() puts the hip at a fixed height instead of resting the ankles on the floor, so the
// sprawled legs don't shift the body.
Pose defeated() {
  Pose p;
  p.lean = -15;
  p.legBack = {20, 10};
  p.legFront = {40, 30};
  p.armBack = {-150, -170};
  p.armFront = {150, 170};
  p.eyes = 2;
  p.mouth = 5;
  p.grounded = false;
  return p;
}

Canvas human(const Look& L, Pose p, float floorY) {
  Canvas c(128, 128);
  p.floor = floorY;
  // An ungrounded pose hangs from its hip, set here one straight leg (thigh 11 plus shin 11) above
  // the floor: size 1.12 on floor 101 gives 101 - 24.64 = 76.36. This replaces any hip the caller
  // chose, so a pose that needs its own height must call drawFigure directly.
  if (!p.grounded) p.hip = {64, floorY - 22 * L.size};
  drawFigure(c, L, p);
  return c;
}

// The base that the other male looks copy and then override. A change here also reaches each of
// them wherever they don't set that field themselves: the trousers, skirt style 5, carry over to
// mohikanLook, goreoLook and heruLook.
Look pinkLook() {
  Look L;
  L.male = true; L.hair = hex(0x3c2c28); L.hair_style = 1; L.headwear = 10; L.extra = hex(0xffffff);
  L.top = hex(0xff80b0); L.top_style = 8; L.collar = hex(0xffffff); L.sleeve = hex(0xff80b0);
  L.skirt = hex(0x404868); L.skirt_style = 5; L.shoe = hex(0x303030); L.skin = hex(0xf8d0b0);
  return L;
}
Look mohikanLook() {
  Look L = pinkLook();
  L.hair = hex(0x50d040); L.hair_style = 2; L.headwear = 0;
  // Copying the skin colour into the sleeve gives bare arms, since drawArm paints the upper arm in
  // the sleeve colour.
  L.top = hex(0x303038); L.top_style = 9; L.sleeve = L.skin; L.skirt = hex(0x5068a0);
  return L;
}
Look goreoLook() {
  Look L = pinkLook();
  // A girth above 1.2 makes drawTorso add a belly corner, and the trouser legs widen with it too.
  L.size = 1.12f; L.girth = 1.7f; L.hair_style = 3; L.headwear = 0;
  L.top = hex(0xf0e8d0); L.top_style = 1; L.sleeve = L.skin; L.skirt = hex(0x6c4c30); L.skin = hex(0xe8b890);
  return L;
}
Look burihuLook() {
  Look L = pinkLook();
  L.size = 0.9f; L.headwear = 10; L.extra = hex(0xff4040); L.top = hex(0xffffff); L.top_style = 9;
  // Skirt style 6 is shorts: drawLeg paints the thigh in the skirt colour whatever L.thigh holds,
  // and the skin-coloured shin below reads as a bare leg.
  L.sleeve = L.skin; L.skirt = hex(0x3080f0); L.skirt_style = 6; L.thigh = L.skin; L.shin = L.skin;
  L.shoe = hex(0xf04040);
  return L;
}
Look heruLook() {
  Look L = pinkLook();
  L.headwear = 9; L.extra = hex(0xf0c020); L.top = hex(0x4c8c4c); L.top_style = 1; L.sleeve = hex(0x4c8c4c);
  L.sleeve_long = true; L.skirt = hex(0x3c5c3c);
  return L;
}
Look bozuLook() {
  Look L = pinkLook();
  L.size = 0.92f; L.hair_style = 3; L.headwear = 0; L.top = hex(0x303848); L.top_style = 1;
  L.sleeve = hex(0x303848); L.skirt = hex(0x303848); L.skirt_style = 6; L.thigh = L.skin; L.shin = L.skin;
  L.shoe = hex(0xf0f0f0);
  return L;
}
// Starts from a fresh Look rather than from pinkLook. A v of 1 picks the first palette and any
// other value the second. The shoes copy the top, so the top must be set before them.
Look kissLook(int v) {
  Look L;
  L.hair = v == 1 ? hex(0xffd040) : hex(0x40c0e0); L.hair_style = 5; L.headwear = 0;
  L.top = v == 1 ? hex(0xff60a0) : hex(0x9060e0); L.top_style = 1; L.skirt = hex(0xffffff); L.skirt_style = 1;
  L.sleeve = L.skin; L.shin = hex(0xffffff); L.shoe = L.top; L.eye = hex(0x204080);
  return L;
}

Canvas hopper(int pose) {  // 0 on the ground, 1 in the air, 2 defeated
  Canvas c(128, 128);
  // a round bouncing ball creature with springy feet; hh 33
  float cy = pose == 1 ? 66 : 72, squash = pose == 0 ? 1.12f : pose == 1 ? 0.92f : 1.0f;
  if (pose == 2) cy = 70;
  // Dividing one radius by the factor that multiplies the other keeps the ball's area the same
  // while it deforms: squash 1.12 gives about 19 by 15.2, flattened on the ground, and 0.92 about
  // 15.6 by 18.5, stretched in the air.
  float rx = 17 * squash, ry = 17 / squash;
  for (float dx : {-7.0f, 7.0f}) {
    V2 hip{64 + dx, cy + ry - 4};
    // On the ground the foot ends at row 94 however low the body sits, and its oval of vertical
    // radius 3 then touches row 97, which is 64 + hh. In the air it dangles 14 below the hip.
    V2 foot = hip + V2{dx * 0.3f, pose == 1 ? 14.0f : 97 - 3 - hip.y};
    // The middle points lie about one and two thirds of the way down, pushed 3 right and 3 left,
    // which bends the leg into a spring.
    polyline(c, {hip, hip + (foot - hip) * 0.33f + V2{3, 0}, hip + (foot - hip) * 0.66f + V2{-3, 0}, foot}, 2.5f, hex(0xc0c8d0));
    oval(c, foot.x + 2, foot.y, 6, 3, hex(0xff8020));
  }
  fillPolys(c, {ellipse(64, cy, rx, ry)}, rgrad(58, cy - 6, 22, hex(0xa0f070), hex(0x40a040)));
  fillPoly(c, {{56, cy - ry + 2}, {60, cy - ry - 8}, {64, cy - ry + 1}}, hex(0x40a040));
  if (pose == 2) {
    line(c, {66, cy - 6}, {72, cy}, 2, hex(0x202020)); line(c, {66, cy}, {72, cy - 6}, 2, hex(0x202020));
  } else {
    oval(c, 70, cy - 3, 3, 4.5f, hex(0xffffff));
    disc(c, 71.5f, cy - 2.5f, 2, hex(0x202020));
  }
  // Inner radius 0 with angles 0 to 180 gives a filled half disc hanging below its flat side. The
  // same call with 180 to 360 makes the domes of the hats further down.
  fillPoly(c, arcBand(74, cy + 5, 0, 4, 0, 180), hex(0x802030));
  return rimmed(c);
}

Canvas bird(bool pigeon, int f, bool diving) {
  Canvas c(128, 128);
  Col body = pigeon ? hex(0xb0b8c8) : hex(0x303040), wing = pigeon ? hex(0x8c94a8) : hex(0x202030);
  float cx = 64, cy = 64;
  Poly tail{{cx - 10, cy}, {cx - 20, cy - 4}, {cx - 20, cy + 5}};
  fillPoly(c, tail, wing);
  fillPoly(c, ellipse(cx, cy + 1, 12, 8), body);
  disc(c, cx + 10, cy - 5, 6, body);
  if (pigeon) fillPolys(c, {ellipse(cx + 7, cy + 1, 4, 4)}, hex(0x80c0a0));
  fillPoly(c, {{cx + 15, cy - 6}, {cx + 22, cy - 4}, {cx + 15, cy - 2}}, hex(0xffb020));
  disc(c, cx + 11, cy - 6, 1.6f, hex(0xffffff));
  disc(c, cx + 11.5f, cy - 6, 0.9f, hex(0x000000));
  // Diving is tested first, so f has no effect then and the wing lies folded back.
  if (diving) fillPoly(c, {{cx - 2, cy - 2}, {cx - 14, cy - 4}, {cx - 4, cy + 4}}, wing);
  else if (f == 0) fillPoly(c, {{cx - 4, cy - 2}, {cx - 10, cy - 18}, {cx + 6, cy - 4}}, wing);
  else fillPoly(c, {{cx - 4, cy + 2}, {cx - 10, cy + 16}, {cx + 6, cy + 3}}, wing);
  return rimmed(c);
}

Canvas mole() {
  Canvas c(128, 128);
  // hw 16, hh 18: the body spans rows 46..82
  fillPolys(c, {roundRect(48, 50, 32, 34, 14)}, hex(0x8c5c3c));
  fillPoly(c, ellipse(68, 70, 9, 7), hex(0xe8c0a0));
  disc(c, 74, 66, 3.5f, hex(0xff8090));
  disc(c, 66, 61, 2, hex(0x202020));
  fillPoly(c, arcBand(63, 52, 0, 15, 180, 360), hex(0xf8d020));
  fillRect(c, 46, 50, 34, 3, hex(0xd0a010));
  // Three claws to a paw, 2.5 apart: columns 52, 54.5 and 57, then 76, 78.5 and 81.
  for (float x : {52.0f, 76.0f}) for (int i = 0; i < 3; ++i) line(c, {x + 2.5f * float(i), 80}, {x + 2.5f * float(i), 84}, 1.6f, hex(0xf0e0d0));
  return rimmed(c);
}

// The ground over a hidden mole, drawn where the mole comes out: the cell's centre is the mole's
// home, so the surface is row 80. Below it the tiles cover everything. Stage 0 is the molehill
// over one lying in wait, 1 the ground stirring (a cracked mound, crumbs hopping), 2 the ground
// bursting just before it comes out (clods and dust flying well above the surface, so they show
// over a tuft of grass in front).
Canvas moleTell(int stage) {
  Canvas c(128, 128);
  const Col dirt = hex(0x946038), dark = hex(0x4c3018), light = hex(0xc08c58);
  const float s = 80;
  if (stage == 2) {
    // Only the first entry names its type and the braced ones after it take theirs from it, so
    // whichever entry comes first must keep the std::tuple.
    for (auto [x, y, r] : {std::tuple{44.0f, s - 14, 7.0f}, {84.0f, s - 12, 6.0f}, {64.0f, s - 24, 9.0f}})
      disc(c, x, y, r, hex(0xd8b890, 150));  // dust
  }
  // The mound grows with the stage: 13 by 7, 18 by 9, then 21 by 12. Its centre lies 2 below the
  // surface, so at stage 2 the top reaches row 82 - 12 = 70, while the lower half is left for the
  // tiles to hide.
  const float rx = stage == 0 ? 13.0f : stage == 1 ? 18.0f : 21.0f, ry = stage == 0 ? 7.0f : stage == 1 ? 9.0f : 12.0f;
  fillPolys(c, {ellipse(64, s + 2, rx, ry)}, vgrad(s - ry, s + 2, light, dirt));
  for (int i = 0; i < 5; ++i) disc(c, 56.0f + 4.0f * float(i), s - ry * 0.6f + float(i % 2), 1.2f, shade(dirt, 0.8f));
  if (stage >= 1) {  // cracks running out from the top
    polyline(c, {{64, s - ry + 1}, {60, s - ry + 5}, {62, s - 1}}, 1.6f, dark);
    polyline(c, {{66, s - ry + 2}, {72, s - ry + 6}, {74, s}}, 1.6f, dark);
    for (auto [x, y] : {std::pair{50.0f, s - 16}, {79.0f, s - 19}, {64.0f, s - 24}}) disc(c, x, y, 2.8f, dirt);
  }
  if (stage == 2) {  // clods thrown up, and the hard hat showing in the split
    // The dome's top is at 74 - 6 = 68, two rows above the top of the mound, so the hat breaks the
    // mound's outline.
    fillPoly(c, arcBand(64, s - ry + 6, 0, 6, 180, 360), hex(0xf8d020));
    for (auto [x, y, r] : {std::tuple{46.0f, s - 30, 3.0f}, {82.0f, s - 34, 3.5f}, {60.0f, s - 42, 2.5f},
                           {72.0f, s - 48, 3.0f}, {38.0f, s - 20, 2.5f}, {90.0f, s - 22, 2.5f}})
      disc(c, x, y, r, dirt);
  }
  return rimmed(c);
}

// A pigeon rearing back before its dive: wings thrown up over its back, head drawn in, an angry
// brow. And the mark drawn over it meanwhile: a red "!" in a white burst.
Canvas pigeonRearing() {
  Canvas c(128, 128);
  // The same greys as the pigeon in bird(), written out again. Change both together, or the bird
  // changes colour when it rears up.
  const Col body = hex(0xb0b8c8), wing = hex(0x8c94a8);
  const float cx = 64, cy = 66;
  fillPoly(c, {{cx - 10, cy}, {cx - 22, cy + 2}, {cx - 19, cy + 9}}, wing);
  fillPoly(c, ellipse(cx, cy + 1, 12, 9), body);
  // The far wing goes down first and a little darker, then the near one overlaps it.
  fillPoly(c, {{cx - 6, cy - 4}, {cx - 22, cy - 30}, {cx - 8, cy - 24}, {cx + 4, cy - 6}}, shade(wing, 0.9f));
  fillPoly(c, {{cx - 2, cy - 4}, {cx - 10, cy - 34}, {cx + 2, cy - 26}, {cx + 8, cy - 6}}, wing);
  disc(c, cx + 10, cy - 3, 6, body);
  fillPolys(c, {ellipse(cx + 7, cy + 3, 4, 4)}, hex(0x80c0a0));
  fillPoly(c, {{cx + 15, cy - 3}, {cx + 22, cy + 1}, {cx + 15, cy + 1}}, hex(0xffb020));
  disc(c, cx + 11, cy - 4, 1.6f, hex(0xffffff));
  disc(c, cx + 11.5f, cy - 4, 0.9f, hex(0x000000));
  line(c, {cx + 7, cy - 8}, {cx + 14, cy - 6}, 1.6f, hex(0x303040));
  return rimmed(c);
}

Canvas alarmMark() {
  Canvas c(128, 128);
  fillPoly(c, star(64, 64, 11, 17, 9), hex(0xffffff));
  // The bar ends at row 67 and the dot starts at 72 - 3 = 69, which leaves the gap that lets the
  // two read as an exclamation mark.
  fillPolys(c, {roundRect(61, 52, 6, 15, 3)}, hex(0xe02828));
  disc(c, 64, 72, 3, hex(0xe02828));
  return rimmed(c, 1.5f);
}

Canvas pot(int v) {
  Canvas c(128, 128);
  // hw 8, hh 20
  Col potC = v == 1 ? hex(0xd07040) : hex(0x7c7c8c);
  fillPoly(c, {{55, 66}, {73, 66}, {70, 84}, {58, 84}}, potC);
  fillRect(c, 53, 63, 22, 5, shade(potC, 1.15f));
  line(c, {64, 64}, {64, 52}, 2, hex(0x3c9c3c));
  oval(c, 59, 57, 4, 2, hex(0x4cb04c), -30);
  // Five petals at steps of 72 degrees close the full circle. The white centre follows them so
  // that it covers the place where they meet.
  for (int i = 0; i < 5; ++i) { V2 p = rot({0, -3.5f}, 72.0f * float(i)); disc(c, 64 + p.x, 48 + p.y, 2.6f, v == 1 ? hex(0xff5070) : hex(0xffd040)); }
  disc(c, 64, 48, 2, hex(0xffffff));
  return rimmed(c);
}

Canvas clock() {
  Canvas c(128, 128);
  disc(c, 64, 64, 14, hex(0xe04040));
  // A white disc of 11 over a red one of 14 leaves a red casing 3 wide.
  disc(c, 64, 64, 11, hex(0xffffff));
  for (float dx : {-9.0f, 9.0f}) disc(c, 64 + dx, 51, 4, hex(0xf0c020));
  line(c, {64, 64}, {64, 57}, 2, hex(0x202020));
  line(c, {64, 64}, {69, 66}, 2, hex(0x202020));
  return rimmed(c);
}

Canvas lift(int look) {  // 0 wood, 1 metal, 2 cracked wood, 3 cracked metal
  Canvas c(128, 128);
  // The number packs two choices: odd means metal, and 2 or more means cracked, so 3 is both.
  bool metal = look % 2 == 1, cracked = look >= 2;
  Col top = metal ? hex(0xa8b4c4) : hex(0xc89058);
  fillPolys(c, {roundRect(16, 56, 96, 16, 4)}, top);
  fillRect(c, 18, 57, 92, 3, shade(top, 1.25f));
  // Metal gets a rivet near each end. Wood gets plank joints every 16 columns from 24 to 104, the
  // last step below 110.
  if (metal) for (float x : {24.0f, 104.0f}) disc(c, x, 64, 2, hex(0x606878));
  else for (float x = 24; x < 110; x += 16) fillRect(c, x, 58, 1.5f, 13, hex(0x8c5c30));
  if (cracked) polyline(c, {{50, 57}, {56, 63}, {52, 71}}, 1.6f, hex(0x402018));
  if (cracked) polyline(c, {{80, 57}, {76, 64}, {82, 71}}, 1.6f, hex(0x402018));
  return rimmed(c);
}

Canvas door() {
  Canvas c(128, 128);
  // hw 30, hh 36
  fillPolys(c, {roundRect(36, 28, 56, 72, 10)}, hex(0x8c5430));
  // Inset by 4 at the sides and top but level with the frame at row 100 (64 + 36), so no strip of
  // frame runs under the leaves.
  fillPolys(c, {roundRect(40, 32, 48, 68, 8)}, hex(0xc07c48));
  fillRect(c, 63, 32, 2, 68, hex(0x8c5430));
  for (float y : {44.0f, 70.0f}) { fillRect(c, 44, y, 16, 14, hex(0xa86838)); fillRect(c, 68, y, 16, 14, hex(0xa86838)); }
  disc(c, 58, 66, 2.4f, hex(0xf8d040));
  disc(c, 70, 66, 2.4f, hex(0xf8d040));
  fillPoly(c, star(64, 20, 4, 9, 5), hex(0xffe040));
  return rimmed(c);
}

Canvas exitMarker() {
  Canvas c(128, 128);
  // hw 8, hh 32, its hit box lies to the right of the centre
  fillRect(c, 61, 48, 6, 48, hex(0xf0f0f0));
  fillPolys(c, {roundRect(44, 30, 40, 22, 6)}, hex(0x30b050));
  fillPoly(c, {{52, 37}, {66, 37}, {66, 33}, {76, 41}, {66, 49}, {66, 45}, {52, 45}}, hex(0xffffff));
  // The glow has its own canvas, and the sign is outlined before it is laid on top. Outlining the
  // finished picture would trace the faint glow as well.
  Canvas g(128, 128);
  fillPolys(g, {ellipse(64, 41, 30, 20)}, rgrad(64, 41, 30, hex(0xa0ffb0, 120), hex(0xa0ffb0, 0)));
  blit(g, rimmed(c), 0, 0);
  return g;
}

// One light in three phases, with f counting from 0 inside each. The result is returned without
// rimmed(), which would put a dark line round the light.
Canvas sparkleFrame(int phase, int f) {
  Canvas c(128, 128);
  float cx = 64, cy = 64;
  if (phase == 0) {  // sparkles spiral in
    // The ring of stars closes in by 7 a frame, from radius 44 to 9 at f 5, and each frame also
    // turns it 20 degrees further.
    float r = 44 - 7.0f * float(f);
    for (int i = 0; i < 8; ++i) {
      V2 p = rot({0, -r}, 45.0f * float(i) + 20.0f * float(f));
      fillPoly(c, star(cx + p.x, cy + p.y, 1.5f, 5, 4), hex(0xfff4a0));
    }
    // At f 5 the glow measures 30 by 44, close to the 32 by 44 of the posing phase, so the light
    // keeps its size from one phase to the next.
    fillPolys(c, {ellipse(cx, cy, 10.0f + 4 * float(f), 14.0f + 6 * float(f))},
              rgrad(cx, cy, 14.0f + 6 * float(f), hex(0xffffff, 230), hex(0xfff0a0, 0)));
  } else if (phase == 1) {  // posing inside the light
    fillPolys(c, {ellipse(cx, cy, 32, 44)}, rgrad(cx, cy, 44, hex(0xffffff, 240), hex(0xffe0f0, 0)));
    if (f > 0) {
      Look L;
      L.silhouette = true;
      Pose p;
      // This goes straight to drawFigure, so the hip is used as it stands. Sharing one hip keeps
      // the body in place while the limbs change from pose to pose.
      p.hip = {64, 78};
      p.grounded = false;
      if (f == 1) { p.armBack = {150, 170}; p.armFront = {160, 180}; p.eyes = 1; }
      if (f == 2) { p.armFront = {100, 100}; p.legFront = {40, 30}; p.eyes = 6; }
      if (f == 3) { p.armBack = {-140, -160}; p.armFront = {140, 160}; p.legBack = {-20, -10}; p.legFront = {20, 10}; p.eyes = 1; }
      // The figure needs its own canvas, because the tint below recolours whatever is on the
      // canvas it gets and would wipe out the light on c.
      Canvas s(128, 128);
      drawFigure(s, L, p);
      // Only the alpha survives, so the outline and the white eye from drawFigure merge into one
      // pale shape and just the contour of the pose shows.
      tint(s, [](Col k) { return Col(255, 240, 250, k.a); });
      blit(c, s, 0, 0);
      fillPoly(c, star(94, 34, 3, 8, 5), hex(0xffe040));
      fillPoly(c, star(36, 50, 2, 6, 5), hex(0xff90c0));
    }
  } else {  // the light bursts open
    float r = 14 + 9.0f * float(f);
    // Fades from 255 to 65 at f 5 while the ring grows from 14 to 59. A frame numbered 7 would
    // take the alpha below zero (255 - 266).
    int a = 255 - 38 * f;
    fillPoly(c, arcBand(cx, cy, r - 6, r, 0, 360), hex(0xfff4c0, a));
    for (int i = 0; i < 8; ++i) {
      V2 p = rot({0, -r - 6}, 45.0f * float(i));
      fillPoly(c, star(cx + p.x, cy + p.y, 1.5f, 5, 4), hex(0xffffff, a));
    }
  }
  return c;
}

Canvas windmill(int f) {
  Canvas c(128, 128);
  fillPoly(c, {{52, 112}, {76, 112}, {70, 60}, {58, 60}}, hex(0xf0e0c8));
  fillPoly(c, {{54, 62}, {74, 62}, {64, 48}}, hex(0xc04030));
  fillRect(c, 60, 96, 8, 16, hex(0x8c5c30));
  for (int i = 0; i < 4; ++i) {
    // Eight frames of 11.25 degrees make 90, the angle between two sails, so the frame after the
    // last would look like frame 0 and the animation loops. Changing the number of sails or frames
    // means changing this step.
    float a = 90.0f * float(i) + 11.25f * float(f);
    // The sail is 4 wide at the hub and 10 at the tip, where it runs from -4 to 6, so it sits off
    // centre on its spar.
    fillPoly(c, {V2{64, 58} + rot({-2, 0}, a), V2{64, 58} + rot({2, 0}, a), V2{64, 58} + rot({6, -36}, a), V2{64, 58} + rot({-4, -36}, a)}, hex(0xffffff));
    line(c, V2{64, 58}, V2{64, 58} + rot({0, -36}, a), 1.5f, hex(0x8c5c30));
  }
  disc(c, 64, 58, 3, hex(0x604030));
  return rimmed(c);
}

Canvas waterwheel(int f) {
  Canvas c(128, 128);
  ring(c, 64, 64, 34, 5, hex(0x8c5c30));
  ring(c, 64, 64, 22, 3, hex(0xa07040));
  for (int i = 0; i < 8; ++i) {
    // The same looping rule as the windmill: 8 frames of 5.625 degrees make 45, the angle between
    // two spokes.
    float a = 45.0f * float(i) + 5.625f * float(f);
    line(c, V2{64, 64}, V2{64, 64} + rot({0, -34}, a), 2.5f, hex(0xa07040));
    // The paddle is built upright at the top of the wheel and turned about the axle by the angle
    // of its spoke, so the two stay joined.
    fillPoly(c, transformed(rect(60, 24, 8, 10), {64, 64}, a), hex(0x6c4424));
  }
  disc(c, 64, 64, 6, hex(0x505050));
  // The water lies on a second canvas under the wheel, which is outlined first, so the water
  // itself gets no dark line. The lowest paddles reach row 104, 8 rows into it.
  Canvas w(128, 128);
  fillRect(w, 20, 96, 88, 20, hex(0x3c8ce0, 180));
  blit(w, rimmed(c), 0, 0);
  for (int i = 0; i < 3; ++i) disc(w, 36.0f + 24 * float(i) + 3 * float(f % 3), 98, 3, hex(0xffffff, 200));
  return w;
}

}  // namespace

// The first argument of put is the cell number. These are written out and don't follow the order
// of the lines, so moving a line is not the same as moving its picture. The walkers' floors of 94,
// 97 and 101 are 64 plus an hh of 30, 33 and 37.
void drawEnemies(SheetArt& a) {
  const float pinkFloor = 97;  // feet on row 64 + hh, hh 33
  for (int f = 0; f < 3; ++f) a.put(f, human(pinkLook(), walkPose(f), pinkFloor));
  a.put(3, human(pinkLook(), defeated(), pinkFloor));
  a.put(4, hopper(0));
  a.put(5, hopper(1));
  a.put(6, hopper(2));
  for (int f = 0; f < 3; ++f) { Pose p = walkPose(f, 16); p.eyes = 5; p.mouth = 4; a.put(10 + f, human(burihuLook(), p, 94)); }
  a.put(13, human(burihuLook(), defeated(), 94));
  for (int f = 0; f < 3; ++f) { Pose p = walkPose(f, 6); p.eyes = 5; p.mouth = 4; a.put(14 + f, human(mohikanLook(), p, 97)); }
  a.put(17, human(mohikanLook(), defeated(), 97));
  for (int f = 0; f < 3; ++f) { Pose p = walkPose(f, 2); p.mouth = 3; a.put(18 + f, human(goreoLook(), p, 101)); }
  a.put(21, human(goreoLook(), defeated(), 101));
  {
    Pose watch;
    watch.eyes = 5;
    watch.mouth = 3;
    a.put(22, human(heruLook(), watch, 97));
    Pose crouch;
    // Nearly level thighs over nearly upright shins fold the legs. The pose is grounded, so
    // drawFigure lowers the hip to keep the feet on the floor: at size 1 the lower ankle is about
    // 13.5 below the hip instead of 22.
    crouch.lean = 25; crouch.legBack = {75, -15}; crouch.legFront = {85, -5}; crouch.armBack = {-40, -10}; crouch.armFront = {-30, 0};
    crouch.eyes = 5; crouch.mouth = 4;
    a.put(23, human(heruLook(), crouch, 97));
    Pose leap;
    leap.lean = 20; leap.legBack = {-40, -60}; leap.legFront = {60, 20}; leap.armBack = {-100, -80}; leap.armFront = {100, 90};
    leap.eyes = 5; leap.mouth = 5; leap.grounded = false; leap.hip = {64, 72};
    // Drawn without human(), which would replace the hip at row 72 with its own for an ungrounded
    // pose, 97 - 22 = 75 at size 1.
    Canvas c(128, 128);
    drawFigure(c, heruLook(), leap);
    a.put(24, c);
    a.put(25, human(heruLook(), defeated(), 97));
  }
  a.put(26, bird(false, 0, false));
  a.put(27, bird(false, 1, false));
  a.put(28, bird(true, 0, false));
  a.put(29, bird(true, 1, false));
  a.put(30, bird(true, 0, true));
  a.put(31, mole());
  for (int k = 0; k < 3; ++k) a.put(66 + k, moleTell(k));
  a.put(76, pigeonRearing());
  a.put(77, alarmMark());
  for (int f = 0; f < 3; ++f) { Pose p = walkPose(f, 14); p.mouth = 1; a.put(32 + f, human(bozuLook(), p, 97)); }
  {
    Pose leap;
    leap.lean = 20; leap.legBack = {-30, -60}; leap.legFront = {70, 10}; leap.armBack = {-120, -90}; leap.armFront = {120, 100};
    leap.mouth = 5; leap.grounded = false; leap.hip = {64, 74};
    // Bypasses human() for the same reason: at size 0.92 it would move the hip from row 74 down to
    // about 76.8.
    Canvas c(128, 128);
    drawFigure(c, bozuLook(), leap);
    a.put(35, c);
  }
  a.put(36, human(bozuLook(), defeated(), 97));
  // Both palettes get the same four pictures, and each choice below gives the cell for v 1 first,
  // then the one for v 2.
  for (int v = 1; v <= 2; ++v) {
    Look L = kissLook(v);
    Pose idle;
    idle.armFront = {20, 140};  // hand at her lips
    idle.eyes = 1;
    Pose wind;
    wind.lean = -8; wind.armFront = {-60, -120}; wind.armBack = {-20, -10}; wind.eyes = 6; wind.mouth = 2;
    Pose toss;
    toss.lean = 10; toss.armFront = {90, 95}; toss.legFront = {25, 10}; toss.eyes = 1; toss.mouth = 2;
    a.put(v == 1 ? 53 : 54, human(L, idle, 97));
    a.put(v == 1 ? 37 : 42, human(L, wind, 97));
    Canvas t = human(L, toss, 97);
    // Added after drawFigure has outlined her, so the star has no dark rim.
    fillPoly(t, star(100, 52, 2, 5, 4), hex(0xff80b0));
    a.put(v == 1 ? 38 : 43, t);
    a.put(v == 1 ? 39 : 44, human(L, defeated(), 97));
  }
  a.put(41, clock());
  a.put(45, pot(1));
  a.put(46, pot(2));
  a.put(47, door());
  // Cells don't run parallel to the argument: the wooden lifts go to 52 and 55, the metal ones to
  // 50 and 51.
  a.put(52, lift(0));
  a.put(50, lift(1));
  a.put(55, lift(2));
  a.put(51, lift(3));
  a.put(65, exitMarker());
  for (int f = 0; f < 6; ++f) a.put(56 + f, sparkleFrame(0, f));
  for (int f = 1; f <= 3; ++f) a.put(61 + f, sparkleFrame(1, f));
  a.put(61, sparkleFrame(1, 0));
  for (int f = 0; f < 6; ++f) a.put(70 + f, sparkleFrame(2, f));
  for (int f = 0; f < 8; ++f) a.put(115 + f, windmill(f));
  for (int f = 0; f < 8; ++f) a.put(140 + f, waterwheel(f));
}

}  // namespace pic
