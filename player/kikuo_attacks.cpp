// The heroine's seven attack moves. Each is a step counter that locks her controls, plays its
// animation and, at a fixed step, makes the hit object the enemies look for.
#include <cmath>

#include "objects/obj_list.h"
#include "player/attacks.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/progress.h"
#include "state/sound_names.h"
#include "world/physics.h"

namespace {
void request(int& move) {
  if (move == 0) move = 1;
}
}  // namespace

bool C_kikuo::slideSideFree(double velocity) const {
  return (velocity > 0 && !blockedRight(*this) && x + hw < scrollX + 512) ||
         (velocity < 0 && !blockedLeft(*this) && x - hw > scrollX);
}

void C_kikuo::attackStep() {
  if (pressed(ACT_ATTACK) && canAct == 1) {
    const bool dashing = dashLeft == 100 || dashRight == 100;
    const bool scalpels = costume == 5 && !held(ACT_UP);  // up turns the doctor's throw back into a punch
    if (onGround(*this)) {
      if (dashing) request(dashAtk);
      else if (costume == 3) request(fireAtk);
      else if (scalpels) request(scalpelAtk);
      else request(groundAtk);
    } else {
      if (held(ACT_DOWN)) request(downAtk);
      else if (dashing) request(dashAtk);
      else if (costume == 3) request(fireAtk);
      else if (scalpels) request(scalpelAtk);
      else request(airAtk);
    }
  }
  // A move's start runs in the frame it was requested; the order matters where one move hands
  // over to the next (a punch held down becomes a charge in the same frame).
  groundPunch();
  fireThrow();
  scalpelThrow();
  chargedShot();
  airAttack();
  slidingAttack();
  groundPound();
}

void C_kikuo::groundPunch() {
  if (groundAtk == 1) {
    speed = walkSpeed;
    dashLeft = dashRight = 0;
    canWalk = canJump = canAct = 0;
    vx = 0;
    playSe(200, se::kPunch);
    groundAtk = 2;
  }
  if (groundAtk <= 1) return;
  ++groundAtk;
  setAnim(17, 20, 3, 2);
  if (groundAtk == 5) objList.addFront(new C_atack(1, this, x + dir * 16, y, dir));
  if (groundAtk >= 20) {
    setAnim(2, 2, 10, 2);
    resetActions();
    if (held(ACT_ATTACK)) chargeAtk = 1;
  }
}

void C_kikuo::chargedShot() {
  if (chargeAtk == 1) {
    canWalk = canJump = canAct = 0;
    chargeAtk = 2;
  }
  if (chargeAtk > 1 && chargeAtk < 100) {
    if (chargeAtk < 40) ++chargeAtk;
    if (chargeAtk < 20) setAnim(2, 2, 20, 2);
    else if (chargeAtk >= 40) setAnim(21, 21, 20, 2);  // charged
    if (released(ACT_ATTACK)) {
      if (chargeAtk >= 40) chargeAtk = 100;  // the shot
      else resetActions();                    // let go too early: nothing
    }
  }
  if (chargeAtk < 100) return;
  if (chargeAtk == 100) {
    objList.addFront(new C_atack(2, this, x + dir * 30, y - 6, dir));
    playSe(200, se::kChargeShot);
  }
  ++chargeAtk;
  setAnim(22, 23, 3, 2);
  if (chargeAtk >= 130) {
    setAnim(2, 2, 10, 2);
    resetActions();
  }
}

void C_kikuo::airAttack() {
  if (airAtk == 1) {
    canJump = canAct = 0;  // she can still steer
    playSe(200, se::kPunch);
    airAtk = 2;
  }
  if (airAtk <= 1) return;
  ++airAtk;
  if (costume == 2) setAnim(35, 38, 4, 2);
  else setAnim(25, 25, 20, 2);
  if (airAtk == 3) {
    // In the china dress the air attack is a spin all around her.
    if (costume == 2) objList.addFront(new C_atack(4, this, x, y - 4, dir));
    else objList.addFront(new C_atack(3, this, x + dir * 24, y + 16, dir));
  }
  if (airAtk >= 20 || onGround(*this)) {
    setAnim(4, 4, 10, 2);
    resetActions();
  }
}

