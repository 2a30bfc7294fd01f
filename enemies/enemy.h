// C_enemy: the common base of every pursuer and hazard, and of the two stage gadgets that share
// its rules (springboard, door). This holds its behaviour flags and the two operations every
// enemy shares, defeat and hit, with the item drop after a counted defeat and C_edie, the body a
// defeated enemy leaves falling off the screen.
#pragma once

#include <cstdint>

#include "objects/object.h"

// Causes of a hit or defeat: what struck the enemy.
constexpr int kCauseStomp = 0;
constexpr int kCauseBody = 1;     // sliding attack, ground pound, flame, scalpel (1..4: attack kinds)
constexpr int kCauseStar = 3;     // touched while her invincibility power-up runs
constexpr int kCauseTouched = 8;  // touched while she blinks after a hit, or broke on touching her

class C_enemy : public C_chara {
 public:
  C_enemy();
  virtual void defeat(int cause);
  virtual void hit(int amount, int cause);
  // After a counted defeat: more than ten since the last drop, then one chance in three.
  void dropItem();

  int defeatGraphR;
  int defeatGraphL;
  uint8_t stompable = 1;
  uint8_t crushable = 1;
  uint8_t breaksOnTouch = 0;
  uint8_t hittable = 1;
  uint8_t harmful = 1;
  uint8_t knockback = 1;
  uint8_t hitWhileInvincible = 0;
  uint8_t healsOnDefeat = 1;
  uint8_t harmsDuringAttack = 0;
  uint8_t countsKill = 1;
  int variant = 0;
  int turnWait = 0;
};

class C_edie : public C_chara {
 public:
  C_edie(double x, double y, int graph, int cause, double dir);
  void update() override;
};
