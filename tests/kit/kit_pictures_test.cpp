// Pictures decoded when needed: the kept parts of cells draw exactly what whole cells drew, a
// scene's named pictures are decoded before it draws and released when no scene names them, and
// a picture whose pixels are damaged is said once and drawn as nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit_internal.h"
#include "kit/platform/backend.h"
#include "kit/platform/png_rows.h"
#include "kit/platform/raster.h"
#include "kit_support.h"
#include "png_builder.h"

namespace {

// A 4 x 2 sheet of 16 x 12 cells:
//   0 a sprite with a clear margin of transparent black, one half-transparent pixel;
//   1 the same, its margin transparent but of several colours (as painting programs leave it);
//   2 nothing visible;  3 opaque all over;
//   4..7 sprites touching each edge of their cell in turn.
constexpr int kCellW = 16, kCellH = 12;
plat::Image spriteSheet() {
  plat::Image s(4 * kCellW, 2 * kCellH, 0);
  auto cell = [&](int k, int x, int y) -> uint32_t& { return s.at((k % 4) * kCellW + x, (k / 4) * kCellH + y); };
  for (int y = 3; y < 9; ++y)
    for (int x = 5; x < 12; ++x) {
      cell(0, x, y) = plat::argb(255, 20 * x, 25 * y, 90);
      cell(1, x, y) = plat::argb(255, 90, 20 * x, 25 * y);
    }
  cell(0, 6, 4) = plat::argb(100, 250, 10, 10);
  for (int y = 0; y < kCellH; ++y)
    for (int x = 0; x < kCellW; ++x) {
      if (plat::alphaOf(cell(1, x, y)) == 0) cell(1, x, y) = plat::argb(0, x * 15, 200, y * 20);
      cell(3, x, y) = plat::argb(255, x * 15, y * 20, 33);
    }
  for (int k = 4; k < 8; ++k)
    for (int y = 2; y < 10; ++y)
      for (int x = 3; x < 13; ++x) {
        const int dx = k == 4 ? -3 : k == 5 ? 3 : 0, dy = k == 6 ? -2 : k == 7 ? 2 : 0;
        cell(k, x + dx, y + dy) = plat::argb(y == 5 ? 128 : 255, 30 * k, 11 * x, 17 * y);
      }
  return s;
}

constexpr uint32_t kGround = plat::argb(255, 40, 80, 120);

class KitPictures : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    std::string error;
    fs::create_directories(data.file("gazo"));
    ASSERT_TRUE(plat::encodePng(data.file("gazo/sheet.png"), sheet, error)) << error;
    ASSERT_EQ(LoadDivGraph("./gazo/sheet.png", 8, 4, 2, kCellW, kCellH, cells), 0);
    ASSERT_EQ(ProcessMessage(), 0);
  }
  void ground() { DrawBox(0, 0, 512, 384, kGround & 0xffffff, TRUE); }
  // What the cell drew when the whole sheet was held: the rasteriser over the full sheet.
  plat::Image wholeSheetDraw(int k, double cx, double cy, double scale, double angle, const plat::Paint& paint,
                             bool mirrored, const plat::Area& area) {
    plat::Image target(plat::kScreenW, plat::kScreenH, kGround);
    const int x = (k % 4) * kCellW, y = (k / 4) * kCellH;
    const plat::Cell cell{&sheet, x, y, kCellW, kCellH, mirrored, plat::opaqueBounds(sheet, x, y, kCellW, kCellH)};
    if (paint.useSourceAlpha && cell.opaque.x1 <= cell.opaque.x0) return target;
    plat::drawCell(target, cell, cx, cy, scale, angle, paint, area);
    return target;
  }
  plat::Image sheet = spriteSheet();
  int cells[8] = {};
};

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

