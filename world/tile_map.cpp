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

int32_t& mapCell(long long row, long long col) { return tileMapObject().mapData[wrapRow(row)][wrapCol(col)]; }

void C_map::draw() {
  // t(v) = -trunc(-v): floor for the camera's usual non-negative values.
  auto t = [](double v) { return (long long)(-std::trunc(-v)); };
  const long long top = t(scrollY / kTileSize) - 1, bottom = t((scrollY + 384) / kTileSize);
  const long long left = t(scrollX / kTileSize) - 1, right = t((scrollX + 512) / kTileSize);
  for (long long i = top; i <= bottom; ++i) {
    for (long long j = left; j <= right; ++j) {
      const int32_t code = mapData[wrapRow(i)][wrapCol(j)];
      if (code >= 0 && code < 3600)
        DrawGraphF(float(j * kTileSize - scrollX), float(i * kTileSize - scrollY), tileGraph[code], TRUE);
    }
  }
}
