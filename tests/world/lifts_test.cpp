// Lifts: the paths of every kind, and a rider carried by them.
#include "world/lifts.h"

#include <cmath>
#include <ostream>

#include "effects/effects.h"
#include "enemies/enemy_world.h"
#include "state/assets.h"

namespace {

// Places a lift by its stage word and compares its position with where it started. Tests advance
// with step when the heroine takes no part, and with play when she has to board and ride.
class Lifts : public EnemyWorld {
 protected:
  // The first lift the word made at cell (10, 15), with its decoration if any.
  C_lift& lift(const char* word) {
    heroineAt(200, 10);  // far away, so nothing rides
    return place<C_lift>(word, 10, 15);
  }
  // The heroine standing on `l`, at rest.
  C_kikuo& riderOn(C_lift& l) {
    C_kikuo& her = heroineAt(10, 10);
    her.x = l.x;
    // Puts her feet, y + hh, exactly on the lift's top edge, y - hh.
    her.y = l.y - l.hh - her.hh;
    her.vy = 0;
    return her;
  }
};

// The lift moves 2 px a step, so 127 steps make 254. The way back is 1 + 127 = 128 steps, or 256
// px, which ends 2 px beyond the start.
TEST_F(Lifts, AShuttleGoes127StepsPauses72FramesThenGoes128) {
  C_lift& l = lift("liftm");
  const double x0 = l.x;
  step(127);
  EXPECT_DOUBLE_EQ(l.x, x0 + 254);
  step(72);
  EXPECT_DOUBLE_EQ(l.x, x0 + 254) << "paused";
  EXPECT_EQ(l.dir, 0);
  step(1);
  EXPECT_DOUBLE_EQ(l.x, x0 + 252) << "turns and steps at once";
  step(127);
  EXPECT_DOUBLE_EQ(l.x, x0 - 2) << "the later legs are one step longer";
}

TEST_F(Lifts, AVerticalShuttleGoesUpFirst) {
  C_lift& l = lift("mliftu");
  const double y0 = l.y;
  step(10);
  EXPECT_DOUBLE_EQ(l.y, y0 - 20);
  EXPECT_EQ(l.graph, enemyGraph[50]) << "the second look";
}

// It starts half a cell left of and above its cell's centre: 336 - 16 = 320 and 496 - 16 = 480.
// Then 143 steps of 2 px make 286, one step stands still, and the next is already on the way back.
TEST_F(Lifts, TheLargeShuttlePausesOneFrame) {
  C_lift& l = lift("hliftm");
  EXPECT_DOUBLE_EQ(l.x, 10.5 * 32 - 16);
  EXPECT_DOUBLE_EQ(l.y, 15.5 * 32 - 16);
  const double x0 = l.x;
  step(143);
  EXPECT_DOUBLE_EQ(l.x, x0 + 286);
  step(1);
  EXPECT_DOUBLE_EQ(l.x, x0 + 286);
  step(1);
  EXPECT_DOUBLE_EQ(l.x, x0 + 284);
}

struct CircleCase {
  const char* word;
  double firstDx;  // sign of the first step
};
inline std::ostream& operator<<(std::ostream& out, const CircleCase& c) { return out << c.word; }

class Circles : public Lifts, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(Circles, RunARadius96CircleAboutTheirCell) {
  C_lift& l = lift(GetParam().word);
  const double cx = 10.5 * 32, cy = 15.5 * 32;
  step(1);
  // Multiplying both sides by -1 turns the comparison round, so one check covers lifts that set
  // off to the right and to the left.
  EXPECT_GT(l.x * GetParam().firstDx, cx * GetParam().firstDx);
  for (int f = 0; f < 400; ++f) {
    const double before = l.x;
    step(1);
    EXPECT_NEAR(std::hypot(l.x - cx, l.y - cy), 96, 1e-9);
    // For these lifts dir is the signed distance moved in x during this step, not just a sign.
    EXPECT_DOUBLE_EQ(l.dir, l.x - before) << "publishes its motion for the rider";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Circles,
                         ::testing::Values(CircleCase{"liftkh", 1}, CircleCase{"liftkm", -1},
                                           CircleCase{"hliftkh", 1}, CircleCase{"hliftkm", -1}));

TEST_F(Lifts, APendulumSwingsSymmetricallyInStepWithItsChain) {
  C_lift& l = lift("lifthas");
  auto* chain = find<C_hefect>("hefect");
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->type, 2);
  double lo = 0, hi = 0, lastVel = l.angleVel;
  for (int f = 0; f < 2000; ++f) {
    step(1);
    lo = std::min(lo, l.pathAngle);
    hi = std::max(hi, l.pathAngle);
    // The speed changes by the same 0.05 on each step, whichever way it is going, so the swing has
    // no jumps or rests.
    EXPECT_NEAR(std::abs(l.angleVel - lastVel), 0.05, 1e-9);
    lastVel = l.angleVel;
    EXPECT_DOUBLE_EQ(chain->angle, -l.pathAngle) << "frame " << f;
  }
  // The swing goes in whole steps, so its two extremes need not match exactly.
  EXPECT_NEAR(hi, -lo, 3.1) << "the same amplitude both ways";
  EXPECT_GT(hi, 80);
}

// fallState goes from 1 (shaking) through 2 (falling) to 3 (away). Each counting loop includes the
// step that leaves its state, which is how 30 and 120 come out.
TEST_F(Lifts, AFallingLiftShakesFallsStaysAwayAndComesHome) {
  C_lift& l = place<C_lift>("lifto", 10, 15);
  C_kikuo& her = riderOn(l);
  const double x0 = l.x, y0 = l.y;
  play(2);
  EXPECT_EQ(her.ridingOn, &l);
  EXPECT_EQ(l.fallState, 1);
  int shaking = 0;
  while (l.fallState == 1) play(1), ++shaking;
  EXPECT_EQ(shaking, 30);
  EXPECT_DOUBLE_EQ(her.x, x0) << "never carried by the shaking";
  her.ridingOn = nullptr;  // she jumps clear; the rest goes on without her
  // Far enough off that she cannot board the lift again when it comes home.
  her.x += 3000;
  while (l.fallState == 2) step(1);
  int away = 0;
  while (l.fallState == 3) step(1), ++away;
  EXPECT_EQ(away, 120);
  // The step that ends the absence has already put the lift back at its starting place, fully
  // opaque.
  EXPECT_DOUBLE_EQ(l.x, x0);
  EXPECT_DOUBLE_EQ(l.y, y0);
  EXPECT_EQ(l.alpha, 255);
}

TEST_F(Lifts, ARiderIsCarriedSidewaysByAShuttle) {
  C_lift& l = place<C_lift>("liftm", 10, 15);
  C_kikuo& her = riderOn(l);
  const double x0 = her.x;
  play(1);  // she boards
  EXPECT_EQ(her.ridingOn, &l);
  play(20);
  // 20 frames at 2 px. x0 dates from before she boarded, so the boarding frame itself does not
  // carry her.
  EXPECT_DOUBLE_EQ(her.x, x0 + 40);
  EXPECT_DOUBLE_EQ(her.y + her.hh, l.y - l.hh);
}

TEST_F(Lifts, AWalkerRidesALiftToo) {
  C_lift& l = place<C_lift>("liftm", 10, 15);
  heroineAt(200, 10);
  C_enemy& walker = place("pink", 10, 14);
  // Lowered from its cell until its feet meet the lift's top. Only its height is compared
  // afterwards, since a walker may also move sideways by itself.
  walker.y = l.y - l.hh - walker.hh;
  step(1);
  EXPECT_EQ(walker.ridingOn, &l);
  step(10);
  EXPECT_DOUBLE_EQ(walker.y + walker.hh, l.y - l.hh) << "stands on it as it goes";
}

}  // namespace
