// What happens to the heroine: damage and the blinking that follows, hazard floors, death, the
// invincibility power-up, the pause with its costume menu and secret input, the item stock and
// the costume change.
#include <cmath>

#include "effects/effects.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/item.h"
#include "player/kikuo.h"
#include "player/life.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_table.h"
#include "state/sound_names.h"
#include "world/physics.h"

// Entered while paused: ten direction presses, then one more that picks the reward
// (up: full life, right: invincibility, down: 999 lives, left: costume 7).
const int kSecretInput[10] = {ACT_UP, ACT_UP, ACT_DOWN, ACT_DOWN, ACT_LEFT,
                              ACT_RIGHT, ACT_LEFT, ACT_RIGHT, ACT_DOWN, ACT_UP};

namespace {

int rewardOf(int action) {
  switch (action) {
    case ACT_UP: return 1;
    case ACT_RIGHT: return 2;
    case ACT_DOWN: return 3;
    case ACT_LEFT: return 4;
    default: return 0;
  }
}

}  // namespace

void C_kikuo::damage(int amount) {
  resetActions();
  if (autoRun == 1 || difficulty == 1) {
    hurt = 99;  // no knock-back: only the blinking
  } else {
    noLand = 10;
    vy = -5.0;
    hurt = 120;
    canWalk = canJump = canCutJump = canAct = 0;
    gravityOn = 1;
  }
  // Easy halves every hit (30 becomes 15, 21 becomes 10).
  heroHp -= difficulty == 1 ? amount / 2 : amount;
  if (heroHp <= 0) {
    heroHp = 0;
    die();
  }
  playSe(100, se::kHurt);
  hurtPose = 0;
}

void C_kikuo::hurtStep() {
  // Knocked back: while in the air she drifts away from whatever she faced when hit.
  if (hurt >= 100 && vy != 0) {
    if (dir > 0) {
      if (!blockedLeft(*this) && x - hw > scrollX) x -= 3;
    } else if (dir < 0) {
      if (!blockedRight(*this) && x + hw < scrollX + 512) x += 3;
    }
  }
  if (hurt == 100) {
    canWalk = canJump = canCutJump = canAct = 1;
    hurtPose = 0;
  }
  if (hurt < 100 && hurt % 3 == 0) alpha = 255 - alpha;
  if (--hurt == 0) alpha = 255;
}

void C_kikuo::hazardStep() {
  const double feet = y + hh;
  auto under = [&](int lo, int hi) {
    for (double px : {x, x + (hw - 2), x - (hw - 2)}) {
      const int t = tileAt(px, feet);
      if (t >= lo && t <= hi) return true;
    }
    return false;
  };
  // Two hazards in one frame hurt once: the second test sees hurt already set.
  if (under(480, 490) && hurt == 0 && touchable == 1) {
    damage(20);
    hurtPose = 1;
  }
  if (under(491, 497) && hurt == 0 && touchable == 1) {
    damage(difficulty == 1 ? 90 : 128);
    hurtPose = 1;
  }
}

void C_kikuo::die() {
  if (state >= kDying) return;  // the timer and a fatal hit in one frame make one death
  playState = PlayState::HeroineDying;
  stopBgm();
  playSe(200, se::kDeath);
  heroHp = 0;
  objList.addFront(new C_pdie(x, y, costumeCell(costume, dir, 11), dir));
  ++deathCount;
  deathCostume = costume;
  costume = 0;  // she loses her costume
  state = kDying;
}

void C_kikuo::healFive() {
  if (heroHp >= heroHpMax) return;
  heroHp = heroHp + 5 > heroHpMax ? heroHpMax : heroHp + 5;
  playSe(80, se::kHeal);
}

void C_kikuo::invincibilityStep() {
  if (starTimer == 1) {
    hurt = 99;
    playBgm(13);  // the invincibility music
  }
  if (hurt < 97) hurt = 99;  // she stays invincible and blinks every third frame
  ++starTimer;
  const int bgm = currentScene().bgm;
  if (starTimer == 640 && bgm >= 0) playBgm(bgm);
  if (starTimer >= 740) starTimer = 0;  // hurt then runs out on its own
}

void C_kikuo::secretInputStep() {
  if (cheatProgress == 11) {
    bool granted = true;
    switch (cheatChoice) {
      case 1: heroHp = heroHpMax; break;
      case 2:
        if (hurt < 100) starTimer = 1;
        else granted = false;
        break;
      case 3: lives = 999; break;
      case 4:
        if (canAct == 1) {
          costume = 7;
          costumePicked = 1;
          graph = costumeCell(7, dir, 2);
        } else {
          granted = false;
        }
        break;
      default: granted = false;
    }
    if (granted) playSe(200, se::kSecret);
    cheatProgress = 12;  // used: nothing more until the pause ends
    cheatChoice = 0;
    return;
  }
  if (cheatProgress >= 12 || cheatProgress < 0) return;

  // A press of anything but the expected action (or of two at once) starts the input over.
  int pressedAction = -1, pressedCount = 0;
  for (int a = 0; a < kActionCount; ++a) {
    if (!pressed(Action(a))) continue;
    if (pressedAction < 0) pressedAction = a;
    ++pressedCount;
  }
  if (pressedAction < 0) return;
  if (cheatProgress == 10) {
    const int reward = pressedCount == 1 ? rewardOf(pressedAction) : 0;
    if (reward > 0) {
      cheatChoice = reward;
      cheatProgress = 11;
    } else {
      cheatProgress = 0;
    }
    return;
  }
  if (pressedCount == 1 && pressedAction == kSecretInput[cheatProgress]) ++cheatProgress;
  else cheatProgress = 0;
}

void C_kikuo::itemStep() {
  if (!pressed(ACT_ITEM)) return;
  // The stock is a stack: the last item filled is the one used.
  int i = 2;
  while (i >= 0 && itemStock[i] == -1) --i;
  if (i < 0) return;
  const int v = itemStock[i];
  if (v < 1 || v > 6) return;
  if (held(ACT_UP)) {
    // Thrown backwards over her shoulder.
    playSe(200, se::kThrow);
    objList.addBack(new C_item(v, kItemThrown, 0, x - dir * hw, y - hh - 16, -dir));
    itemStock[i] = -1;
  } else if (held(ACT_DOWN) || crouching == 1) {
    // Rotate: the top item goes to the bottom of the stack.
    playSe(200, se::kSelect);
    for (int k = i; k > 0; --k) itemStock[k] = itemStock[k - 1];
    itemStock[0] = v;
  } else if (canAct == 1) {
    changeTick = 0;
    pendingCostume = v;
    objList.addBack(new C_hefect(x, y - 13, 1, 1.0));
    itemStock[i] = -1;
    playState = PlayState::CostumeChange;
  }
}

void C_kikuo::costumeChangeStep() {
  ++changeTick;
  if (changeTick == 1) {
    costume = pendingCostume;
    return;
  }
  if (changeTick == 150) graph = costumeCell(costume, dir, 2);
  if (changeTick >= 300 || pressed(ACT_ITEM)) {
    playState = PlayState::Play;
    playSe(200, se::kDressed);
    resetActions();
  }
}
