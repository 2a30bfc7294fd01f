#include "kit/platform/raster.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

// x / 255 rounded, for x in 0..255*255.
inline int div255(int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline uint32_t blendPixel(uint32_t dst, int r, int g, int b, int a) {
  if (a >= 255) return argb(255, r, g, b);
  const int ia = 255 - a;
  return argb(255, div255(r * a + redOf(dst) * ia), div255(g * a + greenOf(dst) * ia),
              div255(b * a + blueOf(dst) * ia));
}

// Lays one source pixel onto the target with the paint's opacity and tint.
inline void plot(uint32_t& dst, uint32_t src, const Paint& p) {
  int a = p.useSourceAlpha ? alphaOf(src) : 255;
  if (p.alpha < 255) a = div255(a * p.alpha);
  if (a <= 0) return;
  int r = redOf(src), g = greenOf(src), b = blueOf(src);
  if (p.tintR < 255) r = div255(r * p.tintR);
  if (p.tintG < 255) g = div255(g * p.tintG);
  if (p.tintB < 255) b = div255(b * p.tintB);
  dst = blendPixel(dst, r, g, b, a);
}

// `a` cut to the target's edges; x0 >= x1 or y0 >= y1 when nothing of it is left.
Area within(const Image& target, const Area& a) {
  return Area{std::max(a.x0, 0), std::max(a.y0, 0), std::min(a.x1, target.w), std::min(a.y1, target.h)};
}

inline uint32_t texel(const Cell& c, int u, int v) {
  const int sx = c.mirrored ? c.x + c.w - 1 - u : c.x + u, sy = c.y + v;
  if (unsigned(sx) >= unsigned(c.sheet->w) || unsigned(sy) >= unsigned(c.sheet->h)) return c.outside;
  return c.sheet->at(sx, sy);
}

// Bilinear sample at cell coordinates (u, v) in pixel units, edges clamped to the cell.
uint32_t sampleBilinear(const Cell& c, double u, double v) {
  u -= 0.5;
  v -= 0.5;
  const int u0 = int(std::floor(u)), v0 = int(std::floor(v));
  const double fu = u - u0, fv = v - v0;
  auto clampU = [&](int k) { return std::clamp(k, 0, c.w - 1); };
  auto clampV = [&](int k) { return std::clamp(k, 0, c.h - 1); };
  const uint32_t p00 = texel(c, clampU(u0), clampV(v0));
  const uint32_t p10 = texel(c, clampU(u0 + 1), clampV(v0));
  const uint32_t p01 = texel(c, clampU(u0), clampV(v0 + 1));
  const uint32_t p11 = texel(c, clampU(u0 + 1), clampV(v0 + 1));
  const double w00 = (1 - fu) * (1 - fv), w10 = fu * (1 - fv), w01 = (1 - fu) * fv, w11 = fu * fv;
  // Colours are weighted by alpha so that transparent neighbours do not darken the edges.
  double a = 0, r = 0, g = 0, b = 0;
  auto add = [&](uint32_t p, double w) {
    const double pa = alphaOf(p) * w;
    a += pa;
    r += redOf(p) * pa;
    g += greenOf(p) * pa;
    b += blueOf(p) * pa;
  };
  add(p00, w00);
  add(p10, w10);
  add(p01, w01);
  add(p11, w11);
  if (a <= 0.0) return 0;
  return argb(int(a + 0.5), int(r / a + 0.5), int(g / a + 0.5), int(b / a + 0.5));
}

// The common case: no scaling, no rotation, nearest sampling. Same pixel choice as the general
// path (target pixel centre -> source pixel), but row by row without trigonometry.
void drawUnscaled(Image& target, const Cell& c, double cx, double cy, const Paint& p, const Area& a) {
  const double left = cx - c.w / 2.0, top = cy - c.h / 2.0;
  // Target pixel px samples source column floor(px + 0.5 - left).
  int x0 = std::max(a.x0, int(std::ceil(left - 0.5)));
  int x1 = std::min(a.x1, int(std::ceil(left + c.w - 0.5)));
  int y0 = std::max(a.y0, int(std::ceil(top - 0.5)));
  int y1 = std::min(a.y1, int(std::ceil(top + c.h - 0.5)));
  if (x0 >= x1 || y0 >= y1) return;
  const int du = int(std::floor(x0 + 0.5 - left)) - x0;
  const int dv = int(std::floor(y0 + 0.5 - top)) - y0;
  // Only the opaque part of the cell needs visiting when its own alpha is used.
  if (p.useSourceAlpha && c.opaque.x1 > c.opaque.x0) {
    const int u0 = c.mirrored ? c.w - c.opaque.x1 : c.opaque.x0;
    const int u1 = c.mirrored ? c.w - c.opaque.x0 : c.opaque.x1;
    x0 = std::max(x0, u0 - du);
    x1 = std::min(x1, u1 - du);
    y0 = std::max(y0, c.opaque.y0 - dv);
    y1 = std::min(y1, c.opaque.y1 - dv);
    if (x0 >= x1 || y0 >= y1) return;
  }
  // The cell columns and rows the target rectangle reads; when some lie beyond a cell kept as
  // only its visible part (drawn opaque, so the rest shows), each pixel is read on its own.
  const int ua = c.mirrored ? c.w - 1 - (x1 - 1 + du) : x0 + du, ub = c.mirrored ? c.w - 1 - (x0 + du) : x1 - 1 + du;
  if (c.x + ua < 0 || c.x + ub >= c.sheet->w || c.y + y0 + dv < 0 || c.y + y1 - 1 + dv >= c.sheet->h) {
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = &target.px[size_t(y) * size_t(target.w)];
      for (int x = x0; x < x1; ++x) plot(row[x], texel(c, x + du, y + dv), p);
    }
    return;
  }
  const bool plain = p.alpha >= 255 && p.tintR >= 255 && p.tintG >= 255 && p.tintB >= 255;
  const int step = c.mirrored ? -1 : 1;
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = &target.px[size_t(y) * size_t(target.w)];
    // The source pixel of target column x0 on this row; the next ones follow by `step`.
    const uint32_t* src = &c.sheet->px[size_t(c.y + y + dv) * size_t(c.sheet->w)] +
                          (c.mirrored ? c.x + c.w - 1 - (x0 + du) : c.x + x0 + du);
    if (plain) {
      for (int x = x0; x < x1; ++x, src += step) {
        const uint32_t s = *src;
        const int a = p.useSourceAlpha ? alphaOf(s) : 255;
        if (a == 255) row[x] = s | 0xff000000u;
        else if (a != 0) row[x] = blendPixel(row[x], redOf(s), greenOf(s), blueOf(s), a);
      }
    } else {
      for (int x = x0; x < x1; ++x, src += step) plot(row[x], *src, p);
    }
  }
}

}  // namespace

