#include "story/props.h"

#include "effects/fades.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/progress.h"
#include "state/scene_rows.h"
#include "state/story_state.h"

namespace {

bool centred(int kind) { return (kind >= 50 && kind <= 54) || kind == 80; }

void centre(C_chara& p) {
  p.x = scrollX + 256;
  p.y = scrollY + 192;
}

// The line-up of the ending, left to right by kind: uniform, bunny, china dress, maid,
// shrine maiden, doctor, and 杏's clothes.
int lineUpCostume(int kind) {
  static constexpr int kCostumes[7] = {0, 1, 2, 4, 3, 5, 6};
  return kCostumes[kind - 56];
}

int propDepth(int kind) {
  if (kind == 51) return 200;
  if ((kind >= 50 && kind <= 54)) return 100;
  if (kind == 55) return 20;
  if (kind >= 56 && kind <= 62) return 30;
  if (kind == 63) return 50;
  if (kind == 64) return 40;  // the big pieces move to the front when their size is drawn
  if (kind >= 65 && kind <= 79) return 18;
  if (kind == 80) return 9;
  return 0;
}

}  // namespace

int backdropPicture(int kind) {
  switch (kind) {
    case 50: return backdropGraph[6];
    case 51: return backdropGraph[12];
    case 52: return backdropGraph[28];
    case 53: return backdropGraph[29];
    case kPropGameOver: return backdropGraph[deathCostume >= 0 && deathCostume <= 7 ? 18 + deathCostume : 18];
    default: return backdropGraph[30];
  }
}

C_prop::C_prop(double x_, double y_, int kind_) : C_mkodogu(x_, y_, kind_) {
  depth = propDepth(kind);
  if (centred(kind)) {
    graph = backdropPicture(kind);
    centre(*this);
  } else if (kind == 55) {
    graph = wideGraph[2];
  } else if (kind >= 56 && kind <= 62) {
    graph = costumeGraph[lineUpCostume(kind) * 2][0];
  } else if (kind == 64) {
    // The order of the draws is part of the replays: turning, speed, size, drift.
    dir = GetRand(1) == 0 ? 1 : -1;
    fallSpeed = 2 + GetRand(2);
    exRate = 1 + GetRand(10) / 5;
    const int d = GetRand(2);
    drift = d == 0 ? 0.0 : d == 1 ? 0.1 : -0.1;
    depth = exRate > 2 ? 20 : 40;
    graph = smallGraph[60];
  } else if (kind >= 65 && kind <= 79) {
    graph = wideGraph[kind - 61];
  }
}

void C_prop::step() {
  if (centred(kind)) {
    centre(*this);
  } else if (kind == 55) {
    x = scrollX + 256;
    y = scrollY + 320;
  } else if (kind == 63) {
    // The staff roll sets scriptStep to 1 when its last picture comes: the confetti ends.
    if (scriptStep == 1) {
      state = kDying;
      return;
    }
    if (++stepFrame >= 20) {
      objList.addFront(new C_prop(scrollX + 16 + 16 * GetRand(30), scrollY - 64, 64));
      stepFrame = 0;
    }
  } else if (kind == 64) {
    y += fallSpeed;
    x += drift;
    angle += dir > 0 ? 2 : -2;
    if (y - 16 > scrollY + 384 || scriptStep == 1) state = kDying;
  } else if (kind >= 65 && kind <= 79) {
    x -= 1;
    if (x + 256 < scrollX) state = kDying;  // its right edge has left the screen
  }
}

C_kuroino::C_kuroino() : C_chara(ObjKind::StaffRoll) {
  name = "kuroino";
  depth = 10;
}

void C_kuroino::update() {
  if (panelIndex < kPanels) {
    if (++frameCount >= kDelays[panelIndex]) {
      objList.addFront(new C_prop(scrollX + 768, scrollY + 368, 65 + panelIndex));
      ++panelIndex;
      frameCount = 0;
    }
  }
  // Runs on in the frame of the 15th panel, so that frame counts as 1.
  if (panelIndex == kPanels) {
    ++frameCount;
    if (frameCount == 1000) objList.addFront(new C_feedio(60));
    if (frameCount == 1060) {
      // The flash is black now: the confetti ends and the last picture is laid down unseen.
      scriptStep = 1;
      objList.addFront(new C_prop(scrollX + 256, scrollY + 192, 80));
    }
    if (frameCount >= 1200) panelIndex = 16;
  }
  if (panelIndex == 16 && finished == 0 && (menuPressed(MenuKey::Confirm) || screenTap().tapped)) {
    stopBgm();
    // Easy ends at the title; normal and hard earn the congratulations.
    objList.addBack(new C_feedout(difficulty == 1 ? kSceneTitle : kSceneCong, 80));
    panelIndex = 17;
    finished = 1;
  }
  if (storyReplay == 1 && finished == 0 && menuPressed(MenuKey::Back)) {
    stopBgm();
    objList.addFront(new C_feedout(kSceneTitle, 0));
    finished = 1;
  }
}

void createStaffRoll(double x, double y) {
  objList.addBack(new C_kuroino);
  objList.addFront(new C_prop(x, y, 55));
}

void createEndingLineUp(double x, double y) {
  objList.addFront(new C_prop(x, y + 32, 56));
  objList.addFront(new C_prop(x - 64, y + 32, 57));
  objList.addFront(new C_prop(x + 64, y + 32, 58));
  objList.addFront(new C_prop(x - 128, y + 32, 59));
  objList.addFront(new C_prop(x + 128, y + 32, 60));
  objList.addFront(new C_prop(x - 192, y + 32, 61));
  objList.addFront(new C_prop(x + 192, y + 32, 62));
  objList.addFront(new C_prop(x, y, 63));
}
