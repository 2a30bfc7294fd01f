// The prompts of stage 1-1 played in-process: hidden while the map fades in, shown where their
// move is needed, gone once she has made it; the device pressed on last names the caps.
#include <gtest/gtest.h>

#include <string>

#include "objects/obj_list.h"
#include "play.h"
#include "shared_game.h"
#include "player/kikuo.h"
#include "player/prompts.h"
#include "screens/title.h"
#include "search.h"
#include "state/input.h"
#include "state/input_names.h"
#include "state/scene_table.h"

namespace {

class Prompts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SharedGame::get().opened) << SharedGame::get().error;
    forgetPrompts();
    resetGameState();
    prepareMap(mapScene(1, 1), 0);
    session->holdInput(plat::InputState{});
    session->beginRun(mapScene(1, 1));
  }
  // From the entry screen, as a map is entered in play: the passes until the map's first.
  void enterFromTheEntryScreen() {
    session->beginRun(kEntryScene);
    for (int i = 0; i < 400 && sceneNo != mapScene(1, 1); ++i) play(1);
  }
  // Plays `frames` passes holding `keys` (the route finder's key bits) and `pad` (joypad bits).
  void play(int frames, Keys keys = 0, uint32_t pad = 0) {
    plat::InputState in = inputOfKeys(keys);
    in.pad = pad;
    session->holdInput(in);
    for (int i = 0; i < frames; ++i) session->step();
  }
  GameSession* session = &SharedGame::get().session;
};

TEST_F(Prompts, WaitForTheFadeThenShowWalkAndJumpUntilSheHasDoneThem) {
  enterFromTheEntryScreen();
  ASSERT_EQ(sceneNo, mapScene(1, 1));
  // The map fades in over its first 51 frames: no prompt while it does.
  for (int i = 0; i < 50; ++i) {
    play(1);
    ASSERT_EQ(promptAlpha(Teach::Move), 0) << "frame " << i;
    ASSERT_EQ(promptAlpha(Teach::Jump), 0) << "frame " << i;
  }
  play(60);
  EXPECT_EQ(promptAlpha(Teach::Move), 255) << "walking is taught on her first screen";
  EXPECT_EQ(promptAlpha(Teach::Jump), 255) << "so is jumping";
  EXPECT_EQ(promptAlpha(Teach::Dash), 0) << "the dash's place is far ahead";
  EXPECT_EQ(promptAlpha(Teach::Costume), 0) << "nothing in her stock";

  // A few steps are not yet a walk; two tiles are.
  play(6, kKeyRight);
  EXPECT_EQ(promptAlpha(Teach::Move), 255);
  play(20, kKeyRight);
  play(30);
  EXPECT_EQ(promptAlpha(Teach::Move), 0) << "she walked: the walking prompt has gone";
  EXPECT_EQ(promptAlpha(Teach::Jump), 255);
  play(8, kKeyJump);
  play(40);
  EXPECT_EQ(promptAlpha(Teach::Jump), 0) << "she jumped";

  // Once made, a move is not taught again, on this map or the next try.
  session->beginRun(mapScene(1, 1));
  play(120);
  EXPECT_EQ(promptAlpha(Teach::Move), 0);
  EXPECT_EQ(promptAlpha(Teach::Jump), 0);
}

TEST_F(Prompts, APauseHidesThemAtOnce) {
  play(120);
  ASSERT_EQ(promptAlpha(Teach::Move), 255);
  plat::InputState pause{};
  pause.keys[kDefaultKey[ACT_PAUSE]] = 1;
  session->holdInput(pause);
  session->step();
  play(1);
  EXPECT_EQ(promptAlpha(Teach::Move), 0);
}

TEST_F(Prompts, TheCapsFollowTheDeviceUsedLast) {
  play(100, kKeyRight);
  EXPECT_EQ(sourceUsedLast(), InputSource::Keyboard);
  EXPECT_EQ(promptLine(Teach::Jump).front().kind, PromptPart::Key);
  EXPECT_EQ(promptLine(Teach::Jump).front().text, "X");
  // The pad's button goes down while the key is still held: the pad is the device now, and a key
  // held on is no new press.
  play(4, kKeyRight, 1u << kPadSouth);
  EXPECT_EQ(sourceUsedLast(), InputSource::Pad);
  EXPECT_EQ(promptLine(Teach::Jump).front().kind, PromptPart::Button);
  EXPECT_EQ(promptLine(Teach::Jump).front().text, "A") << "jump is the south button, A on a pad without its own print";
  play(4, kKeyRight);
  EXPECT_EQ(sourceUsedLast(), InputSource::Pad);
  play(4);
  play(1, kKeyRight);
  EXPECT_EQ(sourceUsedLast(), InputSource::Keyboard) << "a key pressed anew";
}

}  // namespace
