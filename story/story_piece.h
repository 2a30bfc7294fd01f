// C_mkodogu: a piece of a story scene or of the ending, told apart by its kind. Every piece is
// named "mkodogu" and freezes with play (pause, the heroine's death, a map exit). The pieces
// that run the scene are in story/story_runner.h: the portrait slots (kinds 1-3, "kyara1".."3")
// and the directors of "move1".."move6" (kinds 4-9, "daihon1".."6"). The plain pieces are the
// props of story/props.h: backdrops, the game-over picture and the ending's pieces (50 and up).
#pragma once

#include "objects/object.h"
#include "state/play_state.h"

class C_mkodogu : public C_chara {
 public:
  void update() final {
    if (playFrozen()) return;
    step();
  }

  int kind;

 protected:
  C_mkodogu(double x_, double y_, int kind_) : C_chara(ObjKind::StoryPiece), kind(kind_) {
    name = "mkodogu";
    x = x_;
    y = y_;
  }
  // One frame of the piece while play runs.
  virtual void step() = 0;
};
