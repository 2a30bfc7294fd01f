// C_lift "lift": a platform the heroine and the ground enemies can stand on. A lift only moves
// itself and publishes its horizontal motion of the frame in `dir`; riders attach themselves
// (landOnLift) and follow it.
//   kind 1  a shuttle: 127 steps on its first leg, 128 after, with a 72-frame pause at each end
//   kind 2  a circle of radius 96 about its placed point, 2 degrees a frame; kind 3 the other way
//   kind 4  an invisible fixed block (the pad of a springboard)
//   kind 5  a pendulum hanging 96 pixels below its placed point, starting at 3 degrees a frame;
//           kind 6 starting the other way
//   kind 7  falls when stood on: 30 frames of shaking, a fall, 120 frames away, then home again
//   kind 8  a large shuttle of 144 steps with a one-frame pause
#pragma once

#include <vector>

#include "objects/object.h"
#include "state/json_line.h"

class C_lift : public C_chara {
 public:
  // For kind 4 the two velocity slots carry the block's half width and half height. look 1
  // picks the second picture of the plain and falling lifts.
  C_lift(double x, double y, double baseVx, double baseVy, int kind, int look);
  ~C_lift() override;
  void update() override;

  double baseVx, baseVy;
  int counter = 0;
  int kind;
  double homeX, homeY;
  double pathAngle = 0.0;  // degrees; at 0 the platform is 96 pixels below its placed point
  double angleVel = 0.0;
  double prevX = 0.0;
  int fallState = 0;       // kind 7: 0 at rest, 1 shaking, 2 falling, 3 away
  int shakeCount = 0;
  double shakeOffset = 2.0;

 private:
  void shuttle(int legLength, int pauseEnd);
  void roundPath();
  void fallCycle();
};

// Every lift that exists now, in the order they were made: riders look a lift up here rather
// than keep a pointer that a replaced springboard pad could leave dangling.
const std::vector<C_lift*>& liftsInScene();
bool isLiftInScene(const C_chara* lift);

// Lets `rider` follow the lift it stands on, or board the first active lift under its feet.
// Used by the ground enemies; the heroine has her own riding step.
void rideLifts(C_chara& rider);

// Adds every lift to a trace line as "lifts".
void traceLifts(JsonLine& line);
