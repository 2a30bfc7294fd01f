// The generated picture set: exact file sizes and cuts, every cell the game draws is drawn,
// blank cells stay blank, mirrored cells are mirrors, and the layouts other code relies on
// (slope floor lines, key-sheet label columns, glyph cells) hold.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../tools/pictures/src/manifest.h"
#include "state/assets.h"
#include "state/picture_twins.h"
#include "story/dialogue_box.h"
#include "story/props.h"
#include "text/glyph_table.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0xAARRGGBB
  uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  int alpha(int x, int y) const { return int(at(x, y) >> 24); }
};

fs::path dataPath(const std::string& rel) { return fs::path(VELMORA_DATA_DIR) / fs::path(rel); }

Picture load(const std::string& rel) {
  Picture p;
  SDL_Surface* s = IMG_Load(dataPath(rel).string().c_str());
  if (!s) return p;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!c) return p;
  p.w = c->w;
  p.h = c->h;
  p.px.resize(size_t(p.w) * size_t(p.h));
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      p.px[size_t(y) * size_t(p.w) + size_t(x)] =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch)[x];
  SDL_FreeSurface(c);
  return p;
}

// Opaque pixels (alpha above 16) in cell k of a sheet cut cols wide.
int ink(const Picture& p, int cols, int cw, int ch, int k) {
  int x0 = (k % cols) * cw, y0 = (k / cols) * ch, n = 0;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) n += p.alpha(x0 + x, y0 + y) > 16;
  return n;
}

const pic::Manifest& manifest() {
  static pic::Manifest m = pic::loadManifest(std::string(VELMORA_SOURCE_DIR) + "/tools/pictures/manifest.txt");
  return m;
}

std::vector<int> span(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// The cut of every sheet as the asset catalogue gives it.
struct Cut {
  std::string file;
  int cols, rows, cw, ch;
};
const std::vector<Cut>& cuts() {
  static const std::vector<Cut> c = {
      {"gazo/マップ.png", 60, 60, 32, 32},       {"gazo/背景.png", 6, 6, 512, 448},
      {"gazo/空.png", 2, 7, 512, 384},
      {"gazo/小物.png", 16, 12, 32, 32},         {"gazo/敵小.png", 14, 14, 128, 128},
      {"gazo/選択.png", 4, 6, 256, 128},         {"gazo/文字.png", 30, 30, 36, 32},
      {"gazo/中物.png", 8, 8, 64, 64},           {"gazo/巨大.png", 5, 5, 320, 320},
      {"gazo/よこなが.png", 4, 8, 512, 192},     {"gazo/キーコンフィグ.png", 4, 3, 260, 356},
      {"gazo/椿制服表.png", 14, 4, 128, 128},    {"gazo/椿制服裏.png", 14, 4, 128, 128},
      {"gazo/椿バニー表.png", 14, 4, 128, 128},  {"gazo/椿バニー裏.png", 14, 4, 128, 128},
      {"gazo/椿チャイナ表.png", 14, 4, 128, 128}, {"gazo/椿チャイナ裏.png", 14, 4, 128, 128},
      {"gazo/椿巫女表.png", 14, 4, 128, 128},    {"gazo/椿巫女裏.png", 14, 4, 128, 128},
      {"gazo/椿メイド表.png", 14, 4, 128, 128},  {"gazo/椿メイド裏.png", 14, 4, 128, 128},
      {"gazo/椿女医表.png", 14, 4, 128, 128},    {"gazo/椿女医裏.png", 14, 4, 128, 128},
      {"gazo/椿杏表.png", 14, 4, 128, 128},      {"gazo/椿杏裏.png", 14, 4, 128, 128},
      {"gazo/椿裸表.png", 14, 4, 128, 128},      {"gazo/椿裸裏.png", 14, 4, 128, 128},
  };
  return c;
}

// Every cell the game's code draws, sheet by sheet, as the movement, attack, enemy, effect,
// story and menu rules name them.
const std::map<std::string, std::vector<int>>& cellsTheGameDraws() {
  static const std::vector<int> heroine =
      join({{0}, span(1, 15), span(17, 23), {25, 26, 28, 35, 36, 37, 38}});
  static const std::map<std::string, std::vector<int>> m = {
      {"gazo/小物.png", join({span(5, 14), span(16, 25), {42, 43, 50, 59, 60}, span(128, 159)})},
      {"gazo/敵小.png", join({span(0, 39), span(41, 47), span(50, 56), span(57, 68), span(70, 77),
                              span(115, 122), span(140, 147)})},
      {"gazo/中物.png", span(0, 23)},
      {"gazo/巨大.png", join({{0}, span(8, 19)})},
      {"gazo/選択.png", span(0, 20)},
      {"gazo/よこなが.png", join({{0, 1, 2}, span(4, 18)})},
      {"gazo/キーコンフィグ.png", span(0, 11)},
      {"gazo/背景.png", span(0, 35)},
      {"gazo/空.png", span(0, 13)},
      {"gazo/椿制服表.png", heroine}, {"gazo/椿バニー表.png", heroine}, {"gazo/椿チャイナ表.png", heroine},
      {"gazo/椿巫女表.png", heroine}, {"gazo/椿メイド表.png", heroine}, {"gazo/椿女医表.png", heroine},
      {"gazo/椿杏表.png", heroine},   {"gazo/椿裸表.png", heroine},
  };
  return m;
}

class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SDL_Init(0); }
  static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_F(Pictures, ManifestReadsCleanly) {
  EXPECT_TRUE(manifest().errors.empty()) << manifest().errors.front();
  EXPECT_FALSE(manifest().sheets.empty());
}

