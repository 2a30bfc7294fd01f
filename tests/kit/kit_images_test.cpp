#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "kit/kit_internal.h"
#include "kit/platform/backend.h"
#include "kit_support.h"
#include "png_builder.h"

namespace {

// A 6 x 4 sheet of 2 x 2 cells (3 columns, 2 rows); pixel (x, y) has red x*40, green y*60,
// blue 200, except pixel (5, 3) which is fully transparent.
plat::Image testSheet() {
  plat::Image img(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) img.at(x, y) = plat::argb(255, x * 40, y * 60, 200);
  img.at(5, 3) = 0;
  return img;
}

uint32_t rgbAt(int x, int y) { return kitScreen().at(x, y) & 0xffffff; }
uint32_t sheetRgb(int x, int y) { return testSheet().at(x, y) & 0xffffff; }

class KitImages : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    std::string error;
    fs::create_directories(data.file("gazo"));
    ASSERT_TRUE(plat::encodePng(data.file("gazo/sheet.png"), testSheet(), error)) << error;
    ASSERT_EQ(ProcessMessage(), 0);
    ASSERT_EQ(ClearDrawScreen(), 0);
  }
};

}  // namespace

TEST_F(KitImages, CellsAreCutRowByRowAndMirroredInPlace) {
  int cells[6], mirrored[6];
  ASSERT_EQ(LoadDivGraph("./gazo/sheet.png", 6, 3, 2, 2, 2, cells), 0);
  ASSERT_EQ(LoadReverseDivGraph("./gazo/sheet.png", 6, 3, 2, 2, 2, mirrored), 0);
  for (int k = 0; k < 6; ++k) {
    const int sx = (k % 3) * 2, sy = (k / 3) * 2;
    DrawGraphF(float(k * 4), 0.0f, cells[k], FALSE);
    DrawGraphF(float(k * 4), 10.0f, mirrored[k], FALSE);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(rgbAt(k * 4 + x, y), sheetRgb(sx + x, sy + y)) << "cell " << k;
        EXPECT_EQ(rgbAt(k * 4 + x, 10 + y), sheetRgb(sx + 1 - x, sy + y)) << "mirrored cell " << k;
      }
  }
}

