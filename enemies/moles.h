// C_mogura "mogura": a mole that hides in the ground and pops up. It is drawn behind the tiles,
// so the ground covers it while it is sunk.
//   "mogura"   always up
//   "mogura2"  40 frames hidden, rise, 40 frames up, sink, for ever, on screen or not
//   "mogura3"  hidden until she comes within 100 pixels, then up for good
//   "mogura4"  the cycle of "mogura2", starting up
//   "mogura5"  jumps out of the ground every 60 frames and falls back
#pragma once

#include "enemies/enemy.h"

class C_mogura : public C_enemy {
 public:
  C_mogura(int variant, double x, double y);
  void update() override;
  void traceState(JsonLine& line) const override;
  double homeY;
  int timer = 0;
  int phase = 0;

 private:
  void cycle();     // "mogura2", "mogura4"
  void ambush();    // "mogura3"
  void leap();      // "mogura5"
  double sunkY() const { return homeY + 2 * hh; }
};
