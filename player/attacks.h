// The hit objects of the heroine's attacks, which the enemies look for by kind:
//   C_atack  "atack" (ObjKind::Attack), an invisible box that follows her while its move runs
//   C_kaen   "kaen" (ObjKind::Flame), the shrine maiden's flame: flies through walls and enemies
//   C_mesu   "mesu" (ObjKind::Scalpel), the doctor's scalpel: stops at the first wall or enemy
#pragma once

#include "objects/object.h"

class C_kikuo;

class C_atack : public C_chara {
 public:
  // kind 1 punch, 2 charged shot, 3 air attack, 4 spin; (x, y) is the first frame's position.
  C_atack(int kind, C_kikuo* owner, double x, double y, double dir);
  void update() override;

  C_kikuo* owner;
  int kind;

 private:
  bool moveRuns() const;
};

// A straight flight at 12 pixels a frame in direction `angle` (degrees, y downwards).
class C_thrown : public C_chara {
 protected:
  C_thrown(ObjKind kind, double x, double y, double dir, double angleDeg, double half);
  void fly();
  bool offScreen() const;
};

class C_kaen : public C_thrown {
 public:
  C_kaen(double x, double y, double dir, double angleDeg);
  void update() override;
};

class C_mesu : public C_thrown {
 public:
  C_mesu(double x, double y, double dir, double angleDeg);
  void update() override;
};
