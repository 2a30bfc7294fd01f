// The real controller path: the game run through GameSession on the SDL backend (its dummy video
// and audio drivers, so it runs anywhere), with a virtual game controller attached the way a
// player plugs one in. SDL gives a virtual controller the standard mapping, so its buttons reach
// the game exactly as a real pad's do: through the window's event loop, the pad's hot-plugging
// and the controller mapping. Nothing else is pressed: no key, no mouse.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "app/game_session.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/input.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/saves.h"
#include "state/scene_rows.h"
#include "state/scene_table.h"
#include "test_support.h"

namespace {

class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The drivers without a desktop: no display is needed, and their window counts as focused.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    KitSetup setup;
    setup.headless = false;
    setup.render = false;
    setup.virtualClock = true;
    setup.dataDir = VELMORA_DATA_DIR;
    ASSERT_TRUE(session.startKit(setup));
    session.loadGame(saves.path());
    session.useDevice(nullptr);  // the live devices: the window's keyboard and every pad
    resetKeyConfig();
    initProgress();
  }
  void TearDown() override {
    session.close();
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
  }

  // Plugs in a virtual game controller and runs a pass, in which the game opens it.
  void plugIn() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    id = SDL_JoystickGetDeviceInstanceID(index);
    step();
    ASSERT_NE(joystick(), nullptr) << "the game opened the controller";
  }
  void unplug() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  SDL_Joystick* joystick() const { return SDL_JoystickFromInstanceID(id); }

  void step(int passes = 1) {
    for (int i = 0; i < passes; ++i) ASSERT_TRUE(session.step());
  }
  // A press as a hand makes it: down for a few passes, then up for a few.
  void press(SDL_GameControllerButton button, int down = 3, int up = 3) {
    SDL_JoystickSetVirtualButton(joystick(), button, 1);
    step(down);
    SDL_JoystickSetVirtualButton(joystick(), button, 0);
    step(up);
  }
  // Runs passes until `done` holds in a running scene; false after `limit` passes.
  bool runUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (loopState == LoopState::RunScene && done()) return true;
      if (!session.step()) return false;
    }
    return false;
  }
  static bool on(int scene) { return sceneNo == scene; }

  GameSession session;
  TempDir saves;
  SDL_JoystickID id = -1;
};

}  // namespace

TEST_F(VirtualPad, AVirtualPadAloneGoesFromTheTitleThroughANewGameToAMap) {
  session.beginRun(kSceneTitle);
  plugIn();
  ASSERT_TRUE(runUntil([] { return on(kSceneTitle); }));
  step(10);
  press(SDL_CONTROLLER_BUTTON_START);  // opens the menu
  press(SDL_CONTROLLER_BUTTON_A);      // new game
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  press(SDL_CONTROLLER_BUTTON_A);      // normal
  EXPECT_EQ(difficulty, 2);
  ASSERT_TRUE(runUntil([] { return on(storyScene(1)); })) << "the opening story";
  step(30);
  press(SDL_CONTROLLER_BUTTON_B);  // back skips the story
  ASSERT_TRUE(runUntil([] { return on(kSceneEntry); }));
  ASSERT_TRUE(runUntil([] { return on(mapScene(1, 1)) && player != nullptr; })) << "stage 1-1 with the heroine";

  // Play keeps its bindings: the d-pad walks her.
  step(60);
  const double x = player->x;
  SDL_JoystickSetVirtualButton(joystick(), SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  step(20);
  SDL_JoystickSetVirtualButton(joystick(), SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
  EXPECT_GT(player->x, x + 30);
}

TEST_F(VirtualPad, AVirtualPadAloneEntersTheKeyConfigurationRebindsAndLeaves) {
  session.beginRun(kSceneTitle);
  plugIn();
  ASSERT_TRUE(runUntil([] { return on(kSceneTitle); }));
  step(10);
  press(SDL_CONTROLLER_BUTTON_START);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  press(SDL_CONTROLLER_BUTTON_A);  // key configuration, the second entry without a save
  ASSERT_TRUE(runUntil([] { return on(kSceneKeyConfig); }));
  step(10);
  for (int i = 0; i < 5; ++i) press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // attack's row
  press(SDL_CONTROLLER_BUTTON_A);                                       // listens
  press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);                            // bound
  EXPECT_EQ(padMap[ACT_ATTACK], kPadLeftShoulder);
  press(SDL_CONTROLLER_BUTTON_B);  // saves and leaves
  ASSERT_TRUE(runUntil([] { return on(kSceneTitle); }));

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(readSaveFile("configsave.dat", 64, bytes));
  int32_t pads[8], keys[8];
  ASSERT_TRUE(decodeKeyConfig(bytes, pads, keys));
  EXPECT_EQ(pads[ACT_ATTACK], kPadLeftShoulder);
}

TEST_F(VirtualPad, UnpluggingTheVirtualPadInAMapPausesAndAnotherPadGoesOn) {
  currentMap = mapScene(1, 1);
  session.beginRun(mapScene(1, 1));
  plugIn();
  ASSERT_TRUE(runUntil([] { return on(mapScene(1, 1)) && player != nullptr; }));
  step(60);
  ASSERT_EQ(playState, PlayState::Play);

  unplug();
  step(2);
  EXPECT_EQ(playState, PlayState::Paused) << "the pad came out: the pursuers wait";
  step(30);
  EXPECT_EQ(playState, PlayState::Paused) << "until the player is back";

  plugIn();
  step(5);
  EXPECT_EQ(playState, PlayState::Paused) << "plugging in does not end the pause";
  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(playState, PlayState::Play);
  const double x = player->x;
  SDL_JoystickSetVirtualButton(joystick(), SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  step(20);
  EXPECT_GT(player->x, x + 30) << "the new pad drives her";
}