TEST_F(KitImages, TransparencyAlphaAndBrightness) {
  int cells[6];
  ASSERT_EQ(LoadDivGraph("./gazo/sheet.png", 6, 3, 2, 2, 2, cells), 0);
  DrawBox(0, 0, 20, 20, GetColor(0, 255, 0), TRUE);
  DrawGraphF(0, 0, cells[5], TRUE);  // its bottom-right pixel is transparent
  EXPECT_EQ(rgbAt(1, 1), 0x00ff00u);
  EXPECT_EQ(rgbAt(0, 0), sheetRgb(4, 2));

  DrawBox(0, 0, 20, 20, GetColor(0, 0, 0), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
  DrawBox(0, 0, 4, 4, GetColor(200, 100, 0), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  EXPECT_NEAR(double((rgbAt(0, 0) >> 16) & 0xff), 100.0, 1.0);
  EXPECT_NEAR(double((rgbAt(0, 0) >> 8) & 0xff), 50.0, 1.0);

  SetDrawBright(128, 128, 128);
  DrawGraphF(10, 10, cells[0], TRUE);
  SetDrawBright(255, 255, 255);
  EXPECT_NEAR(double(rgbAt(10, 10) & 0xff), 100.0, 1.0);  // blue 200 halved
}

TEST_F(KitImages, RotationTurnsClockwiseOnScreen) {
  int strip[2];
  // The top row of the sheet as two 3 x 1 cells... use the first 2 x 2 cell turned a quarter.
  ASSERT_EQ(LoadDivGraph("./gazo/sheet.png", 2, 1, 2, 6, 2, strip), 0);
  // A 6 x 2 cell centred at (10, 10) covers x 7..12, y 9..10; turned 90 degrees clockwise it
  // covers x 9..10, y 7..12, and its left end (source x 0) is at the top.
  DrawRotaGraphF(10.0f, 10.0f, 1.0, 3.1415926 / 2, strip[0], FALSE);
  EXPECT_EQ(rgbAt(10, 7), sheetRgb(0, 0));
  EXPECT_EQ(rgbAt(9, 7), sheetRgb(0, 1));
  EXPECT_EQ(rgbAt(10, 12), sheetRgb(5, 0));
  EXPECT_EQ(rgbAt(7, 10), 0u);
}

TEST_F(KitImages, ScaledDrawCoversTheScaledArea) {
  int whole = LoadGraph("./gazo/sheet.png");
  ASSERT_NE(whole, -1);
  DrawRotaGraphF(100.0f, 100.0f, 2.0, 0.0, whole, FALSE);  // 12 x 8 centred: x 94..105, y 96..103
  EXPECT_EQ(rgbAt(94, 96), sheetRgb(0, 0));
  EXPECT_EQ(rgbAt(95, 97), sheetRgb(0, 0));
  EXPECT_EQ(rgbAt(104, 101), sheetRgb(5, 2));
  EXPECT_EQ(rgbAt(93, 96), 0u);
  EXPECT_EQ(rgbAt(106, 96), 0u);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  DrawRotaGraphF(300.0f, 100.0f, 4.0, 0.0, whole, FALSE);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  // Between source columns 0 and 1 the red channel is blended, not a copy of either.
  const int red = int((rgbAt(300 - 12 + 4, 100 - 8 + 1) >> 16) & 0xff);
  EXPECT_GT(red, 0);
  EXPECT_LT(red, 40);
}

// The draw area holds every drawing until it is changed or the back screen is chosen again; the
// screen's clearing and the on-screen log pay it no heed.
TEST_F(KitImages, TheDrawAreaHoldsUntilTheScreenIsChosenAgain) {
  int whole = LoadGraph("./gazo/sheet.png");
  ASSERT_NE(whole, -1);
  SetDrawArea(100, 50, 103, 52);
  DrawBox(0, 0, 512, 384, GetColor(0, 255, 0), TRUE);
  DrawGraphF(99.0f, 50.0f, whole, FALSE);
  DrawString(0, 0, "あいうえお", GetColor(255, 255, 255));
  for (int y = 48; y < 54; ++y)
    for (int x = 97; x < 106; ++x) {
      const bool in = x >= 100 && x < 103 && y >= 50 && y < 52;
      EXPECT_EQ(rgbAt(x, y), in ? sheetRgb(x - 99, y - 50) : 0u) << x << ", " << y;
    }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(rgbAt(x, y), 0u) << "the text lies outside the area";
  ClearDrawScreen();
  EXPECT_EQ(rgbAt(101, 51), 0u) << "clearing clears the whole screen";

  printfDx("a line on the log\n");
  SetDrawArea(0, 0, 512, 384);
  ASSERT_EQ(ScreenFlip(), 0);
  const plat::Image log = kitScreen();
  ASSERT_EQ(ProcessMessage(), 0);
  ClearDrawScreen();
  SetDrawArea(0, 0, 0, 0);
  ASSERT_EQ(ScreenFlip(), 0);
  EXPECT_EQ(kitScreen().px, log.px) << "the log is drawn whole under an empty area";

  ASSERT_EQ(SetDrawScreen(DX_SCREEN_BACK), 0);
  DrawBox(0, 0, 512, 384, GetColor(0, 0, 255), TRUE);
  EXPECT_EQ(rgbAt(0, 0), 0x0000ffu);
  EXPECT_EQ(rgbAt(511, 383), 0x0000ffu);
}

TEST_F(KitImages, MissingOrTooSmallPicturesGiveNoHandle) {
  int cells[4] = {7, 7, 7, 7};
  EXPECT_EQ(LoadDivGraph("./gazo/none.png", 4, 2, 2, 2, 2, cells), -1);
  for (int h : cells) EXPECT_EQ(h, -1);
  EXPECT_EQ(LoadDivGraph("./gazo/sheet.png", 4, 2, 2, 8, 8, cells), -1);
  EXPECT_EQ(cells[0], -1);
  EXPECT_EQ(LoadGraph("./gazo/none.png"), -1);
  data.write("gazo/garbage.png", "not a picture");
  EXPECT_EQ(LoadGraph("./gazo/garbage.png"), -1);
  // Drawing no picture draws nothing.
  EXPECT_EQ(DrawGraphF(0, 0, -1, TRUE), -1);
  EXPECT_EQ(DrawRotaGraphF(0, 0, 1.0, 0.0, 0, TRUE), -1);
  EXPECT_EQ(DrawRotaGraphF(0, 0, 1.0, 0.0, 123456, TRUE), -1);
  EXPECT_EQ(rgbAt(0, 0), 0u);
}

TEST_F(KitImages, FarAwayAndDegenerateDrawsAreHarmless) {
  int whole = LoadGraph("./gazo/sheet.png");
  for (double v : {1e300, -1e300, std::nan(""), 1e7})
    EXPECT_EQ(DrawRotaGraphF(float(v), 10.0f, 1.0, 0.0, whole, TRUE), 0);
  EXPECT_EQ(DrawRotaGraphF(10.0f, 10.0f, 0.0, 0.0, whole, TRUE), 0);
  EXPECT_EQ(DrawRotaGraphF(10.0f, 10.0f, 1e9, 1.0, whole, TRUE), 0);
  DrawBox(-100000, -100000, 100000, 100000, GetColor(1, 2, 3), TRUE);
  EXPECT_EQ(rgbAt(511, 383), 0x010203u);
}

// A sheet that is there but cannot be read is cut three times at start-up (its cells, their
// mirror images, a second table): one line on stderr says so, naming the file once.
TEST_F(KitImages, ABrokenPictureIsReportedOnceNamingTheFileOnce) {
  data.write("gazo/broken\x1b[2J.png", "not a picture");
  int cells[4], mirrored[4];
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadDivGraph("./gazo/broken\x1b[2J.png", 4, 2, 2, 2, 2, cells), -1);
  EXPECT_EQ(LoadReverseDivGraph("./gazo/broken\x1b[2J.png", 4, 2, 2, 2, 2, mirrored), -1);
  EXPECT_EQ(LoadGraph("./gazo/broken\x1b[2J.png"), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string name = "broken\\x1b[2J.png";
  const size_t first = said.find(name);
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find(name, first + 1), std::string::npos) << said;
  EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.rfind("velmora: picture " + data.file("gazo/") + name + ": ", 0), 0u) << said;
}