TEST_F(Pictures, EverySheetHasItsExactSizeAndCut) {
  for (const Cut& c : cuts()) {
    SCOPED_TRACE(c.file);
    const pic::SheetSpec* sp = manifest().sheetForFile(c.file);
    ASSERT_NE(sp, nullptr) << "not in the manifest";
    EXPECT_EQ(sp->cols, c.cols);
    EXPECT_EQ(sp->rows, c.rows);
    EXPECT_EQ(sp->cellW, c.cw);
    EXPECT_EQ(sp->cellH, c.ch);
    Picture p = load(c.file);
    ASSERT_GT(p.w, 0) << "missing file";
    EXPECT_EQ(p.w, c.cols * c.cw);
    EXPECT_EQ(p.h, c.rows * c.ch);
  }
}

TEST_F(Pictures, ManifestNamesEveryCellTheGameDraws) {
  for (const auto& [file, cells] : cellsTheGameDraws()) {
    SCOPED_TRACE(file);
    const pic::SheetSpec* sp = manifest().sheetForFile(file);
    ASSERT_NE(sp, nullptr);
    std::set<int> named = sp->namedSet();
    for (int k : cells) EXPECT_TRUE(named.count(k)) << "cell " << k << " is not described";
  }
}

TEST_F(Pictures, EveryNamedCellIsDrawnAndEveryBlankCellIsEmpty) {
  for (const pic::SheetSpec& sp : manifest().sheets) {
    SCOPED_TRACE(sp.path);
    Picture p = load(sp.path);
    ASSERT_EQ(p.w, sp.width());
    std::set<int> blank = sp.blankSet();
    for (int k : sp.namedSet()) {
      if (!blank.count(k)) {
        EXPECT_GT(ink(p, sp.cols, sp.cellW, sp.cellH, k), 0) << "cell " << k << " is blank";
      }
    }
    for (int k : blank) EXPECT_EQ(ink(p, sp.cols, sp.cellW, sp.cellH, k), 0) << "cell " << k << " should be blank";
  }
}

TEST_F(Pictures, SharedBlankImageIsEmpty) {
  Picture p = load("gazo/小物.png");
  ASSERT_EQ(p.w, 512);
  EXPECT_EQ(ink(p, 16, 32, 32, 36), 0);
}

