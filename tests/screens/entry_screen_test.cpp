// The screen before each map: a picture of the map's world with the stage's title and the lives,
// drawn for every map.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../player/game_shots.h"
#include "state/scene_rows.h"

namespace {

// Pixels of the area that are not black (every channel at most 16).
int litPixels(const plat::Image& img, Area a) {
  int n = 0;
  for (int y = a.y0; y < a.y1; ++y)
    for (int x = a.x0; x < a.x1; ++x) {
      const uint32_t c = img.at(x, y);
      n += plat::redOf(c) > 16 || plat::greenOf(c) > 16 || plat::blueOf(c) > 16;
    }
  return n;
}

// Distinct colours in an area: a flat fill has one, a picture many.
int colours(const plat::Image& img, Area a) {
  std::set<uint32_t> seen;
  for (int y = a.y0; y < a.y1; ++y)
    for (int x = a.x0; x < a.x1; ++x) seen.insert(img.at(x, y) & 0xffffff);
  return int(seen.size());
}

}  // namespace

TEST(EntryScreen, EveryMapIsAnnouncedByAPictureOfItsWorld) {
  const Area view{40, 92, 472, 276}, title{96, 20, 416, 60};
  for (int map = mapScene(1, 1); map <= kChaseScene; ++map) {
    GameShots game;
    game.run("--scene 3 --set currentMap=" + std::to_string(map), "", 61, {60});
    const plat::Image& img = game.shots[60];
    EXPECT_GT(litPixels(img, Area{0, 0, 512, 384}), 512 * 384 / 2) << "map " << map << ": most of the screen is lit";
    EXPECT_GT(colours(img, view), 40) << "map " << map << ": the view shows a picture";
    EXPECT_GT(whitePixels(img, title), 100) << "map " << map << ": the stage's title";
  }
}
