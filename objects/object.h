// The object model: everything that takes part in a scene is a C_obj in objList.
// C_chara adds what a sprite needs: movement, the physics values, a default draw and the
// animation rule nextFrame.
#pragma once

#include <string>

// Object states. Values below kDying are live.
constexpr int kDormant = 0;  // live; enemies off screen skip their own behaviour
constexpr int kActive = 1;
constexpr int kDying = 2;    // no longer updated or drawn; the next reap makes it dead
constexpr int kDead = 3;     // unlinked and destroyed by the reap that sees it

struct HitBox {
  double left = 0, right = 0, top = 0, bottom = 0;
};

class C_obj {
 public:
  virtual ~C_obj() = default;
  virtual void update() {}
  virtual void draw() {}
  virtual void die() {}
  virtual void damage(int) {}

  bool live() const { return state < kDying; }
  void clearHitBoxes();
  void addHitBox(double left, double top, double right, double bottom);
  // The world x range a hit box covers, mirrored when the object faces left.
  double boxLeft(const HitBox& b) const { return dir > 0 ? x + b.left : x - b.right; }
  double boxRight(const HitBox& b) const { return dir > 0 ? x + b.right : x - b.left; }

  int depth = 0;   // draw order: larger is further back, drawn first
  int state = 0;
  int order = 0;   // update order: smaller first
  double x = 0, y = 0;
  double dir = 0;
  double vy = 0;
  double hw = 0, hh = 0;
  std::string name;
  HitBox hitBox[5];
  int hitBoxCount = 0;
};

class C_chara : public C_obj {
 public:
  C_chara();
  void draw() override;
  // The animation rule: returns the cell to show this frame and advances the counter.
  int nextFrame();
  // Sets the animation nextFrame plays: cells first..last, `wait` frames each, and its mode.
  void setAnim(int first, int last, int wait, int mode) {
    animFirst = first;
    animLast = last;
    animWait = wait;
    animMode = mode;
  }

  double speed = 1.0;
  double slope = 0.0;
  double groundY = 800.0;
  double groundAngle = 0.0;
  int hp = 0;
  int power = 0;
  int hurt = 0;
  int graph = -1;
  int mode = 0;
  int animCount = -1;
  double exRate = 1.0;
  double angle = 0.0;  // degrees, clockwise on screen
  int alpha = 255;
  double vx = 0.0;
  int animFirst = 0, animLast = 0;
  int animWait = 1;
  int animMode = 1;  // 0 ping-pong, 2 play once and hold, anything else loop
  int animPrevFirst = 0, animPrevLast = 0, animPrevMode = 0;
  C_chara* ridingOn = nullptr;
  int noLand = 0;
};
