/*
 * Runs the ending's objects through whole scene frames and checks when they appear, what they look
 * like and how the ending is left. The staff roll brings in panels, a flash and a last picture by
 * counting frames, and raises scriptStep, which in turn stops the confetti. Leaving shows up as a
 * "feedout" object carrying the next scene and its hold time. Several tests set globals such as
 * difficulty, storyReplay and deathCostume before the code that reads them runs.
 */
#include <gtest/gtest.h>

#include "effects/fades.h"
#include "story/props.h"
#include "story/story_runner.h"
#include "story_fixture.h"

namespace {

class Ending : public GameTables {
 protected:
  // Counts the props of one kind that are still live. The list holds other classes too, so the
  // cast filters them out before the kind is read.
  int count(int kind) {
    int n = 0;
    objList.forEach([&](C_obj* o) {
      if (auto* m = dynamic_cast<C_mkodogu*>(o); m && m->live() && m->kind == kind) ++n;
    });
    return n;
  }
  C_feedout* fadeOut() { return find<C_feedout>("feedout"); }
};

}  // namespace

TEST_F(Ending, StaffRollAddsItsPanelsOnTheirDelaysThenTheFlashAndTheLastPicture) {
  auto* roll = new C_kuroino;
  objList.addBack(roll);
  // Frames are counted from 1, and the gaps between panels are uneven: 200 at first, then for
  // example 1501 to 1961 is 460.
  const int expectedFirst[15] = {1, 201, 401, 601, 801, 1001, 1201, 1501, 1961, 2291, 2531, 2871, 3171, 3471, 3871};
  int frameNo = 0, added = 0;
  while (frameNo < 3871) {
    frame();
    ++frameNo;
    // A panel is noticed by the index rising, and the frame it rose on is compared with the table.
    if (roll->panelIndex > added) {
      EXPECT_EQ(frameNo, expectedFirst[added]) << "panel " << added;
      added = roll->panelIndex;
    }
  }
  EXPECT_EQ(added, 15);
  EXPECT_EQ(roll->frameCount, 1) << "the count after the 15th panel starts on its frame";
  // Frame 3871 counts 1, so the flash comes on frame 3871 + 999 and the picture on 3871 + 1059.
  while (frameNo < 3871 + 998) {
    frame();
    ++frameNo;
  }
  // The loop stops one frame short, on 4869, so the flash is proved absent there and present on
  // 4870. The picture is checked the same way around frame 4930.
  EXPECT_EQ(objList.findObject("feedio"), nullptr);
  frame();
  ++frameNo;
  EXPECT_NE(objList.findObject("feedio"), nullptr);
  while (frameNo < 3871 + 1058) {
    frame();
    ++frameNo;
  }
  EXPECT_EQ(scriptStep, 0);
  EXPECT_EQ(count(80), 0);
  frame();
  EXPECT_EQ(scriptStep, 1);
  EXPECT_EQ(count(80), 1);
  EXPECT_EQ(find<C_feedio>("feedio")->alpha, 255) << "laid down while the flash is black";
  for (int i = 0; i < 140; ++i) frame({ACT_ATTACK});  // held, never pressed: nothing happens
  EXPECT_EQ(roll->panelIndex, 16);
  EXPECT_EQ(fadeOut(), nullptr);
}

TEST_F(Ending, StaffRollExitsToTitleOnEasyAndToCongratulationsOtherwise) {
  struct Case {
    int difficulty, replay, target;
  } cases[] = {{1, 0, 0}, {2, 0, 26}, {3, 0, 26}, {3, 1, 26}};
  for (const Case& c : cases) {
    // An empty list for each case, so that the fade of the case before cannot be found instead.
    objList.clear();
    difficulty = c.difficulty;
    storyReplay = c.replay;
    auto* roll = new C_kuroino;
    // Starts the roll at the index it has once the last picture is up, which saves running several
    // thousand frames per case.
    roll->panelIndex = 16;
    objList.addBack(roll);
    frame({ACT_ATTACK});
    frame();
    frame({ACT_ATTACK});
    ASSERT_NE(fadeOut(), nullptr);
    EXPECT_EQ(fadeOut()->nextScene, c.target) << "difficulty " << c.difficulty;
    EXPECT_EQ(fadeOut()->holdFrames, 80);
    EXPECT_EQ(roll->panelIndex, 17);
    int outs = 0;
    // A lookup by name returns one object, so the fades are counted to show that two presses leave
    // just one.
    objList.forEach([&](C_obj* o) { outs += o->name == "feedout"; });
    EXPECT_EQ(outs, 1);
  }
  storyReplay = 0;
  difficulty = 2;
}

