// The status bar in play: the lives count beside the life gauge, whatever the count.
#include <gtest/gtest.h>

#include "game_shots.h"
#include "player/life.h"

namespace {

// Stage 1-1 a second in, after its fade-in, with nothing pressed.
plat::Image stageOneWithLives(GameShots& game, int lives) {
  game.run("--scene 4 --set lives=" + std::to_string(lives), "", 61, {60});
  return game.shots[60];
}

}  // namespace

TEST(StatusBar, TheLivesCountShowsUpTo999BetweenTheGaugeAndTheClock) {
  GameShots game;
  const plat::Image one = stageOneWithLives(game, 1);
  const plat::Image most = stageOneWithLives(game, 999);

  // The gauge with the item stock under it, and the clock with its digits, are the same however
  // many lives she has: the count keeps clear of them.
  const Area gauge{0, 0, 168, 72}, clock{392, 0, 512, 48};
  EXPECT_EQ(samePixels(one, most, gauge), 168 * 72);
  EXPECT_EQ(samePixels(one, most, clock), 120 * 48);
  // The third digit of 999 is drawn where one life shows none, and there is room up to the clock.
  const Area thirdDigit{252, 10, 270, 36};
  EXPECT_LT(samePixels(one, most, thirdDigit), 18 * 26 - 40);
  EXPECT_EQ(samePixels(one, most, Area{272, 0, 392, 48}), 120 * 48) << "nothing of 999 beyond its third digit";
}

TEST(StatusBar, TheCountShownStaysWithinThreeDigits) {
  const struct {
    int lives, shown;
  } cases[] = {{-1, 0}, {0, 0}, {10, 10}, {999, 999}, {1000, 999}, {2147483647, 999}};
  for (const auto& c : cases) EXPECT_EQ(livesShown(c.lives), c.shown) << c.lives;
}
