// The springboard: pressed when she lands on it, a launch only if she is still there 8 frames on.
#include "gadgets/springboard.h"

#include "enemies/enemy_world.h"
#include "kit/kit_setup.h"
#include "world/lifts.h"

namespace {

// The floor on row 20 has its top at y 640, so a board placed on row 19 has ground under it.
class Springboard : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    floorAt(20);
  }
  // The heroine dropping onto a springboard at column 10 from `height` pixels above its pad.
  C_kikuo& dropOnto(C_janpdai& board, double height = 40) {
    C_kikuo& her = heroineAt(10, 19);
    her.x = board.x;
    // Positions are centres, so both half-heights come off: with the board at y 624 the pad's top
    // is 607, and a height of 40 puts her feet at 567.
    her.y = board.pad->y - board.pad->hh - her.hh - height;
    her.vy = 0;
    return her;
  }
};

TEST_F(Springboard, RestsOnItsRowWithAPadSeventeenPixelsAboveItsCentre) {
  // Ninety columns away, she cannot press the board while it is measured.
  heroineAt(100, 19);
  auto& board = place<C_janpdai>("jandai", 10, 19);
  EXPECT_DOUBLE_EQ(board.y, 640 - 16);
  ASSERT_NE(board.pad, nullptr);
  EXPECT_DOUBLE_EQ(board.pad->y - board.pad->hh, board.y - 17);
  EXPECT_EQ(board.pad->kind, 4);
}

TEST_F(Springboard, ThrowsHerUpAtSixteenIfSheIsStillOnItAfterEightFrames) {
  auto& board = place<C_janpdai>("jandai", 10, 19);
  C_kikuo& her = dropOnto(board);
  int frame = 0, launched = -1, pressedAt = -1;
  // Both frames are read after the same play(1), so their difference counts whole frames from
  // press to launch.
  for (; frame < 60 && launched < 0; ++frame) {
    play(1);
    if (pressedAt < 0 && board.springState == 1) pressedAt = frame;
    if (her.vy <= -15) launched = frame;
  }
  ASSERT_GE(pressedAt, 0);
  EXPECT_EQ(launched - pressedAt, 8);
  EXPECT_EQ(her.canCutJump, 0);
  EXPECT_EQ(her.restoreCutOnLand, 1);
  EXPECT_EQ(board.springState, 0);
  int livePads = 0;
  // Counts live pads, not list entries, so a dead one still listed adds nothing.
  for (const C_lift* pad : liftsInScene()) livePads += pad->live();
  EXPECT_EQ(livePads, 1) << "one pad at a time";
}

TEST_F(Springboard, SpringsBackWithoutALaunchWhenSheHasLeft) {
  auto& board = place<C_janpdai>("jandai", 10, 19);
  C_kikuo& her = dropOnto(board);
  // Stops at the press itself, leaving all eight frames for her to be gone.
  for (int f = 0; f < 60 && board.springState == 0; ++f) play(1);
  ASSERT_EQ(board.springState, 1);
  her.x += 200;  // she walked off
  her.ridingOn = nullptr;
  for (int f = 0; f < 8; ++f) play(1);
  EXPECT_EQ(board.springState, 0);
  EXPECT_GT(her.vy, -16);
}

}  // namespace
