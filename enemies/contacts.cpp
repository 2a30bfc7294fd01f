// The contact rules. Contacts are decided by the enemy, in its own update: it looks for the
// heroine ("kikuo"), her attack boxes ("atack"), flames ("kaen") and scalpels ("mesu") among
// the active objects, by their kinds, and settles who hurts whom.
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "objects/obj_list.h"
#include "player/attacks.h"
#include "player/kikuo.h"
#include "state/progress.h"
#include "world/physics.h"

namespace {

bool takesPartInContacts(const C_obj& o) {
  switch (o.objKind()) {
    case ObjKind::Heroine: case ObjKind::Attack: case ObjKind::Flame: case ObjKind::Scalpel: return true;
    default: return false;
  }
}

// The objects an enemy can meet, in list order. Every enemy walks them each frame, so the copy
// is made again only when the list has changed; kinds never change.
const std::vector<C_obj*>& contactCandidates() {
  static std::vector<C_obj*> candidates;
  static uint64_t madeAt = ~uint64_t(0);
  if (madeAt != objList.changes()) {
    candidates.clear();
    objList.forEach([](C_obj* o) {
      if (takesPartInContacts(*o)) candidates.push_back(o);
    });
    madeAt = objList.changes();
  }
  return candidates;
}

}  // namespace

void C_enemy::checkContacts() {
  // What a contact creates (defeat bodies, dropped items, the heroine's death picture) never
  // takes part in contacts, and nothing is destroyed before the reap: the candidates stay the
  // same through the walk.
  const std::vector<C_obj*>& candidates = contactCandidates();
  for (C_obj* o : candidates) {
    if (o->state != kActive) continue;
    if (o->is(ObjKind::Heroine)) {
      auto& her = static_cast<C_kikuo&>(*o);
      if (boxesOverlap(her, *this) && her.touchable == 1) {
        if (stompable) stompCheck(her);
        else touchHeroine(her);
      }
    }
    if (!hittable) continue;
    switch (o->objKind()) {
      case ObjKind::Attack: {
        const auto& attack = static_cast<const C_atack&>(*o);
        if (!boxesOverlap(attack, *this)) continue;
        turnTowards(attack.owner ? attack.owner->x : attack.x, attack.power);
        hit(attack.power, attack.kind);
        break;
      }
      case ObjKind::Flame:
        if (!boxesOverlap(*o, *this)) continue;
        turnTowards(o->x, 10);
        hit(10, kCauseBody);
        break;
      case ObjKind::Scalpel:
        if (!boxesOverlap(*o, *this)) continue;
        turnTowards(o->x, 5);
        hit(5, kCauseBody);
        o->state = kDying;
        break;
      default: break;
    }
  }
}

// Enemies with knockback always face what struck them; the others only turn for a lethal blow.
void C_enemy::turnTowards(double otherX, int damage) {
  if (knockback || hp - damage <= 0) dir = x < otherX ? 1 : -1;
}

// A stomp needs her centre strictly above the enemy's top edge while she falls; at equal
// heights she is only touching it.
void C_enemy::stompCheck(C_kikuo& her) {
  if (y - hh > her.y && her.vy > 0 && !her.poundRuns() && hittable) {
    her.launch(-10, true);  // the bounce off its head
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
  if (her.sliding()) {
    if (knockback || hp - 10 <= 0) dir = x < her.x ? 1 : -1;
    hit(costume == 2 ? 20 : 10, kCauseBody);
    return false;
  }
  if (her.diving()) {
    if (knockback || hp - 20 <= 0) dir = x < her.x ? 1 : -1;
    hit(costume == 2 ? 40 : 20, kCauseBody);
    return false;
  }
  return true;
}

void C_enemy::harmHeroine(C_kikuo& her) {
  if (!harmsDuringAttack && (her.sliding() || her.poundRuns())) return;
  if (harmful) {
    her.damage(power);
    her.faceTowards(x);
  }
  if (breaksOnTouch) defeat(kCauseTouched);
}
