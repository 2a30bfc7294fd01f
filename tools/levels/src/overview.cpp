// velmora_level_overview: draws a whole map from the data folder into one PNG, so a person can
// look at a level.
//
//   velmora_level_overview NAME OUT.png [--data DIR] [--full | --scale PX] [--cols A:B] [--rows A:B]
//
// --cols and --rows draw only part of the map (inclusive cell ranges), e.g. one section at full
// size.
// Tiles come from DIR/gazo/マップ.png (60 x 60 cells of 32 x 32); without the sheet every tile
// class gets a flat colour of its own. The insides of the map (world/backdrops.h) are drawn
// behind the tiles from DIR/gazo/背景.png, as the game lays them. Every object cell gets a marker coloured by what it is and
// a label with its word. Thin lines mark each screen width (16 columns) and the checkpoint; on
// maps whose camera height is fixed, the rows the screen never shows are shaded.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "levelkit.h"
#include "world/backdrops.h"

#ifndef VELMORA_LEVELS_DATA_DIR
#define VELMORA_LEVELS_DATA_DIR "data"
#endif

namespace fs = std::filesystem;

namespace {

#ifndef VELMORA_FONT_FILE
#define VELMORA_FONT_FILE "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
#endif
// Main opens this font and carries on without one, in which case drawLabel returns at once and the
// picture has markers but no words.
constexpr const char* kFontPath = VELMORA_FONT_FILE;

// The field order must stay r, g, b, a at one byte each: main hands an array of these straight to
// SDL as RGBA32. A default pixel is fully transparent.
struct Px {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Pixels lie row by row with no padding, so a row is w * 4 bytes. at() does no bounds check;
// callers must stay inside 0..w-1 and 0..h-1. A default Image has w == 0, which later code reads
// as "no picture".
struct Image {
  int w = 0, h = 0;
  std::vector<Px> px;
  Image() = default;
  Image(int width, int height, Px fill) : w(width), h(height), px(size_t(width) * size_t(height), fill) {}
  Px& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
  const Px& at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// Source-over blending of one pixel with an extra opacity.
void blend(Image& dst, int x, int y, Px s, int opacity = 255) {
  // Dropping pixels outside the image here lets labels hang over the canvas edge without their own
  // clipping.
  if (x < 0 || y < 0 || x >= dst.w || y >= dst.h) return;
  // The two opacities multiply: an opaque pixel drawn at opacity 110 gets a = 255 * 110 / 255 =
  // 110.
  const int a = s.a * opacity / 255;
  if (a == 0) return;
  Px& d = dst.at(x, y);
  const int inv = 255 - a;
  d.r = uint8_t((s.r * a + d.r * inv) / 255);
  d.g = uint8_t((s.g * a + d.g * inv) / 255);
  d.b = uint8_t((s.b * a + d.b * inv) / 255);
  d.a = uint8_t(std::min(255, a + d.a * inv / 255));
}

void fillRect(Image& dst, int x, int y, int w, int h, Px c, int opacity = 255) {
  // The limits are cut to the image first, so a zero or negative width or height simply draws
  // nothing.
  for (int j = std::max(0, y); j < std::min(dst.h, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(dst.w, x + w); ++i) blend(dst, i, j, c, opacity);
}

// The four bars lie inside the rectangle and overlap at the corners. That is invisible with opaque
// colours, but a translucent one would be blended twice there.
void frameRect(Image& dst, int x, int y, int w, int h, int t, Px c) {
  fillRect(dst, x, y, w, t, c);
  fillRect(dst, x, y + h - t, w, t, c);
  fillRect(dst, x, y, t, h, c);
  fillRect(dst, x + w - t, y, t, h, c);
}

Image fromSurface(SDL_Surface* s) {
  Image img;
  // Converting first gives one known byte order whatever format the file had. If it fails the
  // result is an empty Image. The caller still owns s and must free it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return img;
  img = Image(rgba->w, rgba->h, Px{});
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found by pitch, since SDL may pad them beyond w * 4 bytes.
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) img.at(x, y) = Px{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}

// One tile of the sheet at `scale` pixels: an area average (with alpha) when shrinking,
// nearest pixels when growing.
Image scaledTile(const Image& sheet, int code, int scale) {
  Image out(scale, scale, Px{});
  // Codes count along the sheet's rows, 60 to a row: code 125 is column 5, row 2, so its corner is
  // at (160, 64) with 32-pixel tiles. The code must not be negative.
  const int sx = (code % 60) * levels::kTile, sy = (code / 60) * levels::kTile;
  // A sheet too small to hold this cell gives a fully transparent tile instead of a read past its
  // end.
  if (sheet.w < sx + levels::kTile || sheet.h < sy + levels::kTile) return out;
  for (int y = 0; y < scale; ++y)
    for (int x = 0; x < scale; ++x) {
      // Each output pixel covers the source span x0..x1-1. At scale 8 that is 4 pixels; at scale
      // 64, x = 4 gives x0 = 2 and an end of 5 * 32 / 64 = 2, so max() raises it to 3 and the span
      // is never empty.
      const int x0 = x * levels::kTile / scale, x1 = std::max(x0 + 1, (x + 1) * levels::kTile / scale);
      const int y0 = y * levels::kTile / scale, y1 = std::max(y0 + 1, (y + 1) * levels::kTile / scale);
      long r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
          const Px& p = sheet.at(sx + i, sy + j);
          // Colour is weighted by alpha so that hidden colours of transparent pixels do not bleed
          // into edges. One opaque red and one transparent green pixel average to pure red with
          // alpha 127.
          r += p.r * p.a;
          g += p.g * p.a;
          b += p.b * p.a;
          a += p.a;
          ++n;
        }
      if (a > 0) out.at(x, y) = Px{uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / n)};
    }
  return out;
}

// A tile drawn without the sheet: one flat colour per class, slopes cut along their floor line.
Image flatTile(int code, int scale) {
  Image out(scale, scale, Px{});
  // Solid codes outside the ranges below keep this brown.
  Px c{150, 110, 70, 255};
  const levels::TileClass k = levels::tileClass(code);
  if (k == levels::TileClass::Solid) {
    if (code == 444 || code == 445)
      c = {214, 170, 96, 255};
    else if (code >= 480 && code <= 497)
      c = {220, 60, 60, 255};
    else if ((code >= 540 && code <= 557) || (code >= 600 && code <= 617))
      c = {70, 84, 120, 255};
    else if ((code >= 54 && code <= 58) || code == 114 || code == 115)
      c = {250, 204, 40, 255};
    else if (code >= 10 && code <= 14)
      c = {40, 100, 230, 255};
    fillRect(out, 0, 0, scale, scale, c);
  } else if (k == levels::TileClass::OneWay) {
    // A bar along the top third marks the edge one stands on; max() keeps it visible at scales 1
    // and 2.
    fillRect(out, 0, 0, scale, std::max(1, scale / 3), Px{230, 196, 130, 255});
  } else if (k == levels::TileClass::Slope) {
    for (int x = 0; x < scale; ++x) {
      // The column's centre measured in 0..32 tile units, so the formulas below do not depend on
      // scale. At scale 8, column 0 has m = 2; a code under 960 then gives top = 30 and y0 =
      // int(7.5) = 7, one filled pixel.
      const double m = (x + 0.5) * 32.0 / scale;
      double top;  // floor line inside the tile, 0..32 from its top
      // This test must come first, because -999 would also pass the code < 960 test. Its line
      // falls below 0 once m exceeds 16, and the clamp further down then fills the whole column.
      if (code == -999)
        top = 32 - 2 * m;
      else if (code < 960)
        top = 32 - m;
      else if (code < 1020)
        top = m;
      else if (code < 1080)
        top = 32 - 0.5 * m;
      else if (code < 1140)
        top = 16 - 0.5 * m;
      else if (code < 1200)
        top = 16 + 0.5 * m;
      else
        top = 0.5 * m;
      const int y0 = std::clamp(int(top * scale / 32.0), 0, scale);
      fillRect(out, x, y0, 1, scale - y0, Px{120, 170, 80, 255});
    }
  } else if (k == levels::TileClass::Decoration) {
    fillRect(out, scale / 3, scale / 3, std::max(1, scale / 3), std::max(1, scale / 3), Px{60, 150, 60, 255});
  }
  // Classes with no branch above leave the tile fully transparent, so whatever is behind shows
  // through.
  return out;
}

// The map's insides behind the tiles: each picture laid from its origin, one canvas pixel the
// average of the world pixels it stands for.
void drawBackdrops(Image& canvas, const Image& pictures, int scene, int scale) {
  const int cols = pictures.w / kBackdropPictureW;
  for (const Backdrop& b : kBackdrops) {
    // The cols <= 0 test has to stand before the division: an empty picture gives cols = 0.
    // Pictures that do not fit on the sheet are skipped.
    if (b.scene != scene || cols <= 0 || (b.picture / cols + 1) * kBackdropPictureH > pictures.h) continue;
    const int px0 = (b.picture % cols) * kBackdropPictureW, py0 = (b.picture / cols) * kBackdropPictureH;
    // row1 and col1 are inclusive, hence the + 1. The canvas limits cut off areas reaching past
    // the map's right or bottom edge.
    for (int y = b.row0 * scale; y < (b.row1 + 1) * scale && y < canvas.h; ++y)
      for (int x = b.col0 * scale; x < (b.col1 + 1) * scale && x < canvas.w; ++x) {
        const int wx0 = x * levels::kTile / scale, wx1 = std::max(wx0 + 1, (x + 1) * levels::kTile / scale);
        const int wy0 = y * levels::kTile / scale, wy1 = std::max(wy0 + 1, (y + 1) * levels::kTile / scale);
        long r = 0, g = 0, bl = 0, n = 0;
        for (int wy = wy0; wy < wy1; ++wy)
          for (int wx = wx0; wx < wx1; ++wx) {
            // The picture repeats in both directions from its origin. C++ remainders can be
            // negative, so the width is added and the remainder taken again: one pixel left of the
            // origin gives -1, which becomes the picture's last column.
            const int u = ((wx - b.originX) % kBackdropPictureW + kBackdropPictureW) % kBackdropPictureW;
            const int v = ((wy - b.originY) % kBackdropPictureH + kBackdropPictureH) % kBackdropPictureH;
            const Px& p = pictures.at(px0 + u, py0 + v);
            r += p.r;
            g += p.g;
            bl += p.b;
            ++n;
          }
        // This overwrites instead of blending and ignores the source alpha, so where two areas
        // overlap the later table entry wins.
        canvas.at(x, y) = Px{uint8_t(r / n), uint8_t(g / n), uint8_t(bl / n), 255};
      }
  }
}

// Magenta stands for a word that has no placement, so unknown words stand out on the map.
Px markerColour(std::optional<Placement> p) {
  if (!p) return {255, 0, 255, 255};
  switch (*p) {
    case Placement::Heroine:
      return {255, 80, 200, 255};
    case Placement::GroundEnemy:
      return {230, 40, 40, 255};
    case Placement::AirEnemy:
      return {255, 140, 0, 255};
    case Placement::Lift:
      return {40, 110, 255, 255};
    case Placement::Exit:
    case Placement::Door:
      return {0, 200, 80, 255};
    case Placement::Item:
      return {255, 220, 0, 255};
    case Placement::Scenery:
      return {150, 150, 150, 255};
    case Placement::Screen:
    case Placement::Story:
      return {0, 210, 230, 255};
  }
  return {255, 0, 255, 255};
}

// The checkpoint column of a play map, or -1 (scene 13 counts by height; 15, 16 and 18 have none).
int checkpointColumn(int scene) {
  if (!levels::isPlayScene(scene) || scene == 13 || scene == 15 || scene == 16 || scene == 18) return -1;
  // With 32-pixel tiles these are columns 256 and 128.
  return scene == 12 ? 8192 / levels::kTile : 4096 / levels::kTile;
}

// A label's box in canvas pixels, kept so that later labels can be moved clear of it.
struct Label {
  int x, y, w, h;
};

// Draws `text` with a dark backing near (cx, top) without covering earlier labels.
void drawLabel(Image& canvas, TTF_Font* font, const std::string& text, int cx, int top, int cellBottom,
               std::vector<Label>& placed) {
  if (!font) return;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return;
  const Image glyphs = fromSurface(s);
  SDL_FreeSurface(s);
  const int w = glyphs.w + 4, h = glyphs.h;
  // top is the label's lower edge, so the box starts h above it. The inner max() keeps the clamp's
  // bounds in order when the text is wider than the canvas.
  Label box{std::clamp(cx - w / 2, 0, std::max(0, canvas.w - w)), top - h, w, h};
  if (box.y < 0) box.y = cellBottom;
  // A move may land on another label, so each try checks the whole list again. Six tries bound the
  // search, after which the label is drawn where it stands.
  for (int tries = 0; tries < 6; ++tries) {
    bool clash = false;
    for (const Label& l : placed)
      if (box.x < l.x + l.w && l.x < box.x + box.w && box.y < l.y + l.h && l.y < box.y + box.h) {
        clash = true;
        // Sit directly above the label that was hit, or below it if that would leave the canvas:
        // with h = 12, a label at y = 20 moves the box to 8, while one at y = 5 would give -7 and
        // sends it underneath.
        box.y = l.y - h;
        if (box.y < 0) box.y = l.y + l.h;
        break;
      }
    if (!clash) break;
  }
  fillRect(canvas, box.x, box.y, box.w, box.h, Px{20, 20, 30, 255}, 190);
  for (int y = 0; y < glyphs.h; ++y)
    for (int x = 0; x < glyphs.w; ++x) blend(canvas, box.x + 2 + x, box.y + y, glyphs.at(x, y));
  placed.push_back(box);
}

// Wrong arguments exit with 2, apart from the 1 used for failures while running.
int usage() {
  std::fprintf(
      stderr,
      "usage: velmora_level_overview NAME OUT.png [--data DIR] [--full | --scale PX] [--cols A:B] [--rows A:B]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string name, out, data = VELMORA_LEVELS_DATA_DIR;
  int scale = 8;
  // The large upper ends mean "to the end of the map"; they are cut to the real size before
  // cropping.
  int colRange[2] = {0, 1 << 20}, rowRange[2] = {0, 1 << 20};
  auto range = [](const char* text, int(&r)[2]) {
    // Both numbers must be present, so "3:" is refused, as is a reversed "5:2". "4:4" is valid and
    // means one column or row.
    return std::sscanf(text, "%d:%d", &r[0], &r[1]) == 2 && r[0] >= 0 && r[1] >= r[0];
  };
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last with no value fails this test and the similar ones, then ends at the
    // dash check below, which prints the usage.
    if (a == "--data" && i + 1 < argc)
      data = argv[++i];
    else if (a == "--full")
      scale = levels::kTile;
    else if (a == "--scale" && i + 1 < argc)
      scale = std::atoi(argv[++i]);
    else if (a == "--cols" && i + 1 < argc) {
      if (!range(argv[++i], colRange)) return usage();
    } else if (a == "--rows" && i + 1 < argc) {
      if (!range(argv[++i], rowRange)) return usage();
    } else if (!a.empty() && a[0] == '-')
      return usage();
    else
      plain.push_back(a);
  }
  // atoi turns text that is not a number into 0, so this range check refuses it too. The upper
  // bound also limits how large the canvas can grow.
  if (plain.size() != 2 || scale < 1 || scale > 64) return usage();
  name = plain[0];
  out = plain[1];

  const fs::path csvPath = fs::path(data) / "csv" / (name + ".csv");
  std::ifstream in(csvPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: error: no stage file\n", csvPath.string().c_str());
    return 1;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();

  const int scene = levels::sceneIndex(name);
  int cols = 0, rows = 0;
  if (scene >= 0) {
    cols = levels::kScenes[scene].cols;
    rows = levels::kScenes[scene].rows;
  } else {  // not a scene of the game: take the size from the file's lines
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) {
        // The first non-empty line sets the width: "1,2,3" has two commas, hence 3 columns. Empty
        // lines do not count as rows.
        if (rows++ == 0) cols = int(std::count(line.begin(), line.end(), ',')) + 1;
      }
  }
  if (cols <= 0 || rows <= 0) {
    std::fprintf(stderr, "%s: error: cannot tell the map's size\n", csvPath.string().c_str());
    return 1;
  }
  const std::vector<levels::Cell> cells = levels::readCsv(text, cols, rows);

  // SDL_Init(0) starts no subsystem, so no display is needed. IMG_Init returns the formats it has
  // ready, which is why the PNG bit is tested.
  if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "error: cannot start the picture libraries: %s\n", SDL_GetError());
    return 1;
  }
  Image sheet;
  const fs::path sheetPath = fs::path(data) / "gazo" / "マップ.png";
  if (SDL_Surface* s = IMG_Load(sheetPath.string().c_str())) {
    sheet = fromSurface(s);
    SDL_FreeSurface(s);
  } else {
    std::fprintf(stderr, "note: %s not found; tiles are drawn as flat colours\n", sheetPath.string().c_str());
  }
  // Text grows with the scale but stays readable: scale 1 gives 10, scale 8 gives 11, and scale 32
  // gives 23, cut to 16.
  TTF_Font* font = TTF_OpenFont(kFontPath, std::clamp(scale / 2 + 7, 10, 16));
  if (!font) std::fprintf(stderr, "note: no label font at %s; markers only\n", kFontPath);

