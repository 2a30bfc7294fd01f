/*
 * Plays the story scenes one frame at a time and checks when their boxes open, which sounds, music
 * and faces go with them, and which scene follows. startStory sets a scene going and zeroes the
 * frame counter, and tick advances game and counter together, so frame numbers count from the
 * scene's start. Tests walk a script by alternating untilBoxOpens and finishBox; the frame on
 * which a box closed is the base for the timing that follows. The object list and storyReplay are
 * globals, so loops over several scenes clear the list for each case and put storyReplay back to 0
 * at the end.
 */
#include <gtest/gtest.h>

#include "effects/fades.h"
#include "story/dialogue_box.h"
#include "story/story_runner.h"
#include "story/story_scripts.h"
#include "story_fixture.h"
#include "text/sjis.h"

namespace {

// Indexed by the number in the stage name, with entry 0 as filler: startStory(3) starts row 20. A
// fade's nextScene is a row too, so a target of 3 is not move3.
constexpr int kStoryRows[7] = {0, 1, 19, 20, 21, 22, 23};  // scene row of "moveN"

class StoryScene : public GameTables {
 protected:
  std::set<std::string> soundFiles() const override {
    return {"oto/se/SE_バタン.mp3", "oto/se/SE_ノック.mp3", "oto/nobel_sumire1.mp3", "oto/nobel_sumire2.mp3"};
  }
  // Starts story scene n through its stage file, as the game does.
  void startStory(int n) {
    const std::string director = "daihon" + std::to_string(n);
    writeScreen("move" + std::to_string(n), {"kyara1", "kyara2", "kyara3", director.c_str()});
    startAt(kStoryRows[n]);
    // Zeroed after startAt, so the first tick of a test is frame 1.
    frames = 0;
  }
  void tick(std::initializer_list<Action> held = {}) {
    frame(held);
    ++frames;
  }
  C_serihu* box() { return find<C_serihu>("serihu"); }
  // Runs until a box is open (the previous one was confirmed), for at most `wait` frames;
  // returns its frame number (frames of the scene so far), or -1.
  int untilBoxOpens(int wait = 2000) {
    const int limit = frames + wait;
    while (frames < limit) {
      tick();
      // A confirmed box can still be in the list while it closes, so finding one is not enough:
      // closing must be 0.
      if (C_serihu* b = box(); b && b->closing == 0) return frames;
      if (objList.findObject("feedout")) break;  // the scene is ending
    }
    return -1;
  }
  // Reveals the open box with down held and confirms every pause; returns the frame on which
  // the confirm closed it.
  int finishBox() {
    // With no open box this returns at once with the counter unchanged. The frame limit keeps a
    // box that never closes from hanging the test.
    C_serihu* b = box();
    while (b && b->closing == 0 && frames < 100000) {
      // Attack is pressed only after a frame without it. If the box still waits after a press, the
      // other branch holds just down, which lets attack go, and the next press counts as a new
      // one.
      if (b->waitingKey == 1 && padHold[padMap[ACT_ATTACK]] == 0) tick({ACT_ATTACK});
      else tick({ACT_DOWN});
    }
    return frames;
  }
  std::vector<C_feedout*> fadeOuts() {
    std::vector<C_feedout*> out;
    objList.forEach([&](C_obj* o) {
      if (o->name == "feedout" && o->live()) out.push_back(static_cast<C_feedout*>(o));
    });
    return out;
  }
  int frames = 0;
};

}  // namespace

TEST_F(StoryScene, FirstBoxOpensOnFrame120OfMove1And60OfMove3) {
  struct Case {
    int scene, frame;
  } cases[] = {{1, 120}, {2, 120}, {3, 60}, {4, 120}, {5, 120}, {6, 120}};
  for (const Case& c : cases) {
    // Without this, a box left from the previous scene could be taken for this one's first.
    objList.clear();
    startStory(c.scene);
    EXPECT_EQ(untilBoxOpens(), c.frame) << "move" << c.scene;
    EXPECT_EQ(fromSjis(box()->speaker), c.scene == 3 ? "会員" : c.scene == 1 ? "" : "椿");
    EXPECT_EQ(box()->framesPerChar, c.scene == 3 ? 4 : 8);
    EXPECT_FALSE(box()->text.empty()) << "the line comes from the story file";
  }
}

TEST_F(StoryScene, Move3SlamsTheDoorUnderTheFlashAndSwitchesMusicAtTheEleventhLine) {
  startStory(3);
  EXPECT_EQ(playingBgmIndex(), 6);
  untilBoxOpens();
  finishBox();
  untilBoxOpens();
  const int closed = finishBox();  // line 2; the scene change starts on the next frame
  while (frames < closed + 59) tick();
  EXPECT_EQ(portraitExpr[kSlotM], 7);
  // The loop stopped at closed + 59, still with face 7, so this tick is closed + 60. The next box
  // follows at closed + 240, 180 frames later.
  tick();  // frame 60 of the scene change: door, backdrop and expression together
  EXPECT_EQ(soundsThisFrame(), std::vector<int>{93});
  EXPECT_EQ(portraitExpr[kSlotM], 5);
  bool backdrop = false;
  objList.forEach([&](C_obj* o) {
    if (auto* m = dynamic_cast<C_mkodogu*>(o)) backdrop |= m->kind == 51;
  });
  EXPECT_TRUE(backdrop);
  auto* flash = find<C_feedio>("feedio");
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->alpha, 255) << "the screen is black when it happens";
  EXPECT_EQ(untilBoxOpens(), closed + 240);

  for (int line = 4; line <= 10; ++line) {
    finishBox();
    untilBoxOpens();
    EXPECT_EQ(playingBgmIndex(), 6) << "line " << line;
  }
  finishBox();
  untilBoxOpens();  // line 11
  EXPECT_EQ(playingBgmIndex(), 7);
  EXPECT_EQ(portraitExpr[kSlotR], 7);
}

