// The contact rules. Contacts are decided by the enemy, in its own update: it looks for the
// heroine ("kikuo"), her attack boxes ("atack"), flames ("kaen") and scalpels ("mesu") among
// the active objects and settles who hurts whom.
#include <string>

#include "enemies/enemy.h"
#include "objects/obj_list.h"
#include "player/attacks.h"
#include "player/kikuo.h"
#include "state/progress.h"
#include "world/physics.h"

void C_enemy::checkContacts() {
  // The walk never adds or removes list nodes itself: defeat and dropItem append at the back,
  // which leaves the node being visited alone.
  objList.forEach([this](C_obj* o) {
    if (o->state != kActive) return;
    if (o->name == "kikuo") {
      auto* her = dynamic_cast<C_kikuo*>(o);
      if (her && boxesOverlap(*her, *this) && her->touchable == 1) {
        if (stompable) stompCheck(*her);
        else touchHeroine(*her);
      }
    }
    if (!hittable) return;
    if (o->name == "atack") {
      const auto* attack = dynamic_cast<const C_atack*>(o);
      if (!attack || !boxesOverlap(*attack, *this)) return;
      turnTowards(attack->owner ? attack->owner->x : attack->x, attack->power);
      hit(attack->power, attack->kind);
    } else if (o->name == "kaen") {
      if (!boxesOverlap(*o, *this)) return;
      turnTowards(o->x, 10);
      hit(10, kCauseBody);
    } else if (o->name == "mesu") {
      if (!boxesOverlap(*o, *this)) return;
      turnTowards(o->x, 5);
      hit(5, kCauseBody);
      o->state = kDying;
    }
  });
}

// Enemies with knockback always face what struck them; the others only turn for a lethal blow.
void C_enemy::turnTowards(double otherX, int damage) {
  if (knockback || hp - damage <= 0) dir = x < otherX ? 1 : -1;
}

// A stomp needs her centre strictly above the enemy's top edge while she falls; at equal
// heights she is only touching it.
void C_enemy::stompCheck(C_kikuo& her) {
  if (y - hh > her.y && her.vy > 0 && her.downAtk == 0 && hittable) {
    her.vy = -10;
    if (her.restoreCutOnLand) {
      her.canCutJump = 1;
      her.restoreCutOnLand = 0;
    }
    hit(costume == 2 ? 20 : 10, kCauseStomp);
    return;
  }
  touchHeroine(her);
}

void C_enemy::touchHeroine(C_kikuo& her) {
  if (her.hurt == 0) {
    if (bodyAttackCheck(her)) harmHeroine(her);
    return;
  }
  // She is invincible: a crushable enemy breaks on her, the rest she passes through.
  if (crushable) {
    if (her.starTimer > 0) {
      dir = x < her.x ? 1 : -1;
      hit(1000, kCauseStar);
    } else {
      hit(1000, kCauseTouched);
    }
  } else if (hitWhileInvincible) {
    bodyAttackCheck(her);
  }
}

// Her sliding attack and her dive strike whatever they touch. True when the enemy should still
// harm her.
bool C_enemy::bodyAttackCheck(C_kikuo& her) {
  if (!hittable) return true;
  if (her.dashAtk == 2) {
    if (knockback || hp - 10 <= 0) dir = x < her.x ? 1 : -1;
    hit(costume == 2 ? 20 : 10, kCauseBody);
    return false;
  }
  if (her.downAtk == 11) {
    if (knockback || hp - 20 <= 0) dir = x < her.x ? 1 : -1;
    hit(costume == 2 ? 40 : 20, kCauseBody);
    return false;
  }
  return true;
}

void C_enemy::harmHeroine(C_kikuo& her) {
  if (!harmsDuringAttack && (her.dashAtk == 2 || her.downAtk > 0)) return;
  if (harmful) {
    her.damage(power);
    her.dir = her.x < x ? 1 : -1;  // she turns to what hurt her
  }
  if (breaksOnTouch) defeat(kCauseTouched);
}
