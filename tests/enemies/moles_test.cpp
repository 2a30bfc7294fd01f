// Moles: their cycles, ambush and leap.
#include "enemies/moles.h"

#include "enemy_world.h"

namespace {

class Moles : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    floorAt(20);
  }
};

TEST_F(Moles, TheCycleIsFortyHiddenARiseFortyUpAndASinkOnOrOffScreen) {
  heroineAt(1, 19);
  auto& m = place<C_mogura>("mogura2", 100, 19);  // far off screen: it keeps time anyway
  const double home = m.homeY;
  EXPECT_EQ(m.y, home + 36);
  std::vector<int> phases;
  for (int f = 1; f <= 200; ++f) {
    step(1);
    if (phases.empty() || phases.back() != m.phase) phases.push_back(m.phase);
    if (f == 39) {
      EXPECT_EQ(m.hittable, 0);
    } else if (f == 40) {
      EXPECT_EQ(m.hittable, 1) << "rising from its 40th frame";
    }
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(m.state, kActive);
}

TEST_F(Moles, Mogura4StartsUpAndSinksFirst) {
  heroineAt(1, 19);
  auto& m = place<C_mogura>("mogura4", 10, 19);
  EXPECT_EQ(m.variant, 2);
  EXPECT_EQ(m.y, m.homeY);
  step(40);
  EXPECT_EQ(m.phase, 3);
}

TEST_F(Moles, Mogura3RisesWhenSheComesWithin100PixelsAndStaysUp) {
  C_kikuo& her = heroineAt(1, 19);
  auto& m = place<C_mogura>("mogura3", 10, 19);
  her.x = m.x - 100;
  step(5);
  EXPECT_EQ(m.phase, 0);
  her.x = m.x - 99;
  step(13);
  EXPECT_EQ(m.phase, 2);
  EXPECT_EQ(m.y, m.homeY);
  her.x = 0;
  step(200);
  EXPECT_EQ(m.y, m.homeY) << "never sinks again";
}

TEST_F(Moles, Mogura5LeapsEverySixtyFramesAndLandsOnItsHiddenHeight) {
  heroineAt(1, 19);
  auto& m = place<C_mogura>("mogura5", 10, 19);
  const double hidden = m.homeY + 36;
  step(60);
  EXPECT_EQ(m.phase, 1);
  EXPECT_DOUBLE_EQ(m.y, hidden - 10) << "10 pixels in its first frame";
  double top = m.y;
  int f = 0;
  while (m.phase == 1) {
    step(1);
    ++f;
    top = std::min(top, m.y);
  }
  EXPECT_EQ(m.y, hidden);
  EXPECT_DOUBLE_EQ(top, hidden - 205) << "its top after 40 frames";
  EXPECT_EQ(f, 81);
}

TEST_F(Moles, AHiddenMoleCannotBeStompedButStillHurtsHer) {
  C_kikuo& her = heroineAt(1, 19);
  auto& m = place<C_mogura>("mogura2", 10, 19);
  step(1);
  her.x = m.x;
  her.y = m.y - m.hh - 20;
  her.vy = 2;
  m.checkContacts();
  EXPECT_EQ(m.state, kActive);
  EXPECT_EQ(heroHp, 108);
}

}  // namespace
