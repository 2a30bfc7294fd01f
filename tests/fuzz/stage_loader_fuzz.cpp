// Fuzz target for the stage-file loader: any bytes, read as the stage file of a scene chosen by
// the first byte, must never crash the loader nor write outside the scene's cols x rows cells.
// The scene then plays for a few seconds with nobody at the controls, so whatever the file
// placed (pursuers in walls or on the map's edges, crowds of them, projectiles leaving the map)
// has to live with it.
//
// With clang:  cmake -DVELMORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ ...; build velmora_fuzz_stage_loader
//              and run it on tests/fuzz/corpus. Without clang the same target is built with a
//              small driver that replays the corpus, and CTest runs it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_loop.h"
#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "objects/obj_list.h"
#include "state/scene_table.h"
#include "world/background.h"
#include "world/tile_map.h"

namespace {

constexpr int32_t kSentinel = 0x5a5a5a5a;
constexpr int kFramesPlayed = 200;  // long enough for a thrower's first kiss

const std::string& dataDir() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::filesystem::create_directories(pattern + "/csv");
    KitSetup setup;
    setup.headless = true;
    setup.render = false;
    setup.dataDir = pattern;
    kitConfigure(setup);
    if (DxLib_Init() != 0) std::abort();
    buildSceneTable();
    tileMapObject().name = "map";  // the permanent objects, as start-up names them
    backgroundObject().name = "haikei";
    return pattern;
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
  for (auto& row : map)
    for (int32_t& cell : row) cell = kSentinel;
  auto outsideUntouched = [&] {
    for (int r = 0; r < kMapRows; ++r)
      for (int c = 0; c < kMapCols; ++c)
        if ((r >= scene.rows || c >= scene.cols) && map[r][c] != kSentinel) return false;
    return true;
  };
  startScene();
  if (!outsideUntouched()) std::abort();
  for (int frame = 0; frame < kFramesPlayed; ++frame) {
    updateAll();
    drawAll();
    reapObjects();
  }
  if (!outsideUntouched()) std::abort();
  objList.clear();
  player = nullptr;
  clsDx();
  return 0;
}
