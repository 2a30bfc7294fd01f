#include "enemies/moles.h"

#include <cmath>

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "world/physics.h"

namespace {

constexpr int kCycleWait = 40;      // frames hidden (and up) in each half of the cycle
constexpr int kLeapWait = 60;       // frames hidden between two leaps
constexpr double kAmbushReach = 100;  // she wakes one lying in wait by coming closer than this

// The warning starts this long before a mole on a timer comes out, a little over a third of a
// second; the ground bursts open for the last half of it.
constexpr int kTellFrames = 24;
constexpr int kBurstFrames = 12;
// One lying in wait stirs when she comes this much nearer than it can reach, which leaves her
// more than 20 frames even at a full dash; it bursts in the last part of that.
constexpr double kAmbushStirMargin = 140;
constexpr double kAmbushBurstMargin = 60;

// Cells of the enemy sheet for each warning; the ground's surface is 16 pixels below the
// mole's home, which is where the cells are centred.
int tellCell(MoleTell t) { return t == MoleTell::Molehill ? 66 : t == MoleTell::Stirring ? 67 : 68; }

MoleTell timedTell(int framesLeft) {
  if (framesLeft > kTellFrames) return MoleTell::None;
  return framesLeft > kBurstFrames ? MoleTell::Stirring : MoleTell::Bursting;
}

}  // namespace

C_mogura::C_mogura(int variant_, double x_, double y_) : homeY(y_) {
  name = "mogura";
  variant = variant_;
  x = x_;
  y = y_;
  hw = 16;
  hh = 18;
  depth = 1010;  // behind the map (1000)
  dir = -1;
  hp = 1;
  power = 20;
  addHitBox(-12.8, -14.4, 12.8, 14.4);
  defeatCells(31, 31);
  if (variant == 4) variant = 2, phase = 2;  // the cycle, starting up
  if (variant == 2 && phase == 0) y = sunkY();
  if (variant == 3 || variant == 5) y = sunkY();
}

void C_mogura::update() {
  if (!player) return;
  setAnim(31, 31, 20, 2);
  // The cycling mole keeps time with the map even far off screen.
  if (variant == 2) state = playFrozen() ? kDormant : kActive;
  else updateActivity(*this);
  if (state != kActive) return;
  if (hurt == 0) checkContacts();
  hurtRecovery();
  conveyorPush(*this, 0);
  if (mayAct()) {
    if (variant == 1) hittable = 1;
    else if (variant == 2) cycle();
    else if (variant == 3) ambush();
    else if (variant == 5) leap();
  }
  pushOutOfWalls();
  showFrame();
}

// Each phase hands over to the next within the frame when its condition is met.
void C_mogura::cycle() {
  if (phase == 0) {
    ++timer;
    hittable = 0;
    if (timer >= kCycleWait) phase = 1;
  }
  if (phase == 1) {
    hittable = 1;
    y -= 3;
    if (y < homeY) y = homeY, timer = 0, phase = 2;
  }
  if (phase == 2) {
    ++timer;
    hittable = 1;
    if (timer >= kCycleWait) phase = 3;
  }
  if (phase == 3) {
    hittable = 1;
    y += 3;
    if (y > sunkY()) y = sunkY(), timer = 0, phase = 0;
  }
}

void C_mogura::ambush() {
  if (phase == 0) {
    hittable = 0;
    if (player->x > x - kAmbushReach && player->x < x + kAmbushReach) phase = 1;
  }
  if (phase == 1) {
    hittable = 1;
    y -= 3;
    if (y < homeY) y = homeY, timer = 0, phase = 2;
  }
}

void C_mogura::leap() {
  if (phase == 0) {
    ++timer;
    hittable = 0;
    if (timer >= kLeapWait) vy = -10, noLand = 10, timer = 0, phase = 1;
  }
  if (phase == 1) {
    y += vy;
    hittable = 1;
    vy += 0.25;
    if (vy > 0 && y > sunkY()) y = sunkY(), timer = 0, phase = 0;
  }
}

MoleTell C_mogura::tell() const {
  if (!live() || phase != 0) return MoleTell::None;
  // The frame after the count reaches its end the mole is already moving, so the frames left
  // are counted from the count this update left.
  if (variant == 2) return timedTell(kCycleWait - timer);
  if (variant == 5) return timedTell(kLeapWait - timer);
  if (variant == 3) {
    if (!player) return MoleTell::Molehill;
    const double gap = std::abs(player->x - x);
    if (gap < kAmbushReach + kAmbushBurstMargin) return MoleTell::Bursting;
    if (gap < kAmbushReach + kAmbushStirMargin) return MoleTell::Stirring;
    return MoleTell::Molehill;
  }
  return MoleTell::None;
}

void C_mogura::draw() {
  C_enemy::draw();  // under the ground while it hides
  const MoleTell t = tell();
  if (t == MoleTell::None) return;
  // The stirring ground trembles a pixel either way; one lying in wait trembles as she walks.
  double shake = 0;
  if (t != MoleTell::Molehill) {
    const int beat = variant == 3 && player ? int(std::abs(player->x - x)) / 6 : timer / 2;
    shake = beat % 2 ? 1 : -1;
  }
  DrawRotaGraphF(float(x + shake - scrollX), float(homeY - scrollY), 1.0, 0.0, enemyGraph[tellCell(t)], TRUE);
}

void C_mogura::traceState(JsonLine& j) const {
  C_enemy::traceState(j);
  j.field("phase", phase).field("timer", timer).field("hittable", int(hittable));
}