  const bool play = levels::isPlayScene(scene);
  // The opaque fill matters: everything drawn later blends onto alpha 255, so the finished canvas
  // has no see-through pixels.
  Image canvas(cols * scale, rows * scale, play ? Px{205, 236, 246, 255} : Px{56, 56, 68, 255});
  const fs::path backdropPath = fs::path(data) / "gazo" / "背景.png";
  if (SDL_Surface* s = IMG_Load(backdropPath.string().c_str())) {
    // This has to run before the tile loop, since it overwrites canvas pixels. Without the picture
    // file the plain background remains.
    drawBackdrops(canvas, fromSurface(s), scene, scale);
    SDL_FreeSurface(s);
  }

  // Scaled tiles by code, so a tile used many times on the map is scaled once.
  std::map<int, Image> cache;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int code = cells[size_t(r) * size_t(cols) + size_t(c)].tile;
      // Negative codes draw nothing, except -999, which has a slope shape in flatTile.
      if (code < 0 && code != -999) continue;
      // The sheet has 60 * 60 = 3600 cells, so 3599 is the last code with a picture.
      if (code >= 3600) continue;
      auto it = cache.find(code);
      // A code of -999 has no cell on the sheet, so it goes to flatTile even when the sheet is
      // loaded.
      if (it == cache.end())
        it = cache.emplace(code, sheet.w > 0 && code >= 0 ? scaledTile(sheet, code, scale) : flatTile(code, scale))
                 .first;
      for (int y = 0; y < scale; ++y)
        for (int x = 0; x < scale; ++x) blend(canvas, c * scale + x, r * scale + y, it->second.at(x, y));
    }

  // Rows the fixed camera never shows.
  if (const int top = levels::fixedCameraTop(scene); top >= 0) {
    // top is in world pixels and the visible band is 384 high. At scale 8, a top of 96 leaves
    // canvas rows 24 to 119 unshaded.
    const int y0 = top * scale / levels::kTile, y1 = (top + 384) * scale / levels::kTile;
    fillRect(canvas, 0, 0, canvas.w, y0, Px{60, 70, 90, 255}, 110);
    // If the band reaches past the map's lower edge the height is negative and fillRect draws
    // nothing.
    fillRect(canvas, 0, y1, canvas.w, canvas.h - y1, Px{60, 70, 90, 255}, 110);
  }

  // Screen widths and the checkpoint.
  for (int c = 16; c < cols; c += 16) fillRect(canvas, c * scale, 0, 1, canvas.h, Px{0, 0, 0, 255}, 40);
  // Three pixels drawn in every six make a dashed line, unlike the solid screen-width lines.
  if (const int cp = checkpointColumn(scene); cp >= 0 && cp < cols)
    for (int y = 0; y < canvas.h; y += 6) fillRect(canvas, cp * scale, y, 2, 3, Px{230, 0, 0, 255});

  // Objects: markers first, then the labels above them.
  std::vector<Label> placed;
  const int t = std::max(1, scale / 8);
  // Labels wait for a second pass because a label reaches into neighbouring cells, where a marker
  // drawn later would cover it.
  for (int pass = 0; pass < 2; ++pass)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const levels::Cell& cell = cells[size_t(r) * size_t(cols) + size_t(c)];
        if (cell.word.empty()) continue;
        const Px colour = markerColour(levels::placementOf(cell.word));
        if (pass == 0) {
          fillRect(canvas, c * scale, r * scale, scale, scale, colour, 110);
          frameRect(canvas, c * scale, r * scale, scale, scale, t, colour);
        } else {
          // The label ends just above the cell; the last position is the fallback just below it.
          drawLabel(canvas, font, cell.word, c * scale + scale / 2, r * scale - 1, (r + 1) * scale + 1, placed);
        }
      }
  if (font) {
    const std::string title = name + "  " + std::to_string(cols) + " x " + std::to_string(rows);
    // Centring on 0 is clamped to the left edge. The title is placed last, so it is the one to
    // move if an object label already sits there.
    drawLabel(canvas, font, title, 0, TTF_FontHeight(font), 0, placed);  // the top-left corner
  }

  // Keep only the asked-for part of the map.
  const int c0 = std::min(colRange[0], cols - 1), c1 = std::min(colRange[1], cols - 1);
  const int r0 = std::min(rowRange[0], rows - 1), r1 = std::min(rowRange[1], rows - 1);
  if (c0 > 0 || r0 > 0 || c1 < cols - 1 || r1 < rows - 1) {
    // Cropping the finished canvas keeps the markers, lines and label positions the same as in the
    // whole picture.
    Image part((c1 - c0 + 1) * scale, (r1 - r0 + 1) * scale, Px{});
    for (int y = 0; y < part.h; ++y)
      for (int x = 0; x < part.w; ++x) part.at(x, y) = canvas.at(c0 * scale + x, r0 * scale + y);
    canvas = std::move(part);
  }

  // The surface borrows the canvas pixels without copying them, so canvas must not be changed in
  // size or destroyed until the surface is freed. Freeing it leaves the pixels to the vector.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(canvas.px.data(), canvas.w, canvas.h, 32, canvas.w * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  const bool saved = surface && IMG_SavePNG(surface, out.c_str()) == 0;
  if (!saved) std::fprintf(stderr, "%s: error: cannot write the picture: %s\n", out.c_str(), SDL_GetError());
  if (surface) SDL_FreeSurface(surface);
  // The font must be closed before TTF_Quit shuts down the library it belongs to.
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return saved ? 0 : 1;
}
