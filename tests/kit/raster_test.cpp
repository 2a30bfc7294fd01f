// The rasteriser's fast path for unscaled cells visits only their opaque part: it must draw
// exactly what a plain pixel-by-pixel copy draws, mirrored or not, at the screen's edges too.
#include <gtest/gtest.h>

#include <cmath>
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
