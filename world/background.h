// The background: the permanent object drawn first every frame, the scene's fill colour and
// its parallax picture.
#pragma once

#include "objects/object.h"

class C_haikei : public C_obj {
 public:
  void draw() override;
};

C_haikei& backgroundObject();
