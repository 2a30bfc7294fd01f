// C_pdie, the fallen heroine flying off the screen, which leads to another try or to game over;
// C_life, the status bar at the top left of the screen: the hit-point gauge, the item stock and
// the lives left.
#pragma once

#include "objects/object.h"

class C_pdie : public C_chara {
 public:
  // Takes the life at once.
  C_pdie(double x, double y, int graph, double dir);
  void update() override;

  int dieTick = 0;
};

class C_life : public C_chara {
 public:
  C_life();
  void update() override;
  void draw() override;
  // hp (the base field) is the hit points shown: it follows heroHp one point a frame.
};

// The lives count as the status bar shows it: 0 to 999 (more than 999 shows 999, the most an
// extra life gives).
int livesShown(int count);

// The icon of an item number in the stock and on the roulette: midGraph cells 6..16 for the
// costumes 1..6, cell 0 for anything else.
int itemIcon(int number);
