// Moles: their cycles, ambush and leap.
#include "enemies/moles.h"

#include <algorithm>
#include <set>
#include <utility>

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

// A mole on a timer warns in the frames before it comes out: the ground stirs, then bursts, and
// the warning ends when it moves. Its motion is the cycle and the leap pinned above.
TEST_F(Moles, TheGroundWarnsBeforeAMoleOnATimerComesOut) {
  for (const char* word : {"mogura2", "mogura5"}) {
    SCOPED_TRACE(word);
    objList.clear();
    player = nullptr;
    heroineAt(1, 19);
    auto& m = place<C_mogura>(word, 10, 19);
    const double hidden = m.homeY + 36;
    std::vector<MoleTell> tells;
    int out = -1;  // the first frame it is above its hidden height
    for (int f = 0; f < 200 && out < 0; ++f) {
      step(1);
      tells.push_back(m.tell());
      if (m.y < hidden) out = f;
    }
    ASSERT_GT(out, 30);
    EXPECT_EQ(tells[size_t(out)], MoleTell::None) << "no warning once it moves";
    int warned = 0;
    while (warned < out && tells[size_t(out - 1 - warned)] != MoleTell::None) ++warned;
    EXPECT_GE(warned, 20) << "a third of a second of warning at least";
    EXPECT_LE(warned, 30);
    EXPECT_EQ(tells[size_t(out - 1)], MoleTell::Bursting);
    EXPECT_EQ(tells[size_t(out - warned)], MoleTell::Stirring);
  }
}

// One lying in wait shows a molehill, stirs as she comes near and bursts just before it rises:
// even dashing at 6 pixels a frame she has 20 frames of warning.
TEST_F(Moles, OneLyingInWaitStirsAsSheComesNear) {
  C_kikuo& her = heroineAt(1, 19);
  auto& m = place<C_mogura>("mogura3", 13, 19);
  step(1);
  EXPECT_EQ(m.tell(), MoleTell::Molehill);
  int warned = 0;
  while (m.phase == 0 && her.x < m.x) {
    her.x += 6;
    step(1);
    if (m.phase == 0 && m.tell() != MoleTell::Molehill) ++warned;
  }
  EXPECT_EQ(m.phase, 1) << "it is rising";
  EXPECT_GE(warned, 20);
  EXPECT_EQ(m.tell(), MoleTell::None);
}

// The warning is drawn above the ground, where she can see it: nothing shows over the surface
// while the mole only waits (its hat just peeks out), then crumbs, then clods.
TEST_F(Moles, TheWarningIsDrawnAboveTheGround) {
  if (!loadEnemySheet()) GTEST_SKIP() << "the pictures are not built";
  heroineAt(1, 19);
  auto& m = place<C_mogura>("mogura5", 8, 19);
  const int sx = int(m.x - scrollX), surface = int(m.homeY + 16 - scrollY);
  auto ink = [&] { return inkOf(m, sx - 32, surface - 56, sx + 32, surface - 10); };
  step(10);
  EXPECT_EQ(ink(), 0);
  step(30);
  ASSERT_EQ(m.tell(), MoleTell::Stirring);
  const int stirring = ink();
  EXPECT_GT(stirring, 0);
  step(15);
  ASSERT_EQ(m.tell(), MoleTell::Bursting);
  EXPECT_GT(ink(), stirring);
}

// Drawing reads the state and nothing else: the moles move the same, and no random number is
// drawn, however often they are drawn.
TEST_F(Moles, DrawingChangesNothing) {
  C_kikuo& her = heroineAt(1, 19);
  std::vector<C_mogura*> moles;
  // She walks up to the one lying in wait and stops short of touching it; the others are
  // beyond it, all on screen.
  for (auto [word, col] : {std::pair{"mogura3", 10}, {"mogura2", 12}, {"mogura5", 14}}) moles.push_back(&place<C_mogura>(word, col, 19));
  auto snapshot = [&] {
    std::vector<double> v;
    for (C_mogura* m : moles) v.insert(v.end(), {m->x, m->y, m->vy, double(m->phase), double(m->timer), double(m->hittable), double(m->graph), double(m->animCount)});
    return v;
  };
  std::set<MoleTell> drawn;
  for (int f = 0; f < 150; ++f) {
    her.x = std::min(her.x + 2.5, moles[0]->x - 60);
    step(1);
    for (C_mogura* m : moles) drawn.insert(m->tell());
    const std::vector<double> before = snapshot();
    SRand(7);
    for (C_mogura* m : moles) m->draw();
    const int next = GetRand(1000000);
    SRand(7);
    EXPECT_EQ(next, GetRand(1000000)) << "frame " << f;
    EXPECT_EQ(snapshot(), before) << "frame " << f;
  }
  EXPECT_EQ(drawn.size(), 4u) << "every kind of warning was drawn";
  EXPECT_NE(moles[0]->phase, 0) << "the one lying in wait came out";
}

}  // namespace
