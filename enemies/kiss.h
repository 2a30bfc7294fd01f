// C_kiss "kiss" stands, keeps facing the heroine and every 200 frames throws a kiss at her:
// C_ptama "ptama", a small enemy of its own that flies straight ("kiss") or in an arc ("kiss2"),
// hurts her on contact and breaks; she can stomp it or strike it.
#pragma once

#include "enemies/enemy.h"

class C_kiss : public C_enemy {
 public:
  C_kiss(int variant, double x, double y);
  void update() override;
  void traceState(JsonLine& line) const override;
  int timer = 0;  // 150 throws, 200 starts again
};

class C_ptama : public C_enemy {
 public:
  C_ptama(int variant, double x, double y, double dir);
  void update() override;
};
