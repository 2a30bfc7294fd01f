/*
 * Carries out the damage, falling, turning and hit-recovery steps that the enemy classes string
 * together in their own updates. A usual ground frame runs beginGroundFrame, then the enemy's own
 * movement while mayAct allows it, then the push out of walls and the picture. The counter hurt
 * ties these together: hit sets it to 1, hurtRecovery counts it up and returns it to 0, and
 * beginGroundFrame tests contacts only while it is 0. A defeat puts the enemy in kDying and hands
 * its picture to a separate C_edie, which falls on its own.
 */
#include "enemies/enemy.h"

#include <cmath>

#include "kit/kit.h"
#include "objects/activity.h"
#include "objects/obj_list.h"
#include "player/item.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_table.h"
#include "state/sound_names.h"
#include "world/lifts.h"
#include "world/physics.h"
#include "world/tile_map.h"

namespace {

// A map cell by fractional column and row, truncated toward zero and wrapped into the map.
int cellAt(double col, double row) {
  // Converting a NaN or a value beyond the range of long long is undefined, so both become index
  // 0; a NaN fails the comparison.
  auto index = [](double v) { return std::abs(v) < 1e15 ? (long long)std::trunc(v) : 0LL; };
  return mapCell(index(row), index(col));
}

// Tiles a careful walker turns back at: a gap, and the three marker tiles.
bool turnsWalkerBack(int t) { return t == -1 || t == 1475 || t == 1477 || t == 1478; }

}  // namespace

C_enemy::C_enemy() : C_chara(ObjKind::Enemy) {
  defeatGraphR = defeatGraphL = smallGraph[36];
  hp = 10;
  order = 60;
  depth = 30;
}

// A second call finds the state already at kDying and returns, so one enemy leaves one body.
void C_enemy::defeat(int cause) {
  if (state >= kDying) return;
  objList.addBack(new C_edie(x, y, dir > 0 ? defeatGraphR : defeatGraphL, cause, dir));
  state = kDying;
}

void C_enemy::hit(int amount, int cause) {
  if (hurt != 0) return;  // still recovering from the last hit
  // Reaching exactly 0 is a defeat: from the default 10, a hit of 10 ends it and a hit of 9 leaves
  // 1.
  hp -= amount;
  if (hp <= 0) {
    defeat(cause);
    if (cause != kCauseTouched && healsOnDefeat && costume == 6 && player) player->healFive();
    // The first two maps never drop items.
    if (sceneNo != mapScene(1, 1) && sceneNo != mapScene(1, 2) && cause != kCauseStar && countsKill) {
      ++killCount;
      dropItem();
    }
  }
  hurt = 1;
  playSe(200, cause == kCauseStomp ? se::kStomp : se::kEnemyHit);
}

void C_enemy::dropItem() {
  if (killCount < 11) return;
  if (GetRand(2) != 0) return;  // killCount keeps growing
  // GetRand includes its upper bound, so n runs from 0 to 6; 0 becomes the extra life, one chance
  // in seven.
  const int n = GetRand(6);
  const int item = n >= 1 && n <= 6 ? n : kItemExtraLife;  // a costume, or an extra life
  objList.addBack(new C_item(item, kItemDropped, 1, x, y, 0.0));
  killCount = 0;
}

// The ground is tested again after the move because y has changed: the first test decides on
// gravity, the second on landing.
void C_enemy::fallAndLand() {
  rideLifts(*this);
  if (!onGround(*this)) vy += 0.5;
  y += vy;
  if (onGround(*this)) landOnFloor(*this);
  if (hitsCeiling(*this)) bumpCeiling(*this);
}

void C_enemy::pushOutOfWalls() {
  if (blockedRight(*this)) pushOutOfRightWall(*this);
  if (blockedLeft(*this)) pushOutOfLeftWall(*this);
}

void C_enemy::turnAtWalls() {
  if ((blockedRight(*this) || blockedLeft(*this)) && turnWait == 0) {
    pushOutOfWalls();
    dir = -dir;
    // The countdown below runs in this same call, so 3 becomes 2; the next two calls cannot turn
    // and the third can.
    turnWait = 3;
  }
  if (turnWait > 0) --turnWait;
}