TEST_F(Pictures, GlyphSheetHasACellForEveryCharacterAndBlankGaps) {
  Picture p = load("gazo/文字.png");
  ASSERT_EQ(p.w, 1080);
  ASSERT_EQ(p.h, 960);
  for (int k = 0; k < 900; ++k) {
    // The space (679) is a glyph that draws nothing.
    bool meantBlank = k == 388 || k == 389 || k == kFirstLatinCell || k >= kGlyphCellCount;
    if (meantBlank) {
      EXPECT_EQ(ink(p, 30, 36, 32, k), 0) << "glyph cell " << k;
    } else {
      EXPECT_GT(ink(p, 30, 36, 32, k), 8) << "glyph cell " << k;
    }
  }
}

TEST_F(Pictures, HalfWidthDigitsAreNarrowerThanFullWidthOnes) {
  // Cells 200-209 hold "0"-"9" and 210-219 "０"-"９": the half-width ones must look it.
  Picture p = load("gazo/文字.png");
  ASSERT_EQ(p.w, 1080);
  auto inkWidth = [&](int k) {
    int x0 = (k % 30) * 36, y0 = (k / 30) * 32, lo = 36, hi = -1;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 36; ++x)
        if (p.alpha(x0 + x, y0 + y) > 16) { lo = std::min(lo, x); hi = std::max(hi, x); }
    return hi - lo + 1;
  };
  for (int d = 0; d < 10; ++d) EXPECT_LT(inkWidth(200 + d), inkWidth(210 + d)) << "digit " << d;
}

TEST_F(Pictures, HalfWidthLatinLettersFitHalfAKanaAndShareOneBaseline) {
  // The font steps one-byte characters 9.6 pixels apart at size 12: a letter's ink (its rim
  // included) may reach a pixel or so into its neighbours' room, no more.
  Picture p = load("gazo/文字.png");
  ASSERT_EQ(p.w, 1080);
  auto column = [&](int k, bool right) {
    int x0 = (k % 30) * 36, y0 = (k / 30) * 32, edge = right ? -1 : 36;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 36; ++x)
        if (p.alpha(x0 + x, y0 + y) > 16) edge = right ? std::max(edge, x) : std::min(edge, x);
    return edge;
  };
  auto lowest = [&](int k) {
    int x0 = (k % 30) * 36, y0 = (k / 30) * 32, low = -1;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 36; ++x)
        if (p.alpha(x0 + x, y0 + y) > 128) low = y;
    return low;
  };
  for (int k = kFirstLatinCell + 1; k < kLatinCellEnd; ++k)
    EXPECT_LE(column(k, true) - column(k, false) + 1, 12) << "'" << kGlyphCells[k] << "' is too wide";
  // The capitals and the letters without descenders sit on one line.
  auto cellOf = [](const std::string& c) {
    for (int k = kFirstLatinCell; k < kLatinCellEnd; ++k)
      if (kGlyphCells[k] == c) return k;
    return -1;
  };
  const int base = lowest(cellOf("A"));
  for (const char* c : {"B", "E", "H", "M", "T", "Z", "a", "m", "x"}) EXPECT_EQ(lowest(cellOf(c)), base) << c;
}

