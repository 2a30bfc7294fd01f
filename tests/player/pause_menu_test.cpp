// The pause menu under the sign: go on, or back to the title, by the keyboard or by a pad alone,
// and a pad's costume pick (jump held with left or right) that never chooses a row.
#include <gtest/gtest.h>

#include "game_shots.h"

namespace {

struct PauseCase {
  const char* what;
  const char* args;
  const char* script;  // pauses at pass 70
  int playStateAt100;  // 0 play, 1 paused
  bool backOnTheTitle;
  int costume;
};

}  // namespace

TEST(PauseMenu, GoesOnOrBackToTheTitleByKeyboardOrPad) {
  const PauseCase cases[] = {
      {"keyboard: down, then Z", "", "70 +C\n72 -C\n80 +DOWN\n82 -DOWN\n90 +Z\n92 -Z\n", 1, true, 0},
      {"pad: Start, down, then south", "", "70 +PAD4\n72 -PAD4\n80 +PAD0\n82 -PAD0\n90 +PAD6\n92 -PAD6\n", 1, true, 0},
      {"keyboard: Z on the first row goes on", "", "70 +C\n72 -C\n90 +Z\n92 -Z\n", 0, false, 0},
      {"pad: south on the first row goes on", "", "70 +PAD4\n72 -PAD4\n90 +PAD6\n92 -PAD6\n", 0, false, 0},
      {"pad: west is no confirm", "", "70 +PAD4\n72 -PAD4\n80 +PAD0\n82 -PAD0\n90 +PAD7\n92 -PAD7\n", 1, false, 0},
      {"a confirm held into the pause chooses nothing", "", "60 +Z\n70 +C\n72 -C\n80 +DOWN\n82 -DOWN\n90 -Z\n", 1, false, 0},
      {"touch: pause, down, attack", "",
       "70 +TOUCH_PAUSE\n72 -TOUCH_PAUSE\n80 +TOUCH_DOWN\n82 -TOUCH_DOWN\n90 +TOUCH_ATTACK\n92 -TOUCH_ATTACK\n", 1, true, 0},
      // The menu stands in the half of the screen away from her: the right half on the first screen.
      {"tap: the title's row", "", "70 +C\n72 -C\n90 tap 384 226\n", 1, true, 0},
      {"tap: the row of going on", "", "70 +C\n72 -C\n90 tap 384 194\n", 0, false, 0},
      {"tap: beside the rows chooses nothing", "", "70 +C\n72 -C\n90 tap 128 226\n", 1, false, 0},
      // South is jump too: held with right, it picks the bunny; let go, it chooses no row.
      {"pad: south held with right picks a costume", "--set costumeMenu=1",
       "70 +PAD4\n72 -PAD4\n76 +PAD0\n77 -PAD0\n80 +PAD6\n84 +PAD2\n86 -PAD2\n90 -PAD6\n", 1, false, 1},
  };
  for (const PauseCase& c : cases) {
    GameShots game;
    game.run(std::string("--scene 4 ") + c.args, c.script, 260, {});
    ASSERT_EQ(game.trace[71].top("playState"), 1) << c.what;
    EXPECT_EQ(game.trace[100].top("playState"), c.playStateAt100) << c.what;
    EXPECT_EQ(game.trace[259].top("sceneNo") == 0, c.backOnTheTitle) << c.what;
    EXPECT_EQ(game.trace[100].top("costume"), c.costume) << c.what;
  }
}

TEST(PauseMenu, OnceTheTitleIsChosenThePauseButtonNoLongerGoesOn) {
  GameShots game;
  game.run("--scene 4", "70 +C\n72 -C\n80 +DOWN\n82 -DOWN\n90 +Z\n92 -Z\n96 +C\n98 -C\n", 260, {});
  EXPECT_EQ(game.trace[99].top("playState"), 1) << "the map stays frozen under the fade";
  EXPECT_EQ(game.trace[259].top("sceneNo"), 0);
}

// The player away from the game (the window lost the focus, the pad came out: AWAY in a script)
// pauses a map in play, and only the player ends that pause. Away over a screen that is no map
// owes the map nothing.
TEST(PauseMenu, AwayPausesAMapUntilThePlayerComesBack) {
  struct Case {
    const char* what;
    const char* args;
    const char* script;
    int playStateAtEnd;
  };
  const Case cases[] = {
      {"a focus lost and found", "--scene 4", "70 +AWAY\n80 -AWAY\n", 1},
      {"one pass away is enough", "--scene 4", "70 +AWAY\n71 -AWAY\n", 1},
      {"the player comes back with Start", "--scene 4", "70 +AWAY\n80 -AWAY\n120 +PAD4\n122 -PAD4\n", 0},
      {"away while already paused: Start still goes on", "--scene 4",
       "60 +C\n62 -C\n70 +AWAY\n80 -AWAY\n120 +C\n122 -C\n", 0},
      {"away on the entry screen is forgotten by the map", "--scene 3 --set currentMap=4", "10 +AWAY\n20 -AWAY\n", 0},
  };
  for (const Case& c : cases) {
    GameShots game;
    game.run(c.args, c.script, 400, {});
    ASSERT_EQ(game.trace[399].top("sceneNo"), 4) << c.what;
    EXPECT_EQ(game.trace[399].top("playState"), c.playStateAtEnd) << c.what;
  }
}
