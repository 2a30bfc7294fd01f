// The background: the towers' inside walls fill the screen at every height of the climb, and the
// chase map's picture fills the stretch past its last festival panel and nowhere else.
#include "world/background.h"

#include <filesystem>
#include <initializer_list>

#include "kit/kit_setup.h"
#include "state/assets.h"
#include "state/camera.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

class Background : public SceneKit {
 protected:
  void SetUp() override {
    SceneKit::SetUp();
    const fs::path sheet = fs::path(VELMORA_DATA_DIR) / "gazo" / "背景.png";
    if (!fs::exists(sheet)) GTEST_SKIP() << "the pictures are not built";
    fs::create_directories(data.file("gazo"));
    fs::copy_file(sheet, data.file("gazo/背景.png"));
    ASSERT_EQ(LoadDivGraph("./gazo/背景.png", 36, 6, 6, 512, 448, bgImages), 0);
    scrollX = scrollY = shake = 0;
  }
  void TearDown() override {
    for (int& h : bgImages) h = 0;
    SceneKit::TearDown();
  }
  // The screen drawn by the background alone over two different fill colours: a pixel where the
  // two differ is one the picture leaves to the fill.
  struct TwoFills {
    plat::Image a, b;
    bool fillShowsAt(int x, int y) const { return a.at(x, y) != b.at(x, y); }
    int fillPixels(int y0, int y1) const {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 512; ++x) n += fillShowsAt(x, y);
      return n;
    }
  };
  TwoFills drawTwice() {
    TwoFills t;
    const int kept = sceneTable[sceneNo].bgColor;
    for (plat::Image* shot : {&t.a, &t.b}) {
      sceneTable[sceneNo].bgColor = int(shot == &t.a ? GetColor(255, 0, 255) : GetColor(0, 255, 0));
      ClearDrawScreen();
      backgroundObject().draw();
      *shot = kitScreen();
    }
    sceneTable[sceneNo].bgColor = kept;
    return t;
  }
};

TEST_F(Background, TheTowerWallsFillTheScreenAllTheWayUp) {
  for (int scene : {13, 15}) {
    sceneNo = scene;
    // from the start camera (the bottom of the map) to the top, through heights between copies
    for (double y : {5760.0, 5500.25, 4321.5, 3000.0, 1711.0, 640.75, 0.0}) {
      scrollY = y;
      EXPECT_EQ(drawTwice().fillPixels(0, 384), 0) << "scene " << scene << ", camera at " << y;
    }
  }
}

TEST_F(Background, TheChaseMapsPictureClosesTheRowOfPanels) {
  sceneNo = 18;
  const double panelBottom = 704 + 224;  // the panels hang centred at y 704, 448 high
  scrollY = panelBottom - 400;
  scrollX = (sceneTable[18].cols - 16) * 32;  // the camera at rest at the map's end
  TwoFills end = drawTwice();
  EXPECT_EQ(end.fillPixels(384 - 40, 384), 0) << "the paving along the bottom of the picture";
  EXPECT_GT(end.fillPixels(0, 100), 0) << "a clear sky above it";
  scrollX -= 256;  // half a screen back: the last panel's place on the left, the picture's on the right
  TwoFills between = drawTwice();
  for (int x : {0, 255}) EXPECT_TRUE(between.fillShowsAt(x, 370)) << x;
  for (int x : {256, 511}) EXPECT_FALSE(between.fillShowsAt(x, 370)) << x;
  scrollX = 4000;
  EXPECT_EQ(drawTwice().fillPixels(0, 384), 384 * 512) << "nothing along the rest of the map";
}

}  // namespace
