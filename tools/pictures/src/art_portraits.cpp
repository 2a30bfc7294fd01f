// The story portraits (gazo/tatie/*.png, 256 x 352 busts in winter clothes) and the window icon.
// Each character has her own hair colour and style; each expression is built from its name
// (smile, anger, sadness, tears, surprise, despair ...), so the 88 pictures stay consistent.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art.h"

namespace pic {

namespace {

// Paints a bust or the window icon from flat shapes and hands it back as a Canvas. For a portrait,
// the character index picks a row in two parallel tables, one of looks and one of expression
// names; the name is turned into a set of face settings, and the drawing helpers read those
// settings together with the look. The helpers share no state but the canvas, so the order of the
// calls alone decides what covers what: back hair, body, face, front hair, features, then effects.
// Both pictures are composed on a fixed grid, outlined, and only then scaled to the size asked
// for.
const Col kInk(44, 30, 40);
const Col kLine = hex(0x3c2030);

// Hair style and accessory are chosen separately: style 6 gives only the same back hair as the
// bob, and the beret itself comes from accessory 6. The accent colours the hair ties of style 1
// and accessories 1 to 6; with style 0 and accessory 0, as in the first row, it is never read. A
// mature character gets smaller eyes and no resting blush.
struct Character {
  Col hair, eye, coat, scarf, skin;
  int style;  // 0 short spiky, 1 twin tails, 2 long straight, 3 ponytail, 4 bob, 5 long wavy, 6 beret
  int accessory;  // 0 none, 1 camellia, 2 hairband, 3 holly clip, 4 maple clip, 5 lotus clip, 6 beret, 7 earrings
  Col accent;
  bool mature;
};

// Rows are indexed by the character number and must stay in step with kExpressions. A scarf of
// alpha 0, as in the sixth row, means no scarf: drawPortrait tests that alpha and draws an open
// collar instead.
const Character kCast[9] = {
    {hex(0x2c3c6c), hex(0x5878a8), hex(0x2c3450), hex(0x9ca0b0), hex(0xffe4cc), 0, 0, hex(0), false},       // つかさ
    {hex(0xf08a30), hex(0xc07020), hex(0xfff0d8), hex(0xe84830), hex(0xffe4cc), 1, 0, hex(0xe84830), false}, // 杏
    {hex(0xf4a0b8), hex(0xb05870), hex(0xfff4f8), hex(0xd83040), hex(0xffe8d8), 2, 2, hex(0xffffff), false}, // 桜
    {hex(0x6e2a36), hex(0x9c3040), hex(0x243c78), hex(0xe02838), hex(0xffe0c8), 3, 1, hex(0xff4030), false}, // 椿
    {hex(0x2c4c3c), hex(0x3c8c5c), hex(0x2c5040), hex(0xf4f4f4), hex(0xffe4cc), 4, 3, hex(0xd02828), false}, // 柊
    {hex(0xc890c8), hex(0x8c5c9c), hex(0xd8b8e0), hex(0, 0), hex(0xffe8d8), 5, 7, hex(0xffffff), true},      // 撫子
    {hex(0xf0c050), hex(0xd07020), hex(0x8c5c3c), hex(0xd84020), hex(0xffe8d4), 2, 4, hex(0xe04020), false}, // 楓
    {hex(0xdce0f0), hex(0xe06890), hex(0xa8d0f0), hex(0xf090b0), hex(0xfff0e4), 4, 5, hex(0xff88b0), false}, // 蓮
    {hex(0x7c5cc0), hex(0x6040a0), hex(0x6c6480), hex(0xc8b0f0), hex(0xffe8dc), 6, 6, hex(0x5c3c90), false}, // 菫
};

// The position in a row is the expression number callers pass, so inserting or reordering names
// changes which picture a number gives. The row's length is also the limit drawPortrait checks
// against. The names are data for faceFor: one that holds none of its keywords gets the default
// smiling face.
const std::vector<std::vector<std::string>> kExpressions = {
    {"微笑", "怒り", "悲しい", "焦り", "真顔", "絶望", "考え", "驚き"},
    {"困り", "微笑", "悲しみ", "涙", "照れ", "真顔", "笑顔", "絶望", "驚き"},
    {"呆れ", "困り", "微笑", "怒り", "悲しみ", "照れ", "真顔", "笑顔", "絶望", "驚き"},
    {"あわわ", "困り", "微笑", "怒り", "悲しい", "真顔", "笑顔", "絶望", "絶望笑い", "驚き"},
    {"ギャグ汗", "呆れ", "呆れ笑い", "困り", "怒り", "怒り笑い", "怒り笑い汗", "怯え", "悲しみ", "照れ", "真顔", "真顔汗", "驚き"},
    {"困り", "微笑", "笑顔", "笑顔汗"},
    {"うっとり", "うっとり怖い", "困り", "微笑", "悲しみ", "真顔", "笑顔", "笑顔汗", "絶望", "絶望怒り", "絶望普通", "絶望笑い", "驚く"},
    {"困り", "微笑", "悲しみ", "汗", "涙", "照れ", "笑顔", "絶望", "苦しい", "驚き"},
    {"困り", "微笑", "悲しみ", "涙", "照れ", "真顔", "笑顔", "絶望", "絶望怒り", "絶望笑い", "驚き"},
};

bool has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

// The defaults are an open-eyed, calm smile, so faceFor sets only what differs. The numbers are
// the case labels in drawEye and drawMouth and the tests in drawBrow; a new value needs a branch
// there, or it falls back to the plain form.
struct Face {
  int eyes = 0;    // 0 open, 1 happy arcs, 2 wide, 3 half, 4 squeezed, 5 swirl, 6 empty, 7 looking up
  int brows = 0;   // 0 calm, 1 angry, 2 worried, 3 raised
  int mouth = 0;   // 0 smile, 1 laugh, 2 frown, 3 o, 4 flat, 5 wavy, 6 grit, 7 grin, 8 pained, 9 small
  bool tears = false, blush = false, sweat = false, bigSweat = false, gloom = false, vein = false,
       hearts = false, shiver = false, scary = false;
};

// The tests are not exclusive: every keyword found in the name is applied in turn, and a later one
// overwrites the fields it shares with earlier ones. Combined names rely on this, so the order
// matters. For 怒り笑い汗, 怒り sets angry brows, mouth 6 and the vein, 汗 adds the sweat, and 怒り笑い then
// changes only the mouth to 7.
Face faceFor(const std::string& e) {
  Face f;
  if (has(e, "微笑")) f.mouth = 0;
  if (has(e, "笑顔")) { f.eyes = 1; f.mouth = 1; }
  if (has(e, "怒り")) { f.brows = 1; f.mouth = 6; f.vein = true; }
  if (has(e, "悲し")) { f.brows = 2; f.mouth = 2; }
  if (has(e, "涙")) { f.brows = 2; f.mouth = 2; f.tears = true; f.eyes = 4; }
  if (has(e, "照れ")) { f.blush = true; f.mouth = 9; f.brows = 2; }
  if (has(e, "真顔")) f.mouth = 4;
  if (has(e, "驚")) { f.eyes = 2; f.brows = 3; f.mouth = 3; }
  if (has(e, "困り")) { f.brows = 2; f.mouth = 5; }
  if (has(e, "焦り")) { f.eyes = 2; f.brows = 2; f.mouth = 5; f.sweat = true; }
  if (has(e, "考え")) { f.eyes = 7; f.mouth = 9; }
  if (has(e, "呆れ")) { f.eyes = 3; f.mouth = 4; }
  if (has(e, "あわわ")) { f.eyes = 5; f.mouth = 5; f.sweat = true; f.brows = 2; }
  if (has(e, "怯え")) { f.eyes = 2; f.brows = 2; f.mouth = 5; f.shiver = true; }
  if (has(e, "うっとり")) { f.eyes = 3; f.blush = true; f.hearts = true; f.mouth = 0; }
  if (has(e, "苦しい")) { f.eyes = 4; f.brows = 2; f.mouth = 8; f.sweat = true; }
  if (has(e, "汗")) f.sweat = true;
  // The name also contains 汗, so the line above has already set the small drop; this expression
  // shows both drops.
  if (has(e, "ギャグ汗")) { f.bigSweat = true; f.eyes = 3; f.mouth = 4; }
  // Has to come after the plain emotions and before the 絶望 compounds, which refine it. With 絶望怒り,
  // 怒り has set the vein, this line resets the brows to 2 and the mouth to 2, and the compound's
  // line puts back brows 1 and mouth 6; the vein and the gloom both stay.
  if (has(e, "絶望")) { f.gloom = true; f.eyes = 6; f.brows = 2; f.mouth = 2; }
  if (has(e, "絶望笑い")) f.mouth = 7;
  if (has(e, "絶望怒り")) { f.brows = 1; f.mouth = 6; }
  if (has(e, "絶望普通")) f.mouth = 4;
  if (has(e, "呆れ笑い") || has(e, "怒り笑い")) f.mouth = 7;
  // Last, so that it wins over うっとり: the eyes go from half closed to empty and the mouth to a
  // grin, while the blush and the hearts remain.
  if (has(e, "怖い")) { f.scary = true; f.mouth = 7; f.eyes = 6; }
  return f;
}

void drawEye(Canvas& c, float cx, float cy, float dir, const Character& ch, const Face& f) {
  // dir: -1 left eye, +1 right eye (as seen)
  float rx = ch.mature ? 13 : 15, ry = ch.mature ? 15 : 19;
  // The shut and swirling eyes are complete line drawings and return at once; the rest share the
  // white, iris and lash code below.
  switch (f.eyes) {
    case 1:  // happy arcs
      polyline(c, {{cx - 13, cy + 4}, {cx - 6, cy - 6}, {cx + 6, cy - 6}, {cx + 13, cy + 4}}, 4.5f, kLine);
      return;
    case 4:  // squeezed shut
      polyline(c, {{cx - 13 * dir, cy - 8}, {cx + 10 * dir, cy}, {cx - 13 * dir, cy + 8}}, 4.5f, kLine);
      return;
    case 5:  // swirls
      for (int i = 0; i < 3; ++i) ring(c, cx, cy, 4.0f + 5.0f * float(i), 2.2f, kLine);
      return;
    default: break;
  }
  float top = cy - ry;
  oval(c, cx, cy, rx, ry, hex(0xffffff));
  // The upward look shifts both irises the same way, not mirrored by dir, so the two eyes stay
  // parallel.
  float irisY = f.eyes == 7 ? cy - 5 : cy + 1, irisX = f.eyes == 7 ? cx + 4 : cx;
  // Surprise shrinks the iris inside a white of unchanged size, which is what makes the eye look
  // wide.
  float ir = f.eyes == 2 ? 7.0f : 11.0f;
  fillPolys(c, {ellipse(irisX, irisY, ir, ir * 1.35f)}, vgrad(irisY - ir, irisY + ir, shade(ch.eye, 0.6f), shade(ch.eye, 1.3f)));
  disc(c, irisX, irisY + 1, ir * 0.45f, hex(0x201018));
  // Empty eyes lose both highlights and get a dark veil over the whole eye, strongest at the top.
  if (f.eyes != 6) {
    disc(c, irisX + ir * 0.35f, irisY - ir * 0.55f, ir * 0.32f, hex(0xffffff));
    disc(c, irisX - ir * 0.4f, irisY + ir * 0.5f, ir * 0.16f, hex(0xffffff));
  } else {
    fillPolys(c, {ellipse(cx, cy, rx, ry)}, vgrad(top, cy + ry, hex(0x302050, 200), hex(0x302050, 0)));
  }
  // The lid is a patch of skin painted over the finished eye, so it must follow the iris and come
  // before the lash. With cy 140 and ry 19 it covers y 120 to 139, and the lash line moves down to
  // 139 to sit on its edge.
  if (f.eyes == 3) fillRect(c, cx - rx - 1, top - 1, 2 * rx + 2, ry, ch.skin);  // half-closed lid
  // upper lash line
  float lidY = f.eyes == 3 ? cy - 1 : top + 1;
  polyline(c, {{cx - rx - 2, lidY + 5}, {cx - rx * 0.3f, lidY}, {cx + rx * 0.5f, lidY}, {cx + rx + 3 * dir * 0 + 2, lidY + 4}}, 4.0f, kLine);
  line(c, {cx + (rx + 1) * dir, lidY + 3}, {cx + (rx + 5) * dir, lidY - 1}, 2.5f, kLine);
}

void drawBrow(Canvas& c, float cx, float cy, float dir, const Face& f, Col col) {
  float inner = 0, outer = 0;
  if (f.brows == 1) { inner = 7; outer = -4; }
  if (f.brows == 2) { inner = -6; outer = 3; }
  if (f.brows == 3) { inner = -6; outer = -6; }
  line(c, {cx - 12 * dir, cy + outer}, {cx + 12 * dir, cy + inner}, 3.5f, shade(col, 0.7f));
}

void drawMouth(Canvas& c, float cx, float cy, const Face& f) {
  Col m = hex(0x8c2838);
  // y grows downwards, so the smile has its middle point lower than its ends and the frown has it
  // higher. The smile is the default branch, taken for 0 and for a number without a case.
  switch (f.mouth) {
    case 1:
      fillPoly(c, {{cx - 14, cy - 4}, {cx + 14, cy - 4}, {cx + 8, cy + 9}, {cx - 8, cy + 9}}, m);
      oval(c, cx, cy + 5, 7, 3.5f, hex(0xff8090));
      break;
    case 2: polyline(c, {{cx - 9, cy + 4}, {cx, cy - 2}, {cx + 9, cy + 4}}, 2.6f, m); break;
    case 3: oval(c, cx, cy + 2, 6, 8, m); break;
    case 4: line(c, {cx - 8, cy}, {cx + 8, cy}, 2.6f, m); break;
    case 5: polyline(c, {{cx - 12, cy + 2}, {cx - 6, cy - 2}, {cx, cy + 2}, {cx + 6, cy - 2}, {cx + 12, cy + 2}}, 2.4f, m); break;
    case 6:
      fillRect(c, cx - 12, cy - 5, 24, 11, hex(0xffffff));
      fillRect(c, cx - 12, cy, 24, 1.5f, m);
      for (float x : {-4.0f, 4.0f}) fillRect(c, cx + x, cy - 5, 1.2f, 11, m);
      break;
    case 7:
      fillPoly(c, {{cx - 16, cy - 6}, {cx + 16, cy - 6}, {cx + 6, cy + 6}, {cx - 6, cy + 6}}, m);
      fillRect(c, cx - 14, cy - 6, 28, 3, hex(0xffffff));
      break;
    case 8: polyline(c, {{cx - 10, cy + 3}, {cx - 4, cy - 1}, {cx + 4, cy + 3}, {cx + 10, cy - 1}}, 2.6f, m); break;
    case 9: line(c, {cx - 4, cy}, {cx + 4, cy}, 2.4f, m); break;
    default: polyline(c, {{cx - 10, cy - 2}, {cx, cy + 4}, {cx + 10, cy - 2}}, 2.6f, m); break;
  }
}

void sweatDrop(Canvas& c, float x, float y, float s) {
  fillPoly(c, {{x, y - 10 * s}, {x + 6 * s, y + 2 * s}, {x, y + 7 * s}, {x - 6 * s, y + 2 * s}}, hex(0xa8dcff));
  disc(c, x - 1.5f * s, y + 1 * s, 1.6f * s, hex(0xffffff));
}

// Runs before the body and face, which cover most of it. Style 0 adds nothing behind, and the
// round head of hair at the end is drawn for each style, in the unshaded colour so that it stands
// out from the darker lengths.
void hairBack(Canvas& c, const Character& ch) {
  Col h = ch.hair, d = shade(ch.hair, 0.8f);
  switch (ch.style) {
    case 1:  // twin tails
      for (float dir : {-1.0f, 1.0f}) fillPoly(c, capsule({128 + 62 * dir, 92}, {128 + 96 * dir, 250}, 26, 16), d);
      break;
    case 2:  // long straight
      fillPolys(c, {roundRect(56, 90, 144, 230, 40)}, d);
      break;
    case 3:  // ponytail
      fillPoly(c, capsule({170, 70}, {206, 220}, 24, 12), d);
      break;
    case 5:  // long waves
      // Even i go to the right side and odd to the left, a pair for each row 30 lower, the left
      // one 10 further down: i = 3 lands at x 72, y 180.
      for (int i = 0; i < 6; ++i) disc(c, i % 2 ? 72.0f : 184.0f, 140 + 30.0f * float(i / 2) + (i % 2) * 10, 34, d);
      break;
    case 4:
    case 6:
      fillPolys(c, {roundRect(60, 80, 136, 140, 50)}, d);
      break;
    default:
      break;
  }
  fillPoly(c, ellipse(128, 120, 72, 72), h);
}

void hairFront(Canvas& c, const Character& ch) {
  Col h = ch.hair, hl = shade(ch.hair, 1.3f);
  // Both fringes are one polygon: over the top of the head first, then back along a zigzag whose
  // larger y values are the tips of the locks.
  if (ch.style == 0) {  // spiky short
    fillPoly(c, {{58, 130}, {56, 80}, {80, 52}, {128, 40}, {176, 52}, {200, 80}, {198, 130}, {186, 96}, {172, 112}, {160, 86},
                 {144, 106}, {128, 82}, {112, 106}, {96, 86}, {84, 112}, {70, 96}},
             h);
  } else {
    fillPoly(c, {{58, 150}, {56, 90}, {82, 56}, {128, 44}, {174, 56}, {200, 90}, {198, 150}, {188, 108}, {170, 118},
                 {160, 92}, {142, 116}, {128, 90}, {114, 116}, {98, 94}, {86, 118}, {68, 108}},
             h);
  }
  line(c, {92, 66}, {126, 56}, 4, hl);
  if (ch.style == 1) for (float dir : {-1.0f, 1.0f}) disc(c, 128 + 66 * dir, 82, 9, ch.accent);
  switch (ch.accessory) {
    case 1:  // camellia
      for (int i = 0; i < 5; ++i) { V2 p = rot({0, -9}, 72.0f * float(i)); disc(c, 178 + p.x, 66 + p.y, 8, ch.accent); }
      disc(c, 178, 66, 5, hex(0xffe040));
      break;
    case 2: fillPoly(c, arcBand(128, 120, 70, 78, 200, 340), ch.accent); break;  // hairband
    case 3:  // holly
      for (float a : {-30.0f, 30.0f}) fillPoly(c, ellipse(80 + a * 0.3f, 70, 10, 5, a), hex(0x2c8c3c));
      disc(c, 80, 72, 4, ch.accent);
      disc(c, 86, 74, 4, ch.accent);
      break;
    case 4: fillPoly(c, star(176, 66, 6, 14, 5, 10), ch.accent); break;  // maple leaf
    case 5:  // lotus
      for (int i = 0; i < 5; ++i) fillPoly(c, ellipse(80 + 5.0f * float(i - 2), 64, 4, 10, 20.0f * float(i - 2)), ch.accent);
      break;
    case 6:  // beret
      fillPoly(c, ellipse(120, 52, 70, 24, -8), ch.accent);
      disc(c, 116, 28, 5, shade(ch.accent, 0.7f));
      break;
    default: break;
  }
}

}  // namespace

Canvas drawPortrait(int character, int expression, int w, int h) {
  // The character is tested first because the second half indexes kExpressions with it. Numbers
  // out of range give a default Canvas, not an error.
  if (character < 0 || character > 8 || expression < 0 || expression >= int(kExpressions[size_t(character)].size()))
    return Canvas();
  const Character& ch = kCast[character];
  const std::string& name = kExpressions[size_t(character)][size_t(expression)];
  Face f = faceFor(name);
  Canvas c(256, 352);
  hairBack(c, ch);
  // body: coat, neck, scarf
  fillPoly(c, {{24, 352}, {40, 268}, {86, 236}, {170, 236}, {216, 268}, {232, 352}}, ch.coat);
  fillPoly(c, {{128, 250}, {112, 352}, {144, 352}}, shade(ch.coat, 0.82f));
  fillRect(c, 110, 190, 36, 50, shade(ch.skin, 0.92f));
  if (ch.scarf.a) {
    fillPolys(c, {roundRect(78, 222, 100, 30, 14)}, ch.scarf);
    fillPolys(c, {roundRect(140, 236, 26, 70, 8)}, shade(ch.scarf, 0.88f));
    for (float x = 142; x < 166; x += 6) fillRect(c, x, 300, 3, 10, shade(ch.scarf, 0.88f));
  } else {
    fillPoly(c, {{96, 236}, {128, 272}, {160, 236}}, hex(0xfff4f0));
  }
  // face
  fillPoly(c, {{72, 130}, {76, 176}, {104, 206}, {128, 214}, {152, 206}, {180, 176}, {184, 130}}, ch.skin);
  fillPoly(c, ellipse(128, 128, 57, 60), ch.skin);
  if (ch.accessory == 7) for (float x : {70.0f, 186.0f}) disc(c, x, 176, 5, hex(0xfffaf0));
  // shadows over the upper face go under the fringe
  if (f.gloom) fillPolys(c, {ellipse(128, 112, 54, 48)}, vgrad(64, 160, hex(0x301848, 160), hex(0x301848, 0)));
  if (f.scary) fillPolys(c, {ellipse(128, 120, 56, 56)}, vgrad(64, 176, hex(0x200818, 170), hex(0x200818, 20)));
  // Brows and eyes follow the fringe, because its locks reach y 118 and would otherwise cover the
  // brows at y 106.
  hairFront(c, ch);
  drawBrow(c, 98, 106, -1, f, ch.hair);
  drawBrow(c, 158, 106, 1, f, ch.hair);
  drawEye(c, 98, 140, -1, ch, f);
  drawEye(c, 158, 140, 1, ch, f);
  line(c, {128, 166}, {126, 170}, 2, shade(ch.skin, 0.75f));
  if (f.blush || !ch.mature) {
    int a = f.blush ? 190 : 90;
    oval(c, 84, 170, 14, 6, hex(0xff8098, a));
    oval(c, 172, 170, 14, 6, hex(0xff8098, a));
    if (f.blush) for (float x : {76.0f, 84.0f, 92.0f, 164.0f, 172.0f, 180.0f}) line(c, {x + 3, 164}, {x - 2, 176}, 1.5f, hex(0xe05070));
  }
  drawMouth(c, 128, 186, f);
  if (f.tears) {
    for (float x : {92.0f, 164.0f}) {
      fillPolys(c, {roundRect(x - 3, 150, 6, 40, 3)}, hex(0x90d0ff, 220));
      disc(c, x, 192, 4, hex(0x90d0ff, 220));
    }
  }
  // Unlike the gloom's shadow, these strokes are drawn over the fringe.
  if (f.gloom) for (float x = 84; x < 176; x += 12) line(c, {x, 64}, {x, 96}, 2, hex(0x402060, 200));
  if (f.sweat) sweatDrop(c, 196, 112, 1.0f);
  if (f.bigSweat) sweatDrop(c, 200, 96, 2.0f);
  if (f.vein) {
    // One small chevron turned in quarter steps about (196, 76), its tip 4 from the centre, makes
    // the four-part anger mark.
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) polyline(c, {V2{196, 76} + rot({-3, -9}, a), V2{196, 76} + rot({0, -4}, a), V2{196, 76} + rot({3, -9}, a)}, 3, hex(0xe02838));
  }
  if (f.hearts) {
    for (V2 p : {V2{40, 90}, V2{214, 70}, V2{220, 150}}) {
      disc(c, p.x - 5, p.y, 6, hex(0xff5c9c));
      disc(c, p.x + 5, p.y, 6, hex(0xff5c9c));
      fillPoly(c, {{p.x - 11, p.y + 2}, {p.x + 11, p.y + 2}, {p.x, p.y + 14}}, hex(0xff5c9c));
    }
  }
  if (f.shiver) for (float y : {120.0f, 140.0f, 160.0f}) { line(c, {46, y}, {56, y + 6}, 2.5f, kLine); line(c, {210, y}, {200, y + 6}, 2.5f, kLine); }
  // After all the shapes, so that drops and hearts are there to be outlined too, and before
  // scaling, so that the line thins with the picture.
  outline(c, kInk, 2.0f);
  if (c.w != w || c.h != h) {
    Canvas s(w, h);
    // The scale comes from the width alone: w 128 gives 0.5 and a bust 176 high. h has to keep the
    // 256 to 352 proportion for the bust to fill the canvas exactly.
    blitScaled(s, c, 0, 0, float(w) / 256.0f);
    return s;
  }
  return c;
}

