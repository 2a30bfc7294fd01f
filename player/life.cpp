#include "player/life.h"

#include <string>

#include "effects/fades.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/status_bar.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/progress.h"
#include "text/kana_font.h"
#include "text/sjis.h"
#include "state/scene_rows.h"

int livesShown(int count) { return count < 0 ? 0 : count > 999 ? 999 : count; }

int itemIcon(int number) { return number >= 1 && number <= 6 ? midGraph[4 + 2 * number] : midGraph[0]; }

C_pdie::C_pdie(double x_, double y_, int graph_, double dir_) : C_chara(ObjKind::HeroineDeath) {
  name = "pdie";
  depth = 40;
  x = x_;
  y = y_;
  graph = graph_;
  dir = dir_;
  --lives;
  vy = -8.0;
}

void C_pdie::update() {
  // Runs while everything else is frozen by the death.
  ++dieTick;
  y += vy;
  vy += 0.25;
  x -= dir;  // she drifts backwards as she flies up and falls
  if (dieTick == 130) {
    if (lives > 0) objList.addFront(new C_feedout(kSceneEntry, 0));  // another try
    else objList.addFront(new C_feedout(kSceneGameOver, 80));
  }
}

C_life::C_life() : C_chara(ObjKind::LifeGauge) {
  name = "life";
  depth = 5;
  order = 51;
  graph = selectGraph[7];
  x = scrollX + 88;
  y = scrollY + 24;
  hp = heroHp;
  resetStatusBar();
}

void C_life::update() {
  x = scrollX + 88;
  y = scrollY + 24;
  if (hp < heroHp) ++hp;
  if (heroHp < hp) --hp;
}

void C_life::draw() {
  const unsigned colour = hp < heroHp ? GetColor(255, 255, 255) : GetColor(255, 0, 0);  // white while healing
  const double sx = x - scrollX, sy = y - scrollY;
  beginPanel(Panel::Gauge);
  DrawRotaGraphF(float(sx), float(sy), exRate, 0, graph, TRUE);
  // A 128-pixel bar for full health; a zero maximum (never set by the game) shows no bar.
  const int w = heroHpMax > 0 ? hp * 128 / heroHpMax : 0;
  DrawBox(int(sx - 64), int(sy - 9), int(sx - 64 + w), int(sy + 8), colour, TRUE);
  endPanel();

  beginPanel(Panel::Stock);
  int n = 0;
  for (int32_t slot : itemStock)
    if (slot != -1) ++n;
  for (int i = 0; i < 3; ++i) {
    if (itemStock[i] == -1) continue;
    // Only the item the item button would use is bright.
    if (i < n - 1) SetDrawBright(128, 128, 128);
    DrawRotaGraphF(float(sx - 70 + 12 * i), float(sy + 32), 1.0, 0, itemIcon(itemStock[i]), TRUE);
    SetDrawBright(255, 255, 255);
  }
  endPanel();

  // The lives left, right of the gauge on its line: her face (the extra-life item), a times sign
  // and the count in the stage timer's outlined digits, which read on any map's sky. Three digits
  // end at x 268, far from the clock at x 400.
  beginPanel(Panel::Lives);
  DrawRotaGraphF(float(sx + 102), float(sy), 1.0, 0, midGraph[4], TRUE);
  static const std::string times = toSjis("×");
  drawKanaString(times, 0, sx + 115, sy - 9, 14);
  const std::string digits = std::to_string(livesShown(lives));
  for (size_t i = 0; i < digits.size(); ++i)
    DrawRotaGraphF(float(sx + 140 + 16 * double(i)), float(sy - 1), 1.0, 0, smallGraph[16 + (digits[i] - '0')], TRUE);
  endPanel();
  drawHeightMarker();
}
