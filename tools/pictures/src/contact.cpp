// velmora_contact: renders a picture sheet for review, over a checkerboard (so transparency
// shows), with a grid and the number of every cell.
//
//   velmora_contact SHEET.png OUT.png [--cells FIRST-LAST] [--wrap N] [--scale S] [--cut COLSxROWS]
//                   [--manifest FILE]
//
// The cut comes from the manifest (looked up by file name) unless --cut is given. --cells keeps
// only those cells, laid out N to a row with --wrap (default: the sheet's own columns); --scale resizes the cells (default 1, or
// smaller for very large sheets so the result stays under 4096 pixels wide).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "manifest.h"

using namespace pic;
namespace fs = std::filesystem;

#ifndef VELMORA_PICTURES_MANIFEST
#define VELMORA_PICTURES_MANIFEST "manifest.txt"
#endif

static Canvas loadPng(const std::string& path) {
  Canvas c;
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return c;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) return c;
  c = Canvas(conv->w, conv->h);
  for (int y = 0; y < conv->h; ++y)
    for (int x = 0; x < conv->w; ++x)
      c.set(x, y, reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch)[x]);
  SDL_FreeSurface(conv);
  return c;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: velmora_contact SHEET.png OUT.png [--cells A-B] [--wrap N] [--scale S] [--cut CxR] [--manifest FILE]\n");
    return 2;
  }
  std::string in = argv[1], outPath = argv[2], manifestPath = VELMORA_PICTURES_MANIFEST;
  int first = -1, last = -1, cols = 0, rows = 0, wrap = 0;
  float scale = 0;
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--cells") {
      if (std::sscanf(v.c_str(), "%d-%d", &first, &last) < 2) last = first;
    } else if (k == "--scale") scale = float(std::atof(v.c_str()));
    else if (k == "--cut") std::sscanf(v.c_str(), "%dx%d", &cols, &rows);
    else if (k == "--manifest") manifestPath = v;
    else if (k == "--wrap") wrap = std::atoi(v.c_str());
  }
  if (SDL_Init(0) != 0) return 1;
  Canvas sheet = loadPng(in);
  if (sheet.w == 0) {
    std::fprintf(stderr, "cannot read %s\n", in.c_str());
    return 1;
  }
  if (cols <= 0 || rows <= 0) {
    Manifest m = loadManifest(manifestPath);
    if (const SheetSpec* sp = m.sheetForFile(in)) {
      cols = sp->cols;
      rows = sp->rows;
    } else {
      cols = rows = 1;  // a whole picture
    }
  }
  int cw = sheet.w / cols, ch = sheet.h / rows;
  if (first < 0) { first = 0; last = cols * rows - 1; }
  first = std::clamp(first, 0, cols * rows - 1);
  last = std::clamp(std::max(first, last), first, cols * rows - 1);
  if (wrap <= 0) wrap = cols;
  int count = last - first + 1, outRows = (count + wrap - 1) / wrap;
  if (!(scale > 0 && scale <= 8)) scale = std::min(1.0f, 4096.0f / float(std::min(wrap, count) * (cw + 2)));
  if (cw <= 0 || ch <= 0) {
    std::fprintf(stderr, "the cut %dx%d does not fit a %dx%d picture\n", cols, rows, sheet.w, sheet.h);
    return 1;
  }
  int label = 14;
  int scw = std::max(1, int(cw * scale)), sch = std::max(1, int(ch * scale));
  int gw = scw + 2, gh = sch + 2 + label;
  Canvas out(std::min(wrap, count) * gw, outRows * gh);
  fillRect(out, 0, 0, float(out.w), float(out.h), Col(40, 40, 48));
  TextStyle st;
  st.size = 11;
  st.fill = Col(255, 255, 160);
  for (int k = first; k <= last; ++k) {
    int i = k - first, r = k / cols, c = k % cols;
    int ox = (i % wrap) * gw + 1, oy = (i / wrap) * gh + label + 1;
    fillRect(out, float(ox), float(oy), float(scw), float(sch),
             [](float x, float y) { return ((int(x) / 8 + int(y) / 8) % 2) ? Col(200, 200, 200) : Col(150, 150, 150); });
    Canvas cell = crop(sheet, c * cw, r * ch, cw, ch);
    if (scale == 1.0f) blit(out, cell, ox, oy);
    else blitScaled(out, cell, float(ox), float(oy), scale);
    text(out, std::to_string(k), float(ox + 1), float(oy - label), st);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(out.px.data(), out.w, out.h, 32, out.w * 4, SDL_PIXELFORMAT_ARGB8888);
  int rc = (s && IMG_SavePNG(s, outPath.c_str()) == 0) ? 0 : 1;
  if (s) SDL_FreeSurface(s);
  shutdownText();
  SDL_Quit();
  if (rc) std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
  return rc;
}
