/*
 * Runs the pick-ups from creation to removal. The constructor chooses size, images and starting
 * speed from the kind and from how the item came. An update first tries the pick-up, then moves
 * the item against walls, floor and ceiling, and last checks distance and age. Being taken, culled
 * or timed out sets state to kDying, and the effect goes straight into the costume stock, her hit
 * points, the lives or her starTimer.
 */
#include "player/item.h"

#include "kit/kit.h"
#include "player/kikuo.h"
#include "player/life.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_table.h"
#include "state/sound_names.h"
#include "world/physics.h"

namespace {

struct ItemLook {
  double hw, hh;
  int frameA, frameB;  // midGraph cells
};

ItemLook lookOf(int kind) {
  // Costume 1 uses cells 6 and 7, costume 6 cells 16 and 17.
  if (kind >= 1 && kind <= 6) return {8, 11, 2 * kind + 4, 2 * kind + 5};
  switch (kind) {
    case kItemMedicine: return {8, 12, 0, 1};
    case kItemExtraLife: return {8, 12, 4, 5};
    case kItemInjection: return {8, 12, 2, 3};
    case kItemRoulette: return {8, 11, 6, 7};
    default: return {8, 11, 0, 1};
  }
}

int midCell(int cell) { return cell >= 0 && cell < 64 ? midGraph[cell] : -1; }

}  // namespace

C_item::C_item(int kind, int launch_, int cullFar_, double x_, double y_, double dir_)
    : C_chara(ObjKind::Item), itemKind(kind), launch(launch_), cullFar(cullFar_) {
  name = "item";
  x = x_;
  y = y_;
  // With dir at 0 boxLeft and boxRight take their mirrored branch, which changes nothing because
  // the box is symmetric.
  dir = 0;
  speed = 1.0;
  depth = 41;
  if (launch == kItemThrown) {
    // Successive throws fly 1, 2, 3, 1, ... pixels a frame.
    vy = -6.0;
    dir = throwSpeed * dir_;
    throwSpeed += 1;
    if (throwSpeed >= 4) throwSpeed = 1.0;
  } else if (launch == kItemDropped) {
    // GetRand includes its upper bound, so vy starts between -7 and -10 and dir between 4 and -4.
    vy = -7 - GetRand(30) / 10.0;
    noPickUp = 1;
    dir = 4 - GetRand(80) / 10.0;
  }
  const ItemLook look = lookOf(kind);
  hw = look.hw;
  hh = look.hh;
  frameA = midCell(look.frameA);
  frameB = midCell(look.frameB);
  graph = frameA;
  costumeNo = kind >= 1 && kind <= 6 ? kind : 1;
  if (kind == kItemRoulette) graph = itemIcon(costumeNo);
  addHitBox(-hw, -hh, hw, hh);
}

void stockItem(C_item& item, int number) {
  // A slot holding -1 is free. When none is, state stays unchanged and a later update tries again.
  for (int32_t& slot : itemStock) {
    if (slot != -1) continue;
    slot = number;
    playSe(200, se::kPickUp);
    item.state = kDying;
    return;
  }
}

void C_item::pickUp() {
  if (!boxesOverlap(*player, *this) || noPickUp != 0) return;
  if ((itemKind >= 1 && itemKind <= 6) || itemKind == 17) {
    stockItem(*this, costumeNo);
  } else if (itemKind == 14) {
    heroHp = heroHpMax;
    playSe(200, se::kPickUp);
    state = kDying;
  } else if (itemKind == 15) {
    lives = lives + 1 > 999 ? 999 : lives + 1;
    playSe(200, se::kOneUp);
    state = kDying;
  } else if (itemKind == 16) {
    if (player->hurt < 100) {  // refused while she is knocked back
      player->starTimer = 1;
      playSe(200, se::kPickUp);
      state = kDying;
    }
  }
}

void C_item::update() {
  // player is null once she has been destroyed; items then stay as they are.
  if (!player) return;
  if (!sawHeroine) {
    sawHeroine = 1;
    return;
  }
  if (playFrozen()) return;

  if (itemKind == kItemRoulette) {
    // The roulette shows costume 1 to 6 in turn and stores the one shown when taken.
    if (++rouletteTick == 20) {
      costumeNo = costumeNo >= 6 ? 1 : costumeNo + 1;
      rouletteTick = 0;
    }
    graph = itemIcon(costumeNo);
  }
  pickUp();

  // Sideways flight stops on the ground, but dir is kept, so an item that loses its floor drifts
  // on.
  if (!onGround(*this) && ((dir > 0 && !blockedRight(*this)) || (dir < 0 && !blockedLeft(*this)))) x += dir;
  conveyorPush(*this, 0);
  if (blockedRight(*this)) pushOutOfRightWall(*this);
  if (blockedLeft(*this)) pushOutOfLeftWall(*this);
  const double mapRight = currentScene().cols * 32.0;
  if (x - hw < 0) x = hw;
  if (x + hw > mapRight) x = mapRight - hw;

  if (itemKind != kItemRoulette) {  // the roulette floats where it was made
    if (++animTick == 60) animTick = 0;
    graph = animTick < 50 ? frameA : frameB;
    if (!onGround(*this)) {
      vy += 0.5;
      y += vy;
      // A drop starting at -7 passes zero on its 15th airborne frame, at 0.5. pickUp has already
      // run by then, so she can take it from the next frame.
      if (vy > 0) noPickUp = 0;
    }
    if (onGround(*this)) {
      noPickUp = 0;
      landOnFloor(*this);
    }
    if (hitsCeiling(*this)) bumpCeiling(*this);
  }

  // The limits lie one full screen, 512 by 384, beyond each edge of the view.
  if (cullFar == 1 &&
      (x < scrollX - 512 || x > scrollX + 1024 || y < scrollY - 384 || y > scrollY + 768))
    state = kDying;
  if (launch == kItemDropped) {
    // A dropped item lasts 15 seconds and blinks for the last 3.
    ++lifeTick;
    // From tick 720 alpha flips between 255 and 0 on every third tick. Frozen play does not age
    // the item, since update returns earlier.
    if (lifeTick >= 720 && lifeTick % 3 == 0) alpha = 255 - alpha;
    if (lifeTick >= 900) state = kDying;
  }
}
