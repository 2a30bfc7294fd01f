/*
 * Draws anti-aliased shapes, gradients, image operations and text into an in-memory canvas of
 * 32-bit ARGB pixels. Shape helpers build lists of points, fillPolys turns those into per-pixel
 * coverage, and blend composites a colour at that coverage. Colour is stored unmultiplied by
 * alpha, so the averaging and blending code has to weight it by alpha itself. Text takes another
 * path: SDL_ttf renders glyphs, their alpha is recoloured into a canvas, and blit places the
 * result. Opened fonts live in a shared cache until shutdownText closes them.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace pic {

namespace {
constexpr float kPi = 3.14159265358979f;
float rad(float deg) { return deg * kPi / 180.0f; }
// Adding a half before the cast truncates gives rounding to nearest: 127.6 becomes 128. The clamp
// comes first, so the cast never sees a value outside 0 to 255.
uint8_t clamp8(float v) { return uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f)); }
uint32_t pack(float r, float g, float b, float a) {
  return (uint32_t(clamp8(a)) << 24) | (uint32_t(clamp8(r)) << 16) | (uint32_t(clamp8(g)) << 8) |
         uint32_t(clamp8(b));
}
}  // namespace

Col mix(Col a, Col b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return Col(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}
// Up to 1 the factor scales towards black; above 1 its excess moves each channel towards white,
// reaching it at 2. A channel of 100 gives 50 at 0.5 and 177 at 1.5. Alpha is kept.
Col shade(Col c, float f) {
  if (f <= 1.0f) return Col(int(c.r * f), int(c.g * f), int(c.b * f), c.a);
  float t = std::min(f - 1.0f, 1.0f);
  return Col(int(c.r + (255 - c.r) * t), int(c.g + (255 - c.g) * t), int(c.b + (255 - c.b) * t), c.a);
}
Col hex(uint32_t rgb, int a) { return Col(int((rgb >> 16) & 255), int((rgb >> 8) & 255), int(rgb & 255), a); }

// With y growing downwards a positive angle turns clockwise on screen: (1, 0) by 90 degrees
// becomes (0, 1).
V2 rot(V2 v, float deg) {
  float s = std::sin(rad(deg)), c = std::cos(rad(deg));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Limb directions: 0 hangs straight down, +90 points forward (right), 180 points up.
V2 polar(float len, float deg) { return {std::sin(rad(deg)) * len, std::cos(rad(deg)) * len}; }

// Source-over compositing for unmultiplied colour. The mixed channels are divided by the resulting
// alpha oa, so a half-covered red pixel on an empty canvas stays pure red at half alpha instead of
// darkening. Out-of-range coordinates are ignored, so callers may draw past the edges.
void Canvas::blend(int x, int y, Col c, float cover) {
  if (x < 0 || y < 0 || x >= w || y >= h || cover <= 0.0f) return;
  float sa = (c.a / 255.0f) * std::min(cover, 1.0f);
  if (sa <= 0.0f) return;
  uint32_t& d = px[size_t(y) * size_t(w) + size_t(x)];
  float da = float(d >> 24) / 255.0f;
  float oa = sa + da * (1.0f - sa);
  if (oa <= 0.0f) return;
  float dr = float((d >> 16) & 255), dg = float((d >> 8) & 255), db = float(d & 255);
  float k = da * (1.0f - sa);
  d = pack((c.r * sa + dr * k) / oa, (c.g * sa + dg * k) / oa, (c.b * sa + db * k) / oa, oa * 255.0f);
}

bool Canvas::blank() const {
  for (uint32_t p : px)
    if (p >> 24) return false;
  return true;
}

// --- the rasteriser -----------------------------------------------------------------------
// Four sub-scanlines per pixel row; each span adds its exact horizontal coverage.
void fillPolys(Canvas& c, const std::vector<Poly>& polys, const Paint& paint) {
  float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
  for (const Poly& p : polys)
    for (V2 v : p) {
      minx = std::min(minx, v.x); maxx = std::max(maxx, v.x);
      miny = std::min(miny, v.y); maxy = std::max(maxy, v.y);
    }
  // With no vertices at all the bounds keep their starting values, and there is nothing to draw.
  if (minx > maxx) return;
  int x0 = std::max(0, int(std::floor(minx))), x1 = std::min(c.w, int(std::ceil(maxx)) + 1);
  int y0 = std::max(0, int(std::floor(miny))), y1 = std::min(c.h, int(std::ceil(maxy)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  // Edges are stored with ay above by; dir remembers whether the polygon ran down (1) or up (-1),
  // which the winding count needs.
  struct Edge { float ax, ay, bx, by; int dir; };
  std::vector<Edge> edges;
  for (const Poly& p : polys) {
    size_t n = p.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      V2 a = p[i], b = p[(i + 1) % n];
      // A horizontal edge crosses no sample line, and would divide by zero in the intersection
      // formula.
      if (a.y == b.y) continue;
      if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
      else edges.push_back({b.x, b.y, a.x, a.y, -1});
    }
  }
  std::vector<float> cov(size_t(x1 - x0), 0.0f);
  std::vector<std::pair<float, int>> xs;
  const int S = 4;
  for (int y = y0; y < y1; ++y) {
    // Starts as an empty range. lo and hi grow to the cells touched in this row, so only those are
    // painted and reset.
    int lo = x1, hi = x0 - 1;
    for (int s = 0; s < S; ++s) {
      // Samples lie at 0.125, 0.375, 0.625 and 0.875 within the row.
      float sy = float(y) + (float(s) + 0.5f) / S;
      xs.clear();
      // The test includes the upper end and excludes the lower, so a vertex shared by two edges of
      // a continuing side counts once, not twice.
      for (const Edge& e : edges)
        if (sy >= e.ay && sy < e.by) xs.push_back({e.ax + (sy - e.ay) * (e.bx - e.ax) / (e.by - e.ay), e.dir});
      if (xs.size() < 2) continue;
      std::sort(xs.begin(), xs.end());
      int wind = 0;
      float start = 0;
      for (auto& [x, d] : xs) {
        int before = wind;
        wind += d;
        // A span opens when the winding leaves zero and closes when it returns, so inner crossings
        // of overlapping shapes do not split it.
        if (before == 0 && wind != 0) start = x;
        else if (before != 0 && wind == 0) {
          float a = std::max(start, float(x0)), b = std::min(x, float(x1));
          if (b <= a) continue;
          int ia = int(std::floor(a)), ib = int(std::floor(b));
          const float wgt = 1.0f / S;
          // A span clipped at x1 would index one past the end of cov. Pulled back to the last
          // cell, it still adds that cell's full width, as b - ib is then 1.
          if (ib >= x1) ib = x1 - 1;
          lo = std::min(lo, ia); hi = std::max(hi, ib);
          if (ia == ib) cov[size_t(ia - x0)] += (b - a) * wgt;
          else {
            // Partial first cell, full middle cells, partial last cell. A span from 2.25 to 5.5
            // adds 0.75 of the weight to cell 2, all of it to 3 and 4, and 0.5 to cell 5.
            cov[size_t(ia - x0)] += (float(ia + 1) - a) * wgt;
            for (int i = ia + 1; i < ib; ++i) cov[size_t(i - x0)] += wgt;
            if (b > float(ib)) cov[size_t(ib - x0)] += (b - float(ib)) * wgt;
          }
        }
      }
    }
    for (int x = lo; x <= hi; ++x) {
      float cv = cov[size_t(x - x0)];
      // Resetting here leaves cov all zero for the next row.
      cov[size_t(x - x0)] = 0.0f;
      if (cv > 0.002f) c.blend(x, y, paint(float(x) + 0.5f, float(y) + 0.5f), std::min(cv, 1.0f));
    }
  }
}

void fillPolys(Canvas& c, const std::vector<Poly>& polys, Col col) {
  fillPolys(c, polys, [col](float, float) { return col; });
}
void fillPoly(Canvas& c, const Poly& p, Col col) { fillPolys(c, std::vector<Poly>{p}, col); }
void fillRect(Canvas& c, float x, float y, float w, float h, Col col) { fillPoly(c, rect(x, y, w, h), col); }
void fillRect(Canvas& c, float x, float y, float w, float h, const Paint& paint) {
  fillPolys(c, std::vector<Poly>{rect(x, y, w, h)}, paint);
}

// --- shapes ---------------------------------------------------------------------------------
Poly ellipse(float cx, float cy, float rx, float ry, float rotDeg) {
  float per = 2 * kPi * std::sqrt((rx * rx + ry * ry) * 0.5f);
  int n = std::clamp(int(per / 2.0f), 12, 160);
  Poly p;
  p.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    float t = 2 * kPi * float(i) / float(n);
    V2 v{std::cos(t) * rx, std::sin(t) * ry};
    if (rotDeg != 0) v = rot(v, rotDeg);
    p.push_back({cx + v.x, cy + v.y});
  }
  return p;
}
Poly rect(float x, float y, float w, float h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }
Poly roundRect(float x, float y, float w, float h, float r) {
  // Limits the radius to half the shorter side so that opposite corners cannot overlap.
  r = std::min({r, w * 0.5f, h * 0.5f});
  Poly p;
  auto corner = [&](float cx, float cy, float a0) {
    for (int i = 0; i <= 6; ++i) {
      float t = rad(a0 + 90.0f * float(i) / 6.0f);
      p.push_back({cx + std::cos(t) * r, cy + std::sin(t) * r});
    }
  };
  // The corners run clockwise on screen from the top right. Their order matters, because the
  // straight sides are just the joins between successive arcs.
  corner(x + w - r, y + r, -90);
  corner(x + w - r, y + h - r, 0);
  corner(x + r, y + h - r, 90);
  corner(x + r, y + r, 180);
  return p;
}
Poly capsule(V2 a, V2 b, float ra, float rb) {
  V2 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Points this close give no reliable direction, so a disc of the larger radius stands in.
  if (len < 0.01f) return ellipse(a.x, a.y, std::max(ra, rb), std::max(ra, rb));
  float th = std::atan2(d.y, d.x);
  Poly p;
  int n = std::clamp(int(std::max(ra, rb) * 1.5f), 6, 24);
  for (int i = 0; i <= n; ++i) {  // front cap around b
    float t = th - kPi / 2 + kPi * float(i) / float(n);
    p.push_back({b.x + std::cos(t) * rb, b.y + std::sin(t) * rb});
  }
  for (int i = 0; i <= n; ++i) {  // back cap around a
    float t = th + kPi / 2 + kPi * float(i) / float(n);
    p.push_back({a.x + std::cos(t) * ra, a.y + std::sin(t) * ra});
  }
  return p;
}
// Walks the outer arc forwards and the inner arc backwards. In a full turn the two circles
// therefore wind in opposite directions, which keeps the middle open under the nonzero rule.
Poly arcBand(float cx, float cy, float r0, float r1, float a0, float a1) {
  Poly p;
  int n = std::clamp(int(std::fabs(a1 - a0) / 4.0f), 4, 90);
  for (int i = 0; i <= n; ++i) {
    float t = rad(a0 + (a1 - a0) * float(i) / float(n));
    p.push_back({cx + std::cos(t) * r1, cy + std::sin(t) * r1});
  }
  for (int i = n; i >= 0; --i) {
    float t = rad(a0 + (a1 - a0) * float(i) / float(n));
    p.push_back({cx + std::cos(t) * r0, cy + std::sin(t) * r0});
  }
  return p;
}
// Alternates r1 at the tips with r0 in the notches. Five points give ten vertices 36 degrees
// apart, the first tip pointing up when rotDeg is 0.
Poly star(float cx, float cy, float r0, float r1, int points, float rotDeg) {
  Poly p;
  for (int i = 0; i < points * 2; ++i) {
    float t = rad(rotDeg - 90.0f + 180.0f * float(i) / float(points));
    float r = (i % 2) ? r0 : r1;
    p.push_back({cx + std::cos(t) * r, cy + std::sin(t) * r});
  }
  return p;
}
// Scales, then rotates, both about origin, then moves. Negating just one scale mirrors the shape
// and reverses its winding, which matters when it is filled together with unmirrored shapes.
Poly transformed(const Poly& p, V2 origin, float rotDeg, float sx, float sy, V2 move) {
  Poly q;
  q.reserve(p.size());
  for (V2 v : p) {
    V2 d = v - origin;
    d = {d.x * sx, d.y * sy};
    d = rot(d, rotDeg);
    q.push_back(origin + d + move);
  }
  return q;
}

void disc(Canvas& c, float cx, float cy, float r, Col col) { fillPoly(c, ellipse(cx, cy, r, r), col); }
void oval(Canvas& c, float cx, float cy, float rx, float ry, Col col, float rotDeg) {
  fillPoly(c, ellipse(cx, cy, rx, ry, rotDeg), col);
}
void line(Canvas& c, V2 a, V2 b, float width, Col col) { fillPoly(c, capsule(a, b, width * 0.5f, width * 0.5f), col); }
void polyline(Canvas& c, const std::vector<V2>& pts, float width, Col col) {
  std::vector<Poly> ps;
  for (size_t i = 1; i < pts.size(); ++i) ps.push_back(capsule(pts[i - 1], pts[i], width * 0.5f, width * 0.5f));
  // Capsules of one stroke all wind the same way, so the nonzero union has no holes.
  fillPolys(c, ps, col);
}
void ring(Canvas& c, float cx, float cy, float r, float width, Col col) {
  fillPoly(c, arcBand(cx, cy, r - width * 0.5f, r + width * 0.5f, 0, 360), col);
}

// The divisor is at least 1, which avoids dividing by zero when the ends coincide. Beyond the ends
// mix clamps, so the end colours continue.
Paint vgrad(float y0, float y1, Col top, Col bottom) {
  return [=](float, float y) { return mix(top, bottom, (y - y0) / std::max(1.0f, y1 - y0)); };
}
Paint hgrad(float x0, float x1, Col left, Col right) {
  return [=](float x, float) { return mix(left, right, (x - x0) / std::max(1.0f, x1 - x0)); };
}
Paint rgrad(float cx, float cy, float r, Col inner, Col outer) {
  return [=](float x, float y) {
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return mix(inner, outer, d / std::max(1.0f, r));
  };
}

// Needs at least one stop, sorted by ascending position. Two stops at the same position make a
// hard step: the first colour holds up to and including it, the second starts just after.
Paint vramp(std::vector<std::pair<float, Col>> stops) {
  return [stops = std::move(stops)](float, float y) {
    if (y <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i)
      if (y <= stops[i].first)
        return mix(stops[i - 1].second, stops[i].second, (y - stops[i - 1].first) / (stops[i].first - stops[i - 1].first));
    return stops.back().second;
  };
}

// --- whole-canvas operations ---------------------------------------------------------------
void outline(Canvas& c, Col col, float width) {
  int R = int(std::ceil(width)) + 1;
  std::vector<float> ring(size_t(c.w) * size_t(c.h), 0.0f);
  std::vector<std::pair<std::pair<int, int>, float>> taps;
  for (int dy = -R; dy <= R; ++dy)
    for (int dx = -R; dx <= R; ++dx) {
      // Full strength up to width - 0.5 from the centre, fading to nothing at width + 0.5. For
      // width 2, a distance of 2 gives 0.5.
      float f = std::clamp(width + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
      if (f > 0) taps.push_back({{dx, dy}, f});
    }
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      uint32_t p = c.get(x, y);
      float a = float(p >> 24) / 255.0f;
      if (a <= 0.0f) continue;
      for (auto& [o, f] : taps) {
        int xx = x + o.first, yy = y + o.second;
        if (xx < 0 || yy < 0 || xx >= c.w || yy >= c.h) continue;
        float& r = ring[size_t(yy) * size_t(c.w) + size_t(xx)];
        // Takes the strongest contribution, not the sum, so many neighbouring pixels cannot
        // thicken a soft edge.
        r = std::max(r, a * f);
      }
    }
  Canvas under(c.w, c.h);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      float r = ring[size_t(y) * size_t(c.w) + size_t(x)];
      if (r > 0) under.blend(x, y, col, r);
    }
  // The outline is built on a separate canvas and the picture laid over it, so it shows only where
  // the picture is not opaque.
  blit(under, c, 0, 0);
  c = std::move(under);
}

void blit(Canvas& dst, const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.h; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= dst.h) continue;
    for (int x = 0; x < src.w; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= dst.w) continue;
      uint32_t p = src.get(x, y);
      uint8_t a = uint8_t(p >> 24);
      if (!a) continue;
      // An opaque pixel replaces the target outright, giving the same result as blending for less
      // work.
      if (a == 255) { dst.set(tx, ty, p); continue; }
      dst.blend(tx, ty, Col(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), a), 1.0f);
    }
  }
}

// Averages the block of source pixels under each target pixel. At scale 0.5, target column 3 reads
// source columns 6 and 7; at scale 2 it reads just column 1, so enlarging repeats pixels.
void blitScaled(Canvas& dst, const Canvas& src, float dx, float dy, float scale) {
  int w = int(std::lround(src.w * scale)), h = int(std::lround(src.h * scale));
  for (int y = 0; y < h; ++y) {
    int ty = int(dy) + y;
    if (ty < 0 || ty >= dst.h) continue;
    float sy0 = y / scale, sy1 = (y + 1) / scale;
    for (int x = 0; x < w; ++x) {
      int tx = int(dx) + x;
      if (tx < 0 || tx >= dst.w) continue;
      float sx0 = x / scale, sx1 = (x + 1) / scale;
      int ix0 = int(sx0), ix1 = std::max(ix0 + 1, int(std::ceil(sx1)));
      int iy0 = int(sy0), iy1 = std::max(iy0 + 1, int(std::ceil(sy1)));
      float r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int yy = iy0; yy < iy1 && yy < src.h; ++yy)
        for (int xx = ix0; xx < ix1 && xx < src.w; ++xx) {
          uint32_t p = src.get(xx, yy);
          float pa = float(p >> 24) / 255.0f;
          // Weighting by alpha keeps the hidden colour of transparent pixels out of the average.
          // One opaque red and one empty pixel give pure red at half alpha.
          r += float((p >> 16) & 255) * pa; g += float((p >> 8) & 255) * pa; b += float(p & 255) * pa;
          a += pa; n += 1;
        }
      if (n <= 0 || a <= 0) continue;
      dst.blend(tx, ty, Col(int(r / a), int(g / a), int(b / a), int(a / n * 255.0f + 0.5f)), 1.0f);
    }
  }
}

// Unlike blit, this overwrites the target even with transparent pixels, so it can also erase.
void copyInto(Canvas& dst, const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.h; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= dst.h) continue;
    for (int x = 0; x < src.w; ++x) {
      int tx = x + dx;
      if (tx >= 0 && tx < dst.w) dst.set(tx, ty, src.get(x, y));
    }
  }
}

Canvas crop(const Canvas& src, int x0, int y0, int w, int h) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = x0 + x, sy = y0 + y;
      if (sx >= 0 && sy >= 0 && sx < src.w && sy < src.h) c.set(x, y, src.get(sx, sy));
    }
  return c;
}

Canvas mirrored(const Canvas& src) {
  Canvas c(src.w, src.h);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) c.set(src.w - 1 - x, y, src.get(x, y));
  return c;
}

// Fully transparent pixels are skipped, so f cannot bring empty areas into view. It may change the
// alpha of the others.
void tint(Canvas& c, const std::function<Col(Col)>& f) {
  for (uint32_t& p : c.px) {
    if (!(p >> 24)) continue;
    Col in(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), int(p >> 24));
    Col o = f(in);
    p = (uint32_t(o.a) << 24) | (uint32_t(o.r) << 16) | (uint32_t(o.g) << 8) | uint32_t(o.b);
  }
}

void fade(Canvas& c, float alpha) {
  for (uint32_t& p : c.px) {
    // Half fade takes 255 to 128 after rounding. Factors above 1 strengthen soft pixels, capped at
    // 255.
    uint32_t a = uint32_t(float(p >> 24) * alpha + 0.5f);
    p = (p & 0x00ffffffu) | (std::min(a, 255u) << 24);
  }
}

// --- text -------------------------------------------------------------------------------------
namespace {
std::string gFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
std::string gLatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// The outline is part of the key because SDL_ttf keeps it as state on the font. Bold is not, so
// callers set the style before each use.
std::map<std::tuple<bool, int, int>, TTF_Font*> gFonts;  // (Latin, size, outline) -> font

TTF_Font* font(int size, int outlineW, bool latin = false) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  auto key = std::make_tuple(latin, size, outlineW);
  auto it = gFonts.find(key);
  if (it != gFonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((latin ? gLatinFontPath : gFontPath).c_str(), size);
  if (f && outlineW > 0) TTF_SetFontOutline(f, outlineW);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_NORMAL);
  // A failed open is cached as null too, and is not tried again until shutdownText clears the map.
  gFonts[key] = f;
  return f;
}

// Takes ownership of s and frees it. Only the glyph alpha is used, scaled by col.a; the colour
// comes wholly from col.
Canvas surfaceToCanvas(SDL_Surface* s, Col col) {
  Canvas c;
  if (!s) return c;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) return c;
  c = Canvas(conv->w, conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    // Rows are stepped by pitch, in bytes, since SDL may pad them beyond the pixel width.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
    for (int x = 0; x < conv->w; ++x) {
      uint32_t a = (row[x] >> 24) * col.a / 255u;
      c.set(x, y, (a << 24) | (uint32_t(col.r) << 16) | (uint32_t(col.g) << 8) | uint32_t(col.b));
    }
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return c;
}
}  // namespace

// The path is not part of the cache key, so set it before the first text is drawn; sizes already
// opened keep their old font until shutdownText.
void setFontPath(const std::string& path) { gFontPath = path; }
const std::string& fontPath() { return gFontPath; }
bool fontReady() { return font(16, 0) != nullptr; }
void setLatinFontPath(const std::string& path) { gLatinFontPath = path; }
const std::string& latinFontPath() { return gLatinFontPath; }
bool latinFontReady() { return font(16, 0, true) != nullptr; }

Canvas renderText(const std::string& utf8, const TextStyle& st) {
  if (utf8.empty()) return Canvas();
  TTF_Font* f = font(st.size, 0, st.latin);
  if (!f) return Canvas();
  TTF_SetFontStyle(f, st.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  SDL_Color white{255, 255, 255, 255};
  Canvas body = surfaceToCanvas(TTF_RenderUTF8_Blended(f, utf8.c_str(), white), st.fill);
  if (st.edgeWidth <= 0 || st.edge.a == 0) return body;
  TTF_Font* fo = font(st.size, st.edgeWidth, st.latin);
  if (!fo) return body;
  TTF_SetFontStyle(fo, st.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  Canvas rim = surfaceToCanvas(TTF_RenderUTF8_Blended(fo, utf8.c_str(), white), st.edge);
  // The outlined rendering extends by edgeWidth on each side, so the body is shifted by that much
  // to sit centred in its rim.
  blit(rim, body, st.edgeWidth, st.edgeWidth);
  return rim;
}

int textWidth(const std::string& utf8, const TextStyle& st) {
  TTF_Font* f = font(st.size, 0, st.latin);
  if (!f || utf8.empty()) return 0;
  TTF_SetFontStyle(f, st.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
  return w + 2 * std::max(0, st.edgeWidth);
}

// x is the left edge, centre or right edge depending on al, and y is the top. A centred text 41
// pixels wide at x 100 starts at 79.5, rounded to 80.
void text(Canvas& c, const std::string& utf8, float x, float y, const TextStyle& st, Align al) {
  Canvas t = renderText(utf8, st);
  if (t.w == 0) return;
  float ox = x;
  if (al == Align::Center) ox = x - t.w * 0.5f;
  if (al == Align::Right) ox = x - t.w;
  blit(c, t, int(std::lround(ox)), int(std::lround(y)));
}

// Fonts must be closed before TTF_Quit. Drawing text afterwards works again, as font() restarts
// the library and reopens what it needs.
void shutdownText() {
  for (auto& [k, f] : gFonts)
    if (f) TTF_CloseFont(f);
  gFonts.clear();
  if (TTF_WasInit()) TTF_Quit();
}

}  // namespace pic
