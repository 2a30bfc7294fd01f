// C_entora: the stage entry screen shown before every start or restart of a map. It saves the
// game, shows the stage's title, the heroine and the lives left for 120 frames, then fades into
// the map recorded in currentMap.
#pragma once

#include <string>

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

// The factory word "entora".
void placeEntryScreen(double x, double y);