// The English twins: every sheet of the twin table is in the manifest with the table's cut, and
// every twin cell is drawn and differs from the picture it stands for (same size: same cut).
TEST_F(Pictures, EveryPictureWithLetteringHasADrawnEnglishTwin) {
  std::map<std::string, Picture> loaded;
  auto picture = [&](const std::string& rel) -> const Picture& {
    if (!loaded.count(rel)) loaded[rel] = load(rel);
    return loaded[rel];
  };
  // The table each twin row stands in, by its sheet in the game's data.
  const std::map<const int*, std::string> japaneseSheets = {
      {selectGraph, "gazo/選択.png"}, {kconfGraph, "gazo/キーコンフィグ.png"}, {wideGraph, "gazo/よこなが.png"},
      {bigGraph, "gazo/巨大.png"},     {bgImages, "gazo/背景.png"},         {backdropGraph, "gazo/背景.png"}};
  for (const PictureTwin& t : kPictureTwins) {
    const std::string english = std::string(t.sheet->path).substr(2);  // without "./"
    SCOPED_TRACE(english);
    const pic::SheetSpec* sp = manifest().sheetForFile(english);
    ASSERT_NE(sp, nullptr) << "not in the manifest";
    EXPECT_EQ(sp->cols, t.sheet->cols);
    EXPECT_EQ(sp->rows, t.sheet->rows);
    EXPECT_EQ(sp->cellW, t.sheet->cellW);
    EXPECT_EQ(sp->cellH, t.sheet->cellH);
    ASSERT_TRUE(japaneseSheets.count(t.table));
    const pic::SheetSpec* ja = manifest().sheetForFile(japaneseSheets.at(t.table));
    ASSERT_NE(ja, nullptr);
    EXPECT_EQ(ja->cellW, sp->cellW);
    EXPECT_EQ(ja->cellH, sp->cellH);
    const Picture& en = picture(english);
    const Picture& jp = picture(japaneseSheets.at(t.table));
    ASSERT_EQ(en.w, sp->width());
    for (int i = 0; i < t.count; ++i) {
      const int k = t.twinFirst + i, j = t.first + i;
      EXPECT_TRUE(sp->namedSet().count(k)) << "twin cell " << k << " is not described";
      EXPECT_GT(ink(en, sp->cols, sp->cellW, sp->cellH, k), 0) << "twin cell " << k << " is blank";
      int differing = 0;
      for (int y = 0; y < sp->cellH; ++y)
        for (int x = 0; x < sp->cellW; ++x)
          differing += en.at((k % sp->cols) * sp->cellW + x, (k / sp->cols) * sp->cellH + y) !=
                       jp.at((j % ja->cols) * ja->cellW + x, (j / ja->cols) * ja->cellH + y);
      EXPECT_GT(differing, 50) << "twin cell " << k << " is the Japanese picture " << j;
    }
  }
}

TEST_F(Pictures, HopperLeftFacingCellsMirrorItsRightFacingOnes) {
  // The hopper draws cell frame + 3 when facing left, from the unmirrored table.
  Picture p = load("gazo/敵小.png");
  ASSERT_EQ(p.w, 1792);
  for (int k = 4; k <= 6; ++k) {
    int sx = (k % 14) * 128, sy = (k / 14) * 128, dx = ((k + 3) % 14) * 128, dy = ((k + 3) / 14) * 128;
    int diffs = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) diffs += p.at(sx + x, sy + y) != p.at(dx + 127 - x, dy + y);
    EXPECT_EQ(diffs, 0) << "cell " << k + 3 << " is not the mirror of cell " << k;
  }
}

TEST_F(Pictures, LeftFacingHeroineSheetsTurnIntoMirrorsWhenCutReversed) {
  // The 裏 sheets are cut with every cell mirrored, so their cells must face right: the reversed
  // cut of a 裏 file has to show each cell of its 表 file mirrored in place.
  const std::vector<std::string> names = {"制服", "バニー", "チャイナ", "巫女", "メイド", "女医", "杏", "裸"};
  for (const auto& n : names) {
    SCOPED_TRACE(n);
    Picture right = load("gazo/椿" + n + "表.png"), left = load("gazo/椿" + n + "裏.png");
    ASSERT_EQ(right.w, 1792);
    ASSERT_EQ(left.w, 1792);
    int diffs = 0;
    for (int k = 0; k < 56; ++k) {
      int x0 = (k % 14) * 128, y0 = (k / 14) * 128;
      for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
          uint32_t reversedCut = left.at(x0 + 127 - x, y0 + y);           // cell k of the left table
          uint32_t mirroredRight = right.at(x0 + 127 - x, y0 + y);        // cell k of 表, mirrored
          diffs += reversedCut != mirroredRight;
        }
    }
    EXPECT_EQ(diffs, 0);
  }
}

