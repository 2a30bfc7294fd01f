// The heroine's motions, proved by scripted headless runs of the game over small stages.
#include <gtest/gtest.h>

#include <cmath>

#include "hero_run.h"
#include "state/sound_names.h"

using hero::Frame;
using hero::fixture;
using hero::onFlat;
using hero::Play;

// Every test plays a whole run of the binary first and judges it afterwards. hero::onFlat, or a
// hero::Play whose stage() comes before go(), writes the stage and the input script and returns
// one Frame for each pass, so t[n] is pass n counted from 0. The checks then compare single
// passes, or follow values from pass to pass, against motion worked out in the test. A heroine
// field reads as NAN in a pass without her, so an equality check on it fails.
TEST(HeroMoves, StandsOnTheGroundWithTheCameraAtTheMapsFixedHeight) {
  const auto t = onFlat("idle.txt", 5);
  ASSERT_TRUE(t[1].hasHero());
  EXPECT_EQ(t[1].hero("x"), 144);
  EXPECT_EQ(t[1].hero("y"), 735);
  EXPECT_EQ(t[4].hero("y"), 735);
  EXPECT_EQ(t[1].top("scrollY"), 487);  // stage 1-1 keeps its camera at 487
  EXPECT_EQ(t[1].top("scrollX"), 0);    // clamped: never left of the map
  EXPECT_EQ(t[1].heroBox(), "[[-10,-33,10,33]]");
  EXPECT_EQ(t[1].count("life"), 1);
  EXPECT_EQ(t[1].count("time"), 1);
}

// 100 marks a running dash. In the late case dashRight is still a small count, 19, so the second
// tap has not started one.
TEST(HeroMoves, DoubleTapWindowDecidesTheDash) {
  struct Case {
    const char* script;
    int frame;
    int dashRight;
  } cases[] = {{"dash.txt", 29, 100}, {"dash_late.txt", 30, 19}};
  for (const Case& c : cases) {
    // Passes count from 0, so reaching pass c.frame takes one more than its number.
    const auto t = onFlat(c.script, c.frame + 1);
    EXPECT_EQ(t[c.frame].hero("dashRight"), c.dashRight) << c.script;
  }
}

// At 0.025 a pass from 4.0, the top of 5.0 takes 40 steps and 6.0 takes 80. Both are reached well
// before pass 118.
TEST(HeroMoves, DashGrowsToItsTopSpeedThenSkidsAQuarterPixelAFrame) {
  struct Case {
    const char* sets;
    double top;
  } cases[] = {{"", 5.0}, {"--set costume=1", 6.0}};
  for (const Case& c : cases) {
    const auto t = onFlat("dash.txt", 160, c.sets);
    EXPECT_TRUE(t[29].played(se::kDash));
    EXPECT_DOUBLE_EQ(t[29].hero("speed"), 4.025) << c.sets;  // starts at 4.0 and grows in the same frame
    for (int f = 30; f < 119; ++f) {
      const double before = t[f - 1].hero("speed"), now = t[f].hero("speed");
      // Repeated adding of 0.025 is not exact in a double, so a speed within 1e-9 of the top
      // counts as having reached it.
      if (before < c.top - 1e-9) EXPECT_NEAR(now - before, 0.025, 1e-9) << f << " " << c.sets;
      else EXPECT_EQ(now, before) << f;
      EXPECT_NEAR(t[f].hero("x") - t[f - 1].hero("x"), now, 1e-9) << "she runs at her speed";
    }
    EXPECT_NEAR(t[118].hero("speed"), c.top, 0.025);
    EXPECT_GE(t[118].hero("speed"), c.top - 1e-9);
    // Letting go ends the dash (the turn sound on the ground) and the momentum skids on.
    EXPECT_TRUE(t[120].played(se::kTurn));
    EXPECT_EQ(t[120].hero("dashRight"), 0);
    // speed falls back to her walking speed at once, 4 with costume 1 and 3 without, while what is
    // left of the dash lives on in vx.
    EXPECT_EQ(t[120].hero("speed"), c.top == 5.0 ? 3 : 4);
    double vx = c.top - 0.25;
    EXPECT_DOUBLE_EQ(t[120].hero("vx"), vx);
    for (int f = 121; vx > 0; ++f) {
      // She moves by the whole part of the vx left by the pass before. From 4.75 she moves 4
      // pixels and vx becomes 4.5; below 1 she no longer moves though vx still runs down. Quarters
      // are exact in a double, so plain equality holds.
      EXPECT_EQ(t[f].hero("x") - t[f - 1].hero("x"), std::floor(vx)) << f;
      vx -= 0.25;
      EXPECT_DOUBLE_EQ(t[f].hero("vx"), vx) << f;
    }
  }
}

