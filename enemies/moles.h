// C_mogura "mogura": a mole that hides in the ground and pops up. It is drawn behind the tiles,
// so the ground covers it while it is sunk.
//   "mogura"   always up
//   "mogura2"  40 frames hidden, rise, 40 frames up, sink, for ever, on screen or not
//   "mogura3"  hidden until she comes within 100 pixels, then up for good
//   "mogura4"  the cycle of "mogura2", starting up
//   "mogura5"  jumps out of the ground every 60 frames and falls back
//
// A hidden mole gives itself away before it strikes, in drawing only: a molehill marks where one
// lies in wait, and the ground over it stirs and then bursts open in the last frames before it
// rises or leaps, or as she comes near one lying in wait.
#pragma once

#include "enemies/enemy.h"

// What the ground over a hidden mole shows.
enum class MoleTell { None, Molehill, Stirring, Bursting };

class C_mogura : public C_enemy {
 public:
  C_mogura(int variant, double x, double y);
  void update() override;
  void draw() override;
  void traceState(JsonLine& line) const override;
  // The warning of this frame, read from the state the last update left (drawing only).
  MoleTell tell() const;
  double homeY;
  int timer = 0;
  int phase = 0;

 private:
  void cycle();     // "mogura2", "mogura4"
  void ambush();    // "mogura3"
  void leap();      // "mogura5"
  double sunkY() const { return homeY + 2 * hh; }
};
