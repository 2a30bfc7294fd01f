// A small world for the enemy tests: a map drawn from text rows on stage 2-1 (256 x 32, items
// may drop there) with the camera on its bottom screen, the heroine standing still where a test puts her, and enemies made by the
// factory's own words. Frames are stepped in-process: every listed object but the heroine is
// updated in list order and the dead are reaped, so a test moves her by hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "kit/kit_setup.h"
#include "state/assets.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "stage/factory.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_table.h"
#include "test_support.h"
#include "world/tile_map.h"

class EnemyWorld : public SceneKit {
 protected:
  void SetUp() override {
    SceneKit::SetUp();
    sceneNo = 7;
    initProgress();
    killCount = 0;
    playState = PlayState::Play;
    // The camera on the bottom screen of the map, like a stage starts: rows 10 to 21 in view.
    scrollX = shake = 0;
    scrollY = 320;
    for (auto& row : tileMapObject().mapData)
      for (int32_t& t : row) t = -1;
  }
  void TearDown() override {
    objList.clear();
    player = nullptr;
    if (sheetLoaded) {
      for (int i = 0; i < 196; ++i) enemyGraph[i] = enemyGraphR[i] = 0;
    }
    SceneKit::TearDown();
  }

  // The built enemy sheet, for the tests that look at what is drawn; false when the data has
  // not been built.
  bool loadEnemySheet() {
    namespace fs = std::filesystem;
    const fs::path sheet = fs::path(VELMORA_DATA_DIR) / "gazo" / "敵小.png";
    if (!fs::exists(sheet)) return false;
    fs::create_directories(data.file("gazo"));
    fs::copy_file(sheet, data.file("gazo/敵小.png"), fs::copy_options::overwrite_existing);
    sheetLoaded = LoadDivGraph("./gazo/敵小.png", 196, 14, 14, 128, 128, enemyGraph) == 0 &&
                  LoadReverseDivGraph("./gazo/敵小.png", 196, 14, 14, 128, 128, enemyGraphR) == 0;
    return sheetLoaded;
  }
  // How many pixels of the screen rectangle [x0, x1) x [y0, y1) drawing `o` alone changes.
  int inkOf(C_obj& o, int x0, int y0, int x1, int y1) {
    ClearDrawScreen();
    const plat::Image before = kitScreen();
    o.draw();
    const plat::Image& after = kitScreen();
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += before.at(x, y) != after.at(x, y);
    return n;
  }

  // Map rows from `top` down: '#' ground (tile 1), '=' a one-way ledge, 'M' the marker tile
  // 1475, 'B' a large breakable block; anything else is empty. Column 0 is the first character.
  void draw(int top, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) {
        const char k = rows[r][c];
        tileMapObject().mapData[top + r][c] = k == '#' ? 1 : k == '=' ? 720 : k == 'M' ? 1475 : k == 'B' ? 444 : -1;
      }
  }
  // A floor of solid tiles along row `row` (the default ground of most tests: feet at y 640).
  void floorAt(int row = 20) {
    for (int c = 0; c < 256; ++c) tileMapObject().mapData[row][c] = 1;
  }
  // The heroine standing with her feet on the bottom of the cell (col, row), like the factory
  // places her. She is listed but never updated: tests move her themselves.
  C_kikuo& heroineAt(int col, int row) {
    auto* her = new C_kikuo((col + 0.5) * 32, (row + 0.5) * 32);
    objList.addFront(her);
    player = her;
    return *her;
  }
  // The objects of a stage-file word at the centre of cell (col, row); returns the newest
  // object of type T, which the word made (the factory adds at the front of the list).
  template <class T = C_enemy>
  T& place(const char* word, int col, int row) {
    createObjects(word, (col + 0.5) * 32, (row + 0.5) * 32);
    T* made = nullptr;
    objList.forEach([&](C_obj* o) {
      if (!made) made = dynamic_cast<T*>(o);
    });
    if (!made) ADD_FAILURE() << word << " made nothing of the expected type";
    return *made;
  }
  // One frame of play for everything but the heroine.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      objList.sortByOrder();
      objList.forEach([](C_obj* o) {
        if (o->live() && o->name != "kikuo") o->update();
      });
      objList.reap();
    }
  }
  // Frames of the whole scene as the loop runs them, the heroine included.
  void play(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      objList.sortByOrder();
      objList.forEach([](C_obj* o) {
        if (o->live()) o->update();
      });
      objList.reap();
    }
  }
  int count(const std::string& name) {
    int n = 0;
    objList.forEach([&](C_obj* o) { n += o->name == name && o->live(); });
    return n;
  }
  bool sheetLoaded = false;
  template <class T>
  T* find(const std::string& name) {
    T* found = nullptr;
    objList.forEach([&](C_obj* o) {
      if (!found && o->name == name && o->live()) found = dynamic_cast<T*>(o);
    });
    return found;
  }
};