// The pause starts on the frame after the confirm: the knock and the new face come at closed + 1,
// the next box at closed + 100.
TEST_F(StoryScene, Move5KnocksOnTheFirstFrameOfItsPause) {
  startStory(5);
  untilBoxOpens();
  const int closed = finishBox();
  tick();
  EXPECT_EQ(frames, closed + 1);
  EXPECT_EQ(soundsThisFrame(), std::vector<int>{94});
  EXPECT_EQ(portraitExpr[kSlotM], 3);
  EXPECT_EQ(untilBoxOpens(), closed + 100);
  EXPECT_EQ(fromSjis(box()->speaker), "楓・柊");
}

TEST_F(StoryScene, SkipLeadsToTheEntryOrBackToTheTitleButNeverOutOfTheLastSceneInPlay) {
  struct Case {
    int scene, replay;
    int target;  // -1: no skip
  } cases[] = {{1, 0, 3}, {1, 1, 0}, {4, 0, 3}, {6, 0, -1}, {6, 1, 0}};
  for (const Case& c : cases) {
    objList.clear();
    storyReplay = c.replay;
    startStory(c.scene);
    // 130 frames go past frame 120, when the first box opens in these scenes, so there is a box to
    // read after the skip.
    for (int i = 0; i < 130; ++i) tick();
    tick({ACT_JUMP});
    // Releases jump, so that the next tick is a second press and not one long hold.
    tick();
    tick({ACT_JUMP});  // a second skip makes no second fade-out
    for (int i = 0; i < 5; ++i) tick({ACT_DOWN});
    const auto outs = fadeOuts();
    if (c.target < 0) {
      EXPECT_TRUE(outs.empty()) << "move" << c.scene;
      continue;
    }
    ASSERT_EQ(outs.size(), 1u) << "move" << c.scene << " replay " << c.replay;
    EXPECT_EQ(outs[0]->nextScene, c.target);
    EXPECT_EQ(outs[0]->holdFrames, 0);
    EXPECT_GT(box()->lineSlots[0].text.size(), 0u) << "the box goes on revealing during the fade";
  }
  storyReplay = 0;
}

TEST_F(StoryScene, TheLastConfirmEndsTheSceneIntoItsNextOne) {
  struct Case {
    int scene, replay, target, hold;
  } cases[] = {{2, 0, 3, 50}, {2, 1, 0, 80}, {6, 0, 24, 80}, {6, 1, 0, 80}};
  for (const Case& c : cases) {
    objList.clear();
    storyReplay = c.replay;
    startStory(c.scene);
    int boxes = 0;
    // Ends when untilBoxOpens returns -1, at the fade-out or after 400 frames without a box. The
    // wait must stay longer than the longest gap between lines, or the count comes out short.
    while (untilBoxOpens(400) > 0) {
      ++boxes;
      finishBox();
    }
    EXPECT_EQ(boxes, c.scene == 2 ? 10 : 19);
    const auto outs = fadeOuts();
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0]->nextScene, c.target);
    EXPECT_EQ(outs[0]->holdFrames, c.hold);
    EXPECT_EQ(scriptStep, 9999);
  }
  storyReplay = 0;
}

TEST_F(StoryScene, ASkipOnTheFrameOfTheLastConfirmWins) {
  startStory(2);
  for (int line = 1; line <= 10; ++line) {
    untilBoxOpens();
    // The tenth box stays open, so that its confirm can share a frame with the skip.
    if (line < 10) finishBox();
  }
  while (box()->waitingKey == 0) tick({ACT_DOWN});
  tick({ACT_JUMP, ACT_ATTACK});
  for (int i = 0; i < 5; ++i) tick();
  const auto outs = fadeOuts();
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_EQ(outs[0]->nextScene, 3);
  // This check decides who won: both ways out of move2 lead to scene 3, but the last confirm holds
  // for 50 frames and a skip for 0.
  EXPECT_EQ(outs[0]->holdFrames, 0);
  EXPECT_EQ(scriptStep, 9999);
}

TEST_F(StoryScene, PortraitsFadeInFiftyOneFramesAndChangeFaceAtOnce) {
  portraitChar[kSlotL] = 3;
  portraitExpr[kSlotL] = 2;
  portraitTable[3][2] = 9001;  // stand-in handles: no pictures in the test's data folder
  portraitTable[3][5] = 9002;
  auto* slot = new C_portrait(0, 0, 1);
  objList.addBack(slot);
  // Updates are called on the slot directly, so no story script runs and the globals set here are
  // all that drives it.
  slot->update();  // hidden, as every slot starts
  EXPECT_EQ(slot->alpha, 0);
  portraitState[kSlotL] = 1;
  int updates = 0;
  while (portraitState[kSlotL] == 1 && updates < 100) {
    slot->update();
    ++updates;
  }
  // From 0 to 255 in 51 updates is 5 a step on average.
  EXPECT_EQ(updates, 51);
  EXPECT_EQ(slot->alpha, 255);
  EXPECT_EQ(slot->graph, 9001);
  EXPECT_EQ(slot->x, 96);
  EXPECT_EQ(slot->y, 224);
  portraitExpr[kSlotL] = 5;
  slot->update();
  EXPECT_EQ(slot->graph, 9002);
  portraitChar[kSlotL] = -1;
  slot->update();
  EXPECT_EQ(slot->graph, smallGraph[36]) << "no character shows the default image";
  playState = PlayState::Paused;  // paused: the story pieces hold still
  portraitState[kSlotL] = 3;
  slot->update();
  EXPECT_EQ(slot->alpha, 255);
  playState = PlayState::Play;
}
