// The ground walkers, which hurt the heroine on contact:
//   C_pink     "pink"     the basic walker; "pink2" turns back at ledges and marker tiles
//   C_goreo    "goreo"    slow and heavy: three stomps, never knocked back
//   C_mohikan  "mohikan"  ("rizen") always turns to follow her, waits at walls
//   C_burihu   "burihu"   a fast runner that leaps over pits
#pragma once

#include "enemies/enemy.h"

class C_pink : public C_enemy {
 public:
  C_pink(int variant, double x, double y);
  void update() override;
};

class C_goreo : public C_enemy {
 public:
  C_goreo(double x, double y);
  void update() override;
};

class C_mohikan : public C_enemy {
 public:
  C_mohikan(double x, double y);
  void update() override;
};

class C_burihu : public C_enemy {
 public:
  C_burihu(int variant, double x, double y);
  void update() override;
};
