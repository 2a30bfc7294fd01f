/*
 * Checks the collision helpers one at a time by writing tile codes into the shared map, placing a
 * body against them and reading back the result. Probes such as onGround answer with a bool and
 * may also fill fields like groundY, while the landing and push calls then move the body.
 * Positions are box centres in pixels and tiles are 32 pixels square, so row 20 starts at y 640.
 * The map, scroll, shake and object list are globals, which is why the fixture resets them before
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/game_loop.h"
#include "objects/obj_list.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/scene_table.h"
#include "test_support.h"
#include "world/physics.h"
#include "world/tile_map.h"

namespace {

class Physics : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    buildSceneTable();
    sceneNo = 4;  // 256 x 32
    // Empty is -1, not 0: code 0 is a solid block, so a map filled with zeros would be ground
    // everywhere.
    for (auto& row : tileMapObject().mapData)
      for (int32_t& t : row) t = -1;
    objList.clear();
    scrollX = scrollY = shake = 0;
    // Half sizes: the body is 20 pixels wide and 60 tall, and its feet are at y + hh.
    body.hw = 10;
    body.hh = 30;
    body.speed = 1.0;
  }
  void TearDown() override {
    objList.clear();
    HeadlessKit::TearDown();
  }
  // Takes the row first, whereas tileAt and breakBlockAt take x first.
  void put(int row, int col, int code) { tileMapObject().mapData[row][col] = code; }
  // Places the body with its feet `above` pixels over the top of row `row`, centred in column `col`.
  void stand(int row, int col, double above) {
    // For column 5, row 20 and `above` 0 this gives x 176 and y 610, so the feet are at 640. A
    // negative `above` sinks the feet into the row.
    body.x = col * 32 + 16;
    body.y = row * 32 - body.hh - above;
  }
  C_chara body;
};

}  // namespace

TEST_F(Physics, StandingExactlyOnFlatGround) {
  put(20, 5, 1);
  stand(20, 5, 0);
  EXPECT_TRUE(onGround(body));
  EXPECT_DOUBLE_EQ(body.groundY, 640);
  EXPECT_DOUBLE_EQ(body.groundAngle, 0);
}

// At speed 1 a gap of 1.5 pixels still counts as ground and 1.6 does not; at speed 4 the reach is
// at least 6. Sideways momentum widens it in both directions: vx 3.7 and vx -2.5 both give 4.5 at
// speed 1.
TEST_F(Physics, LandingToleranceGrowsWithSpeedAndMomentum) {
  put(20, 5, 1);
  struct Case {
    double speed, vx, above;
    bool ground;
  } cases[] = {
      {1.0, 0, 1.5, true},   {1.0, 0, 1.6, false},  {4.0, 0, 6.0, true},  {4.0, 0, 6.5, false},
      {1.0, 3.7, 4.5, true}, {1.0, 3.7, 4.6, false}, {1.0, -2.5, 4.5, true}, {1.0, -2.5, 4.6, false},
  };
  for (const Case& c : cases) {
    body.speed = c.speed;
    body.vx = c.vx;
    stand(20, 5, c.above);
    EXPECT_EQ(onGround(body), c.ground) << "speed " << c.speed << " vx " << c.vx << " above " << c.above;
  }
}

TEST_F(Physics, SunkenFeetFindTheBlockTopAndLandingLiftsThem) {
  put(20, 5, 1);
  put(21, 5, 1);
  stand(20, 5, -10);  // feet 10 pixels into the block
  ASSERT_TRUE(onGround(body));
  EXPECT_DOUBLE_EQ(body.groundY, 640);
  landOnFloor(body);
  EXPECT_DOUBLE_EQ(body.y + body.hh, 640);
  EXPECT_DOUBLE_EQ(body.vy, 0);
}

TEST_F(Physics, ASolidTileUnderSolidOrSlopeIsNoFloor) {
  // Code 1 is solid and 905 lies in the slope range 900 to 925. Either one on top buries the tile
  // in row 20, so its upper edge must not be taken for a floor.
  for (int above : {1, 905}) {
    put(19, 5, above);
    put(20, 5, 1);
    stand(20, 5, 0);
    body.y += 32;  // feet at the top of row 21, which is empty: the probes see rows 20 and 21
    put(21, 5, -1);
    EXPECT_FALSE(onGround(body)) << above;
  }
}

TEST_F(Physics, OneWayPlatformHoldsOnlyFallingCharacters) {
  put(20, 5, 730);
  stand(20, 5, 0);
  body.vy = 2;
  EXPECT_TRUE(onGround(body));
  body.vy = -3;
  EXPECT_FALSE(onGround(body));  // jumping up through it
  // The feet are at 660, so that probe is at 676, in row 21 (672 to 703), which is empty.
  stand(20, 5, -20);  // feet deep inside: only the probe 16 pixels below the feet sees one-way tiles
  put(21, 5, -1);
  body.vy = 1;
  EXPECT_FALSE(onGround(body));
}

TEST_F(Physics, NothingBelowAndTheLiftOverride) {
  stand(20, 5, 0);
  body.groundAngle = 0.3;
  EXPECT_FALSE(onGround(body));
  // 8000 is the value for no ground found, far below the map's last row, which ends at 1024.
  EXPECT_DOUBLE_EQ(body.groundY, 8000.0);
  EXPECT_DOUBLE_EQ(body.groundAngle, 0.3);  // kept when nothing was found
  C_chara lift;
  lift.x = body.x;
  lift.y = 700;
  lift.hh = 8;
  body.ridingOn = &lift;
  // The lift's top is 700 - 8 = 692. No tile is near, so only ridingOn can supply this ground.
  body.y = 692 - body.hh;
  EXPECT_TRUE(onGround(body));
  EXPECT_DOUBLE_EQ(body.groundY, 692);
}

TEST_F(Physics, NoLandCountsFailingProbesNotFrames) {
  put(20, 5, 1);
  stand(20, 5, 0);
  body.noLand = 10;
  // No frame passes in this loop: ten calls alone use up noLand, and the eleventh finds the floor.
  // Probing more than once a frame therefore shortens the delay.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(onGround(body)) << i;
  EXPECT_TRUE(onGround(body));
}

TEST_F(Physics, SlopeFloorLines) {
  struct Case {
    int code;
    // Pixels from the tile's left edge to the body's centre, where the floor height is taken.
    int m;
    double floorOffset;  // from the tile's top
    double angle;
  } cases[] = {
      {900, 10, 22, kSlope45Angle},      {960, 10, 10, -kSlope45Angle},   {1020, 10, 27, kGentleAngle},
      {1080, 10, 11, kGentleAngle},      {1140, 10, 21, kGentleAngle},    {1200, 10, 5, kGentleAngle},
      {kSteepSlope, 10, 12, kSteepAngle},
  };
  for (const Case& c : cases) {
    put(20, 5, c.code);
    body.x = 5 * 32 + c.m;
    // Puts the feet exactly on the slope's line: code 900 at m 10 has its floor at 640 + 22 = 662,
    // so y is 632.
    body.y = 20 * 32 + c.floorOffset - body.hh;
    ASSERT_TRUE(onGround(body)) << c.code;
    EXPECT_DOUBLE_EQ(body.groundY, 640 + c.floorOffset) << c.code;
    EXPECT_DOUBLE_EQ(body.groundAngle, c.angle) << c.code;
  }
}

TEST_F(Physics, WallsCountOnlyWhenNotEmbeddedBehindTheEdge) {
  body.x = 5 * 32 + 16;
  body.y = 20 * 32 + 16;
  put(20, 6, 1);
  body.x = 6 * 32 - body.hw + 1;  // right edge one pixel into column 6
  EXPECT_TRUE(blockedRight(body));
  pushOutOfRightWall(body);
  // The edge comes to rest on the wall's nearest pixel, 192 here and 159 for the left wall below,
  // not on the free pixel beside it.
  EXPECT_DOUBLE_EQ(body.x + body.hw, 192);
  body.x += 1;
  put(20, 5, 1);  // the tile behind the edge is solid too: embedded, no wall
  EXPECT_FALSE(blockedRight(body));
  put(20, 5, 905);  // a ramp rising to the right behind the edge: walking up it, no wall
  EXPECT_FALSE(blockedRight(body));
  put(20, 5, 965);  // a ramp rising to the left does not pass
  EXPECT_TRUE(blockedRight(body));
  put(20, 4, 1);
  put(20, 5, -1);
  body.x = 5 * 32 + body.hw - 1;
  EXPECT_TRUE(blockedLeft(body));
  pushOutOfLeftWall(body);
  EXPECT_DOUBLE_EQ(body.x - body.hw, 159);
}

TEST_F(Physics, CeilingBumpsDown) {
  put(18, 5, 1);
  body.x = 5 * 32 + 16;
  // The head is at 596, inside row 18 (576 to 607). The bump moves it down to 607, the tile's last
  // pixel row, and starts a fall.
  body.y = 18 * 32 + 20 + body.hh;
  EXPECT_TRUE(hitsCeiling(body));
  bumpCeiling(body);
  EXPECT_DOUBLE_EQ(body.vy, 1.0);
  EXPECT_DOUBLE_EQ(body.y - body.hh, 18 * 32 + 31);
}

TEST_F(Physics, ProbesWrapAroundTheMap) {
  put(20, 255, 7);
  EXPECT_EQ(tileAt(-40, 20 * 32 + 1), 7);
  EXPECT_EQ(tileAt(-5, 20 * 32 + 1), -1);  // (-32, 0) truncates to column 0
  // Column 511 wraps to 255 and row 52 wraps to 20.
  EXPECT_EQ(tileAt(256 * 32 + 255 * 32 + 3, 20 * 32 + 1 + 32 * 32), 7);
}

TEST_F(Physics, ConveyorsPushAndTheHeroineStaysOnScreen) {
  for (int col = 3; col <= 7; ++col) put(20, col, 550);  // pushing right 2
  stand(20, 5, 0);
  conveyorPush(body, 0);
  EXPECT_DOUBLE_EQ(body.x, 5 * 32 + 16 + 2);
  body.x = 500;  // the right edge of the screen is 512
  for (int col = 14; col <= 16; ++col) put(20, col, 611);  // pushing right 3
  // The screen limit is tested before the push, not after: at x 500 the right edge is 510, so the
  // full 3 pixels apply and it ends at 513. At x 502 the edge is already on 512 and nothing moves.
  conveyorPush(body, 1);
  EXPECT_DOUBLE_EQ(body.x, 503);
  body.x = 512 - body.hw;
  conveyorPush(body, 1);
  EXPECT_DOUBLE_EQ(body.x, 512 - body.hw);
  conveyorPush(body, 2);
  EXPECT_DOUBLE_EQ(body.x, 512 - body.hw);
}

TEST_F(Physics, BoxesOverlapIncludingTouchingEdges) {
  C_chara a, b;
  a.x = 100;
  a.y = 100;
  b.x = 120;
  b.y = 100;
  // A character without hit boxes overlaps nothing, whichever argument it is; hw and hh play no
  // part.
  EXPECT_FALSE(boxesOverlap(a, b));
  b.addHitBox(-5, -5, 5, 5);
  EXPECT_FALSE(boxesOverlap(a, b));
  EXPECT_FALSE(boxesOverlap(b, a));
  a.addHitBox(0, -5, 15, 5);  // a covers 100..115, b 115..125: they touch
  EXPECT_TRUE(boxesOverlap(a, b));
  a.dir = -1;  // mirrored: 85..100
  EXPECT_FALSE(boxesOverlap(a, b));
  a.dir = 0;  // zero faces left too
  EXPECT_FALSE(boxesOverlap(a, b));
}

TEST_F(Physics, LiftLandingNeedsFeetOnItsTopWhileFalling) {
  C_chara lift;
  lift.x = 200;
  lift.y = 300;
  lift.hw = 32;
  lift.hh = 8;
  body.x = 220;
  // The feet are 5 pixels below the lift's top at 292, so landing allows some depth as long as the
  // body is falling.
  body.y = 292 + 5 - body.hh;
  body.vy = 1;
  EXPECT_TRUE(landOnLift(lift, body));
  EXPECT_EQ(body.ridingOn, &lift);
  body.ridingOn = nullptr;
  body.vy = -1;
  EXPECT_FALSE(landOnLift(lift, body));
  EXPECT_EQ(body.ridingOn, nullptr);
}

TEST_F(Physics, BreakingBlocks) {
  put(10, 3, 445);
  put(10, 4, 444);
  put(10, 5, 1);
  breakBlockAt(3 * 32 + 5, 10 * 32 + 5);
  EXPECT_EQ(tileMapObject().mapData[10][3], -1);
  // Code 445 leaves four objects and no shake; code 444 adds six more, making ten, and sets the
  // shake to 5.
  EXPECT_EQ(objList.size(), 4u);
  EXPECT_DOUBLE_EQ(shake, 0);
  breakBlockAt(4 * 32 + 5, 10 * 32 + 5);
  EXPECT_EQ(tileMapObject().mapData[10][4], -1);
  EXPECT_EQ(objList.size(), 10u);
  EXPECT_DOUBLE_EQ(shake, 5.0);
  // The front of the list holds a piece of the block broken last, so new fragments go in ahead of
  // older ones.
  C_obj* fragment = objList.front();
  EXPECT_EQ(fragment->name, "hahen");
  EXPECT_DOUBLE_EQ(fragment->x, 4 * 32 + 16);
  EXPECT_DOUBLE_EQ(fragment->y, 10 * 32 + 16);
  // An ordinary solid block is left alone and spawns nothing.
  breakBlockAt(5 * 32 + 5, 10 * 32 + 5);
  EXPECT_EQ(tileMapObject().mapData[10][5], 1);
  EXPECT_EQ(objList.size(), 10u);
}
