// C_lift "lift": a platform the heroine and the ground enemies can stand on. A lift only moves
// itself and publishes its horizontal motion of the frame in `dir`; riders attach themselves
// (landOnLift) and follow it.
#pragma once

#include <vector>

#include "objects/object.h"
#include "state/json_line.h"

// The lift kinds (the trace writes the number).
// A shuttle: 127 steps on its first leg, 128 after, with a 72-frame pause at each end.
constexpr int kLiftShuttle = 1;
// A circle of radius 96 about its placed point, 2 degrees a frame; the second the other way.
constexpr int kLiftCircle = 2;
constexpr int kLiftCircleBack = 3;
// An invisible fixed block: the pad of a springboard.
constexpr int kLiftPad = 4;
// A pendulum hanging 96 pixels below its placed point, starting at 3 degrees a frame; the
// second starting the other way.
constexpr int kLiftPendulum = 5;
constexpr int kLiftPendulumBack = 6;
// Falls when stood on: 30 frames of shaking, a fall, 120 frames away, then home again.
constexpr int kLiftFalling = 7;
// A large shuttle of 144 steps with a one-frame pause.
constexpr int kLiftLongShuttle = 8;

class C_lift : public C_chara {
 public:
  // For the pad the two velocity slots carry the block's half width and half height. look 1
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
  int fallState = 0;       // falling lifts: 0 at rest, 1 shaking, 2 falling, 3 away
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
