// The kit's drawing operations, over the software rasteriser.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"

using kit::state;

namespace {

// Handles count from one, so handle 1 is images[0]. Zero, negative and too-large handles, and
// entries with a negative cell, give nullptr, on which the drawing calls return -1.
const kit::ImageEntry* findImage(int handle) {
  const auto& images = state().images;
  if (handle <= 0 || size_t(handle) > images.size()) return nullptr;
  const kit::ImageEntry& e = images[size_t(handle) - 1];
  return e.cell >= 0 ? &e : nullptr;
}

// The blend parameter stays stored in every mode but counts only in alpha mode; otherwise drawing
// is opaque at 255.
int currentAlpha() {
  const auto& s = state();
  return s.blendMode == DX_BLENDMODE_ALPHA ? s.blendParam : 255;
}

plat::Paint currentPaint(bool transparent) {
  const auto& s = state();
  plat::Paint p;
  p.alpha = currentAlpha();
  p.tintR = s.brightR;
  p.tintG = s.brightG;
  p.tintB = s.brightB;
  p.useSourceAlpha = transparent;
  p.filter = s.filter;
  return p;
}

// Tells the draw listener, if any, what a drawing operation covers.
void tellListener(int handle, double x0, double y0, double x1, double y1) {
  auto& s = state();
  if (!s.drawListener) return;
  DrawnArea a;
  a.handle = handle;
  // Rounds outward to whole pixels before cutting to the draw area, so a span from 10.2 to 20.5 is
  // reported as 10 to 21.
  a.x0 = std::max(int(std::floor(x0)), s.area.x0);
  a.y0 = std::max(int(std::floor(y0)), s.area.y0);
  a.x1 = std::min(int(std::ceil(x1)), s.area.x1);
  a.y1 = std::min(int(std::ceil(y1)), s.area.y1);
  // A picture wholly outside the area would come out inverted: 520 to 530 against a right edge of
  // 512 gives x0 520 and x1 512. Raising x1 to 520 reports an empty box instead.
  if (a.x1 < a.x0) a.x1 = a.x0;
  if (a.y1 < a.y0) a.y1 = a.y0;
  a.alpha = currentAlpha();
  a.clipX0 = s.area.x0;
  a.clipY0 = s.area.y0;
  a.clipX1 = s.area.x1;
  a.clipY1 = s.area.y1;
  s.drawListener->drawn(a);
}

void drawHandle(int handle, const kit::ImageEntry& e, double cx, double cy, double scale, double angle, bool transparent) {
  auto& s = state();
  // The listener is told before any early return, so it also hears of drawings in passes that make
  // no pixels, and of blank cells.
  if (s.drawListener) {
    // The cell turned about its centre: the box around its four corners.
    const double rad = angle * 3.14159265358979 / 180;
    // Half extents of the turned cell, with the angle in degrees: a 32 by 16 cell at 90 degrees
    // has hx 16 and hy 8, giving ex 8 and ey 16.
    const double hx = e.w * scale / 2, hy = e.h * scale / 2;
    const double ex = std::abs(hx * std::cos(rad)) + std::abs(hy * std::sin(rad));
    const double ey = std::abs(hx * std::sin(rad)) + std::abs(hy * std::cos(rad));
    tellListener(handle, cx - ex, cy - ey, cx + ex, cy + ey);
  }
  // Leaving here avoids fetching the cell's pixels when nothing is rasterised; at most the naming
  // check runs.
  if (!s.rasterise) {
    if (s.setup.checkPictureNames) kit::checkNamed(e);
    return;
  }
  const kit::CellPixels* c = kit::pixelsOf(e);
  if (!c) return;
  // A cell with nothing visible in it (the blank picture many objects start with) draws nothing.
  if (transparent && c->opaque.x1 <= c->opaque.x0) return;
  const plat::Cell cell{&c->kept, -c->keptX, -c->keptY, c->w, c->h, e.mirrored, c->opaque, c->outside};
  plat::drawCell(s.screen, cell, cx, cy, scale, angle, currentPaint(transparent), s.area);
}

}  // namespace

namespace kit {

// ScreenFlip calls this once a pass, so the cache may pass 512 texts within a frame. It is then
// emptied whole, and texts still in use are rendered again when next drawn.
void trimTextCache() {
  auto& cache = state().textCache;
  if (cache.size() > 512) cache.clear();
}

}  // namespace kit

