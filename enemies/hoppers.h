// The pursuers that attack by jumping:
//   C_haneru  "haneru"  ("haneo" hops on the spot facing her, "haneo2" hops along,
//                        "haneo3" hops back and forth)
//   C_heru    "heru"    watches, crouches when she comes close at its height, and leaps
//   C_bozu    "bozu"    waits, runs at her and leaps when she is near
#pragma once

#include "enemies/enemy.h"

class C_haneru : public C_enemy {
 public:
  C_haneru(int variant, double x, double y);
  void update() override;
  int timer = 0;  // frames on the ground; a hop comes every 20
};

class C_heru : public C_enemy {
 public:
  C_heru(double x, double y);
  void update() override;
  void traceState(JsonLine& line) const override;
  int timer = 0;
  int phase = 0;  // 0 watching, 1 crouching, 2 leaping
};

class C_bozu : public C_enemy {
 public:
  C_bozu(double x, double y);
  void update() override;
  void traceState(JsonLine& line) const override;
  int timer = 0;
  int phase = 0;  // 0 waiting, 1 running, 2 leaping
};
