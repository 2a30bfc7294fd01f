// The fades. C_feedout darkens the screen, holds, and changes the scene: it is the only object
// that writes sceneNo and loopState. It survives the teardown and hands over to C_feedin, which
// lightens the new scene. C_feedio is a flash inside a scene that hides changes behind it.
#pragma once

#include "objects/object.h"

// Shared by the three: a black rectangle over the whole screen at the object's alpha.
class C_fade : public C_chara {
 public:
  explicit C_fade(ObjKind kind) : C_chara(kind) {}
  void draw() override;
};

class C_feedout : public C_fade {
 public:
  C_feedout(int nextScene, int holdFrames);
  void update() override;

  int nextScene;
  int holdFrames;
  int holdCount = 0;
};

class C_feedin : public C_fade {
 public:
  C_feedin();
  void update() override;
};

class C_feedio : public C_fade {
 public:
  explicit C_feedio(int holdFrames);
  void update() override;

  int holdFrames;
  int holdCount = 0;
  int phase = 0;
};
