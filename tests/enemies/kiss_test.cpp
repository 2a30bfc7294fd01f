// The kiss thrower's rhythm and its two kinds of projectile.
#include "enemies/kiss.h"

#include "enemy_world.h"

namespace {

class Kiss : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    floorAt(20);
  }
  // Frames (1-based) at which a projectile appeared.
  std::vector<int> throws(int frames) {
    std::vector<int> out;
    for (int f = 1; f <= frames; ++f) {
      // The count is compared around a single step, so a throw in the same frame as another kiss
      // disappears would not register.
      const int before = count("ptama");
      step(1);
      if (count("ptama") > before) out.push_back(f);
    }
    return out;
  }
};

TEST_F(Kiss, ThrowsAt150AfterWakingAndEvery200After) {
  heroineAt(1, 19);
  place<C_kiss>("kiss", 12, 19);
  EXPECT_EQ(throws(560), (std::vector<int>{150, 350, 550}));
}

TEST_F(Kiss, DormancyFreezesTheCycle) {
  heroineAt(1, 19);
  auto& k = place<C_kiss>("kiss", 12, 19);
  step(100);
  // The thrower's centre is at x 400, so it is now left of the screen. Its timer holds at 100 for
  // these 300 frames, and the throw due at 150 comes 50 frames after the camera returns.
  scrollX = 2000;  // it is off screen for a while
  step(300);
  EXPECT_EQ(k.timer, 100);
  scrollX = 0;
  EXPECT_EQ(throws(60), std::vector<int>{50});
}

TEST_F(Kiss, AStraightKissFliesSixAFrameThroughWallsUntilOffScreen) {
  heroineAt(1, 5);  // high above its flight
  for (int r = 0; r < 32; ++r) tileMapObject().mapData[r][6] = 1;
  auto& k = place<C_kiss>("kiss", 12, 19);
  // Setting the timer to 149 makes the next step the throw.
  k.timer = 149;
  step(1);
  auto* p = find<C_ptama>("ptama");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->dir, -1);
  EXPECT_EQ(p->y, k.y - 3);
  const double x0 = p->x;
  step(10);
  EXPECT_DOUBLE_EQ(p->x, x0 - 60);
  // With the 10 frames before, this makes 420 pixels, enough to pass the left edge from near x
  // 400. The check then counts by name, because p may no longer exist once reaped.
  step(60);
  EXPECT_EQ(count("ptama"), 0) << "culled beyond the left edge";
}

TEST_F(Kiss, ALobbedKissArcsAndIsGoneOnlyBelowTheScreen) {
  heroineAt(1, 5);
  auto& k = place<C_kiss>("kiss2", 12, 19);
  k.timer = 149;
  step(1);
  auto* p = find<C_ptama>("ptama");
  ASSERT_NE(p, nullptr);
  // Since y grows downwards, the highest point is the smallest y.
  double top = p->y;
  for (int f = 0; f < 40; ++f) {
    step(1);
    if (p->y < top) top = p->y;
  }
  EXPECT_LT(top, k.y - 3 - 90) << "rises about a hundred pixels";
  int f = 0;
  while (count("ptama") && f < 300) step(1), ++f;
  EXPECT_EQ(count("ptama"), 0);
}

TEST_F(Kiss, AKissThatTouchesHerHurtsForTenAndBreaksWithoutCounting) {
  C_kikuo& her = heroineAt(1, 19);
  auto& k = place<C_kiss>("kiss", 12, 19);
  k.timer = 149;
  step(1);
  step(5);  // away from the thrower
  auto* p = find<C_ptama>("ptama");
  ASSERT_NE(p, nullptr);
  // The kiss flies left, so this puts her just ahead of it.
  her.x = p->x - 8;
  her.y = p->y;
  step(1);
  EXPECT_EQ(heroHp, 118);
  EXPECT_EQ(count("ptama"), 0);
  EXPECT_EQ(killCount, 0);
}

}  // namespace
