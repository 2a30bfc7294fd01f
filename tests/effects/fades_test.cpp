#include <gtest/gtest.h>

#include "app/game_loop.h"
#include "effects/fades.h"
#include "objects/obj_list.h"
#include "state/scene_table.h"
#include "test_support.h"
#include "world/background.h"
#include "world/tile_map.h"

namespace {

class Fades : public SceneKit {
 protected:
  void SetUp() override {
    SceneKit::SetUp();
    sceneNo = 0;
    loopState = LoopState::RunScene;
  }
  // Runs loop passes until the fade-out asks for the teardown; returns how many updates that took.
  int updatesUntilChange(int limit) {
    for (int n = 1; n <= limit; ++n) {
      runScene();
      if (loopState == LoopState::TearDown) return n;
    }
    return -1;
  }
};

}  // namespace

TEST_F(Fades, FadeOutRequestsTheChangeAfterFullBlackAndItsHold) {
  struct Case {
    int hold, update;
  } cases[] = {{0, 52}, {80, 132}};
  for (const Case& c : cases) {
    objList.clear();
    loopState = LoopState::RunScene;
    auto* out = new C_feedout(3, c.hold);
    objList.addBack(out);
    EXPECT_EQ(updatesUntilChange(500), c.update) << "hold " << c.hold;
    EXPECT_EQ(sceneNo, 3);
    EXPECT_EQ(out->alpha, 255);
  }
}

TEST_F(Fades, FadeOutCarriesIntoTheNextSceneAndHandsOverToTheFadeIn) {
  auto* out = new C_feedout(25, 0);
  objList.addBack(out);
  ASSERT_EQ(updatesUntilChange(100), 52);
  runScene();  // teardown
  EXPECT_EQ(objList.size(), 1u);
  EXPECT_EQ(objList.front(), out);
  runScene();  // start of scene 25
  EXPECT_EQ(objList.findObject("feed"), nullptr);
  runScene();  // first update in the new scene adds the fade-in
  auto* in = static_cast<C_feedin*>(objList.findObject("feed"));
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->alpha, 255);
  runScene();
  EXPECT_EQ(out->state, 1);
  runScene();  // the fade-out dies on its third update in the new scene
  EXPECT_GE(out->state, kDying);
  // The fade-in (updated twice so far): transparent on its 51st update, dying on its 52nd.
  int updates = 2;
  while (objList.findObject("feed") == in && in->state < kDying && updates < 100) {
    runScene();
    ++updates;
  }
  EXPECT_EQ(updates, 52);
}

TEST_F(Fades, FlashTimings) {
  struct Case {
    int hold, firstBlack, lastBlack, gone;
  } cases[] = {{60, 51, 110, 161}, {5, 51, 55, 106}};
  for (const Case& c : cases) {
    C_feedio flash(c.hold);
    int firstBlack = -1, lastBlack = -1, gone = -1;
    for (int n = 1; n <= 300 && gone < 0; ++n) {
      flash.update();
      if (flash.alpha == 255 && firstBlack < 0) firstBlack = n;
      if (flash.alpha == 255) lastBlack = n;
      if (flash.state == kDying) gone = n;
    }
    EXPECT_EQ(firstBlack, c.firstBlack) << c.hold;
    EXPECT_EQ(lastBlack, c.lastBlack) << c.hold;
    EXPECT_EQ(gone, c.gone) << c.hold;
  }
}

TEST_F(Fades, OnlyTheLastOfTwoFadeOutsIsCarried) {
  auto* first = new C_feedout(3, 0);
  auto* second = new C_feedout(25, 10);
  objList.addBack(first);
  objList.addBack(second);
  ASSERT_EQ(updatesUntilChange(100), 52);
  EXPECT_EQ(sceneNo, 3);  // the first to reach its change switches the scene
  runScene();
  EXPECT_EQ(objList.size(), 1u);
  EXPECT_EQ(objList.front(), second);
}
