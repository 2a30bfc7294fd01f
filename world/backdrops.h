// The insides of the maps: rectangles of the world where a picture of the background sheet is
// laid behind the tiles instead of the scene's outdoor picture (the inside of a building, a cave
// under the cliffs). The picture is fixed to the world, moving with the tiles, and is laid again
// every 512 pixels across and 448 down from its origin, cut to the rectangle. Several rectangles
// with the same picture and origin join without a seam, so an inside of any shape is a few
// rectangles.
//
// Plain data with no game code, so that the level overview draws the same insides.
#pragma once

#include "state/scene_rows.h"

struct Backdrop {
  int scene;              // the scene table's row (state/scene_rows.h)
  int picture;            // cell of 背景.png
  int originX, originY;   // world pixel of one copy's top-left corner
  int col0, row0;         // the first tile column and row inside
  int col1, row1;         // the last ones, inside too
};

inline constexpr int kBackdropPictureW = 512;
inline constexpr int kBackdropPictureH = 448;

// stage3-3, the lighthouse cape (see its map source for the places):
// - the lighthouse, between its walls (columns 279-292) under the roof (rows 8-31); the door at
//   the bottom left and the way out to the gallery at the top right are gaps in the walls, so
//   the open air shows through them. The picture is laid from the left wall, so its middle is
//   the tower's;
// - the sea caves under the cliff top: the cave along the floor (rows 56-63), the shaft down from
//   the bridge's hole, the three openings from the high road (the cracks and the inlet, from the
//   ground line down) and the well below the bridge before the checkpoint. The solid rock among
//   them covers the picture, so the rectangles may take in rock; they keep off the open air
//   above the ground line. The picture's origin is the top of the cave, so its upper part is
//   what the low cave shows.
inline constexpr Backdrop kBackdrops[] = {
    {mapScene(3, 3), 34, 278 * 32, 8 * 32, 279, 8, 292, 31},
    {mapScene(3, 3), 35, 0, 56 * 32, 30, 33, 245, 63},   // the cave and the rock among the shafts
    {mapScene(3, 3), 35, 0, 56 * 32, 30, 32, 41, 32},    // under the bridge at the fork
    {mapScene(3, 3), 35, 0, 56 * 32, 78, 26, 80, 32},    // the first crack
    {mapScene(3, 3), 35, 0, 56 * 32, 117, 26, 125, 32},  // the inlet under the pendulum
    {mapScene(3, 3), 35, 0, 56 * 32, 158, 26, 160, 32},  // the crack with the bobbing crow
    {mapScene(3, 3), 35, 0, 56 * 32, 236, 32, 245, 32},  // under the bridge over the well
};
