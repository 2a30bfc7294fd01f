// The seven attack moves and their hit objects, by scripted headless runs on flat ground.
#include <gtest/gtest.h>

#include "hero_run.h"
#include "state/sound_names.h"

using hero::Frame;
using hero::fixture;
using hero::onFlat;
using hero::Play;

namespace {

// The frames in which an object of that name is live.
std::vector<int> liveFrames(const std::vector<Frame>& t, const std::string& name) {
  std::vector<int> out;
  for (size_t f = 0; f < t.size(); ++f)
    if (t[f].live(name) > 0) out.push_back(int(f));
  return out;
}

}  // namespace

TEST(HeroAttacks, PunchBoxFromItsThirdFrameToItsEnd) {
  const auto t = onFlat("punch.txt", 60);
  EXPECT_TRUE(t[20].played(se::kPunch));
  EXPECT_EQ(t[20].hero("groundAtk"), 3);
  EXPECT_EQ(t[20].hero("canAct"), 0);
  const auto live = liveFrames(t, "atack");
  ASSERT_FALSE(live.empty());
  EXPECT_EQ(live.front(), 22);
  EXPECT_EQ(live.back(), 37);  // the punch ends at 20, on frame 37
  EXPECT_EQ(t[22].object("atack", "x"), 144 + 16);
  EXPECT_EQ(t[22].object("atack", "y"), 735);
  EXPECT_EQ(t[37].hero("groundAtk"), 0);
  EXPECT_EQ(t[37].hero("canAct"), 1);
}

TEST(HeroAttacks, HoldingThroughThePunchChargesAShot) {
  const auto t = onFlat("charge.txt", 120);
  EXPECT_EQ(t[37].hero("chargeAtk"), 3);  // handed over from the punch in its last frame
  EXPECT_EQ(t[73].hero("chargeAtk"), 39);
  EXPECT_EQ(t[74].hero("chargeAtk"), 40);
  EXPECT_EQ(t[89].hero("chargeAtk"), 40);
  EXPECT_EQ(t[90].hero("chargeAtk"), 101);
  EXPECT_TRUE(t[90].played(se::kChargeShot));
  EXPECT_EQ(t[90].object("atack", "x"), 144 + 30);
  EXPECT_EQ(t[90].object("atack", "y"), 735 - 6);
  std::vector<int> shot;
  for (int f : liveFrames(t, "atack"))
    if (f > 37) shot.push_back(f);
  EXPECT_EQ(shot, (std::vector<int>{90, 91, 92, 93, 94}));  // until the counter reaches 105
  EXPECT_EQ(t[119].hero("chargeAtk"), 0);                   // 130 ends the move
  EXPECT_EQ(t[118].hero("chargeAtk"), 129);

  const auto early = onFlat("charge_short.txt", 80);
  for (int f = 38; f < 80; ++f) EXPECT_EQ(early[f].live("atack"), 0) << f;
  EXPECT_EQ(early[50].hero("chargeAtk"), 0);
}

TEST(HeroAttacks, AirAttackAndTheChinaDressSpin) {
  struct Case {
    const char* sets;
    double dx, dy;
  } cases[] = {{"", 24, 16}, {"--set costume=2", 0, -4}};
  for (const Case& c : cases) {
    const auto t = onFlat("air.txt", 70, c.sets);
    EXPECT_EQ(t[25].hero("airAtk"), 3) << c.sets;
    EXPECT_EQ(t[25].live("atack"), 1) << c.sets;
    EXPECT_EQ(t[25].object("atack", "x"), t[25].hero("x") + c.dx) << c.sets;
    EXPECT_EQ(t[25].object("atack", "y"), t[25].hero("y") + c.dy) << c.sets;
    const auto live = liveFrames(t, "atack");
    // The move ends at airAtk 20 on frame 42; the box, updated before her, sees it one frame on.
    EXPECT_EQ(live.back(), 42) << c.sets;
    EXPECT_EQ(t[42].hero("airAtk"), 0) << c.sets;
  }
}

TEST(HeroAttacks, SlideStartsAtTwelveAndSlowsByHalfAPixel) {
  const auto t = onFlat("slide.txt", 80);
  EXPECT_EQ(t[40].hero("dashAtk"), 2);
  EXPECT_TRUE(t[40].played(se::kSlide));
  EXPECT_EQ(t[40].heroBox(), "[[-10,-33,10,33],[0,10,30,22]]");
  // The first 12 comes on top of the frame's dash step; from then on the slide alone moves her.
  double vel = 11.5;
  int f = 41;
  for (; vel >= 3; ++f) {
    EXPECT_EQ(t[f].hero("x") - t[f - 1].hero("x"), std::floor(vel)) << f;
    vel -= 0.5;
  }
  EXPECT_EQ(t[f - 1].hero("dashAtk"), 0) << "ends when the speed falls under 3";
  EXPECT_EQ(t[f - 1].heroBox(), "[[-10,-33,10,33]]");
}

TEST(HeroAttacks, GroundPoundRisesDivesAndShakes) {
  const auto t = onFlat("pound.txt", 120);
  EXPECT_EQ(t[30].hero("downAtk"), 3);
  const double top = t[30].hero("y");
  EXPECT_EQ(t[37].hero("y"), top - 7);
  EXPECT_EQ(t[37].hero("downAtk"), 10);
  EXPECT_EQ(t[38].hero("downAtk"), 11);
  EXPECT_EQ(t[38].hero("vy"), 15);
  int landed = -1;
  for (int f = 39; f < 120 && landed < 0; ++f)
    if (t[f].hero("downAtk") == 12) landed = f;
  ASSERT_GT(landed, 0);
  EXPECT_TRUE(t[landed].played(se::kQuake));
  EXPECT_EQ(t[landed].hero("y"), 735);
  EXPECT_NE(t[landed + 1].top("scrollY"), 487) << "the screen shakes";
  EXPECT_EQ(t[landed + 28].hero("downAtk"), 0);
}

TEST(HeroAttacks, ShrineMaidenFireAndDoctorScalpels) {
  const auto fire = onFlat("throw.txt", 60, "--set costume=3");
  EXPECT_EQ(fire[29].live("kaen"), 0);
  EXPECT_EQ(fire[30].live("kaen"), 1);  // fireAtk 13
  EXPECT_TRUE(fire[30].played(se::kFire));
  EXPECT_EQ(fire[30].object("kaen", "x"), 144 + 50 + 12);  // appended, so it flies in the same pass
  EXPECT_EQ(fire[30].object("kaen", "y"), 735 - 8);
  EXPECT_EQ(fire[31].object("kaen", "x"), 144 + 50 + 24);
  EXPECT_EQ(fire[43].hero("fireAtk"), 0);  // 26 ends it

  const auto doc = onFlat("throw.txt", 60, "--set costume=5");
  EXPECT_EQ(doc[26].live("mesu"), 0);
  EXPECT_EQ(doc[27].live("mesu"), 3);  // scalpelAtk 10
  EXPECT_TRUE(doc[27].played(se::kScalpel));
  EXPECT_EQ(doc[27].live("atack"), 0);

  const auto up = onFlat("throw_up.txt", 60, "--set costume=5");
  EXPECT_EQ(up[20].hero("groundAtk"), 3);
  EXPECT_EQ(up[30].live("mesu"), 0);
}
