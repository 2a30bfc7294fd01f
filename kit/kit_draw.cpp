// The kit's picture loading and drawing operations, over the software rasteriser.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"

using kit::state;

namespace {

const kit::ImageEntry* findImage(int handle) {
  const auto& images = state().images;
  if (handle <= 0 || size_t(handle) > images.size()) return nullptr;
  const kit::ImageEntry& e = images[size_t(handle) - 1];
  return e.sheet ? &e : nullptr;
}

plat::Paint currentPaint(bool transparent) {
  const auto& s = state();
  plat::Paint p;
  p.alpha = s.blendMode == DX_BLENDMODE_ALPHA ? s.blendParam : 255;
  p.tintR = s.brightR;
  p.tintG = s.brightG;
  p.tintB = s.brightB;
  p.useSourceAlpha = transparent;
  p.filter = s.filter;
  return p;
}

// What a cutting needs of its sheet: at least its cells, columns x rows of cellW x cellH.
struct SheetNeed {
  int columns = 0, rows = 0, cellW = 0, cellH = 0;
};

// One line on stderr for each problem with a picture, however often its file is cut (one sheet
// is cut up to three times: the cells, their mirror images, a second table).
void reportPicture(const std::string& file, const std::string& why) {
  if (!state().pictureProblems.insert(file + '\n' + why).second) return;
  std::fprintf(stderr, "velmora: picture %s: %s\n", kitPrintable(file).c_str(), kitPrintable(why).c_str());
}

// The pixels of a picture file, decoded once; later cuttings of the same file share them, and a
// file that failed fails again at once. Its size is checked against the bounds of any picture
// and against what this cutting needs before anything is decoded, from its header: a small file
// may claim a huge picture.
std::shared_ptr<plat::Image> decodeOnce(const char* path, const SheetNeed& need) {
  auto& s = state();
  const std::string full = kitResolvePath(path);
  if (s.undecodable.count(full)) return nullptr;
  std::shared_ptr<plat::Image> image;
  int w = 0, h = 0;
  std::vector<uint8_t> bytes;
  if (auto it = s.decoded.find(full); it != s.decoded.end()) {
    image = it->second;
    w = image->w;
    h = image->h;
  } else {
    std::string error;
    switch (plat::readWholeFile(full, plat::kMaxPictureFileBytes, bytes, error)) {
      case plat::FileRead::Missing: return nullptr;  // counted by whoever loads it
      case plat::FileRead::Unusable: break;
      case plat::FileRead::Read: plat::pngSize(bytes, w, h, error); break;
    }
    if (w == 0) {
      s.undecodable.insert(full);
      reportPicture(full, error);
      return nullptr;
    }
  }
  if (w < (long long)need.columns * need.cellW || h < (long long)need.rows * need.cellH) {
    reportPicture(full, std::to_string(w) + " x " + std::to_string(h) + " pixels, smaller than its " +
                            std::to_string(need.columns) + " x " + std::to_string(need.rows) + " cells of " +
                            std::to_string(need.cellW) + " x " + std::to_string(need.cellH));
    return nullptr;
  }
  if (image) return image;
  image = std::make_shared<plat::Image>();
  std::string error;
  if (!plat::decodePng(bytes, *image, error)) {
    s.undecodable.insert(full);
    reportPicture(full, error);
    return nullptr;
  }
  s.decoded[full] = image;
  return image;
}

int addImage(std::shared_ptr<plat::Image> sheet, int x, int y, int w, int h, bool mirrored) {
  kit::ImageEntry entry;
  entry.sheet = std::move(sheet);
  entry.x = x;
  entry.y = y;
  entry.w = w;
  entry.h = h;
  entry.mirrored = mirrored;
  auto& images = state().images;
  images.push_back(std::move(entry));
  return int(images.size());
}

int loadCells(const char* path, int count, int columns, int rows, int cellW, int cellH, int* handles, bool mirrored) {
  if (!handles || count <= 0) return -1;
  for (int i = 0; i < count; ++i) handles[i] = -1;
  if (columns <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0 || count > columns * rows) return -1;
  std::shared_ptr<plat::Image> sheet = decodeOnce(path, SheetNeed{columns, rows, cellW, cellH});
  if (!sheet) return -1;
  for (int i = 0; i < count; ++i)
    handles[i] = addImage(sheet, (i % columns) * cellW, (i / columns) * cellH, cellW, cellH, mirrored);
  return 0;
}

void drawHandle(const kit::ImageEntry& e, double cx, double cy, double scale, double angle, bool transparent) {
  auto& s = state();
  if (!s.rasterise) return;
  if (!e.opaqueKnown) {
    e.opaque = plat::opaqueBounds(*e.sheet, e.x, e.y, e.w, e.h);
    e.opaqueKnown = true;
  }
  // A cell with nothing visible in it (the blank picture many objects start with) draws nothing.
  if (transparent && e.opaque.x1 <= e.opaque.x0) return;
  const plat::Cell cell{e.sheet.get(), e.x, e.y, e.w, e.h, e.mirrored, e.opaque};
  plat::drawCell(s.screen, cell, cx, cy, scale, angle, currentPaint(transparent), s.area);
}

}  // namespace

