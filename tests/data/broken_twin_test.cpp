// An English picture broken inside its rows: the key configuration screen in English falls back to
// the Japanese sheet, as it does for a twin missing or broken in its header, and the log says so;
// damage past the rows the game draws is no fault of the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/platform/backend.h"
#include "png_builder.h"
#include "state/scene_rows.h"
#include "test_support.h"

namespace {

constexpr int kSheetW = 4 * 260, kSheetH = 3 * 356;  // the key sheet: 4 x 3 cells of 260 x 356

// An RGB sheet of `height` rows, all black, whose row `brokenRow` has a filter byte PNG lacks.
std::string sheetBrokenAt(int height, int brokenRow) {
  std::string rows;
  rows.reserve(size_t(height) * (1 + kSheetW * 3));
  for (int y = 0; y < height; ++y) {
    rows += char(y == brokenRow ? 9 : 0);
    rows.append(size_t(kSheetW) * 3, '\0');
  }
  return pngFile(kSheetW, height, 8, 2, false, rows);
}

// The game's data with the English key sheet replaced by `sheet`.
void dataWithEnglishKeySheet(TempDir& dir, const std::string& sheet) {
  const fs::path data = VELMORA_DATA_DIR;
  fs::create_directories(dir.file("data/gazo/en"));
  for (const auto& e : fs::directory_iterator(data))
    if (e.path().filename() != "gazo") fs::create_symlink(e.path(), dir.file("data/" + e.path().filename().string()));
  for (const auto& e : fs::directory_iterator(data / "gazo"))
    if (e.path().filename() != "en") fs::create_symlink(e.path(), dir.file("data/gazo/" + e.path().filename().string()));
  for (const auto& e : fs::directory_iterator(data / "gazo/en"))
    if (e.path().filename() != "キーコンフィグ.png")
      fs::create_symlink(e.path(), dir.file("data/gazo/en/" + e.path().filename().string()));
  dir.write("data/gazo/en/キーコンフィグ.png", sheet);
}

// The key configuration screen in English at its 30th frame: how many pixels of the sheet's place
// are lit, and what the run said.
struct Screen {
  int lit = 0;
  std::string said;
};
Screen keyConfigScreen(TempDir& dir, const std::string& dataDir) {
  const std::string cmd = std::string(VELMORA_BINARY) + " --headless --no-render --lang en --frames 40 --scene " +
                          std::to_string(kSceneKeyConfig) + " --data " + dataDir + " --save-dir " + dir.path() +
                          " --screenshot 30:" + dir.file("shot.png") + " > " + dir.file("said.txt") + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  Screen s;
  s.said = dir.read("said.txt");
  plat::Image shot;
  std::string error;
  EXPECT_TRUE(plat::decodePng(dir.file("shot.png"), shot, error)) << error;
  for (int y = 14; y < 370 && !shot.empty(); ++y)
    for (int x = 126; x < 386; ++x)
      if ((shot.px[size_t(y) * plat::kScreenW + size_t(x)] & 0xffffff) != 0) ++s.lit;
  return s;
}

}  // namespace

TEST(BrokenTwin, AnEnglishSheetBrokenInItsRowsFallsBackToTheJapaneseOne) {
  TempDir intact, broken;
  const Screen english = keyConfigScreen(intact, VELMORA_DATA_DIR);
  ASSERT_GT(english.lit, 260 * 356 / 2) << "the sheet draws over most of its place";
  dataWithEnglishKeySheet(broken, sheetBrokenAt(kSheetH, 100));
  const Screen fallback = keyConfigScreen(broken, broken.file("data"));
  EXPECT_GT(fallback.lit, english.lit * 9 / 10) << "the Japanese sheet drawn in its place, not a blank screen";
  EXPECT_NE(fallback.said.find("キーコンフィグ.png is damaged; those pictures stay in Japanese"), std::string::npos)
      << fallback.said;
}

// Damage past the rows the cells use is never read: the sheet is no broken picture, nothing is
// said of it and nothing falls back.
TEST(BrokenTwin, DamagePastTheRowsTheGameDrawsIsNoFault) {
  TempDir dir;
  // Rows past the three rows of cells, the file cut short among them.
  const std::string whole = sheetBrokenAt(kSheetH + 40, -1);
  dataWithEnglishKeySheet(dir, whole.substr(0, whole.size() - 20 * (1 + kSheetW * 3)));
  const Screen s = keyConfigScreen(dir, dir.file("data"));
  EXPECT_EQ(s.said.find("キーコンフィグ"), std::string::npos) << s.said;
  EXPECT_EQ(s.said.find("missing or unreadable"), std::string::npos) << s.said;
}
