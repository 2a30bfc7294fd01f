/*
 * Runs three jumping enemies on the shared ground frame: beginGroundFrame deals with contacts,
 * falling and recovery, then each class chooses a pose and moves while mayAct allows it, and the
 * picture is set last. A timer, joined by phase in C_heru and C_bozu, carries the attack from
 * frame to frame. A jump only sets vy and noLand, so the rise itself comes from fallAndLand in the
 * following frames.
 */
#include "enemies/hoppers.h"

#include <cmath>

#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "world/physics.h"

namespace {

void setUpHopper(C_enemy& e, const char* name, double x, double y) {
  e.name = name;
  e.x = x;
  e.hw = 10;
  e.hh = 33;
  e.y = (std::floor(y / 32) + 1) * 32 - e.hh;
  e.dir = -1;
  e.power = 20;
}

void jump(C_enemy& e, double vy) {
  e.vy = vy;
  e.noLand = 10;
}

}  // namespace

C_haneru::C_haneru(int variant_, double x_, double y_) {
  setUpHopper(*this, "haneru", x_, y_);
  variant = variant_;
  speed = 2;
  if (variant == 3) dir = 1, speed = 3;
  addHitBox(-8, -12.8, 8, 26.4);
  // It has drawings for both facings in the normal set.
  defeatGraphR = enemyGraph[6];
  defeatGraphL = enemyGraph[9];
}

void C_haneru::update() {
  if (!beginGroundFrame(4, 4, 20, 2)) return;
  if (mayAct()) {
    const bool grounded = onGround(*this);
    if (variant == 1) {
      faceHeroine();  // it hops on the spot and never moves sideways
      setAnim(5, 5, 20, 2);
      if (grounded) {
        if (++timer == 20) timer = 0, jump(*this, -12);
        setAnim(4, 4, 20, 2);
      }
    } else if (grounded) {
      // The timer becomes 2 on the next line, so it turns once per landing.
      if (variant == 3 && timer == 1) dir = -dir;  // turns on its second frame down
      if (++timer == 20) timer = 0, jump(*this, variant == 3 ? -12 : -10);
      setAnim(4, 4, 20, 2);
    } else {
      walk();  // it moves only while airborne
      turnAtWalls();
      setAnim(5, 5, 20, 2);
    }
  }
  if (turnWait == 0) pushOutOfWalls();
  // Facing left adds 3, so cells 4 and 5 become 7 and 8 of the same normal set.
  const int frame = nextFrame() + (dir > 0 ? 0 : 3);
  if (frame >= 0 && frame < 196) graph = enemyGraph[frame];
}

C_heru::C_heru(double x_, double y_) {
  setUpHopper(*this, "heru", x_, y_);
  addHitBox(-8, -26.4, 8, 26.4);
  defeatCells(25, 25);
}

void C_heru::update() {
  if (!beginGroundFrame(22, 22, 10, 2)) return;
  if (mayAct()) {
    const C_kikuo& her = *player;
    if (phase == 0) {
      faceHeroine();
      // She must be within 96 pixels sideways and her y within 33 of its own, so passing well
      // above or below does not start the crouch.
      if (her.y > y - hh && her.y < y + hh && her.x > x - 96 && her.x < x + 96) timer = 0, phase = 1;
    } else if (phase == 1) {
      setAnim(23, 23, 10, 2);
      ++timer;
      faceHeroine();
      if (timer >= 30) {
        jump(*this, -10);
        timer = 0;
        phase = 2;
        speed = 2;
      }
    } else {
      setAnim(24, 24, 10, 2);
      walk();
      turnAtWalls();
      // Requiring vy to be at least 0 keeps the leap from ending while it is still rising.
      if (onGround(*this) && vy >= 0) phase = 0;
    }
  }
  if (turnWait == 0) pushOutOfWalls();
  // mayAct is false throughout the recovery, so without this reset the old crouch or leap would
  // carry on afterwards.
  if (hurt != 0) phase = 0, timer = 0;  // a hit cancels the attack
  showFrame();
}

void C_heru::traceState(JsonLine& j) const {
  C_enemy::traceState(j);
  j.field("phase", phase).field("timer", timer);
}

C_bozu::C_bozu(double x_, double y_) {
  setUpHopper(*this, "bozu", x_, y_);
  speed = 3;
  addHitBox(-8, -26.4, 8, 26.4);
  defeatCells(36, 36);
}

void C_bozu::update() {
  if (!beginGroundFrame(32, 34, 10, 0)) return;
  if (mayAct()) {
    const C_kikuo& her = *player;
    if (phase == 0) {
      setAnim(32, 34, 5, 0);
      ++timer;
      faceHeroine();
      if (timer > 120) phase = 1, speed = 3;
    } else if (phase == 1) {
      setAnim(32, 34, 5, 0);
      // It does not face her again while running: it keeps the direction of its last waiting frame
      // and turns only at walls, with no time limit, until she is within 64 pixels at whatever
      // height.
      walk();
      turnAtWalls();
      if (her.x > x - 64 && her.x < x + 64) {
        phase = 2;
        jump(*this, -10);
        speed = 3;
      }
    } else {
      setAnim(35, 35, 10, 2);
      walk();
      turnAtWalls();
      if (onGround(*this) && vy >= 0) timer = 0, phase = 0;
    }
  }
  if (hurt != 0) phase = 0, speed = 3, timer = 0;
  if (turnWait == 0) pushOutOfWalls();
  showFrame();
}

void C_bozu::traceState(JsonLine& j) const {
  C_enemy::traceState(j);
  j.field("phase", phase).field("timer", timer);
}
