// C_omatu "omatu": the giant festival float of the last map. It waits until the heroine has run
// past x 384, then rolls after her with the boss music, smashing breakable blocks, leaping walls
// and ledges, speeding up the further the chase goes, and kills her on touch even while she is
// invincible. Nothing she does harms it: it never tests contacts.
#pragma once

#include "enemies/enemy.h"

class C_omatu : public C_enemy {
 public:
  C_omatu(double x, double y);
  void update() override;
  void traceState(JsonLine& line) const override;

  int bumped = 0;   // its head hit a ceiling; cleared on landing while facing right
  int started = 0;
  int timer = 0;    // frames since the start, up to 100
  double maxSpeed = 4.0;

 private:
  void jump();
  bool notRightUnderHer() const;
  void faceAndClimb();
};

// The music the chase plays once the float has started.
constexpr int kBossMusic = 15;
