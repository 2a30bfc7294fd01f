// The background: the towers' inside walls fill the screen at every height of the climb, the
// chase map's picture fills the stretch past its last festival panel and nowhere else, the
// insides of the cape (the lighthouse, the sea caves) show exactly in their parts of the map, and
// the outdoor maps' skies cover the screen behind their pictures with the moon drawn once.
#include "world/background.h"

#include <filesystem>
#include <cmath>
#include <initializer_list>
#include <string>

#include "kit/kit_setup.h"
#include "kit/platform/backend.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/scene_table.h"
#include "test_support.h"
#include "world/backdrops.h"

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
    for (int& h : skyImages) h = 0;
    SceneKit::TearDown();
  }
  // The skies, for the tests about them; without them the fill colour shows where the picture
  // leaves the screen clear, which is what the other tests look for.
  void loadSkies() {
    const fs::path sheet = fs::path(VELMORA_DATA_DIR) / "gazo" / "空.png";
    ASSERT_TRUE(fs::exists(sheet));
    fs::copy_file(sheet, data.file("gazo/空.png"));
    ASSERT_EQ(LoadDivGraph("./gazo/空.png", kSkyCells, 2, 7, 512, 384, skyImages), 0);
  }
  // The screen drawn by the background alone over two different fill colours, each also on the
  // screen under it: a pixel where the two differ is one the sky and the picture leave uncovered.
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
      const unsigned fill = shot == &t.a ? GetColor(255, 0, 255) : GetColor(0, 255, 0);
      sceneTable[sceneNo].bgColor = int(fill);
      ClearDrawScreen();
      DrawBox(0, 0, 512, 384, fill, TRUE);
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

// Every outdoor map has a sky, and it covers the whole screen behind the picture wherever the
// camera is (the far clouds drift, the sky does not), so the flat fill colour never shows.
TEST_F(Background, EveryOutdoorMapShowsItsSkyOverTheWholeScreen) {
  loadSkies();
  for (int scene = kFirstMapScene; scene <= kLastMapScene; ++scene) {
    if (scene == mapScene(4, 1) || scene == mapScene(4, 3)) continue;  // the towers: their walls
    sceneNo = scene;
    EXPECT_NE(sceneTable[scene].sky, Sky::None) << "scene " << scene;
    for (double x : {0.0, 1234.5, 4099.25, -300.0}) {
      scrollX = x;
      scrollY = 503;
      EXPECT_EQ(drawTwice().fillPixels(0, 384), 0) << "scene " << scene << ", camera at " << x;
    }
  }
}

// The night market's moon is in its sky, which is fixed to the screen: at every scroll the screen
// shows one moon, whole and in the same place. Its picture repeats every 512 px, the width of the
// screen, so a moon in the picture went round: at some scrolls half of it stood at each edge.
TEST_F(Background, TheNightMarketsMoonShowsOnceInOnePlaceWhateverTheScroll) {
  loadSkies();
  sceneNo = mapScene(5, 2);
  scrollY = 503;
  struct Moon {
    int first = -1, last = -1, columns = 0;  // the screen columns holding moonlit pixels
  };
  auto moon = [] {
    ClearDrawScreen();
    backgroundObject().draw();
    const plat::Image& shot = kitScreen();
    Moon m;
    for (int x = 0; x < 512; ++x) {
      bool lit = false;
      for (int y = 0; y < 110; ++y) {
        const uint32_t p = shot.at(x, y);
        lit |= ((p >> 16) & 255) > 240 && ((p >> 8) & 255) > 230 && (p & 255) > 200;
      }
      if (!lit) continue;
      if (m.first < 0) m.first = x;
      m.last = x;
      ++m.columns;
    }
    return m;
  };
  scrollX = 0;
  const Moon home = moon();
  EXPECT_GT(home.first, 0) << "clear of the screen's left edge";
  EXPECT_LT(home.last, 511) << "clear of the right edge";
  EXPECT_EQ(home.columns, home.last - home.first + 1) << "one disc";
  EXPECT_NEAR(home.columns, 40, 3) << "a disc 40 px across";
  for (double x = 37.25; x < 3000; x += 91.5) {
    scrollX = x;
    const Moon m = moon();
    EXPECT_EQ(m.first, home.first) << "camera at " << x;
    EXPECT_EQ(m.columns, home.columns) << "camera at " << x;
  }
}

