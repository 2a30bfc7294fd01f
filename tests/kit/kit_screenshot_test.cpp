// The player's screenshot and the on-screen log: the log keeps clear of the top band where the
// game shows the life gauge and the timer, and a screenshot shows the game without the log.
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

TEST_F(KitScreenshot, TheLogStaysBelowTheTopBandOfTheGame) {
  start(shots.path());
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(ClearDrawScreen(), 0);
  printfDx("save files: /home/player/.local/share/velmora (user data folder)\n");
  ASSERT_EQ(ScreenFlip(), 0);
  // The life gauge spans y 15 to 32 and the stocked items reach y 64.
  EXPECT_TRUE(rowsHold(kitScreen(), 0, 68, 0x000000, true)) << "nothing of the log above y 68";
  EXPECT_TRUE(rowsHold(kitScreen(), 68, 68 + 17, 0x000000, false)) << "the line is drawn below";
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
  EXPECT_FALSE(rowsHold(kitScreen(), 68, 68 + 17, 0x0000ff, true)) << "but it is on the screen";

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
