// Helpers shared by the game's tests: the kit's helpers, held actions, and a headless kit with
// the scene table and the permanent objects.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "kit_support.h"
#include "objects/obj_list.h"
#include "state/input.h"
#include "state/scene_table.h"
#include "world/background.h"
#include "world/tile_map.h"

// Sets this frame's counters as the game would see them with exactly these actions' keys held:
// each held one grows by one (1 on its first frame) in its key's counter and its joypad bit's,
// every other action's key and bit is up. Menus read the keys; play reads the bits.
inline void holdActions(std::initializer_list<Action> held) {
  int32_t next[16] = {};
  int32_t nextKey[kActionCount] = {};
  for (Action a : held) {
    next[padMap[a]] = padHold[padMap[a]] + 1;
    nextKey[a] = keyHold[keyMap[a]] + 1;
  }
  for (int b = 0; b < 16; ++b) padHold[b] = next[b];
  for (int a = 0; a < kActionCount; ++a) keyHold[keyMap[a]] = 0;
  for (int a = 0; a < kActionCount; ++a) keyHold[keyMap[a]] = std::max(keyHold[keyMap[a]], nextKey[a]);
}

// Sets this frame's counters as a pad with exactly these bits held makes them, no key down: each
// held bit grows by one in the pad's own counters and in the actions' counters.
inline void holdButtons(std::initializer_list<int> bits) {
  int32_t next[16] = {};
  for (int b : bits) next[b] = buttonHold[b] + 1;
  for (int b = 0; b < 16; ++b) buttonHold[b] = padHold[b] = next[b];
  for (int a = 0; a < kActionCount; ++a) keyHold[keyMap[a]] = 0;
}

// A headless kit with the scene table built, the permanent objects named as start-up names them
// and an empty object list before and after the test.
class SceneKit : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    buildSceneTable();
    tileMapObject().name = "map";
    tileMapObject().depth = 1000;
    backgroundObject().name = "haikei";
    backgroundObject().depth = 3000;
    objList.clear();
  }
  void TearDown() override {
    objList.clear();
    HeadlessKit::TearDown();
  }
};
