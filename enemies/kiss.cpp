/*
 * Throws a projectile at the heroine on a repeating 200-frame cycle and then flies it
 * independently of the thrower. C_kiss chooses its pose and its throw from one timer, and passes
 * its variant and facing to the new C_ptama. The projectile tests contacts first, then moves
 * straight or in an arc until it leaves the screen.
 */
#include "enemies/kiss.h"

#include <cmath>

#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "state/sound_names.h"

C_kiss::C_kiss(int variant_, double x_, double y_) {
  name = "kiss";
  variant = variant_;
  x = x_;
  hw = 10;
  hh = 33;
  y = (std::floor(y_ / 32) + 1) * 32 - hh;
  depth = 40;
  dir = -1;
  power = 20;
  addHitBox(-8, -26.4, 8, 26.4);
  const int cell = variant == 2 ? 44 : 39;
  defeatCells(cell, cell);
}

void C_kiss::update() {
  const int idle = variant == 2 ? 54 : 53;
  if (!beginGroundFrame(idle, idle, 20, 2)) return;
  if (mayAct()) {
    faceHeroine();
    ++timer;
    // idle until 89, wind-up until 149, the throw until 200
    const int pose = timer < 90 ? idle : timer < 150 ? (variant == 2 ? 42 : 37) : (variant == 2 ? 43 : 38);
    setAnim(pose, pose, 20, 2);
    // The timer stops while a hit is being recovered from, so a hit delays the throw without
    // cancelling it.
    if (timer == 150) {
      playSe(200, se::kKissThrow);
      objList.addBack(new C_ptama(variant, x, y - 3, dir));
    }
    if (timer >= 200) timer = 0;
  }
  pushOutOfWalls();
  showFrame();
}

void C_kiss::traceState(JsonLine& j) const {
  C_enemy::traceState(j);
  j.field("timer", timer);
}

C_ptama::C_ptama(int variant_, double x_, double y_, double dir_) {
  name = "ptama";
  variant = variant_;
  x = x_;
  y = y_;
  dir = dir_;
  hw = hh = 16;
  depth = 45;
  power = 10;
  hp = 1;
  stompable = 0;
  breaksOnTouch = 1;
  healsOnDefeat = 0;
  countsKill = 0;
  if (variant == 1 || variant == 2) {
    stompable = 1;
    hw = hh = 11;
    speed = 6;
    graph = dir >= 0 ? smallGraph[59] : smallGraphR[59];
    defeatGraphR = smallGraph[59];
    defeatGraphL = smallGraphR[59];
  }
  // With 0.5 added to vy each frame, the lob rises for 20 frames and 105 pixels while moving 40
  // sideways.
  if (variant == 2) speed = 2, vy = -10;
  // Added last because it is built from hw and hh, which variants 1 and 2 reduce from 16 to 11.
  addHitBox(-hw, -hh, hw, hh);
}

void C_ptama::update() {
  if (playFrozen()) return;
  if (hurt == 0) checkContacts();
  // The contact test may just have defeated it, and a defeated one must not move on.
  if (state >= kDying) return;
  if (variant == 1) {
    x += speed * dir;
    cullOffscreen();
  } else if (variant == 2) {
    // Lobbed: it is gone only once it has fallen below the screen.
    x += speed * dir;
    y += vy;
    vy += 0.5;
    if (y - 1.5 * hh > scrollY + 384) state = kDying;
  }
}
