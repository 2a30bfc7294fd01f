#include "enemies/enemy.h"

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/item.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_table.h"
#include "state/sound_names.h"

C_enemy::C_enemy() {
  defeatGraphR = defeatGraphL = smallGraph[36];
  hp = 10;
  order = 60;
  depth = 30;
}

void C_enemy::defeat(int cause) {
  if (state >= kDying) return;
  objList.addBack(new C_edie(x, y, dir > 0 ? defeatGraphR : defeatGraphL, cause, dir));
  state = kDying;
}

void C_enemy::hit(int amount, int cause) {
  if (hurt != 0) return;  // still recovering from the last hit
  hp -= amount;
  if (hp <= 0) {
    defeat(cause);
    if (cause != kCauseTouched && healsOnDefeat && costume == 6 && player) player->healFive();
    // The first two maps never drop items.
    if (sceneNo != 4 && sceneNo != 5 && cause != kCauseStar && countsKill) {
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
  const int n = GetRand(6);
  const int item = n >= 1 && n <= 6 ? n : 15;  // a costume, or an extra life
  objList.addBack(new C_item(item, 2, 1, x, y, 0.0));
  killCount = 0;
}

C_edie::C_edie(double x_, double y_, int graph_, int cause, double dir_) {
  name = "edie";
  depth = 25;
  x = x_;
  y = y_;
  graph = graph_;
  dir = dir_;
  vy = -8;
  speed = 5;
  if (cause == 0 || cause == 8) {
    // Upside down, dropping straight.
    vy = 1;
    dir = 0;
    angle = 180;
  } else if (cause == 2 || cause == 3) {
    vy = -12;
    speed = 8;
  }
}

void C_edie::update() {
  if (playState > 0) return;
  x -= speed * dir;  // flies away from the side it faced
  y += vy;
  vy += 0.5;
  if (y > scrollY + 484 || x < scrollX - 256 || x > scrollX + 768) state = kDying;
}
