/*
 * Checks the menu shown when the lives run out and the closing congratulations picture, by
 * creating the screen object, feeding it actions frame by frame and reading the game's shared
 * state. A confirmed choice shows up as a "feedout" object in the object list, whose next scene
 * and hold time tell where the game goes and how fast. The fixture numbers the picture tables, so
 * a graph value gives away the table index it came from.
 */
#include <gtest/gtest.h>

#include "effects/fades.h"
#include "screens/game_over.h"
#include "stage/factory.h"
#include "story/story_fixture.h"
#include "story/story_runner.h"

namespace {

class EndScreens : public GameTables {
 protected:
  void SetUp() override {
    GameTables::SetUp();
    for (int k = 0; k < 24; ++k) selectGraph[k] = 100 + k;
    for (int k = 0; k < 36; ++k) backdropGraph[k] = 300 + k;
  }
  C_feedout* fadeOut() { return find<C_feedout>("feedout"); }
  // Counts by name because find hands back a single object and would hide a second fade.
  int fadeOutCount() {
    int n = 0;
    objList.forEach([&](C_obj* o) { n += o->name == "feedout"; });
    return n;
  }
};

}  // namespace

TEST_F(EndScreens, GameOverMenuDoesNotWrapAndContinueGivesFreshLivesAtTheSameMap) {
  difficulty = 3;
  costume = 4;
  heroHpMax = 1;
  currentMap = 12;
  lives = 0;
  checkpoint = 1;
  // Like the lives and checkpoint above, set away from the value expected after continuing, so the
  // reset is visible.
  itemStock[0] = itemStock[2] = 15;
  createObjects("over", 272, 208);
  auto* over = find<C_over>("over");
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->y, 320) << "the whole 128-pixel menu picture on the screen";
  press(ACT_UP);
  EXPECT_EQ(over->cursor, 0);
  press(ACT_DOWN);
  // With two entries, a wrapping cursor would be back at 0 here.
  press(ACT_DOWN);
  EXPECT_EQ(over->cursor, 1);
  EXPECT_EQ(over->graph, 106);
  press(ACT_UP);
  frame({ACT_ATTACK});
  ASSERT_NE(fadeOut(), nullptr);
  EXPECT_EQ(fadeOut()->nextScene, 3);
  EXPECT_EQ(fadeOut()->holdFrames, 0);
  EXPECT_EQ(lives, 10);
  EXPECT_EQ(checkpoint, 0);
  EXPECT_EQ(itemStock[0], -1);
  EXPECT_EQ(itemStock[2], -1);
  EXPECT_EQ(difficulty, 3);
  EXPECT_EQ(costume, 4);
  EXPECT_EQ(heroHpMax, 1);
  EXPECT_EQ(currentMap, 12);
  frame();
  press(ACT_DOWN);
  frame({ACT_ATTACK});
  EXPECT_EQ(over->cursor, 0) << "done: the menu no longer moves";
  EXPECT_EQ(fadeOutCount(), 1);
  difficulty = 2;
}

TEST_F(EndScreens, GameOverEndReturnsToTheTitle) {
  createObjects("over", 0, 0);
  press(ACT_DOWN);
  frame({ACT_ATTACK});
  ASSERT_NE(fadeOut(), nullptr);
  EXPECT_EQ(fadeOut()->nextScene, 0);
  EXPECT_EQ(fadeOut()->holdFrames, 0);
}

TEST_F(EndScreens, CongratulationsShowTheHardPictureAndLeaveOnConfirm) {
  struct Case {
    int difficulty, replay;
    bool jumpLeaves;
  } cases[] = {{2, 0, false}, {3, 0, false}, {3, 1, true}};
  for (const Case& c : cases) {
    // Drops the previous case's fade, which would otherwise fail the check that jump starts none.
    objList.clear();
    difficulty = c.difficulty;
    storyReplay = c.replay;
    createObjects("cong", 0, 0);
    auto* cong = find<C_cong>("cong");
    ASSERT_NE(cong, nullptr);
    frame({ACT_JUMP});
    // Normal difficulty gives 331, hard 332.
    EXPECT_EQ(cong->graph, 300 + (c.difficulty == 3 ? 32 : 31));
    if (c.jumpLeaves) {
      ASSERT_NE(fadeOut(), nullptr);
      EXPECT_EQ(fadeOut()->holdFrames, 0);
      frame({ACT_ATTACK});
      EXPECT_EQ(fadeOutCount(), 1) << "leaving: the confirm does nothing more";
      continue;
    }
    EXPECT_EQ(fadeOut(), nullptr) << "outside a replay jump does nothing";
    frame({ACT_ATTACK});
    ASSERT_NE(fadeOut(), nullptr);
    EXPECT_EQ(fadeOut()->nextScene, 0);
    EXPECT_EQ(fadeOut()->holdFrames, 80);
    frame();
    frame({ACT_ATTACK});
    EXPECT_EQ(fadeOutCount(), 1);
  }
  storyReplay = 0;
  difficulty = 2;
}
