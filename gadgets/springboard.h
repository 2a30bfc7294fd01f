// C_janpdai "janpdai" ("jandai"): a springboard. It stands on an invisible pad lift; when the
// heroine lands on it the pad drops a little, and if she is still on it 8 frames later it throws
// her up at 16 pixels a frame. Each change replaces the pad. Like the pursuers it sleeps far from
// the camera (objects/activity.h); nothing strikes it and it strikes nobody.
#pragma once

#include "objects/object.h"

class C_lift;

class C_janpdai : public C_chara {
 public:
  C_janpdai(double x, double y);
  void update() override;
  void traceState(JsonLine& line) const override;

  C_lift* pad = nullptr;
  int springState = 0;  // 0 ready, 1 pressed
  int springTimer = 0;

 private:
  void newPad(double top);
};
