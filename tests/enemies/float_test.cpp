// The giant float: the wait, the start, its speeds, the leaps, the smashing and the catch.
#include "enemies/float.h"

#include <algorithm>
#include <ostream>

#include "enemy_world.h"
#include "kit/kit_setup.h"
#include "state/assets.h"
#include "state/sound_names.h"

namespace {

class Float : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    sceneNo = 18;  // the chase map: 512 x 32
    floorAt(20);
    difficulty = 2;
  }
  C_omatu& chaser(int col = 10) { return place<C_omatu>("omatu", col, 19); }
};

TEST_F(Float, WaitsMotionlessUntilSheIsPast384EvenInTheAir) {
  C_kikuo& her = heroineAt(8, 19);
  C_omatu& f = place<C_omatu>("omatu", 6, 10);  // placed in the air
  EXPECT_DOUBLE_EQ(f.x, 6.5 * 32 - 96);
  const double y0 = f.y;
  her.x = 384;
  step(100);
  EXPECT_EQ(f.started, 0);
  EXPECT_DOUBLE_EQ(f.y, y0);
  her.x = 385;
  step(1);
  EXPECT_EQ(f.started, 1);
  EXPECT_DOUBLE_EQ(f.y, y0) << "the start frame does nothing else";
  step(1);
  EXPECT_GT(f.y, y0) << "and then it falls";
}

TEST_F(Float, TheBossMusicStarts30FramesAfterTheStart) {
  const int saved = bgmHandle[kBossMusic];
  bgmHandle[kBossMusic] = 4242;  // a handle of its own to look for (the kit ignores it)
  C_kikuo& her = heroineAt(40, 19);
  her.x = 3000;
  C_omatu& f = chaser();
  step(1);  // the start
  step(29);
  EXPECT_NE(currentBgm, bgmHandle[kBossMusic]);
  step(1);
  EXPECT_EQ(currentBgm, 4242);
  EXPECT_EQ(f.timer, 30);
  bgmHandle[kBossMusic] = saved;
}

struct SpeedCase {
  int difficulty;
  double x;      // where the float runs
  double top;    // the speed it reaches
};
inline std::ostream& operator<<(std::ostream& out, const SpeedCase& c) {
  return out << "difficulty" << c.difficulty << "_x" << int(c.x);
}

class FloatSpeed : public Float, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FloatSpeed, AcceleratesToTheCapOfItsDifficultyAndPlace) {
  const SpeedCase& c = GetParam();
  difficulty = c.difficulty;
  C_kikuo& her = heroineAt(1, 19);
  C_omatu& f = chaser();
  her.x = 400;
  step(1);
  her.x = 16000;  // far ahead
  f.x = c.x;
  scrollX = c.x - 100;
  for (int i = 0; i < 200; ++i) {
    f.x = c.x;  // held in place: only its speed matters here
    step(1);
  }
  EXPECT_DOUBLE_EQ(f.speed, c.top);
}

INSTANTIATE_TEST_SUITE_P(Table, FloatSpeed,
                         ::testing::Values(SpeedCase{2, 1000, 4.0}, SpeedCase{2, 5440, 4.5}, SpeedCase{3, 9216, 5.0},
                                           SpeedCase{3, 13120, 5.5}, SpeedCase{1, 13120, 4.0},
                                           SpeedCase{1, 9300, 4.0}));

TEST_F(Float, SlowsToACrawlUnderHerAndLeapsAtALedgeWithin32Pixels) {
  C_kikuo& her = heroineAt(20, 19);
  C_omatu& f = chaser();
  her.x = 400;
  step(1);
  step(20);
  EXPECT_GT(f.speed, 2);
  // She stands on a ledge right above its path: it stops under her and leaps.
  her.x = f.x + 1;
  her.y = f.y - 100;
  step(1);
  EXPECT_EQ(f.speed, 1);
  EXPECT_EQ(f.vy, -12) << "it leaps up at her";
  // Beyond 32 pixels it does not leap: once down it just rolls on under her.
  her.x = f.x + 200;
  for (int i = 0; i < 100; ++i) {
    step(1);
    if (f.vy == 0 && f.y + f.hh == 640) break;
  }
  ASSERT_EQ(f.y + f.hh, 640);
  her.x = f.x + 33 + f.speed;
  step(1);
  EXPECT_EQ(f.vy, 0);
}

TEST_F(Float, SmashesBreakableBlocksInItsWay) {
  C_kikuo& her = heroineAt(1, 19);
  C_omatu& f = chaser(10);
  for (int r = 17; r <= 19; ++r) tileMapObject().mapData[r][12] = 444;
  her.x = 400;
  step(1);
  her.x = 3000;
  step(100);
  EXPECT_GT(f.x, 12 * 32 + 32) << "through the wall of blocks";
  for (int r = 17; r <= 19; ++r) EXPECT_EQ(tileMapObject().mapData[r][12], -1);
  EXPECT_GT(count("hahen"), 0);
}

TEST_F(Float, ClimbsAWallByRepeatedLeaps) {
  C_kikuo& her = heroineAt(1, 19);
  C_omatu& f = chaser(10);
  for (int r = 14; r <= 19; ++r) tileMapObject().mapData[r][14] = 1;  // a wall six tiles high
  for (int c = 15; c < 256; ++c) tileMapObject().mapData[13][c] = 1;  // and ground on top
  her.x = 400;
  step(1);
  her.x = 3000;
  her.y = 13 * 32 - her.hh;
  step(300);
  EXPECT_GT(f.x, 15 * 32);
  EXPECT_LE(f.y + f.hh, 13 * 32 + 1) << "on top of the wall";
}

TEST_F(Float, ACatchKillsHerEvenWhileSheIsInvincible) {
  C_kikuo& her = heroineAt(20, 19);
  C_omatu& f = chaser();
  her.x = 400;
  step(1);
  her.hurt = 99;
  her.starTimer = 30;
  her.x = f.x + 5;
  her.y = f.y;
  step(1);
  EXPECT_GE(her.state, kDying);
  EXPECT_EQ(playState, PlayState::HeroineDying);
}

}  // namespace
