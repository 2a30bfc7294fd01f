// C_time: the map's 500-second count at the top right of the screen. At zero the heroine dies
// and "ＴＩＭＥＵＰ" stays on the screen; a map exit freezes the count for good.
#pragma once

#include "objects/object.h"

class C_time : public C_chara {
 public:
  C_time();
  void update() override;
  void draw() override;

  int timeLeft = 500;
  int secondTick = 0;
};
