// Stage files: "./csv/" + scene name + ".csv", a grid of comma-separated cells, one per tile.
// A number is a tile code; "name:value" creates the objects of `name` at that tile's centre
// and stores `value` as the tile beneath them.
#pragma once

// Reads the current scene's stage file into mapData, creates its objects and starts its music.
void loadStage();
