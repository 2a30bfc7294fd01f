// Two hazards built on the enemy base:
//   C_noko  "noko"  a spinning saw blade shuttling along a line; nothing harms or stops it
//                   ("nokoud" vertical, "nokolr"/"nokolro" right first, "nokolr2"/"nokolr2o"/
//                   "nokot" left first)
//   C_ueki  "ueki"  a flower pot that shakes when she passes under it and drops ("ueki" falls
//                   for ever, "ueki2" lands and stays)
#pragma once

#include "enemies/enemy.h"

class C_noko : public C_enemy {
 public:
  C_noko(int variant, double x, double y);
  void update() override;
  void traceState(JsonLine& line) const override;
  int timer = 60;  // the first leg is half as long: it swings about its placed point
};

class C_ueki : public C_enemy {
 public:
  C_ueki(int variant, double x, double y);
  void update() override;
  void traceState(JsonLine& line) const override;
  double homeX;
  double wobble = 2.0;
  int shakeLen = 30;
  int timer = 0;
  int phase = 0;  // 0 waiting, 1 shaking, 2 falling
};
