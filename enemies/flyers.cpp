#include "enemies/flyers.h"

#include <cmath>

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/play_state.h"

namespace {

constexpr double kDegrees = 3.1415926 / 180;

// The pigeon's warning: a rearing pose in place of its hovering one, and a "!" over its head.
constexpr int kRearingCell = 76;
constexpr int kWarningCell = 77;
constexpr float kWarningAbove = 44;

void setUpFlyer(C_enemy& e, const char* name, int variant, double x, double y) {
  e.name = name;
  e.variant = variant;
  e.x = x;
  e.y = y;
  e.hw = e.hh = 16;
  e.depth = 40;
  e.dir = -1;
  e.power = 20;
  e.knockback = 0;  // a hit never stops the flight: it only blinks
  e.speed = 2;
  e.addHitBox(-12.8, -12.8, 12.8, 12.8);
}

}  // namespace

C_karasu::C_karasu(int variant_, double x_, double y_) : homeX(x_), homeY(y_) {
  setUpFlyer(*this, "karasu", variant_, x_, y_);
  if (variant == 3) timer = 90;  // it starts at home, moving left
  defeatCells(26, 26);
}

void C_karasu::update() {
  if (!player) return;
  setAnim(26, 27, 10, 1);
  updateActivity(*this);
  if (state != kActive) return;
  if (hurt == 0) checkContacts();
  hurtRecovery();
  // The angle of this frame is the one before the step: 0, 2, ... 360, then 0 again.
  const double a = timer * kDegrees;
  switch (variant) {
    case 1: x += speed * dir; break;  // straight through walls
    case 2: y = homeY + 100 * std::sin(a); break;
    case 3: x = homeX + 150 * std::cos(a); break;
    default: break;  // flaps where it is
  }
  if (variant == 2 || variant == 3) {
    timer += 2;
    if (timer > 360) timer = 0;
  }
  showFrame();
}

C_hato::C_hato(int variant_, double x_, double y_) {
  setUpFlyer(*this, "hato", variant_, x_, y_);
  defeatCells(28, 28);
}

void C_hato::update() {
  if (!player) return;
  setAnim(28, 29, 10, 1);
  if (phase == 2) {
    // A dive is never interrupted by the screen moving away.
    if (playFrozen()) return;
  } else {
    updateActivity(*this);
    if (state != kActive) return;
  }
  if (hurt == 0) checkContacts();
  hurtRecovery();
  // Each phase hands over to the next within the frame.
  if (phase == 0) {
    if (variant == 1) faceHeroine();
    else x += speed * dir;
    if (player->x > x - 128 && player->x < x + 128) phase = 1;
  }
  if (phase == 1) {
    setAnim(28, 28, 10, 2);
    ++timer;
    x -= 0.5 * dir;
    y -= 0.5;
    if (timer >= 30) vy = 10, timer = 0, phase = 2;
  }
  if (phase == 2) {
    setAnim(30, 30, 10, 2);
    x += 3 * dir;
    y += vy;
    vy -= 0.3;
    if (vy < 0) angle = dir > 0 ? -90 : 90;  // drawn climbing once it turns upwards
    if (y + 32 < scrollY) state = kDying;
  }
  showFrame();
}

void C_hato::draw() {
  if (!warns()) {
    C_enemy::draw();
    return;
  }
  const float sx = float(x - scrollX), sy = float(y - scrollY);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawRotaGraphF(sx, sy, exRate, angle * kDegrees, dir > 0 ? enemyGraph[kRearingCell] : enemyGraphR[kRearingCell], TRUE);
  DrawRotaGraphF(sx, sy - kWarningAbove, 1.0, 0.0, enemyGraph[kWarningCell], TRUE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void C_hato::traceState(JsonLine& j) const {
  C_enemy::traceState(j);
  j.field("phase", phase).field("timer", timer);
}