// Each draw of a table of transforms and paints, of every kind of cell, through the kit (which
// keeps only a cell's visible part) gives the pixels of the same draw over the whole sheet.
TEST_F(KitPictures, AKeptPartDrawsExactlyWhatTheWholeCellDrew) {
  struct Draw {
    const char* what;
    double cx, cy, scale, angle;
    bool transparent, mirrored, bilinear;
    int alpha;
    plat::Area area;
  };
  const Draw draws[] = {
      {"in place", 40, 30, 1, 0, true, false, false, 255, {}},
      {"between pixels", 40.5, 30.25, 1, 0, true, false, false, 255, {}},
      {"mirrored", 40, 30, 1, 0, true, true, false, 255, {}},
      {"opaque", 40, 30, 1, 0, false, false, false, 255, {}},
      {"opaque mirrored", 40, 30, 1, 0, false, true, false, 255, {}},
      {"half", 40, 30, 1, 0, true, false, false, 128, {}},
      {"scaled", 40, 30, 2.5, 0, true, false, false, 255, {}},
      {"scaled smooth", 40, 30, 1.7, 0, true, false, true, 255, {}},
      {"turned smooth", 40, 30, 1.3, 0.6, true, true, true, 255, {}},
      {"turned opaque", 40, 30, 1, 2.2, false, false, false, 255, {}},
      {"cut by an area", 40, 30, 1, 0, true, false, false, 255, {36, 27, 45, 33}},
      {"half off the screen", 3, 2, 1, 0, true, false, false, 255, {}},
  };
  for (int k = 0; k < 8; ++k)
    for (const Draw& d : draws) {
      ground();
      SetDrawMode(d.bilinear ? DX_DRAWMODE_BILINEAR : DX_DRAWMODE_NEAREST);
      SetDrawBlendMode(d.alpha < 255 ? DX_BLENDMODE_ALPHA : DX_BLENDMODE_NOBLEND, d.alpha);
      if (d.area.x1 != plat::Area{}.x1) SetDrawArea(d.area.x0, d.area.y0, d.area.x1, d.area.y1);
      DrawRotaGraphF(float(d.cx), float(d.cy), d.scale, d.angle, cells[k], d.transparent, d.mirrored);
      SetDrawArea(0, 0, 512, 384);
      SetDrawMode(DX_DRAWMODE_NEAREST);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
      plat::Paint paint;
      paint.alpha = d.alpha;
      paint.useSourceAlpha = d.transparent;
      paint.filter = d.bilinear ? plat::Filter::Bilinear : plat::Filter::Nearest;
      const plat::Image want = wholeSheetDraw(k, float(d.cx), float(d.cy), d.scale, d.angle, paint, d.mirrored, d.area);
      int wrong = 0;
      for (size_t i = 0; i < want.px.size(); ++i) wrong += want.px[i] != kitScreen().px[i];
      EXPECT_EQ(wrong, 0) << "cell " << k << ", " << d.what;
    }
  // Cells 0 and 2 keep less than their rectangle; cell 1's coloured margin is kept with it.
  EXPECT_LT(kitImageBytes(), size_t(8 * kCellW * kCellH * 4));
}

TEST_F(KitPictures, NothingIsDecodedUntilNamedAndNamedPicturesDrawWithoutADecode) {
  EXPECT_EQ(kitImageBytes(), 0u) << "loading reads the file and decodes nothing";
  const int named[] = {cells[0], cells[3]};
  PrepareGraphs(named, 2);
  const size_t bytes = kitImageBytes();
  EXPECT_EQ(bytes, size_t(7 * 6 + kCellW * kCellH) * 4) << "the sprite's box and the opaque cell";
  const int late = kitLateDecodes();
  ground();
  DrawGraphF(0, 0, cells[0], TRUE);
  DrawGraphF(20, 0, cells[3], TRUE);
  EXPECT_EQ(kitLateDecodes(), late);
  EXPECT_EQ(kitScreen().at(5, 3), sheet.at(5, 3) | 0xff000000u);
  // A cell drawn without being named is decoded as it is drawn, and counted.
  DrawGraphF(40, 0, cells[5], TRUE);
  EXPECT_EQ(kitLateDecodes(), late + 1);
  EXPECT_EQ(kitScreen().at(40 + 6, 2), sheet.at(kCellW + 6, kCellH + 2) | 0xff000000u);
  EXPECT_GT(kitImageBytes(), bytes);
}

TEST_F(KitPictures, WhatNoSceneNamesIsReleasedBeyondTheBudgetAndDecodedAgainWhenNeeded) {
  const int first[] = {cells[3]}, second[] = {cells[0]};
  kitSetPictureBudget(size_t(1) << 20);
  PrepareGraphs(first, 1);
  PrepareGraphs(second, 1);
  EXPECT_EQ(kitImageBytes(), size_t(kCellW * kCellH + 7 * 6) * 4) << "within the budget, the last scene's stay";
  kitSetPictureBudget(0);
  PrepareGraphs(second, 1);
  EXPECT_EQ(kitImageBytes(), size_t(7 * 6) * 4) << "beyond it, only the current scene's";
  // A menu the scene opens names more: decoded at once, and nothing of the scene's goes.
  PrepareMoreGraphs(first, 1);
  EXPECT_EQ(kitImageBytes(), size_t(kCellW * kCellH + 7 * 6) * 4);
  PrepareGraphs(second, 1);
  EXPECT_EQ(kitImageBytes(), size_t(7 * 6) * 4) << "the next scene lets the menu's go";
  ground();
  DrawGraphF(0, 0, cells[3], TRUE);
  for (int y = 0; y < kCellH; ++y)
    for (int x = 0; x < kCellW; ++x) ASSERT_EQ(kitScreen().at(x, y), sheet.at(3 * kCellW + x, y)) << x << "," << y;
}

