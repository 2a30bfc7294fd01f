// Effects and decorations: things that are drawn but touch nobody.
//   C_hahen   a fragment flying off a broken block
//   C_hefect  a picture chosen by type: the costume-change sequence, lift decorations, water,
//             background panels and looping animated scenery
#pragma once

#include "objects/object.h"

class C_hahen : public C_chara {
 public:
  C_hahen(double x, double y, int graph, int side, int layer);
  void update() override;

  int side;
  double gravity;
};

class C_hefect : public C_chara {
 public:
  C_hefect(double x, double y, int type, double facing);
  void update() override;

  int type;
  int phaseStep = 0;
  int phaseTimer = 0;
  double swingAngle = 0.0;  // types 2, 3: the pendulum; types 4, 5: the turn step
  double swingVel = 0.0;

 private:
  void costumeChangeStep();
};
