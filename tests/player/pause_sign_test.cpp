// The pause sign: the world dimmed with "ポーズ" over it only while the pause action holds the
// game, the status bar and the heroine left bright, and the costume menu's choice and hint
// shown when the menu is granted.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_shots.h"

namespace {

// Stage 1-1 with the heroine standing at her start: pause (C) pressed in pass 70, pressed again
// in pass 100 to go on.
const char* const kPauseAndGoOn = "70 +C\n72 -C\n100 +C\n102 -C\n";

// Where she stands on the screen in that pass, from the trace.
Area heroineArea(const GameShots& game, int pass) {
  const hero::Frame& f = game.trace[size_t(pass)];
  const int x = int(f.hero("x") - f.top("scrollX")), y = int(f.hero("y") - f.top("scrollY"));
  return {x - 16, y - 33, x + 16, y + 33};
}

const Area kGround{300, 300, 500, 360};   // the dirt, far from her, the sign and the log
const Area kGaugeBar{24, 16, 150, 32};    // the red of the life gauge
const Area kSign{190, 92, 322, 134};      // "ポーズ"
const Area kHint{60, 140, 452, 162};      // the costume menu's line under it

}  // namespace

TEST(PauseSign, DimsTheWorldOnlyWhilePausedLeavingTheStatusBarAndTheHeroineBright) {
  GameShots game;
  game.run("--scene 4 --set costumeMenu=0", kPauseAndGoOn, 111, {69, 70, 90, 100, 110});
  ASSERT_EQ(game.trace[69].top("playState"), 0);
  ASSERT_EQ(game.trace[70].top("playState"), 1);
  ASSERT_EQ(game.trace[100].top("playState"), 0);
  const plat::Image &before = game.shots[69], &paused = game.shots[90], &after = game.shots[110];

  EXPECT_LT(brightness(game.shots[70], kGround), brightness(before, kGround) * 0.6) << "from the pass that pauses";
  EXPECT_LT(brightness(paused, kGround), brightness(before, kGround) * 0.6);
  EXPECT_NEAR(brightness(game.shots[100], kGround), brightness(before, kGround), 1.0) << "gone in the pass that goes on";
  EXPECT_NEAR(brightness(after, kGround), brightness(before, kGround), 1.0);

  EXPECT_GT(whitePixels(paused, kSign), whitePixels(before, kSign) + 150) << "the sign's white letters";
  EXPECT_LE(whitePixels(after, kSign), whitePixels(before, kSign));
  EXPECT_EQ(whitePixels(paused, kHint), 0) << "no costume line without the costume menu";

  EXPECT_EQ(samePixels(before, paused, kGaugeBar), 126 * 16) << "the status bar is not dimmed";
  const Area her = heroineArea(game, 69);
  EXPECT_GT(samePixels(before, paused, her), 32 * 66 / 4) << "her picture is not dimmed";
  EXPECT_LT(samePixels(before, paused, kGround), 10);
}

TEST(PauseSign, TheCostumeMenusChoiceShowsBrightWithItsHint) {
  // Paused with the menu granted: hold jump and press right, and she shows the bunny costume.
  GameShots menu;
  menu.run("--scene 4 --set costumeMenu=1", "70 +C\n72 -C\n80 +X\n84 +RIGHT\n86 -RIGHT\n", 91, {90});
  ASSERT_EQ(menu.trace[90].top("playState"), 1);
  ASSERT_EQ(menu.trace[90].top("costume"), 1);
  // The same place unpaused, with the bunny costume from the start.
  GameShots bunny;
  bunny.run("--scene 4 --set costume=1 --set costumeMenu=0", "", 70, {69});

  const Area her = heroineArea(bunny, 69);
  EXPECT_GT(samePixels(menu.shots[90], bunny.shots[69], her), 32 * 66 / 4) << "her new costume, not dimmed";
  EXPECT_LT(samePixels(menu.shots[90], bunny.shots[69], kGround), 10) << "the world is dimmed";
  EXPECT_GT(whitePixels(menu.shots[90], kHint), 100) << "how to pick a costume";
}

// In English the sign and the hint are half-width letters, centred across the screen as the
// Japanese ones are.
TEST(PauseSign, InEnglishTheSignAndItsHintAreCentredAsInJapanese) {
  GameShots ja, en;
  ja.run("--scene 4 --set costumeMenu=1", "70 +C\n72 -C\n", 91, {90});
  en.run("--lang en --scene 4 --set costumeMenu=1", "70 +C\n72 -C\n", 91, {90});
  ASSERT_EQ(en.trace[90].top("playState"), 1);
  // The middle of the letters' columns in a band of the screen: their light fill, brighter than
  // anything of the dimmed world.
  auto middle = [](const plat::Image& shot, Area a) {
    int lo = a.x1, hi = a.x0 - 1;
    for (int y = a.y0; y < a.y1; ++y)
      for (int x = a.x0; x < a.x1; ++x)
        if (whitePixels(shot, Area{x, y, x + 1, y + 1}, 150)) lo = std::min(lo, x), hi = std::max(hi, x);
    return hi >= lo ? (lo + hi) / 2.0 : -100.0;
  };
  const Area sign{0, kSign.y0, 512, kSign.y1}, hint{0, kHint.y0, 512, kHint.y1};
  EXPECT_GT(whitePixels(en.shots[90], kSign), 150);
  EXPECT_NEAR(middle(en.shots[90], sign), middle(ja.shots[90], sign), 2) << "PAUSE";
  EXPECT_GT(whitePixels(en.shots[90], kHint), 100);
  EXPECT_NEAR(middle(en.shots[90], hint), middle(ja.shots[90], hint), 2) << "the hint";
}
