// What the fuzz targets that play the game share: a headless kit without drawing, started once
// a process over a data folder, the game put back to a fresh run before every input, and scenes
// played through the real loop passes (scene changes and all) with a scripted hand at the pad.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/game_loop.h"
#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "objects/obj_list.h"
#include "state/input.h"
#include "state/progress.h"
#include "state/scene_table.h"
#include "text/kana_font.h"
#include "world/background.h"
#include "world/tile_map.h"

namespace fuzz {

// A fresh folder under the system's temporary folder, for files a target writes.
inline std::string tempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// Starts the kit over `dataDir` the first time it is called; later calls do nothing.
inline void startGame(const std::string& dataDir) {
  static bool started = false;
  if (started) return;
  started = true;
  KitSetup setup;
  setup.headless = true;
  setup.render = false;
  setup.dataDir = dataDir;
  kitConfigure(setup);
  if (DxLib_Init() != 0) std::abort();
  buildSceneTable();
  buildGlyphMap();
  tileMapObject().name = "map";  // the permanent objects, as start-up names them
  tileMapObject().depth = 1000;
  backgroundObject().name = "haikei";
  backgroundObject().depth = 3000;
}

// The state a fresh run starts from, so that an input plays the same whatever ran before it.
inline void resetGame() {
  objList.clear();
  player = nullptr;
  initProgress();
  resetKeyConfig();
  resetHoldCounters();
  SRand(1);
  clsDx();
}

// Plays `frames` loop passes from the start of scene `scene`, the input of each pass given by
// `hand` (keys by scan code, pad bits); the scene may hand over to others on the way.
inline void playScene(int scene, int frames, const std::function<void(int frame, plat::InputState&)>& hand) {
  struct Hand : InputDevice {
    const std::function<void(int, plat::InputState&)>* hand = nullptr;
    int frame = 0;
    void read(int, plat::InputState& input) override {
      input = plat::InputState{};
      if (*hand) (*hand)(frame++, input);
    }
  } device;
  device.hand = &hand;
  kitUseInputDevice(&device);
  sceneNo = scene;
  loopState = LoopState::StartScene;
  lastTick = GetNowCount();
  for (int f = 0; f < frames; ++f) {
    if (!beginPass()) break;
    runScene();
    if (escapeHeld()) break;
    endPass();
  }
  kitUseInputDevice(nullptr);
  objList.clear();
  player = nullptr;
}

// A hand that presses what a player mashing through a scene would: right held, jump and attack
// in a rhythm, now and then the other actions, all through the default keys.
inline void masher(int frame, plat::InputState& in) {
  in.keys[kDefaultKey[ACT_RIGHT]] = frame % 240 < 200;
  in.keys[kDefaultKey[ACT_LEFT]] = frame % 240 >= 210;
  in.keys[kDefaultKey[ACT_JUMP]] = frame % 23 < 12;
  in.keys[kDefaultKey[ACT_ATTACK]] = frame % 7 == 0;
  in.keys[kDefaultKey[ACT_DOWN]] = frame % 97 < 5;
  in.keys[kDefaultKey[ACT_UP]] = frame % 61 < 3;
  in.keys[kDefaultKey[ACT_ITEM]] = frame % 131 == 0;
}

}  // namespace fuzz