// A picture whose header is sound and whose pixels are damaged loads, and fails when first
// needed: the same lines as a file unreadable at start-up, once, and the cells draw nothing.
TEST_F(KitPictures, DamagedPixelsAreSaidOnceWhenFirstNeededAndDrawNothing) {
  std::string good;
  {
    std::string error;
    ASSERT_TRUE(plat::encodePng(data.file("gazo/whole.png"), sheet, error)) << error;
    good = data.read("gazo/whole.png");
  }
  std::string damaged = good;
  const size_t idat = damaged.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  for (size_t i = idat + 12; i < idat + 40 && i < damaged.size(); ++i) damaged[i] = char(damaged[i] ^ 0x5a);
  data.write("gazo/damaged.png", damaged);
  const int handle = LoadGraph("./gazo/damaged.png");
  ASSERT_GT(handle, 0);
  int w = 0, h = 0;
  EXPECT_EQ(GetGraphSize(handle, &w, &h), 0);
  EXPECT_EQ(w, sheet.w);
  ASSERT_EQ(ProcessMessage(), 0);
  testing::internal::CaptureStderr();
  PrepareGraphs(&handle, 1);
  PrepareGraphs(&handle, 1);
  ground();
  DrawGraphF(0, 0, handle, TRUE);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_EQ(said.rfind("velmora: picture " + data.file("gazo/damaged.png") + ": ", 0), 0u) << said;
  EXPECT_NE(said.find("pictures: 1 missing or unreadable (first: ./gazo/damaged.png)\n"), std::string::npos) << said;
  EXPECT_EQ(kitLogThisPass(), std::vector<std::string>{"pictures: 1 missing or unreadable (first: ./gazo/damaged.png)\n"});
  EXPECT_EQ(kitScreen().at(5, 5), kGround);
}

// A run that never draws (the route finder's, a replay without pictures) decodes nothing.
// A headless kit without rendering over the sprite sheet, its eight cells loaded.
class KitPicturesUndrawn : public ::testing::Test {
 protected:
  void start(bool checkPictureNames) {
    std::string error;
    fs::create_directories(data.file("gazo"));
    ASSERT_TRUE(plat::encodePng(data.file("gazo/sheet.png"), spriteSheet(), error)) << error;
    KitSetup setup;
    setup.headless = true;
    setup.render = false;
    setup.checkPictureNames = checkPictureNames;
    setup.dataDir = data.path();
    kitConfigure(setup);
    kitUseInputDevice(nullptr);
    ASSERT_EQ(DxLib_Init(), 0);
    ASSERT_EQ(LoadDivGraph("./gazo/sheet.png", 8, 4, 2, kCellW, kCellH, cells), 0);
  }
  TempDir data;
  int cells[8] = {};
};

TEST_F(KitPicturesUndrawn, ARunThatDrawsNothingDecodesNothing) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  PrepareGraphs(cells, 8);
  ASSERT_EQ(ProcessMessage(), 0);
  for (int k = 0; k < 8; ++k) DrawGraphF(0, 0, cells[k], TRUE);
  EXPECT_EQ(kitImageBytes(), 0u);
  EXPECT_EQ(kitLateDecodes(), 0);
  DxLib_End();
}

// Checking names without pixels (the whole-game check): the draw code runs, nothing is decoded,
// and each picture drawn that its scene had not named counts once for that scene.
TEST_F(KitPicturesUndrawn, CheckingNamesCountsWhatTheSceneDidNotNameOnceAndDecodesNothing) {
  ASSERT_NO_FATAL_FAILURE(start(true));
  PrepareGraphs(cells, 4);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_TRUE(kitDrawsThisPass());
  for (int k = 0; k < 8; ++k) DrawGraphF(0, 0, cells[k], TRUE);
  DrawGraphF(0, 0, cells[6], TRUE);
  EXPECT_EQ(kitLateDecodes(), 4) << "cells 4 to 7, once each";
  PrepareGraphs(cells + 6, 1);
  DrawGraphF(0, 0, cells[0], TRUE);
  EXPECT_EQ(kitLateDecodes(), 5) << "the next scene did not name cell 0";
  EXPECT_EQ(kitImageBytes(), 0u);
  testing::internal::CaptureStderr();
  DxLib_End();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "velmora: 5 pictures drawn that their scene had not named before it began (first: ./gazo/sheet.png (0, " +
                std::to_string(kCellH) + ") on pass 0)\n");
}

