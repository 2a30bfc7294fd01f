// Fuzz target for the story file: any bytes, as "./story/story.txt". The first byte picks one
// of the six story scenes; the rest is the file. Its lines are read as the game reads them,
// each shown in a dialogue box pressed through to the end, and then the picked scene plays with
// the file as its words, a player pressing attack, so every box of it opens, fills and closes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_game.h"
#include "story/dialogue_box.h"
#include "story/story_lines.h"
#include "text/sjis.h"

namespace {

constexpr int kStoryScenes[] = {1, 19, 20, 21, 22, 23};
constexpr size_t kBoxesShown = 8;
constexpr int kBoxFrames = 400, kSceneFrames = 900;

// A data folder with the game's own stage files (the story scenes' props come from them) and a
// story file of the input's making.
const std::string& dataFolder() {
  static const std::string dir = [] {
    const std::string d = fuzz::tempFolder();
    std::filesystem::create_directories(d + "/story");
    std::filesystem::copy(std::string(VELMORA_DATA_DIR) + "/csv", d + "/csv");
    return d;
  }();
  return dir;
}

void pressAttack(int frame, plat::InputState& in) { in.keys[kDefaultKey[ACT_ATTACK]] = frame % 5 == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startGame(dataFolder());
  fuzz::resetGame();
  if (size == 0) return 0;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (std::FILE* f = std::fopen((dataFolder() + "/story/story.txt").c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }
  std::vector<std::string> problems;
  const std::vector<StoryLineEntry> lines = parseStoryLines(file, &problems);
  for (size_t i = 0; i < lines.size() && i < kBoxesShown; ++i) {
    C_serihu box(toSjis(lines[i].text), 12, 1, 256, 320, 255, toSjis(lines[i].speaker));
    for (int frame = 0; frame < kBoxFrames && box.live(); ++frame) {
      padHold[padMap[ACT_ATTACK]] = frame % 3 == 0 ? 1 : 0;  // a press every third frame
      box.update();
      box.draw();
    }
    fromSjis(box.text);
  }
  fuzz::playScene(kStoryScenes[data[0] % 6], kSceneFrames, pressAttack);
  return 0;
}