TEST_F(Pictures, HeroineStandsOnTheCellFloorInEveryCostume) {
  // Her feet are 33 px below her centre: the standing cell must have ink down to row 96 and
  // none below row 100, or she would float or sink on every floor.
  for (const char* f : {"gazo/椿制服表.png", "gazo/椿バニー表.png", "gazo/椿チャイナ表.png", "gazo/椿巫女表.png",
                        "gazo/椿メイド表.png", "gazo/椿女医表.png", "gazo/椿杏表.png", "gazo/椿裸表.png"}) {
    SCOPED_TRACE(f);
    Picture p = load(f);
    ASSERT_EQ(p.w, 1792);
    int lowest = -1;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x)
        if (p.alpha(256 + x, y) > 128) lowest = y;
    EXPECT_GE(lowest, 95);
    EXPECT_LE(lowest, 100);
  }
}

TEST_F(Pictures, SlopeTilesFollowTheirFloorLines) {
  Picture p = load("gazo/マップ.png");
  ASSERT_EQ(p.w, 1920);
  struct Family {
    int first;
    float (*floorAt)(float m);
  };
  const Family fams[] = {
      {900, [](float m) { return 32 - m; }},        {960, [](float m) { return m; }},
      {1020, [](float m) { return 32 - 0.5f * m; }}, {1080, [](float m) { return 16 - 0.5f * m; }},
      {1140, [](float m) { return 16 + 0.5f * m; }}, {1200, [](float m) { return 0.5f * m; }},
  };
  for (const Family& f : fams)
    for (int code = f.first; code <= f.first + 25; ++code) {
      SCOPED_TRACE(code);
      int x0 = (code % 60) * 32, y0 = (code / 60) * 32, wrongBelow = 0, wrongAbove = 0;
      for (int m = 2; m < 30; ++m) {
        float fl = f.floorAt(float(m) + 0.5f);
        for (int y = 0; y < 32; ++y) {
          if (y > fl + 4) wrongBelow += p.alpha(x0 + m, y0 + y) < 200;  // ground under the line
          if (y < fl - 6) wrongAbove += p.alpha(x0 + m, y0 + y) > 128;  // air above it (room for grass)
        }
      }
      EXPECT_EQ(wrongBelow, 0);
      EXPECT_LE(wrongAbove, 12);
    }
}

TEST_F(Pictures, OneWayPlatformsAreThinLedges) {
  Picture p = load("gazo/マップ.png");
  ASSERT_EQ(p.w, 1920);
  for (int code = 720; code <= 779; ++code) {
    int x0 = (code % 60) * 32, y0 = (code / 60) * 32, top = 0, bottom = 0;
    for (int x = 4; x < 28; ++x) {
      top += p.alpha(x0 + x, y0 + 3) > 128;
      for (int y = 22; y < 32; ++y) bottom += p.alpha(x0 + x, y0 + y) > 128;
    }
    EXPECT_GE(top, 20) << code << ": the walking surface is the tile's top";
    EXPECT_LT(bottom, 24 * 10 / 3) << code << ": a one-way ledge must not look like a solid block";
  }
}

TEST_F(Pictures, SolidAndSpecialTilesFillTheirSquare) {
  Picture p = load("gazo/マップ.png");
  ASSERT_EQ(p.w, 1920);
  for (int code : {4, 14, 54, 114, 444, 445, 480, 491, 540, 549, 600, 609, 700})
    EXPECT_GT(ink(p, 60, 32, 32, code), 32 * 32 * 6 / 10) << code;
  EXPECT_EQ(ink(p, 60, 32, 32, 0), 0) << "code 0 lies under placed objects and is drawn as nothing";
}

// The forced run's end and the conveyors are solid blocks, drawn to their edges: the end pieces
// of a belt once left its corners clear, and the sea showed through the wall under it.
TEST_F(Pictures, ForcedRunEndsAndConveyorsHaveNoHoles) {
  Picture p = load("gazo/マップ.png");
  ASSERT_EQ(p.w, 1920);
  for (const std::vector<int>& codes : {span(10, 14), span(540, 557), span(600, 617)})
    for (int code : codes) {
      int holes = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) holes += p.alpha((code % 60) * 32 + x, (code / 60) * 32 + y) < 255;
      EXPECT_EQ(holes, 0) << code;
    }
}