// Speed is rounded down on the way up too, so -11.5 moves her 12 pixels. The rise takes 24 passes
// and 144 pixels, to y 591 at pass 44, and the fall takes 24 more, which gives the landing at 68.
TEST(HeroMoves, JumpArcFromMinusTwelveWithHalfAPixelOfGravity) {
  const auto t = onFlat("jump.txt", 90);
  EXPECT_TRUE(t[20].played(se::kJump));
  EXPECT_EQ(t[20].hero("vy"), -12);
  EXPECT_EQ(t[20].hero("y"), 735);
  double vy = -12, y = 735;
  int landed = 0;
  for (int f = 21; f < 90 && !landed; ++f) {
    vy += 0.5;
    y += std::floor(vy);
    if (y >= 735) {
      landed = f;
      EXPECT_EQ(t[f].hero("y"), 735);
      EXPECT_EQ(t[f].hero("vy"), 0);
    } else {
      EXPECT_EQ(t[f].hero("vy"), vy) << f;
      EXPECT_EQ(t[f].hero("y"), y) << f;
    }
  }
  EXPECT_EQ(landed, 68);
}

TEST(HeroMoves, ReleasingJumpWhileRisingCutsIt) {
  const auto t = onFlat("jump_cut.txt", 60);
  EXPECT_LT(t[24].hero("vy"), 0);
  // The pass that sees the release still makes its full move of 10 pixels, and only then does vy
  // become 1.0. That pass is therefore the highest point.
  EXPECT_EQ(t[25].hero("vy"), 1.0);
  EXPECT_EQ(t[26].hero("vy"), 1.5);
  const double peak = t[25].hero("y");
  EXPECT_EQ(peak, 735 - 12 - 11 - 11 - 10 - 10);  // five frames of rise, the last one cut
  for (int f = 26; f < 60; ++f) EXPECT_GE(t[f].hero("y"), peak);
}

TEST(HeroMoves, FallingIsCappedAtTwentyAndThePitKills) {
  Play run;
  const int scene = run.stage(fixture("high.map"));
  const auto t = run.go(scene, fixture("idle.txt"), 120);
  int died = -1;
  for (int f = 1; f < 120 && died < 0; ++f) {
    EXPECT_LE(t[f].hero("vy"), 20) << f;
    if (t[f].top("playState") == 2) died = f;
  }
  ASSERT_GT(died, 0);
  EXPECT_EQ(t[died - 1].hero("vy"), 20);
  // The limit is the bottom of the view, 487 + 384 = 871, plus her half height of 33 and a margin
  // of 64, so she is wholly out of sight before she dies at 968.
  EXPECT_GT(t[died].hero("y"), 487 + 384 + 33 + 64);
  EXPECT_TRUE(t[died].played(se::kDeath));
  EXPECT_EQ(t[died].top("lives"), 9);
  EXPECT_EQ(t[died].top("heroHp"), 0);
  EXPECT_EQ(t[died].count("pdie"), 1);
}

TEST(HeroMoves, OnEasyThePitThrowsHerBackUpForThirtyHalved) {
  Play run;
  const int scene = run.stage(fixture("high.map"));
  const auto t = run.go(scene, fixture("idle.txt"), 80, "--set difficulty=1");
  int thrown = -1;
  // The throw is found by its exact speed, which lasts for one pass before gravity changes it.
  for (int f = 1; f < 80 && thrown < 0; ++f)
    if (t[f].hero("vy") == -22) thrown = f;
  ASSERT_GT(thrown, 0);
  EXPECT_EQ(t[thrown].top("heroHp"), 128 - 15);
  EXPECT_EQ(t[thrown].top("playState"), 0);
  // She is set 8 pixels above the pit's limit of 968, at 960.
  EXPECT_EQ(t[thrown].hero("y"), 487 + 384 + 33 + 64 - 8);
  EXPECT_EQ(t[thrown].hero("hurt"), 99);  // no knock-back on easy, only the blinking
}

TEST(HeroMoves, CrouchGivesTheLowBoxAndHoldsHerStill) {
  Play run;
  const int scene = run.stage(fixture("flat.map"));
  // The added lines press right while she is still crouching. They rely on the fixture ending with
  // a line break, or the first would run into its last line.
  const auto t = run.go(scene, fixture("crouch.txt") + "30 +RIGHT\n35 -RIGHT\n", 45);
  EXPECT_EQ(t[20].hero("crouching"), 1);
  // Only the top and the sides change. The bottom stays at 33, so her feet keep their place on the
  // ground.
  EXPECT_EQ(t[20].heroBox(), "[[-16,8,16,33]]");
  EXPECT_EQ(t[34].hero("x"), 144);  // right only turns her while she crouches
  EXPECT_EQ(t[40].hero("crouching"), 0);
  EXPECT_EQ(t[40].heroBox(), "[[-10,-33,10,33]]");
}

TEST(HeroMoves, WallsAndTheScreenEdgeStopHerAndEndADash) {
  Play run;
  const int scene = run.stage(fixture("walls.map"));
  // The quick press, release and press starts a dash to the right, which then runs on into the
  // wall.
  const auto t = run.go(scene, "10 +RIGHT\n11 -RIGHT\n12 +RIGHT\n150 -RIGHT\n160 +LEFT\n300 -LEFT\n", 301);
  EXPECT_EQ(t[60].hero("dashRight"), 100);
  // The wall begins at x 384, and her box reaches 10 pixels to each side. The same 10 keeps her
  // off the left edge of the screen below.
  EXPECT_EQ(t[149].hero("x"), 384 - 10);
  EXPECT_EQ(t[149].hero("dashRight"), 0) << "the wall ended the dash";
  EXPECT_EQ(t[149].hero("speed"), 3);
  EXPECT_EQ(t[299].hero("x"), 10);
  EXPECT_EQ(t[299].top("scrollX"), 0);
}

