// A headless kit with the game's tables loaded over a temporary data folder, for the story and
// screen tests: the glyph map, the scene table, a clean object list, and actions driven by
// setting their joypad counters frame by frame.
#pragma once

#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/startup.h"
#include "kit/kit_setup.h"
#include "objects/obj_list.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/saves.h"
#include "state/scene_table.h"
#include "state/story_state.h"
#include "test_support.h"
#include "world/background.h"
#include "world/tile_map.h"

// The story files as the game ships them.
inline std::string shippedStoryFile(const char* name = "story.txt") {
  std::ifstream f(std::string(VELMORA_SOURCE_DIR) + "/story/lines/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}
inline std::string shippedEnglishStoryFile() { return shippedStoryFile("story.en.txt"); }

class GameTables : public HeadlessKit {
 protected:
  // Sound files to create (any non-empty file is a sound to the headless kit), so that the
  // sounds a test listens for have handles.
  virtual std::set<std::string> soundFiles() const { return {}; }

  void SetUp() override {
    HeadlessKit::SetUp();
    for (const std::string& f : soundFiles()) data.write(f, "x");
    data.write("story/story.txt", shippedStoryFile());
    data.write("story/story.en.txt", shippedEnglishStoryFile());
    setSaveDir(saves.path());
    loadAssets();
    resetKeyConfig();
    resetHoldCounters();
    objList.clear();
    player = nullptr;
    scrollX = scrollY = 0;
    playState = PlayState::Play;
    scriptStep = 0;
    for (int i = 0; i < kPortraitSlots; ++i) portraitChar[i] = portraitExpr[i] = portraitState[i] = 0;
    loopState = LoopState::RunScene;
    sceneNo = 0;
  }
  void TearDown() override {
    objList.clear();
    setSaveDir("");
    HeadlessKit::TearDown();
  }

  // Sets the counters of this frame: the listed actions are held (a press on their first
  // frame), every other action is up.
  void pads(std::initializer_list<Action> held) { holdActions(held); }
  // One frame of the running scene with the given actions held.
  void frame(std::initializer_list<Action> held = {}) {
    ProcessMessage();  // a new pass: this frame's sounds and log lines
    pads(held);
    runScene();
  }
  // Writes the one-screen stage file of `scene` with the given words in its top row.
  void writeScreen(const std::string& scene, std::initializer_list<const char*> words) {
    std::string csv;
    for (int r = 0; r < 12; ++r) {
      for (int c = 0; c < 16; ++c) {
        const size_t i = size_t(c);
        csv += r == 0 && i < words.size() ? std::string(words.begin()[i]) + ":0" : "0";
        csv += c == 15 ? "\n" : ",";
      }
    }
    data.write("csv/" + scene + ".csv", csv);
  }
  // Starts scene `row` as the loop would: its first frame is the start, the next the first update.
  void startAt(int row) {
    sceneNo = row;
    loopState = LoopState::StartScene;
    frame();
  }
  // The effect indices started in this frame.
  static std::vector<int> soundsThisFrame() {
    std::vector<int> out;
    for (int h : kitSoundsStartedThisPass())
      if (seIndexOfHandle(h) >= 0) out.push_back(seIndexOfHandle(h));
    return out;
  }
  // A press: one frame with the action down, then one with it up.
  void press(Action a) {
    frame({a});
    frame();
  }
  template <class T>
  T* find(const char* name) {
    return static_cast<T*>(objList.findObject(name));
  }

  TempDir saves;
};
