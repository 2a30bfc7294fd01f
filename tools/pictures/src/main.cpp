// velmora_picgen: draws every picture of the game into the data folder.
//
//   velmora_picgen --manifest tools/pictures/manifest.txt --out <data dir> [--stamp FILE]
//                    [--only ID[,ID...]] [--font FILE] [--latin-font FILE]
//   velmora_picgen --icons <dir>
//       the game's icon for the desktop's hicolor theme: <dir>/<n>x<n>/apps/velmora.png
//   velmora_picgen --web-icons <dir>
//       the icons of the browser's page: <dir>/icon-<n>.png for the tab (32), the home screens
//       of phones (192, 512) and Apple's (180)
//   velmora_picgen --log-font <file.png> [--font FILE]
//       the letters of the on-screen log for a platform without fonts of its own (the browser):
//       printable ASCII in 16 columns of 6 rows, white with the glyphs' coverage as alpha
//
// The set is drawn from code alone and is byte-identical from run to run.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art.h"
#include "canvas.h"
#include "manifest.h"

namespace fs = std::filesystem;
using namespace pic;

namespace {

bool savePng(const Canvas& c, const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(c.px.data()), c.w, c.h, 32,
                                                      c.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // Write beside the target and rename, so an interrupted run never leaves half a picture.
  fs::path tmp = path;
  tmp += ".part";
  bool ok = IMG_SavePNG(s, tmp.string().c_str()) == 0;
  SDL_FreeSurface(s);
  if (ok) fs::rename(tmp, path, ec);
  return ok && !ec;
}

bool cellBlank(const Canvas& sheet, const SheetSpec& sp, int k) {
  int x0 = (k % sp.cols) * sp.cellW, y0 = (k / sp.cols) * sp.cellH;
  for (int y = 0; y < sp.cellH; ++y)
    for (int x = 0; x < sp.cellW; ++x)
      if (sheet.get(x0 + x, y0 + y) >> 24) return false;
  return true;
}

void clearCell(Canvas& sheet, const SheetSpec& sp, int k) {
  int x0 = (k % sp.cols) * sp.cellW, y0 = (k / sp.cols) * sp.cellH;
  for (int y = 0; y < sp.cellH; ++y)
    for (int x = 0; x < sp.cellW; ++x) sheet.set(x0 + x, y0 + y, 0u);
}

std::function<void(SheetArt&)> drawerFor(const std::string& id) {
  static const std::map<std::string, std::function<void(SheetArt&)>> table = {
      {"glyphs", drawGlyphs},   {"tiles", drawTiles},     {"small", drawSmall},
      {"select", drawSelect},   {"enemy", drawEnemies},   {"mid", drawMid},
      {"big", drawBig},         {"wide", drawWide},       {"kconf", drawKeyConfig},
      {"bg", drawBackgrounds},   {"sky", drawSkies},
      {"select_en", drawSelectEnglish}, {"kconf_en", drawKeyConfigEnglish}, {"wide_en", drawWideEnglish},
      {"big_en", drawReplayMenuEnglish}, {"bg_en", drawPicturesEnglish},
  };
  auto it = table.find(id);
  if (it != table.end()) return it->second;
  if (id.size() == 8 && id.rfind("costume", 0) == 0 && id[7] >= '0' && id[7] <= '7') {
    int costume = id[7] - '0';
    return [costume](SheetArt& a) { drawCostume(a, costume); };
  }
  return nullptr;
}

Canvas drawWholeImage(const ImageSpec& im) {
  if (im.id == "icon") return drawIcon(im.w, im.h);
  int ch = 0, ex = 0;
  if (std::sscanf(im.id.c_str(), "portrait.%d.%d", &ch, &ex) == 2) return drawPortrait(ch, ex, im.w, im.h);
  return Canvas();
}

std::set<std::string> splitIds(const std::string& s) {
  std::set<std::string> out;
  size_t p = 0;
  while (p <= s.size()) {
    size_t q = s.find(',', p);
    if (q == std::string::npos) q = s.size();
    if (q > p) out.insert(s.substr(p, q - p));
    p = q + 1;
  }
  return out;
}

// The sizes desktops ask the hicolor theme for most; the window icon is the 32-pixel one.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

int drawIcons(const fs::path& dir) {
  bool ok = true;
  for (int n : kIconSizes) {
    const std::string size = std::to_string(n) + "x" + std::to_string(n);
    ok = savePng(drawIcon(n, n), dir / size / "apps" / "velmora.png") && ok;
  }
  std::printf("icons: %s\n", ok ? "written" : "FAILED");
  return ok ? 0 : 1;
}

// The page's icons: the favicon, the web app manifest's two sizes and the Apple touch icon.
constexpr int kWebIconSizes[] = {32, 180, 192, 512};

int drawWebIcons(const fs::path& dir) {
  bool ok = true;
  for (int n : kWebIconSizes) ok = savePng(drawIcon(n, n), dir / ("icon-" + std::to_string(n) + ".png")) && ok;
  std::printf("web icons: %s\n", ok ? "written" : "FAILED");
  return ok ? 0 : 1;
}

// The log's letters as the desktop draws them (the Japanese Gothic at 16 pixels, whose
// half-width letters are 8 pixels wide), one cell each, so a page can draw the log without a font.
int drawLogFont(const fs::path& file) {
  if (SDL_Init(0) != 0 || !fontReady()) {
    std::fprintf(stderr, "cannot open the Japanese font %s (--font)\n", fontPath().c_str());
    shutdownText();
    SDL_Quit();
    return 1;
  }
  constexpr int kColumns = 16, kRows = 6, kCellW = 8;
  TextStyle style;
  style.size = 16;
  int cellH = 0;
  std::vector<Canvas> glyphs;
  for (int c = 32; c < 32 + kColumns * kRows; ++c) {
    glyphs.push_back(c < 127 ? renderText(std::string(1, char(c)), style) : Canvas());
    cellH = std::max(cellH, glyphs.back().h);
  }
  Canvas sheet(kColumns * kCellW, kRows * cellH);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Canvas& g = glyphs[i];
    const int x0 = int(i % kColumns) * kCellW, y0 = int(i / kColumns) * cellH;
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w && x < kCellW; ++x) sheet.set(x0 + x, y0 + y, g.get(x, y));
  }
  const bool ok = savePng(sheet, file);
  shutdownText();
  SDL_Quit();
  std::printf("log font: %s\n", ok ? "written" : "FAILED");
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifestPath, outDir, stamp, only, iconsDir, webIconsDir, logFont;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--manifest") manifestPath = v;
    else if (k == "--out") outDir = v;
    else if (k == "--stamp") stamp = v;
    else if (k == "--only") only = v;
    else if (k == "--font") setFontPath(v);
    else if (k == "--latin-font") setLatinFontPath(v);
    else if (k == "--icons") iconsDir = v;
    else if (k == "--web-icons") webIconsDir = v;
    else if (k == "--log-font") logFont = v;
    else {
      std::fprintf(stderr, "unknown option %s\n", k.c_str());
      return 2;
    }
  }
  if (!iconsDir.empty() && manifestPath.empty() && outDir.empty()) return drawIcons(iconsDir);
  if (!webIconsDir.empty()) return drawWebIcons(webIconsDir);
  if (!logFont.empty()) return drawLogFont(logFont);
  if (manifestPath.empty() || outDir.empty()) {
    std::fprintf(stderr, "usage: velmora_picgen --manifest FILE --out DIR [--stamp FILE] [--only IDS] [--font TTF]\n"
                         "                     [--latin-font TTF]\n"
                         "       velmora_picgen --icons DIR\n"
                         "       velmora_picgen --web-icons DIR\n"
                         "       velmora_picgen --log-font FILE.png [--font TTF]\n");
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  Manifest m = loadManifest(manifestPath);
  for (const auto& e : m.errors) std::fprintf(stderr, "manifest: %s\n", e.c_str());
  if (!m.errors.empty()) return 1;
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  if (!fontReady()) {
    std::fprintf(stderr, "cannot open the Japanese font %s (--font; the build passes VELMORA_FONT)\n", fontPath().c_str());
    return 1;
  }
  if (!latinFontReady()) {
    std::fprintf(stderr, "cannot open the Latin font %s (--latin-font; the build passes VELMORA_LATIN_FONT)\n",
                 latinFontPath().c_str());
    return 1;
  }
  std::set<std::string> onlyIds = splitIds(only);
  fs::path out(outDir);
  bool ok = true;
  // Drawing uses the font and stays on this thread; the PNG encoding of finished pictures runs
  // beside it, at most two files at a time.
  std::vector<std::future<bool>> writes;
  auto write = [&](Canvas c, fs::path p) {
    if (writes.size() >= 2) {
      ok = writes.front().get() && ok;
      writes.erase(writes.begin());
    }
    writes.push_back(std::async(std::launch::async, [c = std::move(c), p]() { return savePng(c, p); }));
  };
  int placeholders = 0;
  for (const SheetSpec& sp : m.sheets) {
    if (!onlyIds.empty() && !onlyIds.count(sp.id)) continue;
    Canvas sheet(sp.width(), sp.height());
    SheetArt art{sp, sheet};
    if (auto d = drawerFor(sp.id)) d(art);
    std::set<int> blanks = sp.blankSet();
    std::set<int> twinCells;
    for (const TwinNote& t : sp.twins) twinCells.insert(t.cells.begin(), t.cells.end());
    int missing = 0;
    // Placeholders first, so that a twin of an undrawn cell mirrors the placeholder.
    for (int k : sp.namedSet()) {
      if (blanks.count(k) || twinCells.count(k) || !cellBlank(sheet, sp, k)) continue;
      art.put(k, placeholder(sp.cellW, sp.cellH, k));
      ++missing;
    }
    for (const TwinNote& t : sp.twins)
      for (size_t i = 0; i < t.cells.size(); ++i) art.put(t.cells[i], mirrored(art.get(t.sources[i])));
    for (int k : blanks) clearCell(sheet, sp, k);
    if (missing) std::printf("%s: %d placeholder cells\n", sp.path.c_str(), missing);
    placeholders += missing;
    for (const auto& c : sp.copies) write(sheet, out / fs::path(c));
    write(std::move(sheet), out / fs::path(sp.path));
  }
  for (const ImageSpec& im : m.images) {
    std::string family = im.id.substr(0, im.id.find('.'));
    if (!onlyIds.empty() && !onlyIds.count(im.id) && !onlyIds.count(family)) continue;
    Canvas c = drawWholeImage(im);
    if (c.w != im.w || c.h != im.h) {
      c = placeholder(im.w, im.h, 0);
      ++placeholders;
      std::printf("%s: placeholder\n", im.path.c_str());
    }
    write(std::move(c), out / fs::path(im.path));
  }
  for (auto& f : writes) ok = f.get() && ok;
  shutdownText();
  SDL_Quit();
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("pictures: %s in %.2f s, %d placeholder(s)\n", ok ? "written" : "FAILED", secs, placeholders);
  if (!ok) return 1;
  if (!stamp.empty()) {
    std::ofstream s{fs::path(stamp)};
    s << "pictures drawn from " << manifestPath << "\n";
  }
  return 0;
}
