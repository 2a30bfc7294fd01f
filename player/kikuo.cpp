// The heroine's construction, her neutral state, the order of her frame and her animation.
#include "player/kikuo.h"

#include <cmath>

#include "objects/obj_list.h"
#include "player/item.h"
#include "player/life.h"
#include "player/stage_timer.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_table.h"
#include "world/physics.h"

int costumeCell(int c, double dir, int cell) {
  if (c < 0 || c >= kCostumeCount || cell < 0 || cell >= kCostumeCells) return -1;
  return costumeGraph[c * 2 + (dir > 0 ? 0 : 1)][cell];
}

C_kikuo::C_kikuo(double x_, double y_) : C_chara(ObjKind::Heroine) {
  name = "kikuo";
  x = x_;
  hw = 10;
  hh = 33;
  depth = 40;
  order = 40;
  dir = 1;
  y = (std::floor(y_ / 32) + 1) * 32 - 33;  // feet on the bottom of her cell
  cam.x = 256.0;
  cam.y = y - 243;
  cam.lastGroundY = y;
  resetActions();

  if (checkpoint == 1) {
    if (sceneNo == mapScene(4, 1)) {
      // The tall tower map: its checkpoint is a height, not a distance.
      x = 256;
      scrollX = 256;
      cam.x = 256;
      y = 3072 - hh;
      cam.y = y - hh - 210;
      cam.lastGroundY = y;
    } else {
      x = sceneNo == mapScene(3, 3) ? 8192 : 4096;
      scrollX = cam.x = x;
      const int startY = currentScene().startY;
      if (startY > 0) {
        y = std::floor((startY + hh) / 32) * 32 - hh;
        cam.y = cam.lastGroundY = y - hh - 210 - 32;
      }
    }
  }
  // A player who keeps failing a map gets a roulette item above her start.
  if (difficulty != 3 && deathCount >= 8) objList.addFront(new C_item(kItemRoulette, kItemPlaced, 0, x, y - 96, 0.0));
}

// The reaper destroys her a frame after she dies, while the scene (and its fade) runs on: the
// global must not keep pointing at her until the teardown.
C_kikuo::~C_kikuo() {
  if (player == this) player = nullptr;
}

void C_kikuo::bodyBox() {
  clearHitBoxes();
  // The forced-run pose leans forward: the box is shifted back and lowered.
  if (autoRun == 1) addHitBox(-hw - 5, 20 - hh, hw - 5, hh);
  else addHitBox(-hw, -hh, hw, hh);
}

void C_kikuo::resetActions() {
  angle = 0;
  dashAtkVel = dashAtkAccel = 0;
  crouching = groundAtk = chargeAtk = airAtk = dashAtk = downAtk = costumePicked = gliding = 0;
  fireAtk = scalpelAtk = changeTick = pendingCostume = autoRunTick = cheatProgress = cheatChoice = 0;
  walkSpeed = costume == 1 ? 4 : 3;
  dashSpeedMax = costume == 1 ? 6 : 5;
  dashLeft = dashRight = 0;
  canWalk = canJump = canCutJump = canDash = canAct = gravityOn = touchable = 1;
  speed = walkSpeed;
  vx = 0;
  bodyBox();
}

void C_kikuo::update() {
  // Each block runs only in its own state; an item used in play starts the costume change in
  // the same frame, while entering the pause ends the frame.
  if (playState == PlayState::Play && !playBlock()) return;
  if (playState == PlayState::Paused) pauseStep();
  if (playState == PlayState::CostumeChange) costumeChangeStep();
}

bool C_kikuo::playBlock() {
  setAnim(2, 2, 10, 1);
  if (autoRun != 1) dashStep();
  if (canWalk == 1) walkStep();
  if (hurt > 0) hurtStep();
  conveyorPush(*this, 1);
  wallStep();
  liftStep();
  hazardStep();
  // A fatal hazard ends her frame: nothing may pause the game or start a costume change over
  // her death effect.
  if (state >= kDying) return false;
  forcedRunStep();

  // Each probe spends noLand when it fails, so their number and order are part of the jump.
  const bool standing = onGround(*this);
  if (!standing && gravityOn == 1) fallStep();
  if (gravityOn == 1) y += std::floor(vy);
  if (onGround(*this)) standStep();
  if (hitsCeiling(*this)) bumpCeiling(*this);
  if (released(ACT_JUMP) && vy < 0 && canCutJump == 1) vy = 1.0;
  if (costume == 4) glideStep();

  crouchStep();
  attackStep();
  cameraStep();
  checkpointStep();

  const int frame = nextFrame();
  if (frame >= 0 && frame < kCostumeCells && costume >= 0 && costume < kCostumeCount)
    graph = costumeCell(costume, dir, frame);

  if (starTimer > 0) invincibilityStep();
  if (pitStep()) return false;
  // The pause button, or the player gone away from the game (the window lost the focus, the pad
  // came out): the pursuers wait for their return.
  if (pressed(ACT_PAUSE) || awayPauseOwed()) {
    enterPause();
    return false;
  }
  itemStep();
  return true;
}

// --- the factory word and the trace -------------------------------------------------------

void placeHeroine(double x, double y) {
  auto* hero = new C_kikuo(x, y);
  objList.addFront(hero);
  player = hero;
  objList.addFront(new C_life);
  objList.addFront(new C_time);
}

void traceHeroine(JsonLine& j) {
  if (!player) return;
  const C_kikuo& k = *player;
  j.key("player").beginObject();
  j.field("x", k.x).field("y", k.y).field("vy", k.vy).field("vx", k.vx).field("speed", k.speed);
  j.field("dir", k.dir).field("hurt", k.hurt).field("alpha", k.alpha).field("starTimer", k.starTimer);
  j.field("state", k.state).field("autoRun", k.autoRun).field("crouching", k.crouching);
  j.field("dashLeft", k.dashLeft).field("dashRight", k.dashRight).field("noLand", k.noLand);
  j.field("groundAtk", k.groundAtk).field("chargeAtk", k.chargeAtk).field("airAtk", k.airAtk);
  j.field("dashAtk", k.dashAtk).field("downAtk", k.downAtk).field("fireAtk", k.fireAtk);
  j.field("scalpelAtk", k.scalpelAtk).field("changeTick", k.changeTick).field("canAct", k.canAct);
  j.key("box").beginArray();
  for (int i = 0; i < k.hitBoxCount && i < 5; ++i) {
    const HitBox& b = k.hitBox[i];
    j.beginArray().value(b.left).value(b.top).value(b.right).value(b.bottom).endArray();
  }
  j.endArray();
  j.endObject();
}
