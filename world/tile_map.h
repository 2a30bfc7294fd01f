// The tile map: the permanent object that holds mapData and draws the tiles the camera sees.
#pragma once

#include <cstdint>

#include "objects/object.h"

constexpr int kMapRows = 256;
constexpr int kMapCols = 512;
constexpr int kTileSize = 32;

class C_map : public C_obj {
 public:
  C_map() : C_obj(ObjKind::TileMap) {}
  void draw() override;
  int32_t mapData[kMapRows][kMapCols] = {};
};

// The one tile-map object; it lives for the whole run and is never destroyed.
C_map& tileMapObject();
// Wraps a tile row or column into the current scene's map (the map repeats both ways).
int wrapRow(long long row);
int wrapCol(long long col);
// The tile code at a cell, wrapped into the current scene's map.
int32_t& mapCell(long long row, long long col);
