// What happens to the heroine, by scripted headless runs: hazards, knock-back and blinking,
// difficulty, the pause and its music, items and the costume change.
#include <gtest/gtest.h>

#include "hero_run.h"
#include "state/sound_names.h"

using hero::Frame;
using hero::fixture;
using hero::Play;

namespace {

// The first frame whose heroine has been hurt, or -1.
int firstHurt(const std::vector<Frame>& t) {
  for (size_t f = 1; f < t.size(); ++f)
    if (t[f].hasHero() && t[f].hero("hurt") > 0) return int(f);
  return -1;
}

}  // namespace

TEST(HeroDamage, HazardsByDifficulty) {
  struct Case {
    const char* map;
    int difficulty;
    int hp;    // heroHp after the hit
    int hurt;  // 120 with knock-back, 99 without
    bool dies;
  } cases[] = {
      {"spikes.map", 2, 108, 120, false},
      {"spikes.map", 1, 118, 99, false},  // easy halves the damage and never knocks her back
      {"deadly.map", 2, 0, 120, true},
      {"deadly.map", 3, 0, 120, true},
      {"deadly.map", 1, 128 - 45, 99, false},
  };
  for (const Case& c : cases) {
    Play run;
    const int scene = run.stage(fixture(c.map));
    const auto t = run.go(scene, fixture("walk_right.txt"), 120, "--set difficulty=" + std::to_string(c.difficulty));
    const int f = firstHurt(t);
    ASSERT_GT(f, 0) << c.map << " " << c.difficulty;
    EXPECT_EQ(t[f].top("heroHp"), c.hp) << c.map << " " << c.difficulty;
    EXPECT_EQ(t[f].hero("hurt"), c.hurt) << c.map << " " << c.difficulty;
    EXPECT_TRUE(t[f].played(se::kHurt));
    EXPECT_EQ(t[f].top("playState"), c.dies ? 2 : 0) << c.map << " " << c.difficulty;
    if (c.dies) {
      EXPECT_EQ(t[f].count("pdie"), 1);
      EXPECT_EQ(t[f].top("lives"), 9);
      EXPECT_TRUE(t[f].played(se::kDeath));
    }
  }
}

TEST(HeroDamage, KnockBackDriftsHerAwayThenSheBlinksUntilTheLockRunsOut) {
  Play run;
  const int scene = run.stage(fixture("spikes.map"));
  const auto t = run.go(scene, "10 +RIGHT\n60 -RIGHT\n", 200);  // let go before control returns
  const int f = firstHurt(t);
  ASSERT_GT(f, 0);
  EXPECT_EQ(t[f].hero("vy"), -4.5);  // thrown up with -5, and gravity acts in the same frame
  EXPECT_EQ(t[f].hero("canAct"), 0);
  // While hurt is 120..100 and she is in the air she is pushed 3 pixels a frame away from what
  // she faced (she walked right into the spikes), on top of her own fall.
  for (int g = f + 1; t[g].hero("hurt") >= 100 && t[g].hero("vy") != 0; ++g)
    EXPECT_EQ(t[g].hero("x") - t[g - 1].hero("x"), -3) << g;
  const int back = f + 21;  // the hurt step sees 100: control returns
  EXPECT_EQ(t[back - 1].hero("canAct"), 0);
  EXPECT_EQ(t[back].hero("hurt"), 99);
  EXPECT_EQ(t[back].hero("canAct"), 1);
  // From 99 down she blinks: shown and hidden in turns, every third frame.
  int toggles = 0;
  for (int g = back; g < f + 120; ++g) {
    const int hurt = int(t[g - 1].hero("hurt"));
    if (t[g].hero("alpha") != t[g - 1].hero("alpha")) {
      ++toggles;
      EXPECT_EQ(hurt % 3, 0) << "toggles on multiples of 3, frame " << g;
    }
  }
  EXPECT_EQ(toggles, 33);  // hurt 99, 96, ..., 3
  EXPECT_EQ(t[f + 120].hero("hurt"), 0);
  EXPECT_EQ(t[f + 120].hero("alpha"), 255);
}

TEST(HeroDamage, PauseFreezesTheWorldAndStopsTheMusicUntilUnpaused) {
  Play run;
  const int scene = run.stage(fixture("flat.map"));
  const auto t = run.go(scene, fixture("pause.txt"), 90);
  EXPECT_EQ(t[19].top("bgm"), 0);  // the stage-1 music
  EXPECT_EQ(t[20].top("playState"), 1);
  EXPECT_TRUE(t[20].played(se::kPause));
  const double x = t[20].hero("x");
  for (int f = 20; f < 60; ++f) {
    EXPECT_EQ(t[f].top("bgm"), -1) << f;
    EXPECT_EQ(t[f].hero("x"), x) << "right is held but the world is frozen, frame " << f;
  }
  EXPECT_EQ(t[60].top("playState"), 0);
  EXPECT_TRUE(t[60].played(se::kPause));
  EXPECT_EQ(t[60].top("bgm"), 0) << "the music goes on";
  EXPECT_EQ(t[61].hero("x"), x + 3);
}

TEST(HeroDamage, ItemStockIsAStackAndTheCostumeChangeCanBeCutShort) {
  Play run;
  const int scene = run.stage(fixture("items.map"));
  const auto t = run.go(scene, fixture("items.txt"), 140);
  // Three taken, the fourth left lying: the stock is full.
  EXPECT_EQ(t[90].line.find("\"itemStock\":[1,2,3]") != std::string::npos, true) << t[90].line.substr(0, 300);
  EXPECT_EQ(t[90].live("item"), 1);
  // down + item: the top item goes to the bottom.
  EXPECT_NE(t[101].line.find("\"itemStock\":[3,1,2]"), std::string::npos);
  EXPECT_TRUE(t[101].played(se::kSelect));
  // up + item: the top item is thrown backwards.
  EXPECT_NE(t[111].line.find("\"itemStock\":[3,1,-1]"), std::string::npos);
  EXPECT_TRUE(t[111].played(se::kThrow));
  EXPECT_EQ(t[111].live("item"), 2);
  // item: the change starts and puts the costume on in the same frame...
  EXPECT_EQ(t[120].top("playState"), 10);
  EXPECT_EQ(t[120].top("costume"), 1);
  EXPECT_NE(t[120].line.find("\"itemStock\":[3,-1,-1]"), std::string::npos);
  EXPECT_EQ(t[120].live("hefect"), 1);
  EXPECT_EQ(t[125].hero("changeTick"), 6);
  // ...and a second press ends it.
  EXPECT_EQ(t[130].top("playState"), 0);
  EXPECT_TRUE(t[130].played(se::kDressed));
  EXPECT_EQ(t[131].live("hefect"), 0);
}

TEST(HeroDamage, TheCostumeChangeLastsThreeHundredFramesUncut) {
  Play run;
  const int scene = run.stage(fixture("items.map"));
  const auto t = run.go(scene, "10 +RIGHT\n45 -RIGHT\n50 +A\n51 -A\n", 360);
  EXPECT_EQ(t[50].top("playState"), 10);
  EXPECT_EQ(t[348].top("playState"), 10);
  EXPECT_EQ(t[349].top("playState"), 0);  // changeTick 300
  EXPECT_EQ(t[349].top("costume"), 1);
  EXPECT_EQ(t[355].hero("speed"), 4) << "the bunny's walking speed";
}
