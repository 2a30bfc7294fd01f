/*
 * Moves the scene's lifts and lets ground riders follow them. The constructor adds each lift to
 * one shared list and the destructor removes it, so a saved pointer can be checked against the
 * list without being dereferenced. update() runs the path for the lift's kind; rideLifts then
 * carries a rider by the lift's dir and sets it on the lift's top. fallCycle does not leave state
 * 0 by itself: the shaking begins once fallState is set to 1.
 */
#include "world/lifts.h"

#include <algorithm>
#include <cmath>

#include "objects/obj_list.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "world/physics.h"

namespace {

constexpr double kDegrees = 3.1415926 / 180;

std::vector<C_lift*>& lifts() {
  static std::vector<C_lift*> list;
  return list;
}

}  // namespace

const std::vector<C_lift*>& liftsInScene() { return lifts(); }

bool isLiftInScene(const C_chara* lift) {
  return std::find(lifts().begin(), lifts().end(), lift) != lifts().end();
}

C_lift::C_lift(double x_, double y_, double baseVx_, double baseVy_, int kind_, int look)
    : C_chara(ObjKind::Lift), baseVx(baseVx_), baseVy(baseVy_), kind(kind_), homeX(x_), homeY(y_) {
  name = "lift";
  x = x_;
  y = y_;
  hw = 48;
  hh = 8;
  depth = 60;
  order = 10;  // before the heroine (40), so she follows this frame's motion
  dir = baseVx;
  vy = baseVy;
  graph = enemyGraph[look == 1 ? 50 : 52];
  if (kind == kLiftPad) {
    // The two slots hold sizes here, so both speeds are cleared; otherwise dir would carry a rider
    // by the pad's half width every frame.
    dir = vy = 0;
    hw = baseVx;
    hh = baseVy;
    graph = smallGraph[36];
  } else if (kind == kLiftPendulum || kind == kLiftPendulumBack) {
    angleVel = kind == kLiftPendulum ? 3 : -3;
    graph = enemyGraph[52];
  } else if (kind == kLiftFalling) {
    graph = enemyGraph[look == 1 ? 51 : 55];
  } else if (kind == kLiftLongShuttle) {
    graph = bigGraph[8];
  }
  lifts().push_back(this);
}

C_lift::~C_lift() { std::erase(lifts(), this); }

void C_lift::update() {
  if (playFrozen()) return;
  switch (kind) {
    case kLiftShuttle: shuttle(128, 200); break;
    case kLiftCircle: case kLiftCircleBack: case kLiftPendulum: case kLiftPendulumBack: roundPath(); break;
    case kLiftFalling: fallCycle(); break;
    case kLiftLongShuttle:
      setAnim(8, 9, 6, 1);
      if (const int frame = nextFrame(); frame >= 0 && frame < 25) graph = bigGraph[frame];
      shuttle(144, 145);
      break;
    default: break;  // the pad stands still
  }
}

// Moves while counter < legLength, pauses until pauseEnd, then turns and takes one step at once.
void C_lift::shuttle(int legLength, int pauseEnd) {
  // With 128 and 200 the first leg moves at counts 1 to 127, rests at 128 to 199 and turns at 200.
  // The turn resets counter and already takes a step, so later legs have 128 steps, and the lift
  // ends up running between one step behind its start and 127 ahead.
  ++counter;
  if (counter < legLength) {
    y += vy;
    x += dir;
  } else if (counter < pauseEnd) {
    // Riders add dir to their x each frame, so it must be zero while the lift rests.
    vy = dir = 0;
  } else {
    counter = 0;
    baseVx = -baseVx;
    baseVy = -baseVy;
    dir = baseVx;
    vy = baseVy;
    y += vy;
    x += dir;
  }
}

void C_lift::roundPath() {
  if (kind == kLiftCircle) pathAngle += 2;
  else if (kind == kLiftCircleBack) pathAngle -= 2;
  else {
    // An undamped swing about the lowest point: the speed grows towards the centre by 0.05.
    pathAngle += angleVel;
    // From 3 degrees a frame, losing 0.05 each time, the swing rises for about 60 frames and peaks
    // near 91.5 degrees.
    angleVel += pathAngle > 0 ? -0.05 : 0.05;
  }
  const double a = pathAngle * kDegrees;
  x = homeX + 96 * std::sin(a);
  y = homeY + 96 * std::cos(a);
  if (kind == kLiftCircle && pathAngle >= 360) pathAngle = 0;
  dir = x - prevX;
  prevX = x;
}

void C_lift::fallCycle() {
  // dir stays 0: a rider is never carried sideways by the shaking.
  switch (fallState) {
    case 1:
      ++shakeCount;
      // Ten jumps fit in the 30 frames, the first to homeX + 2 and the last to homeX - 2, which
      // leaves shakeOffset at 2 again for the next round.
      if (shakeCount % 3 == 0) {
        x = homeX + shakeOffset;
        shakeOffset = -shakeOffset;
      }
      if (shakeCount == 30) fallState = 2;
      break;
    case 2:
      y += 4;
      // Measured from the camera, 256 pixels below the view's bottom edge. shakeCount is cleared
      // because state 3 reuses it as its timer.
      if (y > scrollY + 384 + 256) fallState = 3, shakeCount = 0;
      break;
    case 3:
      // Parked out of sight, and so out of reach, until it comes back home.
      ++shakeCount;
      alpha = 0;
      // Set again every frame, so a camera moving down never catches up with the parked lift.
      y = scrollY + 384 + 288;
      if (shakeCount == 120) {
        shakeCount = 0;
        x = homeX;
        y = homeY;
        alpha = 255;
        fallState = 0;
      }
      break;
    default: break;
  }
}

void rideLifts(C_chara& rider) {
  if (rider.ridingOn) {
    C_chara* lift = rider.ridingOn;
    // The list is searched first because live() may only be called on a lift that still exists.
    if (!isLiftInScene(lift) || !lift->live()) {
      rider.ridingOn = nullptr;
      return;
    }
    rider.x += lift->dir;
    // With the feet put exactly on the top, the height test in landOnLift passes, so only leaving
    // the sides or an upward vy ends the ride.
    rider.y = lift->y - lift->hh - rider.hh;
    if (!landOnLift(*lift, rider)) rider.ridingOn = nullptr;
    return;
  }
  for (C_lift* lift : lifts())
    if (lift->state == kActive && landOnLift(*lift, rider)) return;
}

void traceLifts(JsonLine& j) {
  if (lifts().empty()) return;
  j.key("lifts").beginArray();
  for (const C_lift* l : lifts()) {
    j.beginObject().field("name", l->name).field("kind", l->kind).field("x", l->x).field("y", l->y);
    j.field("dir", l->dir).field("fallState", l->fallState).field("state", l->state).endObject();
  }
  j.endArray();
}