// A sheet damaged partway down its rows: the cells above the damage draw, those reaching it never
// do, and what is said is exactly that (not that the whole file is unreadable).
TEST_F(KitImages, APictureBrokenPartwayDrawsTheCellsAboveTheDamage) {
  // Two 2 x 2 cells, one above the other, red over blue; row 3 has a filter byte PNG lacks.
  std::string rows;
  for (int y = 0; y < 4; ++y) {
    rows += char(y == 3 ? 9 : 0);
    for (int x = 0; x < 2; ++x) rows += y < 2 ? std::string("\xff\x00\x00", 3) : std::string("\x00\x00\xff", 3);
  }
  data.write("gazo/cut.png", pngFile(2, 4, 8, 2, false, rows));
  int cells[2];
  ASSERT_EQ(LoadDivGraph("./gazo/cut.png", 2, 1, 2, 2, 2, cells), 0);
  testing::internal::CaptureStderr();
  PrepareGraphs(cells, 2);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("from row 3: the pictures above it draw, those reaching it cannot"), std::string::npos) << said;
  EXPECT_FALSE(GetGraphBroken(cells[0]));
  EXPECT_TRUE(GetGraphBroken(cells[1]));
  DrawGraphF(0.0f, 0.0f, cells[0], FALSE);
  DrawGraphF(4.0f, 0.0f, cells[1], FALSE);
  EXPECT_EQ(rgbAt(1, 1), 0xff0000u) << "the cell above the damage draws";
  EXPECT_EQ(rgbAt(5, 1), 0x000000u) << "the cell reaching it draws nothing";
}

