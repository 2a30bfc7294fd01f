#include "gadgets/doors.h"

#include "effects/fades.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/input.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/saves.h"
#include "state/scene_table.h"
#include "world/physics.h"

C_doa::C_doa(int variant_, double x_, double y_) : C_chara(ObjKind::Door) {
  name = "doa";
  depth = 100;
  order = 60;  // with the pursuers, after the heroine (40) has moved
  hp = 10;     // nothing strikes it; the trace shows it as it shows the pursuers
  variant = variant_;
  x = x_;
  y = y_;
  if (variant >= 1 && variant <= 5) {
    hw = 30;
    hh = 36;
    cell = enemyGraph[47];
    addHitBox(-30, 28, 30, 100);  // the floor in front of the door
    target = storyScene(variant + 1);  // the story after stage `variant`
  } else {
    hw = 8;
    hh = 32;
    cell = enemyGraph[65];
    addHitBox(8, -32, 24, 32);    // to the right of the marker
  }
  graph = cell;
}

void C_doa::update() {
  if (!player || playFrozen()) return;
  if (++flashCount == 20) {  // 20 frames shown, 20 hidden
    flashCount = 0;
    flashOff = 1 - flashOff;
  }
  graph = flashOff ? smallGraph[36] : cell;
  if (triggered != 0 || !boxesOverlap(*player, *this)) return;
  if (variant >= 1 && variant <= 5) {
    // Only the frame the button goes down counts: walking in with up held does nothing.
    if (!pressed(ACT_UP)) return;
    objList.addBack(new C_gamenSeni(ExitKind::StageDoor, 80, target));
  } else {
    objList.addBack(new C_gamenSeni(ExitKind::MapExit, 0, -1));
  }
  triggered = 1;
}

C_gamenSeni::C_gamenSeni(ExitKind exitKind_, int fadeHold_, int target_)
    : C_chara(ObjKind::MapTransition), exitKind(exitKind_), fadeHold(fadeHold_), target(target_) {
  name = "gamenSeni";
  playState = PlayState::MapTransition;
  storyReplay = 0;
  deathCount = 0;
  if (currentMap != kLastMapScene) {
    // The next map becomes the continue point, from its start.
    ++currentMap;
    checkpoint = 0;
    saveProgress();
    saveClearFlag();
  } else if (difficulty == 3) {
    clearFlag = 1;
    saveClearFlag();
  }
  stopBgm();
  timerStop = 1;
}

void C_doa::traceState(JsonLine& j) const { traceWithHitPoints(j, variant); }

void C_gamenSeni::update() {
  if (playState == PlayState::Paused || playState == PlayState::HeroineDying || done) return;
  if (exitKind == ExitKind::MapExit) objList.addFront(new C_feedout(currentMap, fadeHold));
  else if (target >= 0) objList.addFront(new C_feedout(target, fadeHold));
  done = 1;
}