// The pictures of the towers cover the whole screen, the skies cover it behind the outdoor
// pictures, and the insides of the lighthouse and the sea caves cover their parts of the map, so
// no fill colour or outdoor picture shows through them.
TEST_F(Pictures, OpaqueStagePicturesAndSkiesHaveNoHoles) {
  struct Opaque {
    const char* file;
    int cols, w, h;
    std::vector<int> cells;
  };
  for (const Opaque& o : {Opaque{"gazo/背景.png", 6, 512, 448, {2, 4, 34, 35}},
                          Opaque{"gazo/空.png", 2, 512, 384, {0, 2, 4, 6, 8, 10, 12}}}) {
    Picture p = load(o.file);
    ASSERT_EQ(p.w, o.cols * o.w) << o.file;
    for (int k : o.cells) {
      const int x0 = (k % o.cols) * o.w, y0 = (k / o.cols) * o.h;
      int holes = 0;
      for (int y = 0; y < o.h; ++y)
        for (int x = 0; x < o.w; ++x) holes += p.alpha(x0 + x, y0 + y) < 255;
      EXPECT_EQ(holes, 0) << o.file << " cell " << k;
    }
  }
}

// The outdoor pictures repeat every 512 px, so a sun or a moon in one comes round again and shows
// twice at some scrolls (the night market's moon did): the dusk garden and the night market leave
// their sky clear, down to their hills and far roofs, for the sky behind them, which is fixed to
// the screen and holds the sun and the moon.
TEST_F(Pictures, DuskAndNightPicturesLeaveTheirSkyToTheSky) {
  Picture p = load("gazo/背景.png");
  ASSERT_EQ(p.w, 6 * 512);
  for (int k : {13, 33}) {
    const int x0 = (k % 6) * 512, y0 = (k / 6) * 448;
    int drawn = 0;
    for (int y = 32; y < 110; ++y)
      for (int x = 0; x < 512; ++x) drawn += p.alpha(x0 + x, y0 + y) > 0;
    EXPECT_EQ(drawn, 0) << "cell " << k;
  }
}

// The pictures laid again downwards (the towers, the lighthouse), both ways (the sea caves) or
// sideways (the festival rooftops) meet their next copy without a seam: the change from the last row to the first is no bigger
// than the biggest change between two neighbouring rows inside the picture (a mortar joint, say),
// and the same for columns where it repeats sideways.
TEST_F(Pictures, RepeatingPicturesJoinThemselvesWithoutASeam) {
  Picture p = load("gazo/背景.png");
  ASSERT_EQ(p.w, 6 * 512);
  auto step = [&](int k, int xa, int ya, int xb, int yb) {
    const uint32_t a = p.at((k % 6) * 512 + xa, (k / 6) * 448 + ya), b = p.at((k % 6) * 512 + xb, (k / 6) * 448 + yb);
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
    return d;
  };
  // The whole change from row y to the next (wrapping), or from column x to the next.
  auto rowStep = [&](int k, int y) {
    long n = 0;
    for (int x = 0; x < 512; ++x) n += step(k, x, y, x, (y + 1) % 448);
    return n;
  };
  auto columnStep = [&](int k, int x) {
    long n = 0;
    for (int y = 0; y < 448; ++y) n += step(k, x, y, (x + 1) % 512, y);
    return n;
  };
  struct Repeat {
    int cell;
    bool down, across;
  };
  for (Repeat r : {Repeat{0, false, true}, Repeat{2, true, true}, Repeat{4, true, true}, Repeat{34, true, false},
                   Repeat{35, true, true}}) {
    long inside = 0;
    if (r.down) {
      for (int y = 0; y < 447; ++y) inside = std::max(inside, rowStep(r.cell, y));
      EXPECT_LE(rowStep(r.cell, 447), inside + inside / 10) << "cell " << r.cell << ": its bottom meets its top";
    }
    if (!r.across) continue;
    inside = 0;
    for (int x = 0; x < 511; ++x) inside = std::max(inside, columnStep(r.cell, x));
    EXPECT_LE(columnStep(r.cell, 511), inside + inside / 10) << "cell " << r.cell << ": its right edge meets its left";
  }
}