TEST_F(Ending, AReplayOfTheEndingLeavesWithJumpAtOnce) {
  storyReplay = 0;
  auto* roll = new C_kuroino;
  objList.addBack(roll);
  for (int i = 0; i < 10; ++i) frame();
  frame({ACT_JUMP});
  EXPECT_EQ(fadeOut(), nullptr) << "outside a replay jump does nothing";
  storyReplay = 1;
  // A frame with nothing held lets jump go up, so the next one counts as a new press.
  frame();
  frame({ACT_JUMP});
  ASSERT_NE(fadeOut(), nullptr);
  EXPECT_EQ(fadeOut()->nextScene, 0);
  EXPECT_EQ(fadeOut()->holdFrames, 0);
  EXPECT_EQ(roll->finished, 1);
  storyReplay = 0;
}

TEST_F(Ending, ConfettiFallsEveryTwentyFramesUntilTheLastPicture) {
  createEndingLineUp(256, 192);
  // The sum shows that seven figures stand in the line-up, not that there is one of each kind.
  EXPECT_EQ(count(56) + count(57) + count(58) + count(59) + count(60) + count(61) + count(62), 7);
  for (int i = 0; i < 19; ++i) frame();
  EXPECT_EQ(count(64), 0);
  frame();
  EXPECT_EQ(count(64), 1);
  // 120 frames in all at one piece per 20 make six, with none gone yet.
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(count(64), 6);
  objList.forEach([](C_obj* o) {
    auto* m = dynamic_cast<C_prop*>(o);
    if (!m || m->kind != 64) return;
    // The big pieces fall in front of the costumes (depth 30), the others behind.
    EXPECT_EQ(m->depth, m->exRate > 2 ? 20 : 40);
    EXPECT_GE(m->fallSpeed, 2);
    EXPECT_LE(m->fallSpeed, 4);
    EXPECT_GE(m->x, 16);
    EXPECT_LE(m->x, 16 + 16 * 30 + 1);
  });
  // The same value the staff roll sets with the last picture. The 40 frames further down span two
  // spawning periods, so a piece still being added would be caught.
  scriptStep = 1;
  frame();
  EXPECT_EQ(count(63), 0);
  EXPECT_EQ(count(64), 0);
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(count(64), 0);
}

TEST_F(Ending, PiecesTakeBothSizesAndACreditPanelCrossesInTenTwentyFourFrames) {
  bool big = false, small = false;
  for (int i = 0; i < 200; ++i) {
    // The piece never joins the list: its size and depth are settled by the constructor alone.
    C_prop piece(0, 0, 64);
    EXPECT_TRUE(piece.exRate == 1 || piece.exRate == 2 || piece.exRate == 3);
    EXPECT_EQ(piece.depth, piece.exRate > 2 ? 20 : 40);
    big |= piece.exRate == 3;
    small |= piece.exRate == 1;
  }
  EXPECT_TRUE(big && small);

  // At one pixel a frame, 1024 frames take x from 768 to -256, where x + 256 is still 0; the next
  // one makes it negative.
  auto* panel = new C_prop(768, 368, 65);
  objList.addBack(panel);
  int frames = 0;
  while (panel->state < kDying && frames < 2000) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 1025);  // x + 256 goes below 0 once x reaches -257
}

TEST_F(Ending, GameOverPictureFollowsTheCostumeSheFellIn) {
  // Distinct handles, so that the graph found gives the cell away: 7021 is cell 21.
  for (int k = 0; k < 36; ++k) backdropGraph[k] = 7000 + k;  // stand-in handles
  struct Case {
    int costume, cell;
  } cases[] = {{0, 18}, {3, 21}, {7, 25}, {8, 18}, {-1, 18}, {1000, 18}};
  // Costumes 0 to 7 map to cell 18 plus the costume, so 3 gives 21. The values outside that range,
  // 8, -1 and 1000, fall back to cell 18.
  for (const Case& c : cases) {
    deathCostume = c.costume;
    C_prop picture(40, 40, 54);
    EXPECT_EQ(picture.graph, 7000 + c.cell) << c.costume;
    EXPECT_EQ(picture.depth, 100);
    // The picture sets its own x: 40 was passed in.
    EXPECT_EQ(picture.x, 256);
  }
  deathCostume = 0;
}
