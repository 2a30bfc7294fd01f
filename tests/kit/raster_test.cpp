// The rasteriser's fast path for unscaled cells visits only their opaque part: it must draw
// exactly what a plain pixel-by-pixel copy draws, mirrored or not, at the screen's edges too. A
// drawing limited to an area changes only the pixels inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "kit/platform/raster.h"

namespace {

using plat::Image;

// A sheet of two 10 x 8 cells side by side: the first has a small figure with a transparent
// margin and a half-transparent pixel, the second is empty.
Image sheet() {
  Image s(20, 8, 0);
  for (int y = 2; y < 6; ++y)
    for (int x = 3; x < 8; ++x) s.at(x, y) = plat::argb(255, 10 * x, 20 * y, x + y);
  s.at(4, 3) = plat::argb(128, 200, 0, 0);
  return s;
}

// The reference: every target pixel samples its source pixel, nothing skipped.
Image reference(const plat::Cell& c, double cx, double cy) {
  Image t(40, 30, plat::argb(255, 9, 9, 9));
  const double left = cx - c.w / 2.0, top = cy - c.h / 2.0;
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x) {
      const int u = int(std::floor(x + 0.5 - left)), v = int(std::floor(y + 0.5 - top));
      if (u < 0 || v < 0 || u >= c.w || v >= c.h) continue;
      const uint32_t s = c.sheet->at(c.mirrored ? c.x + c.w - 1 - u : c.x + u, c.y + v);
      const int a = plat::alphaOf(s);
      if (a == 0) continue;
      uint32_t& d = t.at(x, y);
      auto mix = [&](int sc, int dc) { return (sc * a + dc * (255 - a) + 127) / 255; };
      d = a == 255 ? (s | 0xff000000u)
                   : plat::argb(255, mix(plat::redOf(s), plat::redOf(d)), mix(plat::greenOf(s), plat::greenOf(d)),
                                mix(plat::blueOf(s), plat::blueOf(d)));
    }
  return t;
}

TEST(Raster, TheOpaquePartAloneDrawsWhatTheWholeCellDraws) {
  const Image s = sheet();
  const plat::Cell::Box box = plat::opaqueBounds(s, 0, 0, 10, 8);
  EXPECT_EQ(box.x0, 3);
  EXPECT_EQ(box.x1, 8);
  EXPECT_EQ(box.y0, 2);
  EXPECT_EQ(box.y1, 6);
  const plat::Cell::Box none = plat::opaqueBounds(s, 10, 0, 10, 8);
  EXPECT_EQ(none.x0, none.x1) << "an empty cell has an empty box";

  for (bool mirrored : {false, true})
    for (double cx : {5.0, 20.5, 1.0, 38.0})  // whole, half-pixel, and cut by either edge
      for (double cy : {4.0, 15.5, 29.0}) {
        plat::Cell cell{&s, 0, 0, 10, 8, mirrored, box};
        Image fast(40, 30, plat::argb(255, 9, 9, 9));
        plat::drawCell(fast, cell, cx, cy, 1.0, 0.0, plat::Paint{});
        const Image want = reference(cell, cx, cy);
        int differ = 0;
        for (size_t i = 0; i < want.px.size(); ++i) {
          const uint32_t a = want.px[i], b = fast.px[i];
          // blending rounds by its own rule: allow one step per channel
          differ += std::abs(plat::redOf(a) - plat::redOf(b)) > 1 || std::abs(plat::greenOf(a) - plat::greenOf(b)) > 1 ||
                    std::abs(plat::blueOf(a) - plat::blueOf(b)) > 1;
        }
        EXPECT_EQ(differ, 0) << "mirrored " << mirrored << " at " << cx << ", " << cy;
      }
}

}  // namespace

// A drawing limited to an area changes nothing outside it and, inside it, exactly what the same
// drawing without an area changes: for every kind of drawing, with areas that cut it on each
// side, reach past the target's edges, or are empty.
TEST(Raster, AnAreaCutsEveryKindOfDrawingAndNothingElse) {
  const Image s = sheet();
  const plat::Cell cell{&s, 0, 0, 10, 8, false, plat::opaqueBounds(s, 0, 0, 10, 8)};
  const plat::Cell whole{&s, 0, 0, 10, 8, false, {}};
  Image mask(9, 7, 0);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) mask.at(x, y) = plat::argb(30 * x, 255, 255, 255);
  plat::Paint bilinear;
  bilinear.filter = plat::Filter::Bilinear;
  plat::Paint opaque;
  opaque.useSourceAlpha = false;
  struct Drawing {
    const char* name;
    std::function<void(Image&, const plat::Area&)> draw;
  };
  const std::vector<Drawing> drawings = {
      {"unscaled cell", [&](Image& t, const plat::Area& a) { plat::drawCell(t, cell, 20.5, 14.0, 1.0, 0.0, {}, a); }},
      {"opaque cell", [&](Image& t, const plat::Area& a) { plat::drawCell(t, whole, 19.0, 15.5, 1.0, 0.0, opaque, a); }},
      {"scaled, turned", [&](Image& t, const plat::Area& a) { plat::drawCell(t, cell, 20.0, 15.0, 2.5, 0.7, {}, a); }},
      {"bilinear", [&](Image& t, const plat::Area& a) { plat::drawCell(t, whole, 20.0, 15.0, 3.0, 0.0, bilinear, a); }},
      {"filled box", [&](Image& t, const plat::Area& a) { plat::fillRect(t, -5, 3, 50, 27, 0x3060a0, 200, a); }},
      {"text mask", [&](Image& t, const plat::Area& a) { plat::drawMask(t, mask, 16, 11, 0xffe040, 255, a); }},
  };
  const std::vector<plat::Area> areas = {
      {14, 9, 26, 21},                                  // inside the drawing, cutting every side
      {-100, -100, 21, 1000},                           // only a left part, reaching past the edges
      {20, 15, 21, 16},                                 // one pixel
      {22, 10, 22, 20},                                 // empty
      {0, 0, 40, 30},                                   // the whole target
      {-2147483647 - 1, 12, 2147483647, 2147483647},    // the far ends of int
  };
  for (const Drawing& d : drawings) {
    Image free(40, 30, plat::argb(255, 9, 9, 9));
    d.draw(free, plat::Area{});
    for (const plat::Area& a : areas) {
      Image cut(40, 30, plat::argb(255, 9, 9, 9));
      d.draw(cut, a);
      int wrong = 0, drawn = 0;
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
          const bool in = x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
          const uint32_t want = in ? free.at(x, y) : plat::argb(255, 9, 9, 9);
          wrong += cut.at(x, y) != want;
          drawn += in && free.at(x, y) != plat::argb(255, 9, 9, 9);
        }
      EXPECT_EQ(wrong, 0) << d.name << " in " << a.x0 << "," << a.y0 << " - " << a.x1 << "," << a.y1;
      if (std::int64_t(a.x1) - a.x0 >= 12 && std::int64_t(a.y1) - a.y0 >= 12) {
        EXPECT_GT(drawn, 0) << d.name << ": a case that shows something";
      }
    }
  }
}
