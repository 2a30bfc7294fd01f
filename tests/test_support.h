// Helpers shared by the tests: a temporary folder and a headless kit around a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/input.h"
#include "app/kit.h"
#include "app/kit_setup.h"
#include "app/scene_table.h"
#include "objects/obj_list.h"
#include "world/background.h"
#include "world/tile_map.h"

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    fs::create_directories(fs::path(file(name)).parent_path());
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream f(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

 private:
  std::string path_;
};

// Runs the kit headless over a temporary data folder for the length of a test.
class HeadlessKit : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetup setup;
    setup.headless = true;
    setup.dataDir = data.path();
    kitConfigure(setup);
    kitUseInputScript(nullptr);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override { DxLib_End(); }
  TempDir data;
};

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