// The cape's insides, seen from cameras on every edge where an inside meets the outdoors (the
// lighthouse's door and its way out to the gallery, the bridge's hole, the cracks and the inlet,
// the well's mouth, the low cave's ends) at whole and fractional positions: each screen pixel
// of a tile inside shows the inside's picture at that world pixel, laid from its origin, and
// every other pixel shows what the scene shows without insides. The edges fall exactly on the
// tiles' edges, which lie at the first screen pixel x with x + 0.5 + camera past them.
TEST_F(Background, TheCapesInsidesShowInTheirPlacesToTheTileEdge) {
  plat::Image sheet;
  std::string error;
  ASSERT_TRUE(plat::decodePng(data.file("gazo/背景.png"), sheet, error)) << error;
  constexpr int kCape = 12, kPlain = 27;  // row 27 is never a scene: the cape's row without insides
  sceneTable[kPlain] = sceneTable[kCape];
  auto insideAt = [](long long wx, long long wy) -> const Backdrop* {
    const long long col = wx >= 0 ? wx / 32 : (wx - 31) / 32, row = wy >= 0 ? wy / 32 : (wy - 31) / 32;
    for (const Backdrop& b : kBackdrops)
      if (b.scene == kCape && col >= b.col0 && col <= b.col1 && row >= b.row0 && row <= b.row1) return &b;
    return nullptr;
  };
  struct Place {
    const char* name;
    double x, y;
    bool seesInside;
  };
  const Place places[] = {
      {"the lighthouse door", 270 * 32, 22 * 32, true},
      {"the top of the lighthouse", 287 * 32, 3 * 32, true},
      {"the lighthouse's middle", 280 * 32 + 7, 500, true},
      {"the bridge's hole", 25 * 32, 28 * 32, true},
      {"the first crack", 72 * 32, 22 * 32, true},
      {"the inlet", 111 * 32, 23 * 32, true},
      {"the crack with the crow", 152 * 32, 30 * 32, true},
      {"the well's mouth", 231 * 32, 26 * 32, true},
      {"the low cave under the shaft", 26 * 32, 53 * 32, true},
      {"the low cave at the well", 233 * 32, 54 * 32, true},
      {"the start terrace", 0, 20 * 32, false},
  };
  for (const Place& place : places)
    for (double frac : {0.0, 0.25, 0.5, 0.75}) {
      scrollX = place.x + frac;
      scrollY = place.y + 1 - frac;
      sceneNo = kPlain;
      ClearDrawScreen();
      backgroundObject().draw();
      const plat::Image outdoors = kitScreen();
      sceneNo = kCape;
      ClearDrawScreen();
      backgroundObject().draw();
      const plat::Image& shot = kitScreen();
      int wrong = 0, insidePixels = 0;
      for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 512; ++x) {
          const long long wx = (long long)std::floor(x + 0.5 + scrollX), wy = (long long)std::floor(y + 0.5 + scrollY);
          uint32_t want = outdoors.at(x, y);
          if (const Backdrop* b = insideAt(wx, wy)) {
            const long long u = ((wx - b->originX) % 512 + 512) % 512, v = ((wy - b->originY) % 448 + 448) % 448;
            want = sheet.at(int((b->picture % 6) * 512 + u), int((b->picture / 6) * 448 + v));
            ++insidePixels;
          }
          if (shot.at(x, y) != want && ++wrong <= 3)
            ADD_FAILURE() << place.name << " (camera " << scrollX << ", " << scrollY << "): pixel " << x << ", " << y;
        }
      EXPECT_EQ(wrong, 0) << place.name;
      EXPECT_EQ(insidePixels > 0, place.seesInside) << place.name;
      // and the background leaves the whole screen to the tiles and sprites drawn after it
      DrawBox(0, 0, 512, 384, GetColor(1, 2, 3), TRUE);
      EXPECT_EQ(kitScreen().at(0, 0) & 0xffffffu, 0x010203u);
      EXPECT_EQ(kitScreen().at(511, 383) & 0xffffffu, 0x010203u);
    }
}

}  // namespace
