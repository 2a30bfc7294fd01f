// Stage files: "./csv/" + scene name + ".csv", a grid of comma-separated cells, one per tile.
// A number is a tile code; "name:value" creates the objects of `name` at that tile's centre
// and stores `value` as the tile beneath them.
#pragma once

#include <cstddef>

// The objects one stage file may create. The designed maps make at most 57 (stage3-3); a file
// that asks for more (a crowd of pursuers, cells full of background panels) gets its first
// 2000 and a line on the log saying how many object cells were skipped, so a broken or hostile
// file cannot stall the game. The words a map holds once (kOncePerMapWords) do not count.
inline constexpr size_t kMaxStageObjects = 2000;

// Reads the current scene's stage file into mapData, creates its objects and starts its music.
void loadStage();