// Every colour type and bit depth, plain and interlaced, decodes row by row to the pixels
// SDL_image gives for the whole file.
TEST(PngRows, EveryKindOfFileGivesThePixelsOfAWholeDecode) {
  const int w = 5, h = 9;
  auto rowsOf = [&](int bytesPerPixel, auto pixel) {
    std::string rows;
    for (int y = 0; y < h; ++y) {
      rows += '\0';
      for (int x = 0; x < w; ++x) rows += pixel(x, y).substr(0, size_t(bytesPerPixel));
    }
    return rows;
  };
  auto chars = [](std::initializer_list<int> v) {
    std::string s;
    for (int c : v) s += char(c);
    return s;
  };
  // Adam7: the passes' pixels in order, each pass's rows filtered on their own.
  auto interlace = [&](int bytesPerPixel, auto pixel) {
    static constexpr int kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static constexpr int kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    std::string rows;
    for (int p = 0; p < 7; ++p)
      for (int y = kStart[p][1]; y < h; y += kStep[p][1]) {
        if (kStart[p][0] >= w) continue;
        rows += '\0';
        for (int x = kStart[p][0]; x < w; x += kStep[p][0]) rows += pixel(x, y).substr(0, size_t(bytesPerPixel));
      }
    return rows;
  };
  auto rgba = [&](int x, int y) { return chars({x * 50, y * 28, 77, (x + y) % 3 == 0 ? 0 : 60 + x * 30}); };
  auto rgb = [&](int x, int y) { return chars({x * 50, 255 - y * 28, 9}); };
  auto grey16 = [&](int x, int y) { return chars({x * 40 + y, 0x80, (x * 40 + y) % 2 ? 0 : 255, 0x11}); };
  auto index = [&](int x, int y) { return chars({(x + 2 * y) % 4}); };
  const std::string palette = chars({255, 0, 0, 0, 255, 0, 0, 0, 255, 250, 250, 250});
  const struct {
    const char* what;
    std::string file;
  } files[] = {
      {"RGBA", pngFile(w, h, 8, 6, false, rowsOf(4, rgba))},
      {"RGBA interlaced", pngFile(w, h, 8, 6, true, interlace(4, rgba))},
      {"RGB", pngFile(w, h, 8, 2, false, rowsOf(3, rgb))},
      {"grey and alpha, 16 bits", pngFile(w, h, 16, 4, false, rowsOf(4, grey16))},
      {"palette with transparency", pngFile(w, h, 8, 3, false, rowsOf(1, index), palette, chars({255, 128, 0}))},
  };
  for (const auto& f : files) {
    plat::Image whole;
    std::string error;
    ASSERT_TRUE(plat::decodePng(bytesOf(f.file), whole, error)) << f.what << ": " << error;
    std::vector<uint32_t> rows;
    int seen = 0;
    ASSERT_TRUE(plat::decodePngRows(
        bytesOf(f.file), h - 1,
        [&](int y, const uint32_t* row, int width) {
          EXPECT_EQ(y, seen++);
          EXPECT_EQ(width, w);
          rows.insert(rows.end(), row, row + width);
          return true;
        },
        error))
        << f.what << ": " << error;
    EXPECT_EQ(rows, whole.px) << f.what;
  }
}

TEST(PngRows, StopsAfterTheLastRowAskedForAndRefusesDamagedFiles) {
  std::string rows;
  for (int y = 0; y < 50; ++y) rows += '\0' + std::string(3 * 4, char(y));
  const std::string file = pngFile(3, 50, 8, 6, false, rows);
  std::string error;
  int last = -1;
  ASSERT_TRUE(plat::decodePngRows(bytesOf(file), 4, [&](int y, const uint32_t*, int) { return last = y, true; }, error));
  EXPECT_EQ(last, 4);
  // Cut short, its bytes changed, or no PNG at all: false with a reason, the rows before stand.
  const std::string cut = file.substr(0, file.size() / 2);
  std::string changed = file;
  changed[file.find("IDAT") + 30] ^= 0x40;
  for (const std::string& bad : {cut, changed, std::string("GIF89a")}) {
    error.clear();
    EXPECT_FALSE(plat::decodePngRows(bytesOf(bad), 1000, [](int, const uint32_t*, int) { return true; }, error));
    EXPECT_FALSE(error.empty());
  }
}
