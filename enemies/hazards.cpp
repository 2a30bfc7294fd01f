/*
 * Moves a saw blade back and forth along a fixed line, and drops a flower pot once the heroine
 * comes within 32 pixels of it sideways. The saw moves whenever play is not frozen and tests
 * contacts after each move, whatever hurt holds. The pot goes through updateActivity first, then
 * contacts and recovery, and advances its wait, shake and fall phases only while hurt is 0.
 */
#include "enemies/hazards.h"

#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/play_state.h"

C_noko::C_noko(int variant_, double x_, double y_) {
  name = "noko";
  variant = variant_ == 3 ? 2 : variant_;
  x = x_;
  y = y_;
  hw = hh = 24;
  depth = 50;
  order = 50;
  speed = 3;
  dir = variant_ == 3 ? -1 : 1;
  vy = 1;
  power = 40;
  addHitBox(-19.2, -19.2, 19.2, 19.2);
  graph = midGraph[23];
  stompable = 0;
  crushable = 0;
  hittable = 0;
  harmsDuringAttack = 1;
}

void C_noko::update() {
  if (playFrozen()) return;
  angle += 6;  // a turn a second
  if (angle >= 360) angle = 0;
  if (variant == 1) {
    y += speed * vy;
    // A full leg is 120 frames of 3 pixels, 360 in all; timer starts at 60, so the first leg
    // covers 180 and the placed point stays in the middle.
    if (++timer >= 120) timer = 0, vy = -vy;
  } else if (variant == 2) {
    x += speed * dir;
    if (++timer >= 120) timer = 0, dir = -dir;
  }
  checkContacts();
}

void C_noko::traceState(JsonLine& j) const {
  C_enemy::traceState(j);
  j.field("timer", timer);
}

C_ueki::C_ueki(int variant_, double x_, double y_) : homeX(x_) {
  name = "ueki";
  variant = variant_;
  x = x_;
  y = y_;
  hw = 8;
  hh = 20;
  dir = -1;
  speed = 2;
  hp = 1;
  power = 20;
  addHitBox(-6.4, -16, 6.4, 16);
  const int cell = variant == 2 ? 46 : 45;
  graph = enemyGraph[cell];
  defeatCells(cell, cell);
  if (variant == 2) stompable = 0;
}

void C_ueki::update() {
  if (!player) return;
  graph = enemyGraph[variant == 2 ? 46 : 45];
  updateActivity(*this);
  if (state != kActive) return;
  if (hurt == 0) checkContacts();
  hurtRecovery();
  // During recovery phase and timer stand still, so a shake or fall resumes where it stopped.
  if (hurt != 0) {
    pushOutOfWalls();
    return;
  }
  // Each phase hands over to the next within the frame.
  if (phase == 0 && player->x > x - 32 && player->x < x + 32) {
    timer = 0;
    // A dashing heroine gets less warning; the second pot always shakes the same.
    shakeLen = variant == 2 ? 15 : player->speed > 5 ? 5 : 20;
    phase = 1;
  }
  if (phase == 1) {
    ++timer;
    if (timer % 2 == 0) wobble = -wobble;
    x = homeX + wobble;
    // The test is strict, so a shakeLen of 5 drops it on the sixth shaking frame; x returns to
    // homeX so that it falls from its placed column.
    if (timer > shakeLen) vy = 2, timer = 0, x = homeX, phase = 2;
  }
  if (phase == 2) {
    if (variant == 2) {
      fallAndLand();  // it lands and stays
    } else {
      y += vy;  // through floors and off the map
      vy += 0.5;
    }
  }
  pushOutOfWalls();
}

void C_ueki::traceState(JsonLine& j) const {
  C_enemy::traceState(j);
  j.field("phase", phase).field("timer", timer);
}
