// The rows of the scene table by name. This header and the table's own rows
// (state/scene_table.cpp) are the only places that say which number a scene has; everything else
// names the row it means. Free of game state, so the level tools share it.
#pragma once

// One-screen scenes: the title, the menus, the screens between stages.
constexpr int kSceneTitle = 0;      // "title"
constexpr int kSceneKeyConfig = 2;  // "kconfig"
constexpr int kSceneEntry = 3;      // "entora": the stage title before a map, which saves
constexpr int kSceneEnding = 24;    // "ending": the line-up and the staff roll
constexpr int kSceneGameOver = 25;  // "gameover"
constexpr int kSceneCong = 26;      // "cong": the congratulations after normal or hard

// The fifteen maps, three a stage, in play order: "stage1-1" ... "stage5-3".
constexpr int kFirstMapScene = 4;
constexpr int kLastMapScene = 18;
constexpr int kMapsPerStage = 3;
// The row of map `map` (1..3) of stage `stage` (1..5).
constexpr int mapScene(int stage, int map) { return kFirstMapScene + kMapsPerStage * (stage - 1) + (map - 1); }
constexpr bool isMapScene(int row) { return row >= kFirstMapScene && row <= kLastMapScene; }
// The last map, the float chase, where the game's end is (its door leads to the last story).
constexpr int kChaseScene = mapScene(5, 3);

// The six story scenes "move1" ... "move6": the opening before stage 1, then one after each
// stage's door. The opening's row comes right after the title's; the other five follow the maps.
constexpr int storyScene(int n) { return n == 1 ? 1 : kLastMapScene + (n - 1); }
constexpr bool isStoryScene(int row) { return row == storyScene(1) || (row >= storyScene(2) && row <= storyScene(6)); }

static_assert(mapScene(5, 3) == kLastMapScene && storyScene(6) + 1 == kSceneEnding && kSceneCong + 1 == 27);