void C_enemy::turnAtLedges() {
  // With x 100, dir 1 and feet at 320, this reads column 116 / 32 = 3 and row 10.5 = 10, the row
  // just under the feet.
  if (turnsWalkerBack(cellAt((x + 16 * dir) / 32, (y + hh) / 32 + 0.5))) dir = -dir;
}

void C_enemy::cullOffscreen() {
  // Setting the state directly, without defeat, leaves no body, drop or kill count.
  if (x + 1.5 * hw < scrollX || x - 1.5 * hw > scrollX + 512 || y + 1.5 * hh < scrollY || y - 1.5 * hh > scrollY + 384)
    state = kDying;
}

void C_enemy::hurtRecovery() {
  if (!knockback) {
    if (hurt < 1) return;
    ++hurt;
    if (hurt % 3 == 0) alpha = 255 - alpha;
    if (hurt > 60) alpha = 255, hurt = 0;
    return;
  }
  // The first call falls through to the code below, so hurt goes from 1 to 3 and the push starts
  // in the same frame.
  if (hurt == 1) {
    vy = -8;
    noLand = 10;
    hurt = 2;
  }
  if (hurt < 2) return;
  ++hurt;
  const double k = -3 * dir;  // it faces the attacker, so it is pushed away from it
  if (hurt % 3 == 0) alpha = 255 - alpha;
  if ((k > 0 && !blockedRight(*this)) || (k < 0 && !blockedLeft(*this))) x += k;
  // Landing ends the recovery, or the count past 50 if it has not landed; alpha is restored
  // because the blink may stop at 0.
  if (onGround(*this) || hurt > 50) alpha = 255, hurt = 0;
}

// Callers must return at once on false: after true they use player without a null test of their
// own.
bool C_enemy::beginGroundFrame(int first, int last, int wait, int mode) {
  if (!player) return false;
  setAnim(first, last, wait, mode);
  updateActivity(*this);
  if (state != kActive) return false;
  if (hurt == 0) checkContacts();
  fallAndLand();
  hurtRecovery();
  conveyorPush(*this, 0);
  return true;
}

void C_enemy::endGroundFrame() {
  if (turnWait == 0) pushOutOfWalls();
  showFrame();
}

void C_enemy::showFrame() {
  const int frame = nextFrame();
  if (frame >= 0 && frame < 196) graph = dir > 0 ? enemyGraph[frame] : enemyGraphR[frame];
}

void C_enemy::walk() { x += std::cos(slope) * speed * dir; }

void C_enemy::faceHeroine() {
  if (player) dir = x < player->x ? 1 : -1;
}

void C_enemy::restOnRow(double halfH) {
  hh = halfH;
  // For y 100 and halfH 33 the row's bottom is 128, so y becomes 95.
  y = (std::floor(y / 32) + 1) * 32 - hh;
}

void C_enemy::defeatCells(int right, int left) {
  defeatGraphR = enemyGraph[right];
  defeatGraphL = enemyGraphR[left];
}

void C_enemy::traceState(JsonLine& j) const { traceWithHitPoints(j, variant); }

C_edie::C_edie(double x_, double y_, int graph_, int cause, double dir_) : C_chara(ObjKind::DefeatedEnemy) {
  name = "edie";
  depth = 25;
  x = x_;
  y = y_;
  graph = graph_;
  dir = dir_;
  vy = -8;
  speed = 5;
  if (cause == kCauseStomp || cause == kCauseTouched) {
    // Upside down, dropping straight.
    vy = 1;
    // A dir of 0 cancels the sideways step in update, whatever speed holds.
    dir = 0;
    angle = 180;
  } else if (cause == 2 || cause == kCauseStar) {
    vy = -12;
    speed = 8;
  }
}

void C_edie::update() {
  if (playFrozen()) return;
  x -= speed * dir;  // flies away from the side it faced
  y += vy;
  vy += 0.5;
  if (y > scrollY + 484 || x < scrollX - 256 || x > scrollX + 768) state = kDying;
}

void traceEnemies(JsonLine& j) {
  bool any = false;
  objList.forEach([&](C_obj* o) {
    if (!tracedWithEnemies(o->objKind())) return;
    // The array opens at the first match, so a trace line without enemies has no such key.
    if (!any) j.key("enemies").beginArray(), any = true;
    j.beginObject();
    static_cast<const C_chara*>(o)->traceState(j);
    j.endObject();
  });
  if (any) j.endArray();
}
