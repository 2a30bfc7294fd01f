/*
 * Moves alpha by 5 per update and draws it as a black box over the screen. C_feedout counts on
 * through the scene change, so it must stay in the object list until it has added C_feedin.
 */
#include "effects/fades.h"

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "state/scene_table.h"

void C_fade::draw() {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawBox(-1, -1, 513, 385, GetColor(0, 0, 0), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

C_feedout::C_feedout(int nextScene_, int holdFrames_) : C_fade(ObjKind::FadeOut), nextScene(nextScene_), holdFrames(holdFrames_) {
  name = "feedout";
  alpha = 0;
}

void C_feedout::update() {
  // Full black takes 51 updates; holding starts on the next.
  if (alpha < 255) {
    alpha += 5;
    return;
  }
  // The old scene runs on behind the black screen for holdFrames frames.
  if (holdCount == holdFrames) {
    sceneNo = nextScene;
    loopState = LoopState::TearDown;
  }
  // First update in the new scene (two frames of teardown and start come between).
  if (holdCount == holdFrames + 1) objList.addFront(new C_feedin);
  if (holdCount >= holdFrames + 3) state = kDying;
  ++holdCount;
}

C_feedin::C_feedin() : C_fade(ObjKind::FadeIn) {
  name = "feed";
  alpha = 255;
}

void C_feedin::update() {
  if (alpha > 0) alpha -= 5;
  else state = kDying;
}

C_feedio::C_feedio(int holdFrames_) : C_fade(ObjKind::Flash), holdFrames(holdFrames_) {
  name = "feedio";
  alpha = 0;
}

void C_feedio::update() {
  if (phase == 0) {
    alpha += 5;
    if (alpha >= 255) {
      alpha = 255;
      phase = 1;
    }
  }
  // The update that reaches 255 already counts as the first held one. With holdFrames 2, two
  // updates stay black and the third drops to 250.
  if (phase == 1 && ++holdCount > holdFrames) phase = 2;
  if (phase == 2) {
    alpha -= 5;
    if (alpha <= 0) {
      alpha = 0;
      state = kDying;
      phase = 3;
    }
  }
}
