// Fuzz target for the stage-file loader: any bytes, read as the stage file of a scene chosen by
// the first byte, must never crash the loader nor write outside the scene's cols x rows cells,
// and a map either has exactly one heroine or is refused (no heroine, a fade back to the title).
// The scene then plays for a few seconds with nobody at the controls, so whatever the file
// placed (pursuers in walls or on the map's edges, crowds of them, projectiles leaving the map)
// has to live with it (a crowd for fewer frames). Drawing is off, so the passes do no pixel work:
// only the game's own, and the draw code runs on one pass in eight.
//
// docs/testing.md says how to fuzz it; CTest replays its corpus in tests/fuzz/corpus/stage_loader.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_game.h"

namespace {

constexpr int32_t kSentinel = 0x5a5a5a5a;
constexpr int kFramesPlayed = 200;  // long enough for a thrower's first kiss
// A crowd plays fewer frames, so that an input costs about what a designed map (57 objects at
// most) costs over its 200: 2000 objects get 50 frames, each of them still meeting the walls,
// the edges and the others it was placed among.
constexpr size_t kObjectFramesPlayed = 100000;
constexpr int kFewestFramesPlayed = 50;
// Drawing never changes the game, and with drawing off a draw pass is only the depth sort and the
// objects' own draw code: one pass in eight (and the last) covers that code at an eighth of the
// cost, which was a fifth of the target's time.
constexpr int kDrawEvery = 8;

const std::string& dataDir() {
  static const std::string dir = [] {
    const std::string folder = fuzz::tempFolder();  // a data folder with no stage files but the input
    std::filesystem::create_directories(folder + "/csv");
    fuzz::startGame(folder);
    return folder;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = dataDir();
  sceneNo = size > 0 ? data[0] % kSceneCount : 0;
  const SceneInfo& scene = sceneTable[sceneNo];
  const std::string path = dir + "/csv/" + scene.name + ".csv";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 1) std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
  }
  auto& map = tileMapObject().mapData;
  static const std::vector<int32_t> sentinelRow(kMapCols, kSentinel);
  for (auto& row : map) std::fill(std::begin(row), std::end(row), kSentinel);
  // Row by row, so that the check costs what a comparison of memory costs, not a branch a cell.
  auto outsideUntouched = [&] {
    for (int r = 0; r < kMapRows; ++r) {
      const int from = r >= scene.rows ? 0 : std::min(scene.cols, kMapCols);
      if (std::memcmp(&map[r][from], sentinelRow.data(), size_t(kMapCols - from) * sizeof(int32_t)) != 0) return false;
    }
    return true;
  };
  // Each step a pass of its own, as in the game: the log lines and sounds of the last one go, so
  // nothing grows from one input to the next.
  ProcessMessage();
  startScene();
  if (!outsideUntouched()) std::abort();
  if (sceneNo >= kFirstMapScene && sceneNo <= kLastMapScene) {
    int heroines = 0, fades = 0;
    objList.forEach([&](C_obj* o) {
      heroines += o->name == "kikuo";
      fades += o->name == "feedout";
    });
    if (heroines + fades != 1) std::abort();
  }
  const int frames = std::clamp(int(kObjectFramesPlayed / std::max<size_t>(objList.size(), 1)), kFewestFramesPlayed,
                                kFramesPlayed);
  for (int frame = 0; frame < frames; ++frame) {
    ProcessMessage();
    updateAll();
    if (frame % kDrawEvery == 0 || frame == frames - 1) drawAll();
    reapObjects();
  }
  if (!outsideUntouched()) std::abort();
  objList.clear();
  player = nullptr;
  clsDx();
  return 0;
}