unsigned GetColor(int r, int g, int b) {
  // Clamping keeps a channel from spilling into its neighbour's bits when packed: 300 becomes 255.
  auto c = [](int v) { return unsigned(v < 0 ? 0 : v > 255 ? 255 : v); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

int SetDrawBlendMode(int mode, int param) {
  auto& s = state();
  s.blendMode = mode;
  s.blendParam = param < 0 ? 0 : param > 255 ? 255 : param;
  return 0;
}

int SetDrawBright(int r, int g, int b) {
  auto& s = state();
  auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  s.brightR = c(r);
  s.brightG = c(g);
  s.brightB = c(b);
  return 0;
}

int SetDrawMode(int mode) {
  state().filter = mode == DX_DRAWMODE_BILINEAR ? plat::Filter::Bilinear : plat::Filter::Nearest;
  return 0;
}

int SetDrawArea(int x1, int y1, int x2, int y2) {
  state().area = plat::Area{x1, y1, x2, y2};
  return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
  auto& s = state();
  // Handle 0 marks a box, since no picture has that handle.
  tellListener(0, x1, y1, x2, y2);
  if (!s.rasterise) return 0;
  const int alpha = currentAlpha();
  // Brightness scales each channel, rounding down: 200 at brightness 128 becomes 100.
  const unsigned tinted = GetColor(int(((colour >> 16) & 0xff) * s.brightR / 255),
                                   int(((colour >> 8) & 0xff) * s.brightG / 255), int((colour & 0xff) * s.brightB / 255));
  if (filled) {
    plat::fillRect(s.screen, x1, y1, x2, y2, tinted, alpha, s.area);
  } else if (x2 > x1 && y2 > y1) {
    // The right and bottom edges are exclusive. The side strips leave out the top and bottom rows,
    // so translucent corners are not blended twice.
    plat::fillRect(s.screen, x1, y1, x2, y1 + 1, tinted, alpha, s.area);
    plat::fillRect(s.screen, x1, y2 - 1, x2, y2, tinted, alpha, s.area);
    plat::fillRect(s.screen, x1, y1 + 1, x1 + 1, y2 - 1, tinted, alpha, s.area);
    plat::fillRect(s.screen, x2 - 1, y1 + 1, x2, y2 - 1, tinted, alpha, s.area);
  }
  return 0;
}

int DrawGraphF(float x, float y, int handle, int transparent) {
  const kit::ImageEntry* e = findImage(handle);
  if (!e) return -1;
  // Turns the top-left corner into the centre drawHandle expects: a 32 by 32 picture at (100, 50)
  // is centred at (116, 66).
  drawHandle(handle, *e, double(x) + e->w / 2.0, double(y) + e->h / 2.0, 1.0, 0.0, transparent != 0);
  return 0;
}

int DrawRotaGraphF(float cx, float cy, double scale, double angle, int handle, int transparent, int mirrored) {
  const kit::ImageEntry* e = findImage(handle);
  if (!e) return -1;
  // Works on a copy so that mirroring one drawing leaves the shared table entry alone; an entry
  // already mirrored is turned back.
  kit::ImageEntry drawn = *e;
  if (mirrored) drawn.mirrored = !drawn.mirrored;
  drawHandle(handle, drawn, cx, cy, scale, angle, transparent != 0);
  return 0;
}

int DrawString(int x, int y, const char* text, unsigned colour, unsigned) {
  auto& s = state();
  if (!s.rasterise || !text || !*text || !s.fontReady) return 0;
  // The text alone is the key because the colour is applied when the mask is drawn, so one
  // rendering serves every colour.
  auto it = s.textCache.find(text);
  if (it == s.textCache.end()) {
    plat::Image rendered;
    plat::renderText(text, rendered);
    it = s.textCache.emplace(text, std::move(rendered)).first;
  }
  const int alpha = s.blendMode == DX_BLENDMODE_ALPHA ? s.blendParam : 255;
  plat::drawMask(s.screen, it->second, x, y, colour, alpha, s.area);
  return 0;
}

int DrawFormatString(int x, int y, unsigned colour, const char* format, ...) {
  // Longer results are cut to 1023 bytes plus the terminator.
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return DrawString(x, y, buffer, colour);
}

