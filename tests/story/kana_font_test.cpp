/*
 * Checks the path from a character to its pixels: the table of sheet cells, the map from Shift-JIS
 * bytes to a cell, the placement of a string's glyphs, and the drawing itself. The table test
 * needs no kit, while the others run on a headless one with the map already built. Placement is
 * compared as plain numbers, and only the last test loads a sheet and reads the screen back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "kit/platform/backend.h"
#include "state/assets.h"
#include "test_support.h"
#include "text/glyph_table.h"
#include "text/kana_font.h"
#include "text/sjis.h"

namespace {

class KanaFont : public HeadlessKit {
 protected:
  // The map is built afresh for each test, after the kit is up; lookup, placement and drawing all
  // depend on it.
  void SetUp() override {
    HeadlessKit::SetUp();
    buildGlyphMap();
  }
};

}  // namespace

TEST(GlyphTable, SheetOrderHasItsBlankCellsAndDistinctCharacters) {
  EXPECT_STREQ(kGlyphCells[0], "あ");
  EXPECT_STREQ(kGlyphCells[387], "沈");
  EXPECT_STREQ(kGlyphCells[388], "");
  EXPECT_STREQ(kGlyphCells[389], "");
  EXPECT_STREQ(kGlyphCells[390], "兄");
  EXPECT_STREQ(kGlyphCells[678], "罪");
  std::set<std::string> distinct;
  // Blank cells are skipped, and a character that fills several cells is counted once by the set.
  for (const char* c : kGlyphCells)
    if (*c) distinct.insert(c);
  EXPECT_EQ(int(distinct.size()), kGlyphDistinctCount);
}

// The map has one entry per distinct character, so repeated cells collapse into one. Half-width
// and full-width forms stay separate keys: "5" is cell 205 and "５" is cell 215.
TEST_F(KanaFont, EveryCharacterKeysItsLastCellInShiftJis) {
  EXPECT_EQ(glyphMap.size(), size_t(kGlyphDistinctCount));
  struct Case {
    const char* ch;
    int cell;
  } cases[] = {{"あ", 0},   {"い", 36},  {"え", 38},  {"イ", 136}, {"エ", 138}, {"一", 415}, {"立", 412},
               {"本", 416}, {"強", 449}, {"先", 478}, {"変", 520}, {"0", 200},  {"5", 205},  {"５", 215},
               {"～", 64},  {"♪", 622}, {"罪", 678}, {"「", 313}, {"×", 247}, {"←", 764}, {"△", 770}};
  for (const Case& c : cases) {
    const auto it = glyphMap.find(toSjis(c.ch));
    ASSERT_NE(it, glyphMap.end()) << c.ch;
    EXPECT_EQ(it->second, c.cell) << c.ch;
  }
  // Goes the other way, from every entry to its cell: the two blank cells must never be reached,
  // and the key's length must fit the cell. The Latin range includes its first cell and excludes
  // its end.
  for (const auto& [key, cell] : glyphMap) {
    EXPECT_NE(cell, 388);
    EXPECT_NE(cell, 389);
    // The half-width digits and Latin letters and signs are the font's one-byte characters.
    const bool halfWidth = (cell >= 200 && cell <= 209) || (cell >= kFirstLatinCell && cell < kLatinCellEnd);
    EXPECT_EQ(key.size(), halfWidth ? 1u : 2u) << "cell " << cell;
  }
}

TEST_F(KanaFont, PlacementStepsByCharacterWidthAndScalesBySizeOverTwelve) {
  struct Glyph {
    int cell;
    // The expected centre is half the size to the right of the pen and 0.7 of the size below it:
    // size 12 at (100, 50) gives (106, 58.4). The pen then moves 1.6 times the size for a
    // full-width character, here 19.2, and 0.8 times for a half-width one, here 9.6. An unknown
    // full-width character still moves it, so the second あ lands at 6 + 38.4 = 44.4.
    double cx, cy, scale;
    bool bilinear;
  };
  struct Case {
    const char* utf8;
    // Smoothing needs both this flag and a scale above 1.5: size 20 with the flag is bilinear,
    // size 30 without it is not.
    int smooth;
    double x, y, size;
    std::vector<Glyph> want;
  } cases[] = {
      {"", 1, 0, 0, 12, {}},
      {"いイ", 1, 100, 50, 12, {{36, 106, 58.4, 1, false}, {136, 125.2, 58.4, 1, false}}},
      // A character the font does not know leaves a gap one character wide.
      {"あ龍あ", 1, 0, 0, 12, {{0, 6, 8.4, 1, false}, {0, 44.4, 8.4, 1, false}}},
      // A half-width letter takes half the room of a kana, and the line goes on in step after it.
      {"Aあい", 1, 0, 0, 12, {{702, 6, 8.4, 1, false}, {0, 15.6, 8.4, 1, false}, {36, 34.8, 8.4, 1, false}}},
      {"5", 1, 260, 192, 20, {{205, 270, 206, 20.0 / 12, true}}},
      {"12", 1, 0, 0, 20, {{201, 10, 14, 20.0 / 12, true}, {202, 26, 14, 20.0 / 12, true}}},
      {"a b", 1, 0, 0, 12, {{734, 6, 8.4, 1, false}, {679, 15.6, 8.4, 1, false}, {735, 25.2, 8.4, 1, false}}},
      {"ＴＩ", 0, 0, 0, 30, {{193, 15, 21, 2.5, false}, {182, 63, 21, 2.5, false}}},
      {"あ", 1, 0, 0, 18, {{0, 9, 12.6, 1.5, false}}},  // 1.5 is not beyond 1.5: no smoothing
  };
  for (const Case& c : cases) {
    const auto got = placeKanaString(toSjis(c.utf8), c.smooth, c.x, c.y, c.size);
    // Stops here on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(got.size(), c.want.size()) << c.utf8;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].cell, c.want[i].cell) << c.utf8 << " #" << i;
      EXPECT_NEAR(got[i].cx, c.want[i].cx, 1e-9) << c.utf8 << " #" << i;
      EXPECT_NEAR(got[i].cy, c.want[i].cy, 1e-9) << c.utf8 << " #" << i;
      EXPECT_NEAR(got[i].scale, c.want[i].scale, 1e-9) << c.utf8 << " #" << i;
      EXPECT_EQ(got[i].bilinear, c.want[i].bilinear) << c.utf8 << " #" << i;
    }
  }
}

TEST_F(KanaFont, DrawsTheGlyphCellCentredAtItsPlaceAndSize) {
  // A glyph sheet whose cell 0 (あ) is solid white and every other cell transparent.
  plat::Image sheet(30 * 36, 30 * 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 36; ++x) sheet.at(x, y) = plat::argb(255, 255, 255, 255);
  std::string error;
  fs::create_directories(data.file("gazo"));
  ASSERT_TRUE(plat::encodePng(data.file("gazo/文字.png"), sheet, error)) << error;
  // Cuts the sheet into 30 by 30 cells of 36 x 32, the order the glyph map counts in, so handle 0
  // is the white あ.
  ASSERT_EQ(LoadDivGraph("./gazo/文字.png", 900, 30, 30, 36, 32, glyphHandles), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(ClearDrawScreen(), 0);

  // The mask drops the alpha byte, so only the colour is compared.
  auto white = [](int x, int y) { return (kitScreen().at(x, y) & 0xffffff) == 0xffffffu; };
  // Size 12 at (100, 50): centre (106, 58.4), the natural 36 x 32 cell.
  drawKanaString(toSjis("あい"), 1, 100, 50, 12);
  EXPECT_TRUE(white(106, 58));
  // The cell covers x from 88 to 124 and y from 42 to 74, so (89, 43) lies just inside its corner
  // and x = 86 just outside.
  EXPECT_TRUE(white(106 - 17, 58 - 15));
  EXPECT_FALSE(white(106 - 20, 58));
  EXPECT_FALSE(white(106 + 21, 58)) << "the second glyph's cell is transparent";
  // Size 24 at (200, 200): centre (212, 216.8), twice as large.
  drawKanaString(toSjis("あ"), 0, 200, 200, 24);
  // At double size the cell is 72 wide and covers x from 176 to 248: 246 is inside and 250
  // outside.
  EXPECT_TRUE(white(212 + 34, 216));
  EXPECT_FALSE(white(212 + 38, 216));
}
