// C_entora: the stage entry screen shown before every start or restart of a map. It saves the
// game and, for 120 frames, shows the stage's title and the map's name over a view of the map's
// world (its background picture, framed), the heroine and the lives left; then it fades into the
// map recorded in currentMap.
#pragma once

#include <string>
#include <vector>

#include "objects/object.h"

class C_entora : public C_chara {
 public:
  C_entora();
  void update() override;
  void draw() override;

  int frameCount = 0;
  std::string stageLine;  // Shift-JIS, for the bitmap font
  int livesShown;
};

// The stage title for a map row (4..18), Shift-JIS, with "　ハード" on the hard difficulty
// (heroHpMax 1); empty for any other row.
std::string stageTitle(int map, int hpMax);
// The map's own name for a map row (4..18), UTF-8, in the language in use ("はらっぱ", "The
// Meadow"); empty for any other row.
std::string mapName(int map);
// What the screen frames for a map row: the map's sky and its far clouds (none for the towers),
// and its background picture (-1 for none).
std::vector<int> entryViewSky(int map);
int entryViewPicture(int map);
// The first tile code of the ground set the view's foot is laid in for a map row; -1 for none.
int entryViewGround(int map);

// The factory word "entora".
void placeEntryScreen(double x, double y);
