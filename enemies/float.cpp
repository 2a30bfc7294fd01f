#include "enemies/float.h"

#include <algorithm>
#include <cmath>

#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/sound_names.h"
#include "world/physics.h"

C_omatu::C_omatu(double x_, double y_) {
  name = "omatu";
  x = x_;
  hw = 8;
  hh = 31;  // a small body inside the large picture
  y = (std::floor(y_ / 32) + 1) * 32 - hh;
  depth = 50;
  dir = 1;
  speed = 1;
  hp = 10;
  power = 10;
  addHitBox(-4.8, -18.6, 4.8, 18.6);
  graph = bigGraph[11];
}

void C_omatu::jump() {
  vy = -12;
  noLand = 10;
}

// It does not leap while she stands level with it and within 2 pixels: it stops under her.
bool C_omatu::notRightUnderHer() const {
  const C_kikuo& her = *player;
  return her.y < y || her.x - 2 > x || her.x + 2 < x;
}

void C_omatu::faceAndClimb() {
  const C_kikuo& her = *player;
  if (dir > 0) {
    if (her.x + her.hw < x) dir = -1;  // she is wholly behind it
    if (onGround(*this)) {
      bumped = 0;
      if (blockedRight(*this) && notRightUnderHer()) jump();
    } else {
      // It climbs a wall by leaping again as it starts to fall, unless a ceiling stopped it.
      if (blockedRight(*this) && vy > 1 && bumped == 0 && notRightUnderHer()) jump();
      setAnim(12, 12, 10, 2);
    }
  }
  if (dir < 0) {
    if (her.x - her.hw > x) dir = 1;
    if (onGround(*this)) {
      if (blockedLeft(*this) && notRightUnderHer()) jump();
    } else {
      if (blockedLeft(*this) && vy > 1 && notRightUnderHer()) jump();
      setAnim(12, 12, 10, 2);
    }
  }
}

void C_omatu::update() {
  if (!player) return;
  setAnim(10, 12, 5, 0);
  if (playFrozen()) return;
  C_kikuo& her = *player;
  if (!started) {
    if (her.x <= 384) return;
    playSe(255, se::kRumble);
    playSe(255, se::kBang);
    started = 1;
    return;
  }
  if (timer < 100 && ++timer == 30) playBgm(kBossMusic);
  if (hitsCeiling(*this)) bumped = 1;
  fallAndLand();
  // It gains top speed along the map, except on the easy difficulty.
  if (difficulty != 1) {
    if (x >= 5440) maxSpeed = 4.5;
    if (x >= 9216) maxSpeed = 5.0;
    if (x >= 13120) maxSpeed = 5.5;
  }
  faceAndClimb();
  // She stands on a ledge just above it: it leaps up at her.
  if (onGround(*this) && y - hh > her.y && her.x > x - 32 && her.x < x + 32) jump();
  if (x >= her.x - 2 && x <= her.x + 2) {
    speed = 1;  // level with her it stops, and starts again from a crawl
  } else {
    // Sums of 0.1 drift: held to the cap so that it never runs a step faster than its top.
    if (maxSpeed > speed) speed = std::min(speed + 0.1, maxSpeed);
    walk();
  }
  for (double side : {hw + 2, -(hw + 2)})
    for (double dy : {-64.0, -(hh - 2), 0.0, hh - 2}) breakBlockAt(x + side, y + dy);
  pushOutOfWalls();
  if (boxesOverlap(her, *this)) her.die();  // a catch is a death, invincible or not
  const int frame = nextFrame();
  if (frame >= 0 && frame < 25) graph = dir > 0 ? bigGraph[frame] : bigGraphR[frame];
}

void C_omatu::traceState(JsonLine& j) const {
  C_enemy::traceState(j);
  j.field("speed", speed).field("maxSpeed", maxSpeed).field("started", started).field("timer", timer);
}
