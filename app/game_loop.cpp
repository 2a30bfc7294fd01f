#include "app/game_loop.h"

#include <cstdint>

#include "app/frame_pacer.h"
#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "objects/obj_list.h"
#include "screens/quit_cue.h"
#include "stage/scene_pictures.h"
#include "stage/stage_loader.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/play_state.h"
#include "state/saves.h"
#include "state/scene_table.h"
#include "state/settings.h"
#include "state/story_state.h"
#include "world/background.h"
#include "world/tile_map.h"

int lastTick = 0;

namespace {
FramePacer pacer;
}  // namespace

void resetFramePacing() {
  lastTick = 0;
  pacer.reset();
}

void startScene() {
  // The camera starts on the bottom screen of the map.
  scrollX = 0;
  scrollY = (currentScene().rows - 12) * 32.0;
  playState = PlayState::Play;
  timerStop = 0;
  forgetAwayPause();  // owed to the scene that was left, not to this one
  scriptStep = 0;
  for (int i = 0; i < kPortraitSlots; ++i) portraitChar[i] = portraitExpr[i] = portraitState[i] = 0;
  shake = 0.0;
  objList.addFront(&tileMapObject());
  objList.addFront(&backgroundObject());
  loadStage();
  prepareScenePictures();
}

void updateAll() {
  objList.sortByOrder();
  objList.forEach([](C_obj* obj) {
    if (obj->live()) obj->update();
  });
}

void drawAll() {
  // Sorted even when nothing is drawn: the next pass's update order starts from this order.
  objList.sortByDepth();
  // A pass whose pixels nobody sees (a run without rendering, the route finder's) runs no draw
  // code at all, as drawing never changes the game.
  if (!kitDrawsThisPass()) return;
  objList.forEach([](C_obj* obj) {
    if (obj->live()) obj->draw();
  });
}

void reapObjects() { objList.reap(); }

void teardownScene() {
  objList.teardown();
  player = nullptr;  // she was destroyed with the scene
}

bool beginPass() {
  if (ProcessMessage() != 0 || ClearDrawScreen() != 0) return false;
  reportUnkeptSaves();
  // The joypad step folds the configured keys into the pad counters, so it comes second.
  readKeyboard();
  readJoypad();
  return true;
}

void runScene() {
  switch (loopState) {
    case LoopState::StartScene:
      startScene();
      loopState = LoopState::RunScene;
      break;
    case LoopState::RunScene:
      updateAll();
      drawAll();
      reapObjects();
      break;
    case LoopState::TearDown:
      teardownScene();
      loopState = LoopState::StartScene;
      break;
  }
}

bool escapeHeld() { return keyHold[kEscapeKey] >= quitHoldFrames(settings.gameSpeed); }

void drawEscapeCue() { drawQuitCue(keyHold[kEscapeKey], quitHoldFrames(settings.gameSpeed)); }

void endPass() {
  ScreenFlip();
  // The counter wraps; the time since the last frame is the difference modulo 2^32. A frame that
  // took its whole length or more (or a lastTick from before a long pause) waits nothing. The
  // length is 16 ms unless the player slowed the game down.
  const uint32_t length = uint32_t(pacer.nextFrameMs(settings.gameSpeed));
  const uint32_t elapsed = uint32_t(GetNowCount()) - uint32_t(lastTick);
  if (elapsed < length) WaitTimer(int(length - elapsed));
  lastTick = GetNowCount();
}