TEST(HeroMoves, ForcedRunCarriesHerRightAtSixUntilItsEndTile) {
  Play run;
  const int scene = run.stage(fixture("run.map"));
  // Right is held only to bring her onto the start tile. Once it is released, what moves her is
  // the forced run alone.
  const auto t = run.go(scene, "10 +RIGHT\n30 -RIGHT\n", 300);
  int started = -1, ended = -1;
  for (int f = 1; f < 300; ++f) {
    if (started < 0 && t[f].hero("autoRun") == 1) started = f;
    if (started > 0 && ended < 0 && t[f].hero("autoRun") == 0) ended = f;
  }
  ASSERT_GT(started, 0);
  ASSERT_GT(ended, started);
  EXPECT_EQ(t[started].heroBox(), "[[-15,-13,5,33]]");  // the forward-leaning body box
  for (int f = started + 1; f < ended; ++f) {
    EXPECT_EQ(t[f].hero("x") - t[f - 1].hero("x"), 6) << f;
    EXPECT_EQ(t[f].hero("dir"), 1);
  }
  // The end is checked as a range because steps of six pixels need not land on a tile's edge.
  EXPECT_GE(t[ended].hero("x"), 30 * 32);
  EXPECT_LT(t[ended].hero("x"), 31 * 32 + 10);
  EXPECT_EQ(t[ended + 5].hero("x"), t[ended].hero("x")) << "no input: she stands again";
}

TEST(HeroMoves, CameraFollowsHerAndStopsAtTheMapsRightEnd) {
  Play run;
  const int scene = run.stage(fixture("flat.map"));
  const auto t = run.go(scene, "10 +RIGHT\n11 -RIGHT\n12 +RIGHT\n", 1700);
  for (int f = 1; f < 1700; ++f) {
    const double x = t[f].hero("x"), sx = t[f].top("scrollX");
    EXPECT_GE(sx, 0);
    EXPECT_LE(sx, 256 * 32 - 512);
    // The view is 512 pixels wide, so half of it is 256. At x 7936 the centred camera stands at
    // 7680, exactly its right limit of 8192 - 512, so the two rules meet without a jump.
    if (x >= 256 && x <= (256 - 8) * 32) {
      EXPECT_EQ(sx, x - 256) << f;
    }
  }
  EXPECT_EQ(t[1699].top("scrollX"), 256 * 32 - 512);
  EXPECT_EQ(t[1699].hero("x"), 256 * 32 - 10) << "the screen edge holds her in the map";
  EXPECT_EQ(t[1699].top("checkpoint"), 1);
}

TEST(HeroMoves, DeathAfterTheCheckpointRestartsThereThroughTheEntryScreen) {
  Play run;
  // Both stage files go into the same data folder, the entry screen's and the level's. Only the
  // second scene number is kept, as the run starts in the level.
  run.stage(fixture("entry.map"));
  const int scene = run.stage(fixture("checkpoint.map"));
  const auto t = run.go(scene, fixture("checkpoint.txt"), 1400, "--set currentMap=4");
  int reached = -1, died = -1, entry = -1, back = -1;
  for (int f = 1; f < 1400; ++f) {
    // Each event is looked for only after the one it follows, apart from the first two, so the
    // level's opening passes are not taken for her return.
    if (reached < 0 && t[f].top("checkpoint") == 1) reached = f;
    if (died < 0 && t[f].top("playState") == 2) died = f;
    if (died > 0 && entry < 0 && t[f].top("sceneNo") == 3 && t[f].top("loopState") == 1) entry = f;
    if (entry > 0 && back < 0 && t[f].top("sceneNo") == 4 && t[f].hasHero()) back = f;
  }
  ASSERT_GT(reached, 0);
  EXPECT_GE(t[reached].hero("x"), 4096);
  EXPECT_LT(t[reached - 1].hero("x"), 4096);
  ASSERT_GT(died, reached);
  EXPECT_EQ(died + 130 + 52 + 2, entry) << "the death effect's 130 frames, the fade and the scene change";
  ASSERT_GT(back, entry);
  EXPECT_EQ(t[back].hero("x"), 4096);
  // She is made with the screen's left edge at 4096, so her first frame's edge rule nudges her
  // 10 pixels right before the camera centres on her.
  EXPECT_EQ(t[back + 1].hero("x"), 4106);
  EXPECT_EQ(t[back + 1].top("scrollX"), 4106 - 256);
  EXPECT_EQ(t[back].top("lives"), 9);
  EXPECT_EQ(t[back].top("heroHp"), 128) << "the entry screen refilled her";
}