// A picture's size is taken from its header and checked before anything is decoded: a file of
// 32 KiB that claims 16384 x 16384 pixels (a gigabyte decoded) in place of the tile sheet, and a
// sheet too small for its cells, are refused with the file named, and no pixels are made.
TEST_F(KitImages, APictureBeyondTheBoundsOrTooSmallForItsCellsIsRefusedUndecoded) {
  fs::copy_file(std::string(VELMORA_FIXTURES) + "/pictures/huge_16384x16384.png", data.file("gazo/huge.png"));
  const size_t before = kitImageBytes();
  int tiles[3600], cells[4];
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadDivGraph("./gazo/huge.png", 3600, 60, 60, 32, 32, tiles), -1);
  EXPECT_EQ(LoadReverseDivGraph("./gazo/huge.png", 3600, 60, 60, 32, 32, tiles), -1);
  EXPECT_EQ(LoadGraph("./gazo/huge.png"), -1);
  EXPECT_EQ(LoadDivGraph("./gazo/sheet.png", 4, 2, 2, 8, 8, cells), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "velmora: picture " + data.file("gazo/huge.png") +
                      ": 16384 x 16384 pixels, beyond what a picture may have (8192 a side, 16777216 in all)\n"
                      "velmora: picture " + data.file("gazo/sheet.png") +
                      ": 6 x 4 pixels, smaller than its 2 x 2 cells of 8 x 8\n");
  EXPECT_EQ(kitImageBytes(), before);
}

// What stands at a picture's name and is no picture file is named with the reason; nothing waits.
TEST_F(KitImages, WhatIsNoPictureFileIsNamedWithTheReason) {
  ASSERT_EQ(::mkfifo(data.file("gazo/fifo.png").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", data.file("gazo/zero.png"));
  fs::create_symlink(data.file("gazo/loop.png"), data.file("gazo/loop.png"));
  fs::create_directories(data.file("gazo/folder.png"));
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"fifo.png", "not a regular file"},
               {"zero.png", "not a regular file"},
               {"loop.png", "Too many levels of symbolic links"},
               {"folder.png", "a folder, not a file"}};
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadGraph((std::string("./gazo/") + c.name).c_str()), -1) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "velmora: picture " + data.file("gazo/") + c.name + ": " + c.reason + "\n");
  }
}

TEST(KitPrintable, KeepsTextAndEscapesWhatATerminalWouldObey) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain words, 12 of them\n", "plain words, 12 of them\n"},
      {"椿 ねえねえ", "椿 ねえねえ"},
      {"a\x1b[31mb\tc\rd\x7f", "a\\x1b[31mb\\x09c\\x0dd\\x7f"},
      {"\xff\xfe\xc0\xaf", "\\xff\\xfe\\xc0\\xaf"},                 // no UTF-8 at all; an overlong '/'
      {"\xe6\xa4", "\\xe6\\xa4"},                                   // a character cut short
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},                            // the one-character CSI
      {"abc\xe2\x80\xae" "gpj.exe", "abc\\xe2\\x80\\xaegpj.exe"},   // right-to-left override
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                          // a lone surrogate
      {"\xf0\x9f\x8c\xb8", "\xf0\x9f\x8c\xb8"},                     // four bytes, well formed
  };
  for (const auto& c : cases) EXPECT_EQ(kitPrintable(c.in), c.out) << c.in;
}

TEST_F(KitImages, TheOnScreenLogAndStderrGetEscapedText) {
  testing::internal::CaptureStderr();
  printfDx("read %s\n", "x\x1b]0;title\x07y");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "read x\\x1b]0;title\\x07y\n");
  ASSERT_FALSE(kitLogThisPass().empty());
  EXPECT_EQ(kitLogThisPass().back(), "read x\\x1b]0;title\\x07y\n");
}

// The log's long lines (a path and a reason) go on over the next rows instead of off the screen.
TEST(KitLog, LongLinesWrapAfterTheLastSpaceThatFits) {
  const struct {
    std::string text;
    int columns;
    std::vector<std::string> rows;
  } cases[] = {
      {"short line", 20, {"short line"}},
      {"/tmp/save/datasave.dat: values outside", 20, {"/tmp/save/datasave.d", "at: values outside"}},
      {"one two three four", 9, {"one two", "three", "four"}},
      {"ファイル取得に失敗", 8, {"ファイル", "取得に失", "敗"}},  // wide characters take two cells
      {"", 10, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::wrapLogLine(c.text, c.columns), c.rows) << c.text;
}
