// Saw blades and falling pots.
#include "enemies/hazards.h"

#include "enemy_world.h"

namespace {

class Hazards : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    floorAt(20);
  }
};

struct SawCase {
  const char* word;
  double dx, dy;  // direction of the first leg
  double yOffset; // the factory's shift of the placed cell
};

// Names the case in test listings.
inline std::ostream& operator<<(std::ostream& out, const SawCase& c) { return out << c.word; }

class SawLegs : public Hazards, public ::testing::WithParamInterface<SawCase> {};

TEST_P(SawLegs, FirstLegSixtyFramesThenLegsOf120ThroughWalls) {
  const SawCase& c = GetParam();
  heroineAt(100, 19);
  // Column 11 spans x 352 to 384, right beside the start at 336, so a saw that moves sideways has
  // to cross it in its first or second leg.
  for (int r = 0; r < 32; ++r) tileMapObject().mapData[r][11] = 1;
  auto& s = place<C_noko>(c.word, 10, 10);
  const double x0 = 10.5 * 32, y0 = 10.5 * 32 + c.yOffset;
  EXPECT_EQ(s.y, y0);
  step(60);
  EXPECT_DOUBLE_EQ(s.x, x0 + 180 * c.dx);
  EXPECT_DOUBLE_EQ(s.y, y0 + 180 * c.dy);
  // The first leg covered 180 pixels in 60 frames, 3 a frame. These 120 frames run the other way
  // for 360, so the saw ends 180 pixels beyond its start on the opposite side: for nokolr, x goes
  // from 336 to 516 to 156.
  step(120);
  EXPECT_DOUBLE_EQ(s.x, x0 - 180 * c.dx);
  EXPECT_DOUBLE_EQ(s.y, y0 - 180 * c.dy);
  EXPECT_EQ(s.angle, 0) << "one turn every 60 frames";
}

INSTANTIATE_TEST_SUITE_P(Table, SawLegs,
                         ::testing::Values(SawCase{"nokoud", 0, 1, 0}, SawCase{"nokolr", 1, 0, 0},
                                           SawCase{"nokolr2", -1, 0, 0}, SawCase{"nokot", -1, 0, 0},
                                           SawCase{"nokolro", 1, 0, -16}, SawCase{"nokolr2o", -1, 0, -16}));

TEST_F(Hazards, SawsCannotBeStruckStompedOrStopped) {
  C_kikuo& her = heroineAt(40, 19);
  auto& s = place<C_noko>("nokolr", 10, 18);
  // She falls with her centre above its top edge, the pose that defeats a walker; here it costs
  // her 40 and the saw stays active.
  her.x = s.x;
  her.y = s.y - s.hh - 20;
  her.vy = 4;
  s.checkContacts();
  EXPECT_EQ(s.state, kActive);
  EXPECT_EQ(heroHp, 128 - 40);
}

struct PotCase {
  const char* word;
  double herSpeed;
  int shake;  // frames of shaking before it drops
};

// Names the case in test listings.
inline std::ostream& operator<<(std::ostream& out, const PotCase& c) { return out << c.word << "_speed" << c.herSpeed; }

class PotWarning : public Hazards, public ::testing::WithParamInterface<PotCase> {};

TEST_P(PotWarning, ShakesThenDrops) {
  const PotCase& c = GetParam();
  C_kikuo& her = heroineAt(1, 19);
  auto& pot = place<C_ueki>(c.word, 10, 12);
  EXPECT_EQ(pot.y, 12.5 * 32 + 6);
  her.speed = c.herSpeed;
  her.x = pot.x + 31;
  // The cap of 100 frames ends the loop if the pot never drops, so that shows as a wrong count.
  // The count is one more than the shaking: 21 for ueki at speed 3, 6 at speed 5.5.
  int f = 0;
  while (pot.phase < 2 && f < 100) step(1), ++f;
  EXPECT_EQ(f, c.shake + 1);
  EXPECT_EQ(pot.x, pot.homeX);
}

INSTANTIATE_TEST_SUITE_P(Table, PotWarning,
                         ::testing::Values(PotCase{"ueki", 3, 20}, PotCase{"ueki", 5.5, 5}, PotCase{"ueki2", 3, 15},
                                           PotCase{"ueki2", 6, 15}));

TEST_F(Hazards, UekiFallsForEverWhileUeki2LandsAndStays) {
  C_kikuo& her = heroineAt(1, 19);
  auto& falls = place<C_ueki>("ueki", 10, 12);
  auto& lands = place<C_ueki>("ueki2", 11, 12);
  // This is x 352, 16 pixels from each pot's centre (336 and 368), so one frame is enough to set
  // both off.
  her.x = 11 * 32;  // under both
  step(1);
  her.x = 2000;  // and away before they come down on her
  step(200);
  EXPECT_GT(falls.y, 700);
  EXPECT_DOUBLE_EQ(lands.y + lands.hh, 640);
  EXPECT_EQ(lands.state, kActive);
}

}  // namespace