// The far clouds drift across the screen and are laid again every 512 px: a cloud crossing the
// strip's edge comes in again on the other side, so the change from the last column to the
// first, transparency included, is no bigger than the biggest between two columns inside.
TEST_F(Pictures, FarCloudsRepeatAcrossWithoutASeam) {
  Picture p = load("gazo/空.png");
  ASSERT_EQ(p.w, 2 * 512);
  auto columnStep = [&](int k, int x) {
    long n = 0;
    for (int y = 0; y < 384; ++y) {
      const uint32_t a = p.at((k % 2) * 512 + x, (k / 2) * 384 + y), b = p.at((k % 2) * 512 + (x + 1) % 512, (k / 2) * 384 + y);
      for (int shift : {0, 8, 16, 24}) n += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
    }
    return n;
  };
  for (int k = 1; k < 14; k += 2) {
    long inside = 0;
    for (int x = 0; x < 511; ++x) inside = std::max(inside, columnStep(k, x));
    EXPECT_GT(inside, 0) << "cell " << k << " has clouds";
    EXPECT_LE(columnStep(k, 511), inside + inside / 10) << "cell " << k << ": its right edge meets its left";
  }
}

// The meadow grass set would put its top-left corner on code 0; the map converter writes 15
// there instead, so cell 15 must look like that corner: the grass cap of the top piece (1) and
// the dark rim of the left piece (3).
TEST_F(Pictures, GrassTopLeftStandInLooksLikeTheGrassSet) {
  Picture p = load("gazo/マップ.png");
  ASSERT_EQ(p.w, 1920);
  auto px = [&](int code, int x, int y) { return p.at((code % 60) * 32 + x, (code / 60) * 32 + y); };
  EXPECT_GT(ink(p, 60, 32, 32, 15), 32 * 32 * 9 / 10);
  EXPECT_EQ(px(15, 20, 4), px(1, 20, 4)) << "grass on top";
  EXPECT_EQ(px(15, 0, 24), px(3, 0, 24)) << "the rim of an open left side";
  EXPECT_NE(px(15, 0, 24), px(1, 0, 24));
}

TEST_F(Pictures, KeySheetLeavesLightColumnsWhereTheScreenPrintsLabels) {
  // The screen prints its labels in black at x 232 and 312, y 56 + 32k with the sheet's left
  // edge at x 126 and top at y 14, i.e. at x 106 and 186, y 42 + 32k of every cell.
  Picture p = load("gazo/キーコンフィグ.png");
  ASSERT_EQ(p.w, 1040);
  ASSERT_EQ(p.h, 1068);
  for (int cell = 0; cell < 12; ++cell)
    for (int k = 0; k < 8; ++k)
      for (int col : {106, 186}) {
        int x0 = (cell % 4) * 260 + col, y0 = (cell / 4) * 356 + 42 + 32 * k, dark = 0;
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 64; ++x) {
            uint32_t c = p.at(x0 + x, y0 + y);
            int lum = int(((c >> 16) & 255) * 3 + ((c >> 8) & 255) * 6 + (c & 255)) / 10;
            dark += (c >> 24) < 200 || lum < 150;
          }
        EXPECT_EQ(dark, 0) << "cell " << cell << " row " << k + 1 << " column " << col;
      }
}

TEST_F(Pictures, PortraitsAndIconExist) {
  int portraits = 0;
  for (const pic::ImageSpec& im : manifest().images) {
    SCOPED_TRACE(im.path);
    Picture p = load(im.path);
    ASSERT_EQ(p.w, im.w);
    ASSERT_EQ(p.h, im.h);
    int opaque = 0;
    for (uint32_t c : p.px) opaque += (c >> 24) > 128;
    EXPECT_GT(opaque, int(p.px.size()) / 5);
    portraits += im.path.rfind("gazo/tatie/", 0) == 0;
  }
  EXPECT_EQ(portraits, 88);
  EXPECT_TRUE(fs::exists(dataPath("gazo/icon.png")));
}