Canvas drawIcon(int w, int h) {
  // Drawn on a 128-pixel grid, at twice that for the sizes above 128 so the large desktop icons
  // stay sharp, then boxed down to the size asked for.
  const int size = std::max(w, h) > 128 ? 256 : 128;
  const float k = float(size) / 128.0f;
  // Takes the points by value and scales that copy, so lists can be written in grid units. Lengths
  // passed directly, such as radii and line widths, need their own k.
  auto at = [k](std::vector<V2> pts) {
    for (V2& p : pts) p = p * k;
    return pts;
  };
  Canvas big(size, size);
  fillPolys(big, {roundRect(2 * k, 2 * k, 124 * k, 124 * k, 26 * k)}, vgrad(0, 128 * k, hex(0xffd0e0), hex(0xff90b0)));
  disc(big, 64 * k, 66 * k, 42 * k, hex(0x6e2a36));
  disc(big, 66 * k, 72 * k, 34 * k, hex(0xffe0c8));
  fillPoly(big, at({{30, 70}, {36, 40}, {64, 28}, {94, 38}, {102, 66}, {92, 52}, {80, 60}, {70, 46}, {58, 60}, {46, 50}, {38, 62}}), hex(0x6e2a36));
  oval(big, 52 * k, 78 * k, 5 * k, 8 * k, hex(0x301824));
  oval(big, 80 * k, 78 * k, 5 * k, 8 * k, hex(0x301824));
  disc(big, 54 * k, 75 * k, 2 * k, hex(0xffffff));
  disc(big, 82 * k, 75 * k, 2 * k, hex(0xffffff));
  polyline(big, at({{60, 94}, {66, 98}, {72, 94}}), 2.5f * k, hex(0x8c2838));
  // The petal offset is added in grid units before multiplying by k, so the flower keeps its shape
  // at either size.
  for (int i = 0; i < 5; ++i) { V2 p = rot({0, -10}, 72.0f * float(i)); disc(big, (96 + p.x) * k, (34 + p.y) * k, 9 * k, hex(0xe02838)); }
  disc(big, 96 * k, 34 * k, 6 * k, hex(0xffe040));
  outline(big, kInk, 3.0f * k);
  if (w == size && h == size) return big;
  Canvas c(w, h);
  blitScaled(c, big, 0, 0, float(w) / float(size));
  return c;
}

}  // namespace pic
