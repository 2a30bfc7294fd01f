/*
 * Makes and moves the hit objects of the heroine's attacks. C_atack takes its box and power from a
 * shape table when built, then follows her until her matching move counter leaves its range. The
 * two projectiles share C_thrown, which sets their speed and square box, flies them along angle
 * and tests the screen edges. They hold still while playFrozen() is true, and each ends by setting
 * state to kDying.
 */
#include "player/attacks.h"

#include <cmath>

#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "world/physics.h"

namespace {

struct AttackShape {
  double offsetX, offsetY;  // from the owner, offsetX mirrored by her facing
  HitBox box;               // {left, right, top, bottom}
  int power;
};

// The china dress (costume 2) doubles the damage and widens the punch. It is read once, when
// the object is made.
AttackShape shapeOf(int kind, bool china) {
  switch (kind) {
    case 1: return china ? AttackShape{16, 0, {-16, 32, -16, 16}, 20} : AttackShape{16, 0, {-16, 16, -12, 12}, 10};
    case 2: return {30, -6, {-14, 14, -20, 20}, china ? 80 : 40};
    case 3: return {24, 16, {-12, 12, -12, 12}, china ? 20 : 10};
    case 4: return {0, -4, {-44, 44, -44, 44}, 20};
    default: return {0, 0, {0, 0, 0, 0}, 0};
  }
}

}  // namespace

C_atack::C_atack(int kind_, C_kikuo* owner_, double x_, double y_, double dir_) : C_chara(ObjKind::Attack), owner(owner_), kind(kind_) {
  name = "atack";
  x = x_;
  y = y_;
  dir = dir_;
  hw = hh = 20;
  const AttackShape s = shapeOf(kind, costume == 2);
  power = s.power;
  addHitBox(s.box.left, s.box.top, s.box.right, s.box.bottom);
}

// resetActions zeroes these counters, so a cancelled move also ends its box at the next update.
// The upper limit can come before the move's own end: the charged shot's box goes at 105, while
// she stays in the move until 130.
bool C_atack::moveRuns() const {
  switch (kind) {
    case 1: return owner->groundAtk != 0 && owner->groundAtk < 20;
    case 2: return owner->chargeAtk != 0 && owner->chargeAtk < 105;
    case 3: case 4: return owner->airAtk != 0 && owner->airAtk < 20;
    default: return false;
  }
}

// The comparison with player must come before any read through owner: her destructor clears
// player, so a pointer to a destroyed heroine fails the test without being followed.
void C_atack::update() {
  // Checked whatever the play state: the box ends with her life, before she is destroyed.
  if (!owner || owner != player || !owner->live()) {
    state = kDying;
    return;
  }
  if (playFrozen()) return;
  // Only the offsets are used here, and they are the same for both dresses; box and power stay as
  // built.
  const AttackShape s = shapeOf(kind, false);
  x = owner->x + owner->dir * s.offsetX;
  y = owner->y + s.offsetY;
  if (!moveRuns()) state = kDying;
}

C_thrown::C_thrown(ObjKind kind, double x_, double y_, double dir_, double angleDeg, double half) : C_chara(kind) {
  x = x_;
  y = y_;
  dir = dir_;
  angle = angleDeg;
  depth = 22;
  order = 11;
  speed = 12;
  hw = hh = half;
  addHitBox(-half, -half, half, half);
}

void C_thrown::fly() {
  const double a = angle * 3.1415926 / 180;
  // At 22 degrees and speed 12 this moves about 11.1 right and 4.5 down.
  x += std::cos(a) * speed;
  y += std::sin(a) * speed;
}

bool C_thrown::offScreen() const {
  // The object must be 1.5 half-sizes past an edge, 22.5 pixels for the flame.
  return scrollX > x + 1.5 * hw || scrollX + 512 < x - 1.5 * hw || scrollY > y + 1.5 * hh ||
         y - 1.5 * hh > scrollY + 384;
}

C_kaen::C_kaen(double x_, double y_, double dir_, double angleDeg) : C_thrown(ObjKind::Flame, x_, y_, dir_, angleDeg, 15) {
  name = "kaen";
  graph = midGraph[18];
}

void C_kaen::update() {
  if (playFrozen()) return;
  animFirst = 18;
  animLast = 21;
  animWait = 5;
  animMode = 1;
  fly();
  if (offScreen()) state = kDying;
  const int frame = nextFrame();
  if (frame >= 0 && frame < 64) graph = midGraph[frame];
}

C_mesu::C_mesu(double x_, double y_, double dir_, double angleDeg) : C_thrown(ObjKind::Scalpel, x_, y_, dir_, angleDeg, 10) {
  name = "mesu";
  graph = midGraph[22];
}

void C_mesu::update() {
  if (playFrozen()) return;
  graph = midGraph[22];
  fly();
  // Only the tile at its centre counts, so its box may overlap a wall before it stops.
  if (isSolid(tileAt(x, y))) state = kDying;
  if (offScreen()) state = kDying;
}
