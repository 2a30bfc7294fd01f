// A small software painter for the game's pictures: straight-alpha RGBA canvases, anti-aliased
// polygon filling (everything round is a polygon), outlines, gradients and TrueType text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pic {

struct Col {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Col() = default;
  constexpr Col(int r_, int g_, int b_, int a_ = 255)
      : r(uint8_t(r_)), g(uint8_t(g_)), b(uint8_t(b_)), a(uint8_t(a_)) {}
  Col withA(int a_) const { return Col(r, g, b, a_); }
};

Col mix(Col a, Col b, float t);        // linear blend of every channel
Col shade(Col c, float f);             // f < 1 darker, f > 1 lighter (towards white)
Col hex(uint32_t rgb, int a = 255);    // 0xRRGGBB

struct V2 {
  float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
V2 rot(V2 v, float deg);               // clockwise on screen (y grows downwards)
V2 polar(float len, float deg);        // 0 degrees points down, 90 points left... see canvas.cpp

using Poly = std::vector<V2>;
using Paint = std::function<Col(float x, float y)>;

struct Canvas {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0xAARRGGBB, straight alpha
  Canvas() = default;
  Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * size_t(h_), 0u) {}
  uint32_t get(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  void set(int x, int y, uint32_t c) { px[size_t(y) * size_t(w) + size_t(x)] = c; }
  void blend(int x, int y, Col c, float cover);  // "over" with coverage 0..1
  void clear() { std::fill(px.begin(), px.end(), 0u); }
  bool blank() const;
};

// --- filling ----------------------------------------------------------------------------
void fillPolys(Canvas& c, const std::vector<Poly>& polys, Col col);  // nonzero union
void fillPolys(Canvas& c, const std::vector<Poly>& polys, const Paint& paint);
void fillPoly(Canvas& c, const Poly& p, Col col);
void fillRect(Canvas& c, float x, float y, float w, float h, Col col);
void fillRect(Canvas& c, float x, float y, float w, float h, const Paint& paint);

// --- shapes as polygons ------------------------------------------------------------------
Poly ellipse(float cx, float cy, float rx, float ry, float rotDeg = 0);
Poly rect(float x, float y, float w, float h);
Poly roundRect(float x, float y, float w, float h, float r);
Poly capsule(V2 a, V2 b, float ra, float rb);  // thick line with round ends, radii at a and b
Poly arcBand(float cx, float cy, float r0, float r1, float a0, float a1);  // ring sector, degrees
Poly star(float cx, float cy, float r0, float r1, int points, float rotDeg = 0);
Poly transformed(const Poly& p, V2 origin, float rotDeg, float sx = 1, float sy = 1, V2 move = {});

// Convenience painters.
void disc(Canvas& c, float cx, float cy, float r, Col col);
void oval(Canvas& c, float cx, float cy, float rx, float ry, Col col, float rotDeg = 0);
void line(Canvas& c, V2 a, V2 b, float width, Col col);
void polyline(Canvas& c, const std::vector<V2>& pts, float width, Col col);
void ring(Canvas& c, float cx, float cy, float r, float width, Col col);

Paint vgrad(float y0, float y1, Col top, Col bottom);
Paint hgrad(float x0, float x1, Col left, Col right);
Paint rgrad(float cx, float cy, float r, Col inner, Col outer);
// A vertical colour ramp through several stops at increasing heights (a sky, say).
Paint vramp(std::vector<std::pair<float, Col>> stops);

// --- whole-canvas operations ----------------------------------------------------------
// Puts a dark rim of `width` pixels around everything opaque (drawn behind it).
void outline(Canvas& c, Col col, float width);
void blit(Canvas& dst, const Canvas& src, int dx, int dy);          // "over"
void blitScaled(Canvas& dst, const Canvas& src, float dx, float dy, float scale);  // box filter
void copyInto(Canvas& dst, const Canvas& src, int dx, int dy);      // replace
Canvas crop(const Canvas& src, int x, int y, int w, int h);
Canvas mirrored(const Canvas& src);
void tint(Canvas& c, const std::function<Col(Col)>& f);
void fade(Canvas& c, float alpha);

// --- deterministic randomness ------------------------------------------------------------
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  float uni() { return float(next() % 100000u) / 100000.0f; }
  float range(float a, float b) { return a + (b - a) * uni(); }
  int irange(int a, int b) { return a + int(next() % uint32_t(b - a + 1)); }
};

// --- text ---------------------------------------------------------------------------------
enum class Align { Left, Center, Right };
struct TextStyle {
  int size = 16;
  Col fill{255, 255, 255};
  Col edge{0, 0, 0, 0};     // alpha 0 = no outline
  int edgeWidth = 0;
  bool bold = false;
  bool latin = false;  // the monospaced Latin font instead of the Japanese one
};
bool fontReady();
void setFontPath(const std::string& path);
const std::string& fontPath();
// The Latin font: the glyph sheet's half-width letters and the English pictures' lettering.
bool latinFontReady();
void setLatinFontPath(const std::string& path);
const std::string& latinFontPath();
// Draws one line of UTF-8 text; (x, y) is the anchor on the top edge of the line box.
void text(Canvas& c, const std::string& utf8, float x, float y, const TextStyle& st,
          Align al = Align::Left);
Canvas renderText(const std::string& utf8, const TextStyle& st);  // tight canvas
int textWidth(const std::string& utf8, const TextStyle& st);
void shutdownText();

}  // namespace pic
