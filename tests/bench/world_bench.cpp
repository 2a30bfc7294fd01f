// Benchmarks of the world: the floor probe every moving sprite calls, and a full screen of tiles.
#include <benchmark/benchmark.h>

#include "app/game_loop.h"
#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/scene_table.h"
#include "world/physics.h"
#include "world/tile_map.h"

namespace {

void BM_OnGround(benchmark::State& state) {
  buildSceneTable();
  sceneNo = 4;
  auto& map = tileMapObject().mapData;
  // Row 23 holds tile 905 at columns 0, 7, 14 and so on, above filled rows 24 to 31.
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 256; ++c) map[r][c] = r >= 24 ? 1 : (r == 23 && c % 7 == 0 ? 905 : -1);
  C_chara body;
  body.hw = 10;
  body.hh = 33;
  double x = 100;
  for (auto _ : state) {
    body.x = x;
    // The offset lifts y by 0 to 4 pixels from 735, so the probe's answer is not asked at one
    // height only: x = 100 gives 735, x = 103.7 gives 732.
    body.y = 24 * 32 - 33 - (int(x) % 5);
    benchmark::DoNotOptimize(onGround(body));
    // The map is 256 * 32 = 8192 pixels wide, so starting again past 8000 keeps x inside it.
    x = x > 8000 ? 100 : x + 3.7;
  }
}
BENCHMARK(BM_OnGround);

void BM_DrawTileScreen(benchmark::State& state) {
  KitSetup setup;
  setup.headless = true;
  setup.dataDir = VELMORA_DATA_DIR;
  kitConfigure(setup);
  DxLib_Init();
  LoadDivGraph("./gazo/マップ.png", 3600, 60, 60, 32, 32, tileGraph);
  buildSceneTable();
  sceneNo = 4;
  auto& map = tileMapObject().mapData;
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 256; ++c) map[r][c] = (r * 7 + c) % 720;  // every visible tile drawn
  scrollY = 640;
  for (auto _ : state) {
    scrollX += 1.5;
    tileMapObject().draw();
  }
  // A failed load leaves the handle -1; the counter then reads 0 and marks a timing taken without
  // the tile pictures.
  state.counters["tile_sheet_loaded"] = tileGraph[1] != -1 ? 1 : 0;
  DxLib_End();
}
BENCHMARK(BM_DrawTileScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