TEST_F(Pictures, ManifestRejectsBrokenLines) {
  std::stringstream in("sheet a x.png 2 2 8 8\ncell 9 outside\ncell 1-0 backwards\nblank x nothing\nbogus\n");
  pic::Manifest m = pic::parseManifest(in);
  EXPECT_EQ(m.errors.size(), 4u);
}

}  // namespace

// The staff roll brings its fifteen credit cards one after another (story/props.h) and scrolls
// them together a pixel a frame, so card k's centre stays its delay behind card k-1's. The cards
// of both languages keep a clear gap between neighbours all the way across, and their words
// stay inside them, away from the rims: no name is ever cut or hidden by the next card.
TEST_F(Pictures, CreditCardsNeverMeetWhileTheyScrollAndKeepTheirWordsInside) {
  struct Sheet {
    const char* path;
    int firstCell;
  } sheets[] = {{"gazo/よこなが.png", 4}, {"gazo/en/よこなが.png", 0}};
  for (const Sheet& sheet : sheets) {
    const Picture p = load(sheet.path);
    ASSERT_EQ(p.w, 2048) << sheet.path;
    struct Extent {
      int left = 512, right = -1;         // the card's columns in its cell
      int wordsLeft = 512, wordsRight = -1;  // the columns of its dark words
    };
    std::vector<Extent> cards;
    for (int i = 0; i < C_kuroino::kPanels; ++i) {
      const int k = sheet.firstCell + i, x0 = (k % 4) * 512, y0 = (k / 4) * 192;
      Extent e;
      // Rows 0..111 of a card show on the screen (it is drawn centred at y 368).
      for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 512; ++x) {
          const uint32_t c = p.at(x0 + x, y0 + y);
          if ((c >> 24) <= 16) continue;
          e.left = std::min(e.left, x), e.right = std::max(e.right, x);
          const int lightness = int((c >> 16) & 0xff) + int((c >> 8) & 0xff) + int(c & 0xff);
          if (lightness < 3 * 160) e.wordsLeft = std::min(e.wordsLeft, x), e.wordsRight = std::max(e.wordsRight, x);
        }
      ASSERT_LT(e.wordsLeft, e.wordsRight) << sheet.path << " card " << i << " has no words";
      EXPECT_GE(e.wordsLeft - e.left, 12) << sheet.path << " card " << i << ": words too near its left rim";
      EXPECT_GE(e.right - e.wordsRight, 12) << sheet.path << " card " << i << ": words too near its right rim";
      EXPECT_GT(e.left, 0) << sheet.path << " card " << i << " is cut by its cell";
      EXPECT_LT(e.right, 511) << sheet.path << " card " << i << " is cut by its cell";
      cards.push_back(e);
    }
    for (int i = 1; i < C_kuroino::kPanels; ++i) {
      const int gap = C_kuroino::kDelays[i] + cards[size_t(i)].left - cards[size_t(i) - 1].right - 1;
      EXPECT_GE(gap, 16) << sheet.path << ": cards " << i - 1 << " and " << i << " come within " << gap << " px";
    }
  }
}

// The narrator's lines have nobody to name: their box has the box alone, no empty name plate.
TEST_F(Pictures, TheNarratorsBoxHasNoNamePlate) {
  const Picture p = load("gazo/よこなが.png");
  ASSERT_EQ(p.w, 2048);
  auto inkIn = [&](int k, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += p.alpha((k % 4) * 512 + x, (k / 4) * 192 + y) > 16;
    return n;
  };
  // The plate stands above the box's rim (row 30), from x 40.
  EXPECT_GT(inkIn(0, 40, 8, 220, 30), 1000) << "the speakers' box has its plate";
  EXPECT_EQ(inkIn(C_serihu::kBoxWithoutPlate, 40, 0, 220, 30), 0);
  // The box itself is the same.
  EXPECT_EQ(inkIn(C_serihu::kBoxWithoutPlate, 0, 30, 512, 192), inkIn(0, 0, 30, 512, 192));
}