Cell::Box opaqueBounds(const Image& sheet, int x, int y, int w, int h) {
  Cell::Box b{w, h, 0, 0};
  for (int v = 0; v < h; ++v) {
    const uint32_t* row = &sheet.px[size_t(y + v) * size_t(sheet.w) + size_t(x)];
    for (int u = 0; u < w; ++u) {
      if (alphaOf(row[u]) == 0) continue;
      b.x0 = std::min(b.x0, u);
      b.x1 = std::max(b.x1, u + 1);
      b.y0 = std::min(b.y0, v);
      b.y1 = std::max(b.y1, v + 1);
    }
  }
  if (b.x1 <= b.x0) b = Cell::Box{0, 0, 0, 0};
  return b;
}

void drawCell(Image& target, const Cell& c, double cx, double cy, double scale, double angle, const Paint& p,
              const Area& area) {
  if (!c.sheet || c.w <= 0 || c.h <= 0 || scale <= 0.0 || !std::isfinite(cx) || !std::isfinite(cy) ||
      !std::isfinite(scale) || !std::isfinite(angle) || p.alpha <= 0)
    return;
  // Far off-screen positions (and absurd ones) draw nothing; this also keeps the integer
  // conversions below in range.
  if (std::abs(cx) > 1e6 || std::abs(cy) > 1e6) return;
  const Area a = within(target, area);
  if (a.x0 >= a.x1 || a.y0 >= a.y1) return;
  if (angle == 0.0 && scale == 1.0 && p.filter == Filter::Nearest) {
    drawUnscaled(target, c, cx, cy, p, a);
    return;
  }
  const double cs = std::cos(angle), sn = std::sin(angle);
  const double hw = c.w * scale / 2.0, hh = c.h * scale / 2.0;
  // Screen-space bounds of the rotated rectangle.
  const double ex = std::abs(hw * cs) + std::abs(hh * sn);
  const double ey = std::abs(hw * sn) + std::abs(hh * cs);
  if (ex > 1e6 || ey > 1e6) return;
  const int x0 = std::max(a.x0, int(std::floor(cx - ex)));
  const int x1 = std::min(a.x1, int(std::ceil(cx + ex)) + 1);
  const int y0 = std::max(a.y0, int(std::floor(cy - ey)));
  const int y1 = std::min(a.y1, int(std::ceil(cy + ey)) + 1);
  const double inv = 1.0 / scale;
  for (int y = y0; y < y1; ++y) {
    const double dy = y + 0.5 - cy;
    double dx = x0 + 0.5 - cx;
    // Inverse rotation: u = dx cos + dy sin, v = -dx sin + dy cos, stepped along the row.
    double u = (dx * cs + dy * sn) * inv + c.w / 2.0;
    double v = (-dx * sn + dy * cs) * inv + c.h / 2.0;
    const double stepU = cs * inv, stepV = -sn * inv;
    uint32_t* row = &target.px[size_t(y) * size_t(target.w)];
    for (int x = x0; x < x1; ++x, u += stepU, v += stepV) {
      if (u < 0.0 || v < 0.0 || u >= c.w || v >= c.h) continue;
      const uint32_t s = p.filter == Filter::Bilinear ? sampleBilinear(c, u, v) : texel(c, int(u), int(v));
      plot(row[x], s, p);
    }
  }
}

