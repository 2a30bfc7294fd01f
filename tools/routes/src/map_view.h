// Reading the running map for the distance field: its tiles, its exit, its springboards and the
// tracks of its lifts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/game_session.h"
#include "flood.h"

struct MapLayout {
  TileGrid grid;
  std::vector<std::pair<int, int>> goals;  // foot cells that reach the exit or the door
  std::vector<ExtraFooting> footings;      // springboards and lift tracks
  bool door = false;                       // the way out is a door: it opens on a press of up
  double exitX = 0, exitY = 0;
};

// Call while the map runs (just after it started). With `sampleLifts` a copy of the game
// (fork) plays `sampleFrames` idle frames and notes every cell a lift's top passes.
MapLayout readMapLayout(GameSession& session, bool sampleLifts, int sampleFrames = 480);

DistanceField buildField(const MapLayout& layout);
