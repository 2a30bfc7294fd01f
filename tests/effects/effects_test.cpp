/*
 * Steps effects by hand, one update() standing for one frame, and checks their motion, their end
 * and what the factory places. Fragments and decorations are built on the stack and read directly,
 * while scenery made by createObjects is read back from the global objList. The play state decides
 * whether an update moves, freezes or ends an effect, so tests set it before the updates that
 * depend on it.
 */
#include <gtest/gtest.h>

#include "effects/effects.h"
#include "objects/obj_list.h"
#include "stage/factory.h"
#include "stage/factory_words.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "test_support.h"

namespace {

class Effects : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    playState = PlayState::Play;
    scrollX = scrollY = 0;
    objList.clear();
  }
  // playState and objList are globals that outlive a test, so a state left at Paused or
  // CostumeChange would otherwise carry over.
  void TearDown() override {
    playState = PlayState::Play;
    objList.clear();
    HeadlessKit::TearDown();
  }
};

}  // namespace

TEST_F(Effects, FragmentsFlyFreezeWhilePausedAndLeaveBelowTheScreen) {
  C_hahen f(100, 100, -1, 1, 0);
  EXPECT_LE(f.vy, -7.0);
  EXPECT_GE(f.vy, -10.0);
  EXPECT_GE(f.dir, 4.0);
  f.update();
  const double x = f.x, y = f.y;
  EXPECT_GT(x, 100);
  EXPECT_DOUBLE_EQ(f.angle, 5);
  playState = PlayState::Paused;
  f.update();
  EXPECT_DOUBLE_EQ(f.x, x);
  EXPECT_DOUBLE_EQ(f.y, y);
  playState = PlayState::Play;
  // The cap makes a fragment that never dies fail the next check instead of hanging.
  int frames = 0;
  while (f.state != kDying && frames < 1000) f.update(), ++frames;
  EXPECT_EQ(f.state, kDying);
  // Death must come only with y beyond 512 (384 + 128).
  EXPECT_GT(f.y - 128, 384);
}

TEST_F(Effects, FragmentsDrawTheSameNumbersForTheSameSeed) {
  SRand(77);
  C_hahen a(0, 0, -1, 0, 1);
  // Reseeding restarts the sequence; without it b would draw the numbers following a's.
  SRand(77);
  C_hahen b(0, 0, -1, 0, 1);
  EXPECT_DOUBLE_EQ(a.vy, b.vy);
  EXPECT_DOUBLE_EQ(a.gravity, b.gravity);
  EXPECT_DOUBLE_EQ(a.dir, b.dir);
  EXPECT_EQ(a.depth, 31);
}

TEST_F(Effects, TurningDecorationsStayWithinOneTurn) {
  C_hefect turn(0, 0, 4, 1.0), back(0, 0, 5, 1.0);
  for (int i = 0; i < 1000; ++i) {
    turn.update();
    back.update();
    ASSERT_GT(turn.angle, -360);
    ASSERT_LT(back.angle, 360);
  }
  // Two degrees back per update gives -2000, and C++ remainder keeps the sign: -2000 + 5 * 360 =
  // -200.
  EXPECT_DOUBLE_EQ(turn.angle, -2000 % 360);
}

TEST_F(Effects, CostumeChangeRunsItsPhasesOnlyWhileTheGameIsFrozenForIt) {
  playState = PlayState::CostumeChange;
  C_hefect change(0, 0, 1, 1.0);
  int frames = 0;
  while (change.state != kDying && frames < 1000) change.update(), ++frames;
  // 19 frames of spinning, 261 of posing, 19 of spinning back; each phase hands over within a
  // frame, so the whole runs 297 frames.
  EXPECT_EQ(frames, 297);
  playState = PlayState::Play;
  C_hefect orphan(0, 0, 1, 1.0);
  orphan.update();
  EXPECT_EQ(orphan.state, kDying);
}

TEST_F(Effects, FactoryWordsMatchExactlyAndPlaceTheirScenery) {
  for (const FactoryWord& w : kFactoryWords) EXPECT_TRUE(factoryBinds(w.word)) << w.word;
  createObjects("Mizu", 0, 0);
  createObjects("mizu ", 0, 0);
  EXPECT_EQ(objList.size(), 0u);
  createObjects("mizu", 48, 80);
  ASSERT_EQ(objList.size(), 1u);
  // The factory shifts the given point by +16 and -16: (48, 80) becomes (64, 64).
  EXPECT_DOUBLE_EQ(objList.front()->x, 64);
  EXPECT_DOUBLE_EQ(objList.front()->y, 64);
  EXPECT_EQ(objList.front()->depth, 20);
  objList.clear();
  createObjects("konnr", 48, 80);
  auto* k = static_cast<C_hefect*>(objList.front());
  EXPECT_EQ(k->type, 60);
  EXPECT_DOUBLE_EQ(k->x, 64);
  objList.clear();
  // Two distant x values must give the same layout, so the backdrop ignores where its word stands.
  for (double x : {16.0, 4000.0}) {
    createObjects("rhaikei", x, 16);
    EXPECT_EQ(objList.size(), 31u);
    EXPECT_DOUBLE_EQ(objList.front()->x, 30 * 512 + 256);  // the last piece is added last, at the front
    EXPECT_DOUBLE_EQ(objList.front()->y, 704);
    objList.clear();
  }
}
