// The background: the permanent object drawn first every frame, the scene's fill colour, its sky,
// its parallax picture and the insides of its buildings and caves (world/backdrops.h).
#pragma once

#include "objects/object.h"

class C_haikei : public C_obj {
 public:
  C_haikei() : C_obj(ObjKind::Background) {}
  void draw() override;
};

C_haikei& backgroundObject();
