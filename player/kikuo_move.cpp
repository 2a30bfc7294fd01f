// How the heroine moves: the double-tap dash and its skid, walking, walls and screen edges,
// riding lifts, forced runs, falling, standing and jumping (with the forgiving-jumps assist when
// the player has turned it on), the maid's glide, crouching and pits.
#include <cmath>

#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/progress.h"
#include "state/settings.h"
#include "state/sound_names.h"
#include "world/lifts.h"
#include "world/physics.h"

namespace {

bool startsForcedRun(int t) {
  return (t >= 54 && t <= 58) || t == 114 || t == 115 || t == 902 || t == 962 || t == 1022 || t == 1082 ||
         t == 1142 || t == 1202;
}

bool endsForcedRun(int t) { return (t >= 10 && t <= 14) || (t >= 491 && t <= 497); }

// The forgiving-jumps assist's margin on either side of the ground, in frames.
constexpr int kForgivingFrames = 5;

}  // namespace

void C_kikuo::launch(double speed, bool cuttable) {
  vy = speed;
  if (cuttable) {
    giveCutBack();
  } else {
    canCutJump = 0;
    restoreCutOnLand = 1;
  }
}

void C_kikuo::faceTowards(double otherX) { dir = x < otherX ? 1 : -1; }

void C_kikuo::giveCutBack() {
  if (restoreCutOnLand == 1) {
    canCutJump = 1;
    restoreCutOnLand = 0;
  }
}

void C_kikuo::endDash() {
  dashLeft = dashRight = 0;
  speed = walkSpeed;
  vx = 0;
}

void C_kikuo::dashStep() {
  // Left side. The conditions are tested in this order: onGround spends noLand when it fails.
  if (pressed(ACT_LEFT) && !blockedLeft(*this) && x - hw > scrollX && onGround(*this) && canWalk == 1 &&
      canDash == 1) {
    if (dashLeft == 0) {
      dashLeft = 20;  // the double-tap window opens
    } else {
      speed = 4.0;
      dashLeft = 100;
      playSe(200, se::kDash);
    }
  }
  if (dashLeft > 0 && dashLeft <= 20) --dashLeft;
  if (dashLeft == 100) {
    if (held(ACT_LEFT) && !blockedLeft(*this) && x - hw > scrollX) {
      if (onGround(*this) && dashSpeedMax > speed) speed += 0.025;
      vx = -std::floor(speed);
    } else {
      speed = walkSpeed;
      dashLeft = 0;
      if (onGround(*this)) playSe(200, se::kTurn);
    }
  }

  // Right side.
  if (pressed(ACT_RIGHT) && !blockedRight(*this) && x + hw < scrollX + 512 && onGround(*this) && canWalk == 1 &&
      canDash == 1) {
    if (dashRight == 0) {
      dashRight = 20;
    } else {
      speed = 4.0;
      dashRight = 100;
      playSe(200, se::kDash);
    }
  }
  if (dashRight > 0 && dashRight <= 20) --dashRight;
  if (dashRight == 100) {
    if (held(ACT_RIGHT) && !blockedRight(*this) && x + hw < scrollX + 512) {
      if (onGround(*this) && dashSpeedMax > speed) speed += 0.025;
      vx = std::floor(speed);
    } else {
      speed = walkSpeed;
      dashRight = 0;
      if (onGround(*this)) playSe(200, se::kTurn);
    }
  }

  // Skid: the momentum of a dash runs out a quarter pixel a frame. floor() rounds down on both
  // sides, so a left skid covers a few pixels more than a right one.
  if (released(ACT_RIGHT) && !blockedRight(*this) && x + hw < scrollX + 512 && vx > 0) {
    x += std::floor(vx) * std::cos(slope);
    setAnim(9, 9, 10, 2);
    vx -= 0.25;
  }
  if (released(ACT_LEFT) && !blockedLeft(*this) && x - hw > scrollX && vx < 0) {
    x += std::floor(vx) * std::cos(slope);
    setAnim(9, 9, 10, 2);
    vx += 0.25;
  }
}