void fillRect(Image& target, int x1, int y1, int x2, int y2, uint32_t rgb, int alpha, const Area& area) {
  if (alpha <= 0) return;
  const Area cut = within(target, area);
  x1 = std::max(x1, cut.x0);
  y1 = std::max(y1, cut.y0);
  x2 = std::min(x2, cut.x1);
  y2 = std::min(y2, cut.y1);
  const int r = redOf(rgb), g = greenOf(rgb), b = blueOf(rgb);
  const int a = std::min(alpha, 255);
  for (int y = y1; y < y2; ++y) {
    uint32_t* row = &target.px[size_t(y) * size_t(target.w)];
    for (int x = x1; x < x2; ++x) row[x] = blendPixel(row[x], r, g, b, a);
  }
}

void drawMask(Image& target, const Image& mask, int x, int y, uint32_t rgb, int alpha, const Area& area) {
  if (alpha <= 0) return;
  const Area a = within(target, area);
  const int r = redOf(rgb), g = greenOf(rgb), b = blueOf(rgb);
  // In 64 bits: the area's far edges may be far from the mask.
  const int ys = int(std::max<long long>(0, (long long)a.y0 - y)), ye = int(std::min<long long>(mask.h, (long long)a.y1 - y));
  const int xs = int(std::max<long long>(0, (long long)a.x0 - x)), xe = int(std::min<long long>(mask.w, (long long)a.x1 - x));
  for (int j = ys; j < ye; ++j) {
    uint32_t* row = &target.px[size_t(y + j) * size_t(target.w)];
    for (int i = xs; i < xe; ++i) {
      int a = alphaOf(mask.at(i, j));
      if (alpha < 255) a = div255(a * alpha);
      if (a > 0) row[x + i] = blendPixel(row[x + i], r, g, b, a);
    }
  }
}

}  // namespace plat
