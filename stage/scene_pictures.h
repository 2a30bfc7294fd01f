// What a scene will draw, named to the kit before the scene's first frame, so that no picture is
// decoded while it plays and what no scene needs can be released.
#pragma once

#include <vector>

// The picture handles the current scene may draw: the ones every scene draws, its background
// and insides, the tiles its map uses, its story's portraits and backdrops, and for the scenes
// that are played or told, every sprite sheet (kept small: only their visible parts are held).
std::vector<int> scenePictures();

// Names scenePictures() to the kit. Called once the scene's objects are placed.
void prepareScenePictures();