void C_kikuo::walkStep() {
  const double step = gliding == 1 ? 3 : speed;
  if (held(ACT_RIGHT) && !blockedRight(*this) && x + hw < scrollX + 512) {
    x += std::cos(slope) * step;
    dir = 1;
    if (dashRight == 0) vx = 0;
    if (dashRight == 100) setAnim(6, 8, 5, 0);
    else setAnim(1, 3, costume == 1 ? 8 : 10, 0);
  }
  if (held(ACT_LEFT) && !blockedLeft(*this) && x - hw > scrollX) {
    x -= std::cos(slope) * step;
    dir = -1;
    if (dashLeft == 0) vx = 0;
    if (dashLeft == 100) setAnim(6, 8, 5, 0);
    else setAnim(1, 3, costume == 1 ? 8 : 10, 0);
  }
}

void C_kikuo::wallStep() {
  // Walls and the edges of the screen; every correction also ends a dash and its skid.
  if (blockedRight(*this)) {
    pushOutOfRightWall(*this);
    endDash();
  }
  if (blockedLeft(*this)) {
    pushOutOfLeftWall(*this);
    endDash();
  }
  if (x + hw > scrollX + 512) {
    x = scrollX + 512 - hw;
    endDash();
  }
  if (x - hw < scrollX) {
    x = scrollX + hw;
    endDash();
  }
}

void C_kikuo::liftStep() {
  if (ridingOn) {
    // A springboard replaces its pad as it springs: the old one may be gone already.
    if (!isLiftInScene(ridingOn) || ridingOn->state >= kDying) {
      ridingOn = nullptr;
      return;
    }
    C_chara& lift = *ridingOn;
    x += lift.dir;  // a lift keeps its motion of this frame in dir
    y = lift.y - lift.hh - hh;
    if (!landOnLift(lift, *this)) {
      ridingOn = nullptr;  // she jumped or walked off
      return;
    }
    // Standing on a falling lift at rest sets it shaking.
    if (lift.is(ObjKind::Lift)) {
      auto& falling = static_cast<C_lift&>(lift);
      if (falling.kind == kLiftFalling && falling.fallState == 0) falling.fallState = 1;
    }
    return;
  }
  // The first active lift, in list order, whose top is under her feet (landOnLift sets ridingOn).
  // Most frames no lift is under her at all: the lifts are asked first, and the list is walked
  // for its order only when one could take her.
  bool any = false;
  for (const C_lift* lift : liftsInScene()) any = any || (lift->state == kActive && feetOnLift(*lift, *this));
  if (!any) return;
  objList.forEach([this](C_obj* o) {
    if (ridingOn || !o->is(ObjKind::Lift) || o->state != kActive) return;
    landOnLift(static_cast<C_lift&>(*o), *this);
  });
}

void C_kikuo::forcedRunStep() {
  if (autoRun == 0 && onGround(*this) && startsForcedRun(tileAt(x, y + hh))) {
    autoRun = 1;
    resetActions();  // gives her the forced-run body box
  }
  if (autoRun != 1) return;
  dir = 1;
  setAnim(12, 13, 5, 1);
  canWalk = 0;
  canAct = 0;
  if (!blockedRight(*this) && x + hw < scrollX + 512) {
    x += std::cos(slope) * 6;
    vx = 6.0;
  }
  if (++autoRunTick > 4) {
    if (onGround(*this)) playSe(80, se::kRunStep);
    autoRunTick = 0;
  }
  if (onGround(*this) && endsForcedRun(tileAt(x, y + hh))) {
    resetActions();
    autoRun = 0;
    setAnim(2, 2, 10, 1);
  }
}

