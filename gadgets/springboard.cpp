#include "gadgets/springboard.h"

#include <cmath>

#include "objects/activity.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/sound_names.h"
#include "world/lifts.h"
#include "world/physics.h"

C_janpdai::C_janpdai(double x_, double y_) : C_chara(ObjKind::Springboard) {
  name = "janpdai";
  x = x_;
  hw = hh = 16;
  y = (std::floor(y_ / 32) + 1) * 32 - 16;  // on the bottom of its tile row
  depth = 51;
  order = 60;  // with the pursuers, after the heroine (40) has moved
  hp = 1;
  power = 0;
  speed = 0;
  dir = 1;
  addHitBox(-13, -24, 13, -16);
  graph = smallGraph[42];
  newPad(y - 13);
}

// An invisible block 26 by 8, its centre at `top`: what she actually stands on.
void C_janpdai::newPad(double top) {
  pad = new C_lift(x, top, 13, 4, kLiftPad, 0);
  objList.addFront(pad);
}

void C_janpdai::update() {
  if (!player) return;
  updateActivity(*this);
  if (state != kActive) return;
  C_kikuo& her = *player;
  if (springState == 0) {
    graph = smallGraph[42];
    if (boxesOverlap(her, *this) && her.vy > 0 && her.y + her.hh < y) {
      // She comes down on it: the pad sinks 13 pixels and she drops onto the new one.
      pad->state = kDying;
      newPad(y);
      springTimer = 0;
      graph = smallGraph[43];
      clearHitBoxes();
      addHitBox(-13, -12, 13, -4);
      springState = 1;
    }
  } else {
    graph = smallGraph[43];
    if (++springTimer == 8) {
      pad->state = kDying;
      if (boxesOverlap(her, *this) && her.y + her.hh < y) {
        her.launch(-16, false);
        playSe(200, se::kBoing);
      }
      newPad(y - 13);
      graph = smallGraph[42];
      clearHitBoxes();
      addHitBox(-13, -24, 13, -16);
      springState = 0;
    }
  }
}

void C_janpdai::traceState(JsonLine& j) const {
  traceWithHitPoints(j, 0);
  j.field("springState", springState).field("springTimer", springTimer);
}
