// The flying pursuers, which ignore gravity and tiles and only blink when struck:
//   C_karasu  "karasu"  ("karasuy" flies straight left, "karasuus" bobs up and down, "karasumh"
//                        sways left and right, "karasut" stays and flaps)
//   C_hato    "hato"    ("hatot" hovers facing her, "hatoy" flies along) until she comes near,
//                        then backs off, dives at her and flies off the top of the screen;
//                        while it backs off it rears back with a "!" over it (drawing only),
//                        half a second before the dive
#pragma once

#include "enemies/enemy.h"

class C_karasu : public C_enemy {
 public:
  C_karasu(int variant, double x, double y);
  void update() override;
  int timer = 0;  // the path's angle in degrees
  double homeX, homeY;
};

class C_hato : public C_enemy {
 public:
  C_hato(int variant, double x, double y);
  void update() override;
  void draw() override;
  void traceState(JsonLine& line) const override;
  // True while it backs off before the dive, the frames its warning shows.
  bool warns() const { return live() && phase == 1; }
  int timer = 0;
  int phase = 0;  // 0 hovering, 1 backing off, 2 diving
};
