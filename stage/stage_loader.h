// Stage files: "./csv/" + scene name + ".csv", a grid of comma-separated cells, one per tile.
// A number is a tile code; "name:value" creates the objects of `name` at that tile's centre
// and stores `value` as the tile beneath them.
#pragma once

#include <cstddef>
#include <string_view>

// The objects one stage file may create. The designed maps make at most 57 (stage3-3); a file
// that asks for more (a crowd of pursuers, cells full of background panels) gets its first
// 2000 and a line on the log saying how many object cells were skipped, so a broken or hostile
// file cannot stall the game. The words a map holds once (kOncePerMapWords) do not count.
inline constexpr size_t kMaxStageObjects = 2000;

// The longest stage file read. The largest map (stage3-3, 512 x 96 cells) is under 200 KiB;
// a longer file is refused unread.
inline constexpr size_t kMaxStageFileBytes = 4 << 20;

// The object a scene cannot go on without, which its stage file must hold exactly once: the
// heroine on a map, the menu, sheet or director of every other scene (the title's "title",
// a story scene's "daihonN"). Empty for a scene that needs none.
std::string_view leadingWord(int scene);

// Reads the current scene's stage file into mapData, creates its objects and starts its music.
// A file that cannot be read, is empty, or does not hold the scene's leading object exactly
// once is refused with one line on the log naming it and why: the scene's cells are left empty,
// and the game fades back to the title rather than run a scene nobody can leave. The title
// itself, having nowhere to go back to, places its menu at its usual place instead.
void loadStage();
