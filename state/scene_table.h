// The scene table: one row per scene (title, menus, story scenes, the fifteen maps, ending...).
#pragma once

#include <string>

#include "state/scene_rows.h"

// The skies behind the outdoor maps, by stage and time of day: kind k is row k of 空.png, its
// cells 2k (the sky, fixed to the screen) and 2k + 1 (its far clouds, drifting slowly).
enum class Sky : int {
  None = -1,
  MeadowMorning,      // stage 1
  HeightsNoon,        // stage 2
  SeasideAfternoon,   // stage 3
  ShrineDusk,         // stage 4-2
  FestivalAfternoon,  // stage 5-1
  FestivalNight,      // stage 5-2
  ChaseDawn,          // stage 5-3
};
constexpr int kSkyKinds = 7;

struct SceneInfo {
  std::string name;  // the stage file is "./csv/" + name + ".csv"
  int bgColor = 0;   // fill colour of the background object (a GetColor value)
  int bgImage = 0;   // cell of the background sheet, -1 none
  int bgm = 0;       // music index, -1 none
  int cols = 0;      // map width in tiles
  int rows = 0;      // map height in tiles
  int startY = 0;    // the heroine's start height in world pixels; 0 or -1 none
  Sky sky = Sky::None;  // the sky over the fill colour, behind the picture; None: the fill shows
};

constexpr int kSceneRows = 30;    // rows 27..29 stay empty and are never selected
constexpr int kSceneCount = 27;

extern SceneInfo sceneTable[kSceneRows];

// The scene cycle's step in the frame loop. The trace writes the value's number.
enum class LoopState : int {
  StartScene = 0,  // the next pass starts the scene sceneNo
  RunScene = 1,    // every pass updates, draws and reaps the scene's objects
  TearDown = 2,    // the next pass tears the scene down, and the one after starts sceneNo
};

// The scene cycle: only the fade-out object writes these (it sets sceneNo and TearDown).
extern LoopState loopState;
extern int sceneNo;  // the current (or next) row of the scene table (state/scene_rows.h)
// The player chose to end the game (the title's last entry, おわる): the shell ends the program
// after this pass, as it does for Escape held. A fresh run clears it.
extern bool endChosen;

// Fills the rows; needs the kit running (colours come from GetColor).
void buildSceneTable();

// The current row (sceneNo), or an empty row if sceneNo is out of range. Every tile probe asks
// for it, so it is inline.
extern const SceneInfo kNoScene;
inline const SceneInfo& currentScene() { return sceneNo >= 0 && sceneNo < kSceneRows ? sceneTable[sceneNo] : kNoScene; }
