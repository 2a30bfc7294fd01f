#include "enemies/moles.h"

#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/play_state.h"
#include "world/physics.h"

C_mogura::C_mogura(int variant_, double x_, double y_) : homeY(y_) {
  name = "mogura";
  variant = variant_;
  x = x_;
  y = y_;
  hw = 16;
  hh = 18;
  depth = 1010;  // behind the map (1000)
  dir = -1;
  hp = 1;
  power = 20;
  addHitBox(-12.8, -14.4, 12.8, 14.4);
  defeatCells(31, 31);
  if (variant == 4) variant = 2, phase = 2;  // the cycle, starting up
  if (variant == 2 && phase == 0) y = sunkY();
  if (variant == 3 || variant == 5) y = sunkY();
}

void C_mogura::update() {
  if (!player) return;
  setAnim(31, 31, 20, 2);
  // The cycling mole keeps time with the map even far off screen.
  if (variant == 2) state = playState <= 0 ? kActive : kDormant;
  else updateActivity();
  if (state != kActive) return;
  if (hurt == 0) checkContacts();
  hurtRecovery();
  conveyorPush(*this, 0);
  if (mayAct()) {
    if (variant == 1) hittable = 1;
    else if (variant == 2) cycle();
    else if (variant == 3) ambush();
    else if (variant == 5) leap();
  }
  pushOutOfWalls();
  showFrame();
}

// Each phase hands over to the next within the frame when its condition is met.
void C_mogura::cycle() {
  if (phase == 0) {
    ++timer;
    hittable = 0;
    if (timer >= 40) phase = 1;
  }
  if (phase == 1) {
    hittable = 1;
    y -= 3;
    if (y < homeY) y = homeY, timer = 0, phase = 2;
  }
  if (phase == 2) {
    ++timer;
    hittable = 1;
    if (timer >= 40) phase = 3;
  }
  if (phase == 3) {
    hittable = 1;
    y += 3;
    if (y > sunkY()) y = sunkY(), timer = 0, phase = 0;
  }
}

void C_mogura::ambush() {
  if (phase == 0) {
    hittable = 0;
    if (player->x > x - 100 && player->x < x + 100) phase = 1;
  }
  if (phase == 1) {
    hittable = 1;
    y -= 3;
    if (y < homeY) y = homeY, timer = 0, phase = 2;
  }
}

void C_mogura::leap() {
  if (phase == 0) {
    ++timer;
    hittable = 0;
    if (timer >= 60) vy = -10, noLand = 10, timer = 0, phase = 1;
  }
  if (phase == 1) {
    y += vy;
    hittable = 1;
    vy += 0.25;
    if (vy > 0 && y > sunkY()) y = sunkY(), timer = 0, phase = 0;
  }
}

void C_mogura::traceState(JsonLine& j) const {
  C_enemy::traceState(j);
  j.field("phase", phase).field("timer", timer).field("hittable", int(hittable));
}