void C_kikuo::fallStep() {
  // Going up is no walk off a ledge: a jump, a hit's knock-back, a springboard, a stomp's bounce
  // or the pit's throw on easy. Neither is a knock-back that has turned to falling.
  if (vy < 0 || hurt >= 100) mayJumpLate = 0;
  if (vy < 20) vy += 0.5;  // 20 is the top falling speed
  ++airFrames;
  // Asked only with the assist on: with it off she reads her buttons exactly as she always did.
  if (settings.forgivingJumps && pressed(ACT_JUMP)) jumpSpent = 0;
  // A late jump comes first: it leaves the bunny's double jump for later in the air.
  if (lateJumpAllowed()) {
    groundJump();
  } else if (costume == 1 && doubleJumped == 0 && vy > 0 && pressed(ACT_JUMP) && canJump == 1) {
    slope = 0;
    playSe(200, se::kJump);
    vy = -12;
    doubleJumped = 1;
    jumpSpent = 1;
    giveCutBack();
  }
  if (hurt >= 100) setAnim(hurtPose == 1 ? 14 : 10, hurtPose == 1 ? 14 : 10, 10, 2);
  else if (dashLeft == 100 || dashRight == 100) setAnim(doubleJumped ? 36 : 28, doubleJumped ? 36 : 28, 60, 1);
  else setAnim(doubleJumped ? 35 : 4, doubleJumped ? 35 : 4, 60, 1);
}

void C_kikuo::standStep() {
  slope = groundAngle;
  doubleJumped = 0;
  y = groundY - hh;
  vy = 0;
  cam.lastGroundY = y;
  giveCutBack();
  const bool press = pressed(ACT_JUMP);
  if (press) jumpSpent = 0;
  const bool jump = (press || earlyJumpLands()) && canJump == 1;
  airFrames = 0;
  mayJumpLate = 1;
  if (jump) groundJump();
}

void C_kikuo::groundJump() {
  slope = 0;
  noLand = 10;
  playSe(200, se::kJump);
  vy = -12.0;
  mayJumpLate = 0;
  jumpSpent = 1;
}

bool C_kikuo::lateJumpAllowed() const {
  // Pressed in the first frames after she walked off a ledge: she jumps as if she still stood
  // there, by the ground jump's own permission (so also during a forced run, never while a hit
  // has taken jumping away).
  return settings.forgivingJumps && mayJumpLate == 1 && airFrames <= kForgivingFrames && pressed(ACT_JUMP) &&
         canJump == 1;
}

bool C_kikuo::earlyJumpLands() const {
  // On the frame she lands: jump was pressed in the last few frames, is still held, and that
  // press made no jump in the air (a double jump spends it). A press let go before she lands is a
  // jump already cut, so it makes none. Hold count 1 is a press on this frame, which jumps anyway.
  if (!settings.forgivingJumps || airFrames == 0 || jumpSpent == 1) return false;
  const int hold = actionHold(ACT_JUMP);
  return hold >= 2 && hold <= kForgivingFrames + 1;
}

void C_kikuo::glideStep() {
  gliding = 0;
  if (vy > 0 && held(ACT_JUMP) && downAtk == 0) {
    vy = 1.0;
    gliding = 1;
    setAnim(35, 36, 5, 1);
    vx = 0;
  }
}

void C_kikuo::crouchStep() {
  if (held(ACT_DOWN) && canAct == 1 && crouching == 0 && onGround(*this)) {
    clearHitBoxes();
    canWalk = canJump = 0;
    addHitBox(-16, 8, 16, hh);  // a low box: she ducks under what flies at head height
    dashLeft = dashRight = 0;
    canDash = canAct = 0;
    speed = walkSpeed;
    crouching = 1;
    vx = 0;
  }
  if (crouching != 1) return;
  setAnim(15, 15, 20, 2);
  canWalk = onGround(*this) ? 0 : 1;  // she steers a crouch in the air, not on the ground
  if (pressed(ACT_RIGHT)) dir = 1;
  if (pressed(ACT_LEFT)) dir = -1;
  if (released(ACT_DOWN)) resetActions();
}

bool C_kikuo::pitStep() {
  const double edge = scrollY + 384 + hh + 64;
  if (y <= edge) return false;
  if (difficulty != 1) {
    stopBgm();
    die();
    return true;
  }
  // On easy the pit throws her back up at the cost of 30 hit points.
  damage(30);
  autoRun = 0;
  noLand = 10;
  y = edge - 8;
  launch(-22.0, false);
  return state >= kDying;
}
