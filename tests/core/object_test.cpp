/*
 * Checks how C_chara steps its animation, mirrors and stores its hit boxes, and starts out. The
 * animation tests share two helpers: one sets up a character, the other collects what repeated
 * nextFrame() calls return.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/object.h"

namespace {

// Takes the character by reference, so its counter carries on from one call to the next.
std::vector<int> frames(C_chara& c, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(c.nextFrame());
  return out;
}

C_chara animated(int first, int last, int wait, int mode) {
  C_chara c;
  c.animFirst = first;
  c.animLast = last;
  c.animWait = wait;
  c.animMode = mode;
  return c;
}

}  // namespace

TEST(NextFrame, LoopPingPongAndOnceModes) {
  struct Case {
    int mode;
    std::vector<int> expected;
  };
  // Each cell lasts three calls. Mode 1 wraps from 4 to 2, mode 0 turns back without doubling the
  // end cell, mode 2 stays on 4.
  const Case cases[] = {
      {1, {2, 2, 2, 3, 3, 3, 4, 4, 4, 2, 2, 2, 3}},
      {0, {2, 2, 2, 3, 3, 3, 4, 4, 4, 3, 3, 3, 2, 2, 2, 3}},
      {2, {2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4}},
  };
  for (const Case& c : cases) {
    C_chara ch = animated(2, 4, 3, c.mode);
    EXPECT_EQ(frames(ch, int(c.expected.size())), c.expected) << "mode " << c.mode;
  }
}

TEST(NextFrame, PlayOnceHoldsItsCounterOnTheLastCell) {
  C_chara ch = animated(2, 4, 3, 2);
  frames(ch, 20);
  // Two steps from cell 2 to cell 4, three counts each: 2 * 3 = 6, however many calls follow.
  EXPECT_EQ(ch.animCount, 6);
}

TEST(NextFrame, ChangingTheRangeOrModeRestartsAtTheFirstCell) {
  C_chara ch = animated(2, 4, 3, 1);
  frames(ch, 5);
  ch.animFirst = 10;
  ch.animLast = 12;
  EXPECT_EQ(frames(ch, 4), (std::vector<int>{10, 10, 10, 11}));
  ch.animMode = 0;
  EXPECT_EQ(ch.nextFrame(), 10);
  frames(ch, 4);
  // Setting -1 by hand restarts the animation with range and mode unchanged.
  ch.animCount = -1;
  EXPECT_EQ(ch.nextFrame(), 10);
  // A change of the wait alone does not restart.
  frames(ch, 2);
  const int before = ch.animCount;
  ch.animWait = 1;
  ch.nextFrame();
  EXPECT_EQ(ch.animCount, before + 1);
}

TEST(NextFrame, SingleCellDoesNotAdvance) {
  C_chara ch = animated(7, 7, 2, 1);
  EXPECT_EQ(frames(ch, 3), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(ch.animCount, 0);
}

// Facing left swaps the edges: offsets 0 to 30 at x 100 span 70 to 100. The first box is
// symmetric, so only the second shows the swap.
TEST(HitBoxes, MirrorWhenFacingLeft) {
  C_chara ch;
  ch.x = 100;
  ch.addHitBox(-10, -20, 10, 20);
  ch.addHitBox(0, -5, 30, 5);
  ch.dir = -1;
  EXPECT_DOUBLE_EQ(ch.boxLeft(ch.hitBox[0]), 90);
  EXPECT_DOUBLE_EQ(ch.boxRight(ch.hitBox[0]), 110);
  EXPECT_DOUBLE_EQ(ch.boxLeft(ch.hitBox[1]), 70);
  EXPECT_DOUBLE_EQ(ch.boxRight(ch.hitBox[1]), 100);
  ch.dir = 1;
  EXPECT_DOUBLE_EQ(ch.boxLeft(ch.hitBox[1]), 100);
  EXPECT_DOUBLE_EQ(ch.boxRight(ch.hitBox[1]), 130);
}

TEST(HitBoxes, SixthBoxIsIgnoredAndClearEmpties) {
  C_chara ch;
  for (int i = 0; i < 5; ++i) ch.addHitBox(i, i, i + 1, i + 1);
  ch.addHitBox(99, 99, 99, 99);
  EXPECT_EQ(ch.hitBoxCount, 5);
  EXPECT_DOUBLE_EQ(ch.hitBox[4].left, 4);
  ch.clearHitBoxes();
  EXPECT_EQ(ch.hitBoxCount, 0);
  // Clearing also zeroes the stored boxes, not just the count.
  EXPECT_DOUBLE_EQ(ch.hitBox[4].left, 0);
}

TEST(Chara, StartsWithItsDefaults) {
  C_chara ch;
  EXPECT_EQ(ch.state, 1);
  EXPECT_EQ(ch.name, "noname");
  EXPECT_DOUBLE_EQ(ch.dir, 1.0);
  EXPECT_DOUBLE_EQ(ch.groundY, 800.0);
  // With -1, the first nextFrame() gives animFirst.
  EXPECT_EQ(ch.animCount, -1);
  EXPECT_EQ(ch.alpha, 255);
}
