// A player on a touch screen: taps on the screen alone, or the page's touch controls alone, lead
// from the title through a new game and its story to the first map, and the controls play it.
#include <gtest/gtest.h>

#include <string>

#include "player/game_shots.h"
#include "screens/menu_rows.h"
#include "state/scene_rows.h"

namespace {

// A tap at the middle of an area.
std::string tapOn(int frame, const TapArea& area) {
  return std::to_string(frame) + " tap " + std::to_string(int(area.x + area.w / 2)) + " " +
         std::to_string(int(area.y + area.h / 2)) + "\n";
}

// The first pass of play on the first map, or -1.
int firstPassOnTheMap(const GameShots& game) {
  for (size_t i = 0; i < game.trace.size(); ++i)
    if (game.trace[i].top("sceneNo") == mapScene(1, 1) && game.trace[i].hasHero()) return int(i);
  return -1;
}

}  // namespace

TEST(TouchPlay, TapsChooseTheMenusRowsAndJumpSkipsTheStory) {
  // The title's menus stand centred on (256, 300): without a save, four rows; the difficulty, three.
  std::string script = "60 tap 256 60\n";  // anywhere: past "tap to start"
  script += "100 tap 40 300\n";            // beside the rows: nothing
  script += tapOn(130, menuPictureRow(4, 0, 256, 300));  // a new game
  script += tapOn(170, menuPictureRow(3, 1, 256, 300));  // normal
  script += "400 +TOUCH_JUMP\n404 -TOUCH_JUMP\n";        // the back control skips the story
  GameShots game;
  game.run("", script, 900, {});
  EXPECT_EQ(game.trace[110].top("sceneNo"), kSceneTitle) << "a tap beside the rows chose nothing";
  EXPECT_EQ(game.trace[399].top("sceneNo"), storyScene(1));
  const int onMap = firstPassOnTheMap(game);
  ASSERT_GE(onMap, 0) << "never reached the first map";
  EXPECT_EQ(game.trace[size_t(onMap)].top("difficulty"), 2) << "the row tapped was normal";
}

// In the story a tap anywhere does what attack does: the same pages at the same passes.
TEST(TouchPlay, ATapTurnsTheStorysPageAsAttackDoes) {
  const std::string menus = "60 +Z\n62 -Z\n80 +Z\n82 -Z\n100 +Z\n102 -Z\n";
  std::string byKey = menus, byTap = menus;
  for (int f = 260; f < 1200; f += 8) {
    byKey += std::to_string(f) + " +Z\n" + std::to_string(f + 4) + " -Z\n";
    byTap += std::to_string(f) + " tap 256 120\n";
  }
  GameShots keys, taps, none;
  keys.run("", byKey, 1200, {});
  taps.run("", byTap, 1200, {});
  none.run("", menus, 1200, {});
  ASSERT_EQ(keys.trace[250].top("sceneNo"), storyScene(1));
  int differFromNone = 0;
  for (size_t i = 250; i < 1200; ++i) {
    ASSERT_EQ(taps.trace[i].line, keys.trace[i].line) << "pass " << i;
    if (none.trace[i].line != keys.trace[i].line) ++differFromNone;
  }
  EXPECT_GT(differFromNone, 0) << "the presses turned no page";
}

TEST(TouchPlay, TheTouchControlsAloneReachTheFirstMapAndPlayIt) {
  // Attack confirms, as the attack key does: the title, a new game, the first difficulty (easy);
  // jump skips the story, as the jump key does.
  std::string script;
  for (int f = 60; f < 120; f += 20) script += std::to_string(f) + " +TOUCH_ATTACK\n" + std::to_string(f + 4) + " -TOUCH_ATTACK\n";
  script += "400 +TOUCH_JUMP\n404 -TOUCH_JUMP\n";
  script += "900 +TOUCH_RIGHT\n960 +TOUCH_JUMP\n970 -TOUCH_JUMP\n1000 -TOUCH_RIGHT\n";
  GameShots game;
  game.run("", script, 1010, {});
  const int onMap = firstPassOnTheMap(game);
  ASSERT_GE(onMap, 0) << "never reached the first map";
  ASSERT_LT(onMap, 890);
  EXPECT_EQ(game.trace[size_t(onMap)].top("difficulty"), 1);
  EXPECT_GT(game.trace[950].hero("x"), game.trace[900].hero("x") + 60) << "right walks her right";
  EXPECT_LT(game.trace[966].hero("y"), game.trace[959].hero("y") - 10) << "jump lifts her";
}
