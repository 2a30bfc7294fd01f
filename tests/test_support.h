// Helpers shared by the game's tests: the kit's helpers, held actions, and a headless kit with
// the scene table and the permanent objects.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "kit_support.h"
#include "objects/obj_list.h"
#include "state/input.h"
#include "state/scene_table.h"
#include "world/background.h"
#include "world/tile_map.h"

// Sets this frame's joypad counters as the game would see them with exactly these actions held:
// each held one grows by one (1 on its first frame), every other bit is up.
inline void holdActions(std::initializer_list<Action> held) {
  int32_t next[16] = {};
  for (Action a : held) next[padMap[a]] = padHold[padMap[a]] + 1;
  for (int b = 0; b < 16; ++b) padHold[b] = next[b];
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
