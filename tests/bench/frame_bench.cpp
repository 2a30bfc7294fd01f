// Benchmarks of the frame and of start-up. Run build/tests/velmora_bench.
//   BM_Frame            one loop pass (input, update, draw, reap, flip) with 60 sprites of
//                       128 x 128 over the tile map and background, on the headless rasteriser
//   BM_LoadAssets       loadAssets over the real data (or a stand-in of the same sizes when the
//                       data has not been generated); reports decoded picture and sound memory
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_loop.h"
#include "app/startup.h"
#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "kit/platform/backend.h"
#include "objects/obj_list.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/scene_table.h"

namespace fs = std::filesystem;

namespace {

bool realDataPresent() { return fs::exists(fs::path(VELMORA_DATA_DIR) / "gazo" / "敵小.png"); }

// Writes pictures of the game's sheet sizes (a simple pattern) into `dir`.
void writeStandIn(const std::string& dir) {
  struct Sheet {
    const char* name;
    int w, h;
  } sheets[] = {
      {"マップ.png", 1920, 1920},      {"背景.png", 3072, 2688},  {"小物.png", 512, 384},
      {"敵小.png", 1792, 1792},        {"選択.png", 1024, 768},   {"文字.png", 1080, 960},
      {"中物.png", 512, 512},          {"巨大.png", 1600, 1600},  {"よこなが.png", 2048, 1536},
      {"キーコンフィグ.png", 1040, 1068}, {"空.png", 1024, 2688},
  };
  fs::create_directories(dir + "/gazo/tatie");
  std::string error;
  auto pattern = [](int w, int h) {
    plat::Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.at(x, y) = ((x / 16 + y / 16) % 3) ? plat::argb(255, x & 255, y & 255, 90) : 0;
    return img;
  };
  for (const Sheet& s : sheets) plat::encodePng(dir + "/gazo/" + s.name, pattern(s.w, s.h), error);
  const plat::Image costume = pattern(1792, 512);
  for (const auto& pair : kCostumeFiles)
    for (const char* f : pair) plat::encodePng(dir + "/" + std::string(f).substr(2), costume, error);
  const plat::Image portrait = pattern(400, 600);
  for (const auto& row : kPortraitNames)
    for (const char* n : row)
      if (n) plat::encodePng(dir + "/gazo/tatie/" + n + ".png", portrait, error);
}

std::string dataDir() {
  if (realDataPresent()) return VELMORA_DATA_DIR;
  static std::string standIn;
  if (standIn.empty()) {
    standIn = (fs::temp_directory_path() / "velmora-bench-data").string();
    if (!fs::exists(standIn + "/gazo/敵小.png")) writeStandIn(standIn);
  }
  return standIn;
}

void startKit(bool render) {
  KitSetup setup;
  setup.headless = true;
  setup.render = render;
  setup.dataDir = dataDir();
  kitConfigure(setup);
  DxLib_Init();
}

class Sprite : public C_chara {
 public:
  Sprite(int i, int cell) : phase(i * 0.37) {
    graph = cell;
    depth = 100 + i;
  }
  void update() override {
    t += 1;
    x = scrollX + 256 + 220 * std::sin(phase + t * 0.02);
    y = scrollY + 192 + 150 * std::cos(phase * 1.7 + t * 0.03);
  }
  double phase;
  double t = 0;
};

void BM_LoadAssets(benchmark::State& state) {
  const bool real = realDataPresent();
  size_t images = 0, sounds = 0;
  for (auto _ : state) {
    startKit(true);
    loadAssets();
    images = kitImageBytes();
    sounds = kitSoundBytes();
    DxLib_End();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["real_data"] = real ? 1 : 0;
  state.counters["picture_MiB"] = double(images) / (1 << 20);
  state.counters["sound_MiB"] = double(sounds) / (1 << 20);
  state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_LoadAssets)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Frame(benchmark::State& state) {
  startKit(true);
  loadAssets();
  sceneNo = 4;  // a stage map: background colour, parallax picture and tiles
  loopState = LoopState::StartScene;
  beginPass();
  runScene();
  for (int i = 0; i < 60; ++i) objList.addBack(new Sprite(i, enemyGraph[i % 196]));
  for (auto _ : state) {
    beginPass();
    runScene();
    endPass();
  }
  state.counters["objects"] = double(objList.size());
  objList.clear();
  DxLib_End();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