namespace kit {

void trimTextCache() {
  auto& cache = state().textCache;
  if (cache.size() > 512) cache.clear();
}

}  // namespace kit

size_t kitImageBytes() {
  size_t bytes = 0;
  for (const auto& [path, image] : state().decoded) bytes += image->px.size() * sizeof(uint32_t);
  return bytes;
}

unsigned GetColor(int r, int g, int b) {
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
  if (!s.rasterise) return 0;
  const int alpha = s.blendMode == DX_BLENDMODE_ALPHA ? s.blendParam : 255;
  const unsigned tinted = GetColor(int(((colour >> 16) & 0xff) * s.brightR / 255),
                                   int(((colour >> 8) & 0xff) * s.brightG / 255), int((colour & 0xff) * s.brightB / 255));
  if (filled) {
    plat::fillRect(s.screen, x1, y1, x2, y2, tinted, alpha, s.area);
  } else if (x2 > x1 && y2 > y1) {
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
  drawHandle(*e, double(x) + e->w / 2.0, double(y) + e->h / 2.0, 1.0, 0.0, transparent != 0);
  return 0;
}

int DrawRotaGraphF(float cx, float cy, double scale, double angle, int handle, int transparent, int mirrored) {
  const kit::ImageEntry* e = findImage(handle);
  if (!e) return -1;
  if (mirrored) {
    kit::ImageEntry flipped = *e;
    flipped.mirrored = !flipped.mirrored;
    drawHandle(flipped, cx, cy, scale, angle, transparent != 0);
    e->opaque = flipped.opaque;  // the same pixels, whichever way they face
    e->opaqueKnown = true;
  } else {
    drawHandle(*e, cx, cy, scale, angle, transparent != 0);
  }
  return 0;
}

int DrawString(int x, int y, const char* text, unsigned colour, unsigned) {
  auto& s = state();
  if (!s.rasterise || !text || !*text || !s.fontReady) return 0;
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
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return DrawString(x, y, buffer, colour);
}

int LoadGraph(const char* path) {
  std::shared_ptr<plat::Image> image = decodeOnce(path, SheetNeed{});
  if (!image) return -1;
  return addImage(image, 0, 0, image->w, image->h, false);
}

int LoadDivGraph(const char* path, int count, int columns, int rows, int cellW, int cellH, int* handles) {
  return loadCells(path, count, columns, rows, cellW, cellH, handles, false);
}

int LoadReverseDivGraph(const char* path, int count, int columns, int rows, int cellW, int cellH, int* handles) {
  return loadCells(path, count, columns, rows, cellW, cellH, handles, true);
}

int GetGraphSize(int handle, int* w, int* h) {
  const kit::ImageEntry* e = findImage(handle);
  if (!e) return -1;
  if (w) *w = e->w;
  if (h) *h = e->h;
  return 0;
}
