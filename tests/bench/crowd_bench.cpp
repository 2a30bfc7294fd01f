// Benchmarks of crowded play maps, beside the 16.67 ms frame budget.
//   BM_CrowdedMap/render:0|1   a stage map with 60 pursuers of every family on the first screen
//                              and 240 more along the map, the heroine standing among them
//   BM_LiftsAndFloat/render:0|1  40 lifts of every moving kind, springboards, and the giant float
//                              chasing the heroine up to the ledge she waits on
// Each reports frames a second and the frame time as a share of the budget.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/startup.h"
#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "player/stage_timer.h"
#include "stage/factory.h"
#include "state/play_state.h"
#include "state/scene_table.h"
#include "world/background.h"
#include "world/tile_map.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60;

const std::vector<const char*> kPursuers = {
    "pink",  "pink2",  "haneo",  "haneo2", "haneo3", "burihu", "burihu2", "goreo",   "karasuy", "karasuus",
    "karasumh", "karasut", "kiss", "kiss2", "mogura", "mogura2", "mogura3", "mogura4", "mogura5", "rizen",
    "heru",  "hatot",  "hatoy",  "bozu",   "nokoud", "nokolr", "nokolr2", "nokot",   "ueki",    "ueki2"};

// A scene of stage 2-1's size and background with a floor along row 24 and nothing else, the
// heroine at its start; `fill` places the rest.
template <class Fill>
void startCrowd(bool render, Fill fill) {
  KitSetup setup;
  setup.headless = true;
  setup.render = render;
  setup.dataDir = VELMORA_DATA_DIR;
  kitConfigure(setup);
  DxLib_Init();
  loadAssets();
  sceneNo = 7;
  loopState = LoopState::StartScene;
  beginPass();
  runScene();
  // The scene's own stage file is set aside: the crowd is built here, on a plain floor.
  objList.clear();
  player = nullptr;
  objList.addFront(&tileMapObject());
  objList.addFront(&backgroundObject());
  auto& map = tileMapObject().mapData;
  for (auto& row : map)
    for (int32_t& t : row) t = -1;
  for (int c = 0; c < 256; ++c)
    for (int r = 24; r < 32; ++r) map[r][c] = 1;
  createObjects("kikuo", 3.5 * 32, 23.5 * 32);
  fill();
}

void finish(benchmark::State& state) {
  state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["budget_ms"] = kBudgetMs;
  state.counters["objects"] = double(objList.size());
  state.counters["her_alive"] = player && player->live() ? 1 : 0;
  objList.clear();
  DxLib_End();
}

void runFrames(benchmark::State& state) {
  auto* timer = dynamic_cast<C_time*>(objList.findObject("time"));
  for (auto _ : state) {
    // She stays in the middle of the crowd, untouchable, and the clock never runs out: the scene
    // never stops for her death.
    if (player) player->touchable = 0;
    if (timer) timer->timeLeft = 500;
    beginPass();
    runScene();
    endPass();
  }
}

void BM_CrowdedMap(benchmark::State& state) {
  startCrowd(state.range(0) != 0, [] {
    for (int i = 0; i < 60; ++i) {
      const double row = i % 3 == 0 ? 20.5 : 23.5;  // flyers and pots higher up
      createObjects(kPursuers[size_t(i) % kPursuers.size()], (1.5 + (i * 14) % 15) * 32 + (i % 7), row * 32);
    }
    for (int i = 0; i < 240; ++i)
      createObjects(kPursuers[size_t(i) % kPursuers.size()], (16.5 + i * 239 / 240) * 32, 23.5 * 32);
  });
  runFrames(state);
  finish(state);
}
BENCHMARK(BM_CrowdedMap)->ArgName("render")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LiftsAndFloat(benchmark::State& state) {
  startCrowd(state.range(0) != 0, [] {
    const char* kinds[] = {"liftm", "liftu", "liftkh", "liftkm", "lifthas", "lifthash", "lifto", "hliftm", "hliftkh", "jandai"};
    for (int i = 0; i < 40; ++i) createObjects(kinds[i % 10], (2.5 + i * 6) * 32, (i % 10 == 9 ? 23.5 : 14.5) * 32);
    createObjects("omatu", 4.5 * 32, 23.5 * 32);
    // She waits on a ledge high above the float's reach, past its start line: it chases up to
    // her and leaps at her for ever.
    for (int c = 14; c <= 18; ++c) tileMapObject().mapData[8][c] = 1;
    player->x = 16 * 32;
    player->y = 8 * 32 - player->hh;
  });
  runFrames(state);
  finish(state);
}
BENCHMARK(BM_LiftsAndFloat)->ArgName("render")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
