// Hoppers and leapers: jump rhythms, turns and the distances that wake them.
#include "enemies/hoppers.h"

#include "enemy_world.h"

namespace {

class Hoppers : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    floorAt(20);
  }
  // Frames at which the enemy left the ground with an upward speed, over `frames` frames.
  std::vector<int> takeOffs(C_enemy& e, int frames) {
    std::vector<int> out;
    for (int f = 1; f <= frames; ++f) {
      const double before = e.vy;
      step(1);
      if (e.vy < 0 && before >= 0) out.push_back(f);
    }
    return out;
  }
};

TEST_F(Hoppers, HaneoHopsOnTheSpotEveryTwentyGroundedFramesFacingHer) {
  C_kikuo& her = heroineAt(14, 19);
  auto& h = place<C_haneru>("haneo", 10, 19);
  const double x0 = h.x;
  const auto hops = takeOffs(h, 200);
  ASSERT_GE(hops.size(), 3u);
  EXPECT_EQ(hops[0], 20);
  EXPECT_EQ(h.x, x0) << "never moves sideways";
  EXPECT_EQ(h.dir, 1);
  her.x = h.x - 100;
  step(1);
  EXPECT_EQ(h.dir, -1);
  // A full hop is 20 frames on the ground and the flight of a -12 jump.
  EXPECT_EQ(hops[1] - hops[0], hops[2] - hops[1]);
}

TEST_F(Hoppers, Haneo3TurnsOnItsSecondFrameDownAndHopsTheOtherWay) {
  heroineAt(100, 19);
  auto& h = place<C_haneru>("haneo3", 10, 19);
  EXPECT_EQ(h.dir, 1);
  step(1);
  EXPECT_EQ(h.dir, 1);
  step(1);
  EXPECT_EQ(h.dir, -1) << "second grounded frame";
  const auto hops = takeOffs(h, 18);
  EXPECT_EQ(hops, std::vector<int>{18});
  const double x0 = h.x;
  step(10);
  EXPECT_LT(h.x, x0) << "moves while airborne, 3 pixels a frame";
}

struct HeruCase {
  double dx, dy;  // her centre from its centre
  bool wakes;
};

// Names the case in test listings.
inline std::ostream& operator<<(std::ostream& out, const HeruCase& c) { return out << "dx" << c.dx << "_dy" << c.dy; }

class HeruRange : public Hoppers, public ::testing::WithParamInterface<HeruCase> {};

TEST_P(HeruRange, WakesOnlyStrictlyInsideItsReach) {
  C_kikuo& her = heroineAt(50, 19);
  auto& e = place<C_heru>("heru", 10, 19);
  her.x = e.x + GetParam().dx;
  her.y = e.y + GetParam().dy;
  step(1);
  EXPECT_EQ(e.phase == 1, GetParam().wakes);
}

INSTANTIATE_TEST_SUITE_P(Table, HeruRange,
                         ::testing::Values(HeruCase{95, 0, true}, HeruCase{96, 0, false}, HeruCase{-95, 0, true},
                                           HeruCase{-96, 0, false}, HeruCase{50, 32, true},
                                           HeruCase{50, 33, false}, HeruCase{50, -33, false}));

TEST_F(Hoppers, HeruCrouchesThirtyFramesThenLeapsAndAHitCancelsIt) {
  C_kikuo& her = heroineAt(12, 19);
  auto& e = place<C_heru>("heru", 10, 19);
  step(1);
  ASSERT_EQ(e.phase, 1);
  const auto leaps = takeOffs(e, 40);
  EXPECT_EQ(leaps, std::vector<int>{30});
  EXPECT_EQ(e.speed, 2);
  e.hurt = 5;
  e.knockback = 0;
  step(1);
  EXPECT_EQ(e.phase, 0);
  (void)her;
}

TEST_F(Hoppers, BozuWaits121FramesRunsAtHerAndLeapsWhenNear) {
  C_kikuo& her = heroineAt(16, 19);
  auto& e = place<C_bozu>("bozu", 10, 19);
  const double x0 = e.x;
  step(120);
  EXPECT_EQ(e.phase, 0);
  EXPECT_EQ(e.x, x0);
  step(1);
  EXPECT_EQ(e.phase, 1);
  int f = 0;
  while (e.phase == 1 && f < 200) step(1), ++f;
  EXPECT_EQ(e.phase, 2);
  EXPECT_LT(her.x - e.x, 64);
  // After a hit it waits the whole time again.
  e.hurt = 3;
  step(1);
  EXPECT_EQ(e.phase, 0);
  EXPECT_EQ(e.timer, 0);
}

}  // namespace