void C_kikuo::slidingAttack() {
  if (dashAtk == 1) {
    canWalk = canJump = canAct = gravityOn = 0;
    dashAtk = 2;
    dashAtkVel = dir * 12.0;
    dashAtkAccel = dir * -0.5;
    clearHitBoxes();
    addHitBox(-hw, -hh, hw, hh);
    if (costume == 2) addHitBox(0, 6, 54, 26);         // long and low
    else if (costume == 3) addHitBox(0, -hh, 18, hh);  // tall and narrow
    else addHitBox(0, 10, 30, 22);
    playSe(200, se::kSlide);
    speed = walkSpeed;
    dashLeft = dashRight = 0;
    vx = 0;
  }
  if (dashAtk == 2) {
    vy = 0;  // gravity is off: a slide carries her straight over gaps
    if (slideSideFree(dashAtkVel)) x += std::floor(dashAtkVel) * std::cos(slope);
    dashAtkVel += dashAtkAccel;
    const bool wallAhead = (dashAtkVel > 0 && (blockedRight(*this) || x + hw >= scrollX + 512)) ||
                           (dashAtkVel < 0 && (blockedLeft(*this) || x - hw <= scrollX));
    if (wallAhead) {
      // She bounces off the wall and loses her attack box.
      vy = -5.0;
      noLand = 10;
      dashAtkVel = dir * -6.0;
      dashAtkAccel = dir * 0.4;
      playSe(200, se::kRebound);
      gravityOn = 1;
      canCutJump = 0;
      clearHitBoxes();
      addHitBox(-hw, -hh, hw, hh);
      dashAtk = 3;
    } else {
      setAnim(25, 26, 3, 1);
      const bool against = (held(ACT_LEFT) && dashAtkVel > 0) || (held(ACT_RIGHT) && dashAtkVel < 0);
      const bool tooSlow = dir > 0 ? dashAtkVel < 3.0 : dashAtkVel > -3.0;
      if (against || tooSlow) resetActions();
    }
  }
  if (dashAtk == 3) {
    if (slideSideFree(dashAtkVel)) x += dashAtkVel;
    dashAtkVel += dashAtkAccel;
    setAnim(4, 4, 10, 2);
    if ((dashAtkAccel > 0 && dashAtkVel > 0) || (dashAtkAccel < 0 && dashAtkVel < 0)) resetActions();
  }
}

void C_kikuo::groundPound() {
  if (downAtk == 1) {
    vy = 0;
    canWalk = canJump = canAct = gravityOn = 0;
    dashLeft = dashRight = 0;
    speed = walkSpeed;
    vx = 0;
    downAtk = 2;
  }
  if (downAtk <= 1) return;
  setAnim(5, 5, 20, 2);
  if (downAtk < 10) {
    y -= 1;  // she rises 8 pixels before the dive
    ++downAtk;
  } else if (downAtk == 10) {
    gravityOn = 1;
    vy = 15.0;
    downAtk = 11;
  } else if (downAtk == 11) {
    if (vy < 20) vy += 1;
    if (onGround(*this)) {
      vy = 0;
      shake = 5.0;
      playSe(200, se::kQuake);
      downAtk = 12;
    }
  } else if (++downAtk >= 40) {
    resetActions();
  }
}

void C_kikuo::fireThrow() {
  if (fireAtk == 1) {
    speed = walkSpeed;
    canWalk = canJump = canAct = gravityOn = 0;  // she hangs in the air if she was in it
    dashLeft = dashRight = 0;
    vx = 0;
    fireAtk = 2;
  }
  if (fireAtk <= 1) return;
  ++fireAtk;
  const bool standing = onGround(*this);
  const int cell = standing ? (fireAtk >= 13 ? 36 : 35) : (fireAtk >= 13 ? 38 : 37);
  setAnim(cell, cell, 10, 2);
  if (fireAtk == 13) {
    shake = 5.0;
    playSe(200, se::kFire);
    if (dir > 0) objList.addBack(new C_kaen(x + 50, y - 8, dir, 0));
    else objList.addBack(new C_kaen(x - 50, y - 8, dir, 180));
  }
  if (fireAtk == 26) {
    vy = 0;
    resetActions();
    if (onGround(*this) && held(ACT_ATTACK) && chargeAtk == 0) chargeAtk = 1;
  }
}

void C_kikuo::scalpelThrow() {
  if (scalpelAtk == 1) {
    canWalk = canJump = canAct = 0;  // gravity stays on
    speed = walkSpeed;
    dashLeft = dashRight = 0;
    vx = 0;
    scalpelAtk = 2;
  }
  if (scalpelAtk <= 1) return;
  ++scalpelAtk;
  const bool standing = onGround(*this);
  const int cell = standing ? (scalpelAtk >= 10 ? 36 : 35) : (scalpelAtk >= 10 ? 38 : 37);
  setAnim(cell, cell, 10, 2);
  if (scalpelAtk == 10) {
    playSe(200, se::kScalpel);
    // Three scalpels fanned 22 degrees up and down.
    const double angles[2][3] = {{22, 0, -22}, {202, 180, 158}};
    const int side = dir > 0 ? 0 : 1;
    for (double a : angles[side]) objList.addBack(new C_mesu(dir > 0 ? x + 24 : x - 24, y, dir, a));
  }
  if (scalpelAtk == 20) {
    resetActions();
    if (onGround(*this) && held(ACT_ATTACK) && chargeAtk == 0) chargeAtk = 1;
  }
}
