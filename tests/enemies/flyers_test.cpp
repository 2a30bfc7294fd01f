// Flying enemies: paths, wrap of the angle, the pigeon's dive.
#include "enemies/flyers.h"

#include <cmath>

#include "enemy_world.h"

namespace {

class Flyers : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    scrollY = 0;  // the top screen: they fly at rows 6 to 10
  }
};

TEST_F(Flyers, KarasuyFliesStraightThroughWallsAndStopsOffScreen) {
  heroineAt(100, 19);
  for (int r = 0; r < 32; ++r) tileMapObject().mapData[r][8] = 1;  // a wall in its way
  auto& c = place<C_karasu>("karasuy", 12, 10);
  step(50);
  EXPECT_DOUBLE_EQ(c.x, 12.5 * 32 - 100);
  EXPECT_EQ(c.y, 10.5 * 32);
  step(200);
  const double x = c.x;
  EXPECT_EQ(c.state, kDormant);
  step(10);
  EXPECT_EQ(c.x, x) << "dormant off screen";
}

TEST_F(Flyers, BobbingAndSwayingFollowTheirSineAndCosine) {
  heroineAt(100, 19);
  auto& bob = place<C_karasu>("karasuus", 6, 6);
  auto& sway = place<C_karasu>("karasumh", 8, 6);
  const double home = 6.5 * 32;
  EXPECT_EQ(bob.y, home);
  for (int f = 1; f <= 200; ++f) {
    step(1);
    // The angle used in frame f is 2(f-1), wrapping after 360 back to 0.
    const int a = (2 * (f - 1)) % 362;
    EXPECT_NEAR(bob.y, home + 100 * std::sin(a * 3.1415926 / 180), 1e-9) << f;
    EXPECT_NEAR(sway.x, 8.5 * 32 + 150 * std::cos(((90 + 2 * (f - 1)) % 362) * 3.1415926 / 180), 1e-9) << f;
  }
}

TEST_F(Flyers, HatoHoversBacksOffDivesAndLeavesByTheTop) {
  C_kikuo& her = heroineAt(2, 19);
  auto& p = place<C_hato>("hatot", 10, 8);
  step(5);
  EXPECT_EQ(p.phase, 0);
  EXPECT_EQ(p.dir, -1) << "faces her";
  her.x = p.x - 100;
  step(1);
  EXPECT_EQ(p.phase, 1);
  step(29);
  EXPECT_EQ(p.phase, 2);
  EXPECT_DOUBLE_EQ(p.vy, 10 - 0.3) << "the dive starts at 10 in the frame it begins";
  int f = 1;
  while (p.vy >= 0) step(1), ++f;
  EXPECT_EQ(f, 34) << "it turns upwards after 34 frames of the dive";
  EXPECT_EQ(p.angle, 90);
  scrollX = 4000;  // the screen moves away: a dive goes on
  step(20);
  EXPECT_EQ(p.state, kActive);
  while (p.live() && f < 400) step(1), ++f;
  EXPECT_FALSE(p.live()) << "gone above the screen";
}

// The pigeon warns for the whole of its back-off, from the frame she comes near to the dive, and
// only then; the "!" is drawn over its head.
TEST_F(Flyers, HatoWarnsBeforeItDives) {
  C_kikuo& her = heroineAt(2, 19);
  auto& p = place<C_hato>("hatot", 10, 8);
  const bool drawn = loadEnemySheet();
  auto markInk = [&] {
    const int sx = int(p.x - scrollX), sy = int(p.y - scrollY);
    return inkOf(p, sx - 16, sy - 60, sx + 16, sy - 30);
  };
  step(5);
  EXPECT_FALSE(p.warns());
  if (drawn) {
    EXPECT_EQ(markInk(), 0);
  }
  her.x = p.x - 100;
  int warned = 0;
  while (p.phase < 2) {
    step(1);
    if (p.phase == 1) {
      EXPECT_TRUE(p.warns());
      if (drawn) {
        EXPECT_GT(markInk(), 0);
      }
      ++warned;
    }
  }
  EXPECT_GE(warned, 20) << "a third of a second before the dive at least";
  EXPECT_FALSE(p.warns()) << "none during the dive";
  if (drawn) {
    EXPECT_EQ(markInk(), 0);
  }
}

}  // namespace
