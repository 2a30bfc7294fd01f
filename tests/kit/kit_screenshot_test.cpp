// The player's screenshot and the on-screen log: the log sits at the bottom of the screen, clear
// of the top band where the game shows its logo, the life gauge and the timer; its lines leave
// after their time (a note sooner than a problem); a screenshot shows the game without the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/platform/backend.h"
#include "kit_support.h"

namespace {

class KitScreenshot : public ::testing::Test {
 protected:
  void start(const std::string& screenshotDir) {
    KitSetup setup;
    setup.headless = true;
    setup.dataDir = data.path();
    setup.screenshotDir = screenshotDir;
    kitConfigure(setup);
    kitUseInputDevice(nullptr);
    ASSERT_EQ(DxLib_Init(), 0);
    clsDx();
  }
  void TearDown() override {
    clsDx();
    DxLib_End();
  }
  // One pass that fills the screen with one colour, logs a line and asks for a screenshot.
  void passWithLogAndScreenshot() {
    ASSERT_EQ(ProcessMessage(), 0);
    ASSERT_EQ(ClearDrawScreen(), 0);
    DrawBox(0, 0, 512, 384, GetColor(0, 0, 255), TRUE);
    printfDx("save files: /home/player/.local/share/velmora (user data folder)\n");
    kitRequestScreenshot();
    ASSERT_EQ(ScreenFlip(), 0);
  }
  std::vector<std::string> pngs() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(shots.path()))
      if (e.path().extension() == ".png") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  TempDir data, shots;
};

bool rowsHold(const plat::Image& img, int y0, int y1, uint32_t rgb, bool all) {
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < img.w; ++x) {
      const bool same = (img.at(x, y) & 0xffffff) == rgb;
      if (all && !same) return false;
      if (!all && !same) return true;
    }
  return all;
}

}  // namespace

TEST_F(KitScreenshot, TheLogSitsAtTheBottomAndNeverReachesTheTopBand) {
  start(shots.path());
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(ClearDrawScreen(), 0);
  printfDx("save files: /home/player/.local/share/velmora\n");
  ASSERT_EQ(ScreenFlip(), 0);
  EXPECT_TRUE(rowsHold(kitScreen(), 0, 384 - 19, 0x000000, true)) << "one line takes the lowest row alone";
  EXPECT_TRUE(rowsHold(kitScreen(), 384 - 19, 384, 0x000000, false)) << "the line is drawn there";

  // A screenful of lines, some wrapped, grows upwards and stops below the gauge, the item stock
  // and the lives, which reach y 68.
  for (int i = 0; i < 40; ++i) printfDx("line %d of a long report that goes on over a second row of the log %d\n", i, i);
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(ClearDrawScreen(), 0);
  ASSERT_EQ(ScreenFlip(), 0);
  EXPECT_TRUE(rowsHold(kitScreen(), 0, 68, 0x000000, true)) << "nothing of the log above y 68";
  EXPECT_TRUE(rowsHold(kitScreen(), 68, 100, 0x000000, false)) << "the log fills up to there";
}

// The brightest red in the log's lowest row: 255 while a line shows in full, less as it fades.
int lowestRowBrightness() {
  int most = 0;
  for (int y = 384 - 19; y < 384; ++y)
    for (int x = 0; x < 512; ++x) most = std::max(most, int((kitScreen().at(x, y) >> 16) & 0xff));
  return most;
}

// A pass of a black screen with the log over it; the brightness of the log's lowest row.
int blackPass() {
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(ClearDrawScreen(), 0);
  EXPECT_EQ(ScreenFlip(), 0);
  return lowestRowBrightness();
}

TEST_F(KitScreenshot, ANoteLeavesAfterFourSecondsAndAProblemAfterTwenty) {
  start(shots.path());
  const struct {
    bool note;
    int lastFull, gone;  // passes after the one that printed the line
  } cases[] = {{true, 180, 240}, {false, 1140, 1200}};
  for (const auto& c : cases) {
    clsDx();
    ASSERT_EQ(ProcessMessage(), 0);
    if (c.note) noteDx("save files: /tmp/x (--save-dir)\n");
    else printfDx("./gazo/x.png: missing\n");
    ASSERT_EQ(ScreenFlip(), 0);
    std::vector<int> seen;
    for (int pass = 1; pass <= c.gone; ++pass) seen.push_back(blackPass());
    const int full = seen[size_t(c.lastFull - 1)], fading = seen[size_t(c.lastFull + 30 - 1)];
    const int last = seen[size_t(c.gone - 2)], gone = seen[size_t(c.gone - 1)];
    EXPECT_EQ(full, 255) << "shown in full until its last second";
    EXPECT_GT(fading, 64) << "half way through the fade";
    EXPECT_LT(fading, 192);
    EXPECT_GT(last, 0) << "still faintly there a pass before it goes";
    EXPECT_LT(last, fading);
    EXPECT_EQ(gone, 0) << (c.note ? "the note" : "the problem") << " is gone";
  }
}

TEST_F(KitScreenshot, AProblemContinuingANoteKeepsTheProblemsTime) {
  start(shots.path());
  ASSERT_EQ(ProcessMessage(), 0);
  noteDx("saving: ");
  printfDx("the disk is full\n");
  ASSERT_EQ(ScreenFlip(), 0);
  for (int pass = 1; pass < 600; ++pass) blackPass();
  EXPECT_EQ(blackPass(), 255) << "the line carries the problem";
}

TEST_F(KitScreenshot, SavesTheFrameWithoutTheLogInTheFolderAndSaysWhere) {
  start(shots.path());
  passWithLogAndScreenshot();
  const auto files = pngs();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(fs::path(files[0]).filename().string().rfind("velmora-", 0), 0u) << files[0];
  ASSERT_FALSE(kitLogThisPass().empty());
  EXPECT_EQ(kitLogThisPass().back(), "screenshot: " + files[0] + "\n");
  plat::Image shot;
  std::string error;
  ASSERT_TRUE(plat::decodePng(files[0], shot, error)) << error;
  EXPECT_TRUE(rowsHold(shot, 0, 384, 0x0000ff, true)) << "the log is not in the picture";
  EXPECT_FALSE(rowsHold(kitScreen(), 384 - 19, 384, 0x0000ff, true)) << "but it is on the screen";

  // A second one in the same second gets a name of its own; a pass without a request saves none.
  passWithLogAndScreenshot();
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(ScreenFlip(), 0);
  EXPECT_EQ(pngs().size(), 2u);
}

TEST_F(KitScreenshot, WithoutAFolderNothingIsWrittenAndTheLogSaysSo) {
  start("");
  passWithLogAndScreenshot();
  EXPECT_TRUE(pngs().empty());
  ASSERT_FALSE(kitLogThisPass().empty());
  EXPECT_EQ(kitLogThisPass().back(), "screenshot: no folder to save it in\n");
}
