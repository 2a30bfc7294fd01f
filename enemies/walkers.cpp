#include "enemies/walkers.h"

#include <cmath>

#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "world/physics.h"
#include "world/tile_map.h"

namespace {

// Shared by the four walkers: feet on their row, facing left, one hit box of 0.8 of the body.
void setUpWalker(C_enemy& e, const char* name, double x, double y, double hw, double hh) {
  e.name = name;
  e.x = x;
  e.y = y;
  e.hw = hw;
  e.hh = hh;
  e.y = (std::floor(y / 32) + 1) * 32 - hh;
  e.dir = -1;
  e.power = 20;
  e.addHitBox(-0.8 * hw, -0.8 * hh, 0.8 * hw, 0.8 * hh);
}

// The tile a runner looks at: its column and a row half a tile below its feet, wrapped.
int cellBelowFeet(const C_enemy& e, double col) {
  auto index = [](double v) { return std::abs(v) < 1e15 ? (long long)std::trunc(v) : 0LL; };
  return mapCell(index((e.y + e.hh) / 32 + 0.5), index(col));
}

}  // namespace

C_pink::C_pink(int variant_, double x_, double y_) {
  setUpWalker(*this, "pink", x_, y_, 10, 33);
  variant = variant_;
  defeatCells(3, 3);
}

void C_pink::update() {
  if (!beginGroundFrame(0, 2, 10, 0)) return;
  if (mayAct()) {
    walk();
    turnAtWalls();
    if (variant == 2) turnAtLedges();
  }
  endGroundFrame();
}

C_goreo::C_goreo(double x_, double y_) {
  setUpWalker(*this, "goreo", x_, y_, 15, 37);
  speed = 0.5;
  hp = 30;
  knockback = 0;
  depth = 50;
  defeatCells(21, 21);
}

void C_goreo::update() {
  if (!beginGroundFrame(18, 20, 10, 0)) return;
  if (mayAct()) {
    walk();
    // It turns without first stepping out of the wall; the last step frees it once the guard
    // has run out.
    if ((blockedRight(*this) || blockedLeft(*this)) && turnWait == 0) {
      turnWait = 3;
      dir = -dir;
    }
    if (turnWait > 0) --turnWait;
  }
  endGroundFrame();
}

C_mohikan::C_mohikan(double x_, double y_) {
  setUpWalker(*this, "mohikan", x_, y_, 10, 33);
  defeatCells(17, 17);
}

void C_mohikan::update() {
  if (!beginGroundFrame(14, 16, 5, 0)) return;
  if (mayAct()) {
    // A 16-pixel dead band keeps it from flickering round when she is right above it.
    if (dir > 0 && player->x + 16 < x) dir = -1;
    else if (dir <= 0 && player->x - 16 > x) dir = 1;
    // At a wall it stands facing her instead of turning back.
    if ((dir > 0 && !blockedRight(*this)) || (dir < 0 && !blockedLeft(*this))) walk();
  }
  endGroundFrame();
}

C_burihu::C_burihu(int variant_, double x_, double y_) {
  setUpWalker(*this, "burihu", x_, y_, 12, 30);
  if (variant_ == 2) dir = 1;  // the only trace of its variant
  speed = 3;
  defeatCells(13, 13);
}

void C_burihu::update() {
  if (!beginGroundFrame(10, 12, 3, 0)) return;
  if (mayAct()) {
    walk();
    const bool pitRight = cellBelowFeet(*this, x / 32 + 0.5) == -1 && tileAt(x + 16, y + hh + 48) == -1 && dir > 0;
    const bool pitLeft =
        !pitRight && cellBelowFeet(*this, (x - 16) / 32) == -1 && tileAt(x - 16, y + hh + 48) == -1 && dir < 0;
    if ((pitRight || pitLeft) && onGround(*this)) {
      vy = -12;
      noLand = 10;
    }
    turnAtWalls();
  }
  endGroundFrame();
}
