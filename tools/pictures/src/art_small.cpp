// 小物.png (32 x 32 cells), 中物.png (64 x 64) and 巨大.png (320 x 320): block fragments, timer
// digits, springboard, text marker, kiss heart, confetti, animated scenery, items, flame,
// scalpel, saw blade, lift arm, the flying platform, the festival float and the replay menu.
#include <cmath>
#include <string>

#include "art.h"
#include "figure.h"

namespace pic {

namespace {

// Paints block fragments, digits, scenery, items, machines and menus from code and stores each in
// a numbered sheet cell. Helpers in the unnamed namespaces return one finished canvas per picture
// or animation frame, and the draw functions below choose the cell numbers, so the frame counts in
// the two must agree. Within a picture, later shapes cover earlier ones, and the ink outline
// mostly comes last to go round the finished silhouette. Pictures share no changing state, and
// random shapes are seeded from their own number, so each can be redrawn alone with the same
// result.
const Col kInk(44, 30, 40);

// Call this after the last shape: whatever is painted on the returned canvas gets no rim.
Canvas withRim(Canvas c, float w = 1.0f) {
  outline(c, kInk, w);
  return c;
}

// Two discs overlap slightly at the middle and a triangle closes them to a point at cy + r. With r
// = 10 at (16, 15) the discs sit at (11, 13) and (21, 13) with radius 5.5, and the tip is at y =
// 25.
void heart(Canvas& c, float cx, float cy, float r, Col col) {
  disc(c, cx - r * 0.5f, cy - r * 0.2f, r * 0.55f, col);
  disc(c, cx + r * 0.5f, cy - r * 0.2f, r * 0.55f, col);
  fillPoly(c, {{cx - r * 1.02f, cy}, {cx + r * 1.02f, cy}, {cx, cy + r * 1.0f}}, col);
}

Canvas digit(int d) {
  Canvas c(32, 32);
  TextStyle st;
  st.size = 22;
  st.bold = true;
  st.fill = Col(255, 255, 255);
  st.edge = kInk;
  st.edgeWidth = 2;
  // The glyph is rendered on its own canvas first because its size is needed to centre it. A 13 px
  // wide digit starts at column (32 - 13) / 2 = 9.
  Canvas t = renderText(std::to_string(d), st);
  blit(c, t, (32 - t.w) / 2, (32 - t.h) / 2);
  return c;
}

// Of the numbers drawSmall passes, 5 to 8 give wood and 9 to 14 give stone, with 11 as the stone
// that carries a star.
Canvas fragment(int k) {
  Canvas c(32, 32);
  if (k <= 8) {  // crate splinters
    Rng rng{uint32_t(k)};
    Poly p;
    for (int i = 0; i < 5; ++i) {
      // Corners are 72 degrees apart and shift by at most 15, so neighbours stay at least 42
      // degrees apart and the outline cannot cross itself. The stones keep the same rule with 60
      // and 10.
      float a = float(i) * 72.0f + rng.range(-15, 15);
      V2 v = rot({0, -rng.range(5, 9)}, a);
      p.push_back({16 + v.x, 16 + v.y * 0.6f});
    }
    fillPoly(c, p, hex(0xd49c5c));
    line(c, {10, 15}, {22, 17}, 1.4f, hex(0x8c5c28));
  } else {  // stone chunks
    Rng rng(uint32_t(k * 7));
    Poly p;
    for (int i = 0; i < 6; ++i) {
      V2 v = rot({0, -rng.range(6, 10)}, float(i) * 60.0f + rng.range(-10, 10));
      p.push_back({16 + v.x, 16 + v.y});
    }
    // The gradient spans rows 6 to 26, the furthest a corner can reach from the centre at 16 with
    // a radius of 10.
    fillPolys(c, {p}, vgrad(6, 26, hex(0xd0d0d8), hex(0x8c8c98)));
    if (k == 11) fillPoly(c, star(16, 16, 2, 5, 5), hex(0xffd84a));
  }
  return withRim(c);
}

Canvas springboard(bool pressed) {
  Canvas c(32, 32);
  float top = pressed ? 20 : 8;  // the pad's top follows the invisible lift on it
  fillRect(c, 3, 27, 26, 5, hex(0x505868));
  // The coils fill whatever height is left between pad and base: four at y = 12, 16, 20 and 24
  // when released, one at y = 24 when pressed. The first starts under the pad, which is painted
  // afterwards and hides the join.
  for (float y = top + 4; y < 27; y += 4) line(c, {8, y}, {24, y + 2}, 2.0f, hex(0xc0c8d0));
  fillPolys(c, {roundRect(2, top, 28, 5, 2)}, hex(0xe83838));
  fillRect(c, 4, top + 1, 24, 1, hex(0xff9090));
  return withRim(c);
}

// f runs from 0 to 7 and t is that share of a full turn, so a sine of t or 2t is back at its start
// when frame 0 follows frame 7.
Canvas sceneryFrame(int set, int f) {
  Canvas c(32, 32);
  float t = float(f) / 8.0f * 6.2831853f;
  switch (set) {
    case 0: {  // a flower swaying in the wind
      // The stem tilts up to 14 degrees about its foot: upright in frames 0 and 4, furthest over
      // in 2 and 6. The petals turn by the same angle, so the head moves as one piece with the
      // stem.
      float sway = std::sin(t) * 14.0f;
      V2 base{16, 31}, head = base + rot({0, -20}, sway);
      line(c, base, head, 2, hex(0x3c9c3c));
      oval(c, 12, 26, 4, 1.8f, hex(0x4cb04c), -30);
      for (int i = 0; i < 6; ++i) { V2 p = rot({0, -4.5f}, 60.0f * float(i) + sway); disc(c, head.x + p.x, head.y + p.y, 3.0f, hex(0xff70a0)); }
      disc(c, head.x, head.y, 2.4f, hex(0xffe050));
      break;
    }
    case 1: {  // water fountain spray
      fillRect(c, 8, 26, 16, 6, hex(0x9ca4b0));
      for (int i = 0; i < 5; ++i) {
        // The five drops run the same path a fifth of a cycle apart, and fmod sends a finished
        // drop back to the spout. Drop 1 in frame 2 has ph = 0.25 + 0.2 = 0.45, which puts it near
        // (12.9, 4.3), close to the top of its arc.
        float ph = std::fmod(float(f) / 8.0f + float(i) / 5.0f, 1.0f);
        float x = 16 + (float(i) - 2) * 3.5f * ph * 2, y = 26 - 22 * std::sin(ph * 3.14159f);
        disc(c, x, y, 2.0f - ph, hex(0x7cc8ff));
      }
      fillPoly(c, {{14, 26}, {18, 26}, {17, 10}, {15, 10}}, hex(0xb0e0ff, 200));
      break;
    }
    case 2: {  // pinwheel
      line(c, {16, 16}, {16, 32}, 2, hex(0x8c6c3c));
      static const uint32_t cols[] = {0xff5050, 0xffd040, 0x50a0ff, 0x50d070};
      for (int i = 0; i < 4; ++i) {
        // Eight steps of 11.25 degrees make 90, the spacing of the four blades, so the wheel's
        // shape meets itself when the frames start over.
        float a = 90.0f * float(i) + float(f) * 11.25f;
        fillPoly(c, {{16, 16}, V2{16, 16} + rot({0, -11}, a), V2{16, 16} + rot({6, -6}, a)}, hex(cols[i]));
      }
      disc(c, 16, 16, 1.8f, hex(0xffffff));
      break;
    }
    default: {  // torch flame
      fillRect(c, 13, 18, 6, 14, hex(0x8c5c30));
      fillRect(c, 11, 16, 10, 4, hex(0x5c3c20));
      // The height swings twice per loop and the lean once, so the flame is tall at 13 px in
      // frames 1 and 5 but leans opposite ways in them. The inner flame uses 0.6 of both values
      // and so stays inside the outer one.
      float h = 10 + 3 * std::sin(t * 2.0f), lean = 2 * std::sin(t);
      fillPoly(c, {{10, 17}, {22, 17}, {16 + lean, 17 - h}}, hex(0xff8020));
      fillPoly(c, {{13, 17}, {19, 17}, {16 + lean * 0.6f, 17 - h * 0.6f}}, hex(0xfff080));
      break;
    }
  }
  return withRim(c);
}

}  // namespace

void drawSmall(SheetArt& a) {
  for (int k = 5; k <= 14; ++k) a.put(k, fragment(k));
  for (int d = 0; d <= 9; ++d) a.put(16 + d, digit(d));
  a.put(42, springboard(false));
  a.put(43, springboard(true));
  {  // "next" marker of the dialogue box
    Canvas c = a.cell();
    fillPoly(c, {{8, 10}, {24, 10}, {16, 22}}, hex(0xfff060));
    a.put(50, withRim(c));
  }
  {  // thrown kiss
    Canvas c = a.cell();
    heart(c, 16, 15, 10, hex(0xff5c9c));
    disc(c, 11, 11, 2.2f, hex(0xffc8e0));
    a.put(59, withRim(c));
  }
  {  // confetti piece
    Canvas c = a.cell();
    fillPoly(c, transformed(rect(11, 13, 10, 6), {16, 16}, 20), hex(0xff6080));
    // The light strip shares the piece's top left corner, and has to take the same turn about the
    // same centre to stay on its upper edge.
    fillPoly(c, transformed(rect(11, 13, 10, 2), {16, 16}, 20), hex(0xffc0d0));
    a.put(60, c);
  }
  // Each set takes eight consecutive cells, so set 2, frame 3 lands in cell 128 + 16 + 3 = 147. A
  // different frame count would also have to change the divisions by 8 in sceneryFrame.
  for (int set = 0; set < 4; ++set)
    for (int f = 0; f < 8; ++f) a.put(128 + set * 8 + f, sceneryFrame(set, f));
}

// --- 中物.png -------------------------------------------------------------------------------
namespace {

// Kinds 0 to 8 fill two cells each, at 2 * kind + frame. Frame 1 is the same picture raised by one
// pixel with a sparkle added.
Canvas item(int kind, int frame) {
  Canvas c(64, 64);
  float bob = frame ? -1.0f : 0.0f;
  switch (kind) {
    case 0:  // medicine bottle
      fillPolys(c, {roundRect(24, 24 + bob, 16, 20, 4)}, hex(0x60c8ff));
      fillRect(c, 28, 19 + bob, 8, 6, hex(0xffffff));
      fillRect(c, 26, 31 + bob, 12, 7, hex(0xffffff));
      fillRect(c, 31, 32 + bob, 2, 5, hex(0xe03030));
      fillRect(c, 29.5f, 33.5f + bob, 5, 2, hex(0xe03030));
      break;
    case 1:  // injection
      // All four parts turn about the fixed point (32, 32), which keeps them lined up. The bob is
      // added before the turn, so it moves the syringe about 0.8 px up and 0.6 px sideways.
      fillPoly(c, transformed(rect(22, 29 + bob, 18, 7), {32, 32}, -35), hex(0xe8f4ff));
      fillPoly(c, transformed(rect(24, 30 + bob, 10, 5), {32, 32}, -35), hex(0xffd040));
      fillPoly(c, transformed(rect(40, 31.5f + bob, 8, 2), {32, 32}, -35), hex(0xb0b8c0));
      fillPoly(c, transformed(rect(17, 28 + bob, 5, 9), {32, 32}, -35), hex(0x6080a0));
      break;
    case 2: {  // extra life: her face
      Canvas f(64, 64);
      disc(f, 32, 32 + bob, 10, hex(0x6e2a36));
      disc(f, 33, 34 + bob, 8, hex(0xffe0c8));
      fillPoly(f, {{23, 30 + bob}, {26, 23 + bob}, {38, 22 + bob}, {42, 29 + bob}, {36, 27 + bob}, {30, 29 + bob}}, hex(0x6e2a36));
      oval(f, 30, 35 + bob, 1.2f, 2, hex(0x301824));
      oval(f, 36, 35 + bob, 1.2f, 2, hex(0x301824));
      for (int i = 0; i < 5; ++i) { V2 p = rot({0, -2.2f}, 72.0f * float(i)); disc(f, 24 + p.x, 24 + bob + p.y, 2.0f, hex(0xff4030)); }
      // This replaces the whole of c, so anything drawn on c earlier in this case would be lost.
      c = f;
      // Painted before the shared outline, so this star gets an ink rim, unlike the white sparkle
      // at the end.
      if (frame) fillPoly(c, star(44, 20, 1.5f, 4, 4), hex(0xfff080));
      break;
    }
    case 3:  // bunny ears on a band
      // The two ears mirror each other: dx sets both the offset from the middle and the tilt, 8
      // degrees either way.
      for (float dx : {-4.0f, 4.0f}) {
        fillPoly(c, ellipse(32 + dx, 27 + bob, 3, 9, dx * 2), hex(0x24202c));
        fillPoly(c, ellipse(32 + dx, 28 + bob, 1.4f, 6, dx * 2), hex(0xff9cb8));
      }
      fillPoly(c, arcBand(32, 42 + bob, 7, 9, 200, 340), hex(0x24202c));
      break;
    case 4:  // china dress
      fillPoly(c, {{27, 22 + bob}, {37, 22 + bob}, {39, 30 + bob}, {37, 43 + bob}, {27, 43 + bob}, {25, 30 + bob}}, hex(0xd8283c));
      line(c, {32, 23 + bob}, {36, 28 + bob}, 1.2f, hex(0xf8c838));
      fillRect(c, 26, 41 + bob, 12, 2, hex(0xf8c838));
      break;
    case 5:  // shrine maiden: white top over red hakama
      fillPoly(c, {{26, 22 + bob}, {38, 22 + bob}, {40, 31 + bob}, {24, 31 + bob}}, hex(0xffffff));
      fillPoly(c, {{25, 31 + bob}, {39, 31 + bob}, {41, 43 + bob}, {23, 43 + bob}}, hex(0xd82830));
      line(c, {29, 22 + bob}, {32, 27 + bob}, 1.2f, hex(0xd82830));
      break;
    case 6:  // maid headdress and apron
      fillPoly(c, {{26, 24 + bob}, {38, 24 + bob}, {41, 43 + bob}, {23, 43 + bob}}, hex(0x202838));
      fillPoly(c, {{28, 28 + bob}, {36, 28 + bob}, {38, 43 + bob}, {26, 43 + bob}}, hex(0xffffff));
      // The discs are 3 px apart but 4 px across, so they merge into one scalloped frill.
      for (int i = 0; i < 4; ++i) disc(c, 27.5f + 3 * float(i), 23 + bob, 2.0f, hex(0xffffff));
      break;
    case 7:  // doctor's bag
      fillPolys(c, {roundRect(22, 28 + bob, 20, 14, 3)}, hex(0x6c3c28));
      ring(c, 32, 28 + bob, 4, 2, hex(0x4c2c1c));
      fillRect(c, 30.5f, 31 + bob, 3, 8, hex(0xffffff));
      fillRect(c, 28, 33.5f + bob, 8, 3, hex(0xffffff));
      break;
    default:  // apricot
      disc(c, 32, 35 + bob, 9, hex(0xffa040));
      oval(c, 29, 32 + bob, 3, 2, hex(0xffd090));
      line(c, {32, 26 + bob}, {33, 23 + bob}, 1.5f, hex(0x7c5034));
      oval(c, 36, 24 + bob, 3.5f, 1.8f, hex(0x50b048), -20);
      break;
  }
  outline(c, kInk, 1.0f);
  // Added after the outline so that the small sparkle stays pure white.
  if (frame) fillPoly(c, star(42, 24, 1.2f, 3.5f, 4), hex(0xffffff));
  return c;
}

// The head is at the right and the tail streams left. The outer tips move by w and the middle one
// by -w, so they lick in opposite directions: in frame 3, w is about -3, giving x = 3 outside and
// x = 5 in the middle.
Canvas flame(int f) {
  Canvas c(64, 64);
  float w = 3.0f * std::sin(float(f) * 1.57f);
  fillPolys(c, {ellipse(34, 32, 13, 11)}, rgrad(36, 32, 13, hex(0xffe080), hex(0xff3010)));
  fillPoly(c, {{24, 24}, {6 + w, 22}, {16, 30}, {2 - w, 32}, {16, 34}, {6 + w, 42}, {24, 40}}, hex(0xff6020));
  disc(c, 37, 32, 6, hex(0xfff4c0));
  return c;
}

Canvas scalpel() {
  Canvas c(64, 64);
  fillPolys(c, {roundRect(16, 30, 16, 4, 2)}, hex(0x505868));
  // The blade starts at x = 31, one pixel inside the end of the handle, so no gap shows between
  // them.
  fillPoly(c, {{31, 30}, {44, 30}, {50, 33}, {31, 34}}, hex(0xe8f0f8));
  line(c, {33, 30.6f}, {44, 30.6f}, 0.8f, hex(0xffffff));
  outline(c, kInk, 1.0f);
  return c;
}

Canvas saw() {
  Canvas c(64, 64);
  fillPoly(c, star(32, 32, 19, 24, 16), hex(0xd0d8e0));
  disc(c, 32, 32, 16, hex(0xb0b8c4));
  disc(c, 32, 32, 5, hex(0x505868));
  // The three slots reach from 8 to 18 px from the centre, clear of the hub's radius of 5 and
  // short of the tooth roots at 19.
  for (int i = 0; i < 3; ++i) fillPoly(c, transformed(rect(30, 14, 4, 10), {32, 32}, 120.0f * float(i)), hex(0x8c94a0));
  outline(c, kInk, 1.0f);
  return c;
}

}  // namespace

void drawMid(SheetArt& a) {
  for (int f = 0; f < 2; ++f) {
    a.put(0 + f, item(0, f));
    a.put(2 + f, item(1, f));
    a.put(4 + f, item(2, f));
    // k stands for kinds 3 to 8. Kind 3 has k = 1 and starts at cell 6, right after the three
    // pairs above, and kind 8 ends at cell 17, just before the flame.
    for (int k = 1; k <= 6; ++k) a.put(2 * k + 4 + f, item(2 + k, f));
  }
  for (int f = 0; f < 4; ++f) a.put(18 + f, flame(f));
  a.put(22, scalpel());
  a.put(23, saw());
}

// --- 巨大.png ----------------------------------------------------------------------------------
namespace {

Canvas liftArm() {
  Canvas c(320, 320);
  // the lift hangs 96 px below the hub; the rod stops at its top (8 px above its centre)
  line(c, {160, 160}, {160, 248}, 5, hex(0x8c94a0));
  line(c, {159, 160}, {159, 248}, 1.5f, hex(0xd0d8e0));
  // The hub is painted over the rod's upper end, which starts at the hub's centre.
  disc(c, 160, 160, 9, hex(0x606878));
  disc(c, 160, 160, 4, hex(0xd0d8e0));
  outline(c, kInk, 1.2f);
  return c;
}

Canvas flyingPlatform(int f) {
  Canvas c(320, 320);
  // the riding surface is the lift's top, 8 px above the centre; 96 px wide
  fillPolys(c, {roundRect(110, 152, 100, 16, 5)}, hex(0xe8a030));
  fillRect(c, 112, 153, 96, 3, hex(0xffd880));
  fillPoly(c, {{124, 168}, {196, 168}, {186, 186}, {134, 186}}, hex(0x5c6c84));
  for (float x : {134.0f, 186.0f}) {
    line(c, {x, 186}, {x, 196}, 3, hex(0x404858));
    // The two frames differ only in rotor width, wide in frame 0 and narrow in frame 1, which
    // reads as spinning when they alternate. At 18 px the rotors still stay within the platform's
    // width and clear of each other.
    float span = f ? 10.0f : 18.0f;
    fillPoly(c, ellipse(x, 198, span, 3), hex(0xc0c8d0, 230));
  }
  disc(c, 160, 177, 4, hex(0x80e0ff));
  outline(c, kInk, 1.2f);
  return c;
}

Canvas festivalFloat(int f) {
  Canvas c(320, 320);
  // wheels rest on the floor line 191 (the float's feet are 31 px below its centre)
  float bob = f == 1 ? -2.0f : 0.0f;
  float roll = float(f) * 30.0f;
  fillRect(c, 70, 150 + bob, 180, 22, hex(0x6c3c24));
  fillRect(c, 70, 150 + bob, 180, 4, hex(0x9c6c44));
  fillPoly(c, {{90, 150 + bob}, {230, 150 + bob}, {220, 80 + bob}, {100, 80 + bob}}, hex(0xd83428));
  // Five stripes, starting at x = 104 to 200; the bound keeps the last one, which ends at 212, on
  // the sloping wall.
  for (float x = 104; x < 220; x += 24) fillRect(c, x, 90 + bob, 12, 50, hex(0xf8d050));
  fillPoly(c, {{80, 82 + bob}, {240, 82 + bob}, {210, 50 + bob}, {110, 50 + bob}}, hex(0x303448));
  fillPoly(c, {{150, 50 + bob}, {170, 50 + bob}, {160, 20 + bob}}, hex(0xf8d050));
  for (float x : {96.0f, 128.0f, 192.0f, 224.0f}) {  // lanterns
    line(c, {x, 82 + bob}, {x, 88 + bob}, 1, hex(0x302020));
    oval(c, x, 96 + bob, 6, 8, hex(0xff6040));
  }
  // angry face on the front
  disc(c, 240, 120 + bob, 16, hex(0xfff0e0));
  fillPoly(c, {{230, 112 + bob}, {238, 116 + bob}, {230, 118 + bob}}, hex(0x301820));
  fillPoly(c, {{250, 112 + bob}, {244, 116 + bob}, {250, 118 + bob}}, hex(0x301820));
  // An inner radius of 0 turns the band into a filled half disc.
  fillPoly(c, arcBand(240, 130 + bob, 0, 7, 0, 180), hex(0xa01828));
  // The wheels leave out bob: centre 172 plus radius 19 keeps them on row 191 while the body rises
  // 2 px in frame 1. They are painted over the body and reach up to row 153, so that rise opens no
  // gap.
  for (float x : {100.0f, 160.0f, 220.0f}) {
    disc(c, x, 172, 19, hex(0x5c3c24));
    disc(c, x, 172, 7, hex(0xc8a070));
    for (int i = 0; i < 4; ++i) line(c, V2{x, 172} + rot({0, -8}, roll + 45.0f * float(i)), V2{x, 172} + rot({0, -17}, roll + 45.0f * float(i)), 2.5f, hex(0x8c6c48));
  }
  outline(c, kInk, 1.5f);
  return c;
}

// selected counts rows from 0 to 6; any other value draws the menu with no row highlighted.
Canvas replayMenu(int selected, bool english = false) {
  Canvas c(320, 320);
  // drawn at (256, 300): only the cell's top 244 rows are on screen
  fillPolys(c, {roundRect(20, 6, 280, 230, 14)}, hex(0x1c2448, 220));
  fillPolys(c, {roundRect(24, 10, 272, 222, 11)}, hex(0x2c3870, 200));
  static const char* const kJapanese[] = {"プロローグ", "第一話", "第二話", "第三話", "第四話", "第五話", "エンディング"};
  static const char* const kEnglish[] = {"Prologue", "Chapter 1", "Chapter 2", "Chapter 3", "Chapter 4", "Chapter 5",
                                         "Ending"};
  // Both tables must hold seven names in the same order, because the row loop and the cell numbers
  // are shared by the two languages.
  const char* const* names = english ? kEnglish : kJapanese;
  TextStyle st;
  st.size = 20;
  st.latin = english;
  st.bold = english;
  st.edge = kInk;
  st.edgeWidth = 2;
  for (int i = 0; i < 7; ++i) {
    // Rows are 30 px apart and the highlight is 28 px high, so it never touches the next row. The
    // last row starts at y = 196 and its bar ends at 222, inside the panel.
    float y = 16 + 30.0f * float(i);
    if (i == selected) {
      fillPolys(c, {roundRect(36, y - 2, 248, 28, 8)}, hex(0xffd040, 230));
      fillPoly(c, {{44, y + 6}, {56, y + 12}, {44, y + 18}}, hex(0xe02838));
    }
    // st is reused from row to row, so fill and edge are set on every pass; otherwise the rows
    // after the selected one would keep its dark text and pale edge.
    st.fill = i == selected ? hex(0x301820) : hex(0xffffff);
    st.edge = i == selected ? hex(0xfff0a0) : kInk;
    text(c, names[i], 160, y, st, Align::Center);
  }
  return c;
}

}  // namespace

void drawBig(SheetArt& a) {
  a.put(0, liftArm());
  a.put(8, flyingPlatform(0));
  a.put(9, flyingPlatform(1));
  for (int f = 0; f < 3; ++f) a.put(10 + f, festivalFloat(f));
  // Cell 13 + i shows row i selected, so choosing a row means choosing a cell.
  for (int i = 0; i < 7; ++i) a.put(13 + i, replayMenu(i));
}

// The English replay menu, from cell 0 of its sheet.
void drawReplayMenuEnglish(SheetArt& a) {
  // Rows keep the order of the Japanese menu, but the cells start at 0 instead of 13.
  for (int i = 0; i < 7; ++i) a.put(i, replayMenu(i, true));
}

}  // namespace pic
