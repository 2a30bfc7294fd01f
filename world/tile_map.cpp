#include "world/tile_map.h"

#include <cmath>

#include "kit/kit.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/scene_table.h"

C_map& tileMapObject() {
  // Allocated once and never freed: the list must never destroy it, even at exit.
  static C_map* map = new C_map;
  return *map;
}

namespace {
int wrap(long long v, int size) {
  if (size <= 0) return 0;
  if (v >= 0 && v < size) return int(v);  // the usual case, on the map: no division
  return int((size + v % size) % size);
}
}  // namespace

int wrapRow(long long row) {
  const int rows = currentScene().rows;
  return wrap(row, rows < 1 || rows > kMapRows ? kMapRows : rows);
}

int wrapCol(long long col) {
  const int cols = currentScene().cols;
  return wrap(col, cols < 1 || cols > kMapCols ? kMapCols : cols);
}

int32_t& mapCell(long long row, long long col) {
  static C_map& map = tileMapObject();
  const SceneInfo& scene = currentScene();
  const int rows = scene.rows < 1 || scene.rows > kMapRows ? kMapRows : scene.rows;
  const int cols = scene.cols < 1 || scene.cols > kMapCols ? kMapCols : scene.cols;
  return map.mapData[wrap(row, rows)][wrap(col, cols)];
}

void C_map::draw() {
  // Leaving the scene: the next scene's size would cut this map wrongly, under the fade-out's black.
  if (loopState == LoopState::TearDown) return;
  // t(v) = -trunc(-v): floor for the camera's usual non-negative values.
  auto t = [](double v) { return (long long)(-std::trunc(-v)); };
  const long long top = t(scrollY / kTileSize) - 1, bottom = t((scrollY + 384) / kTileSize);
  const long long left = t(scrollX / kTileSize) - 1, right = t((scrollX + 512) / kTileSize);
  if (bottom - top > 64 || right - left > 64) return;  // a camera far off any map: nothing sensible to draw
  // The map columns of the screen, wrapped once for all its rows.
  int cols[66];
  for (long long j = left; j <= right; ++j) cols[j - left] = wrapCol(j);
  for (long long i = top; i <= bottom; ++i) {
    const int32_t* row = mapData[wrapRow(i)];
    for (long long j = left; j <= right; ++j) {
      const int32_t code = row[cols[j - left]];
      if (code >= 0 && code < 3600)
        DrawGraphF(float(j * kTileSize - scrollX), float(i * kTileSize - scrollY), tileGraph[code], TRUE);
    }
  }
}
