#include "player/stage_timer.h"

#include <string>

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "player/pause_sign.h"
#include "player/prompts.h"
#include "player/status_bar.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/language.h"
#include "state/play_state.h"
#include "text/kana_font.h"
#include "text/sjis.h"

C_time::C_time() : C_chara(ObjKind::StageTimer) {
  name = "time";
  depth = 8;
  order = 200;
  graph = enemyGraph[41];  // the clock
  x = scrollX + 420;
  y = scrollY + 24;
}

void C_time::update() {
  x = scrollX + 420;
  y = scrollY + 24;
  // The timer moves last of all: what the status bar and the prompts see is this frame's end.
  stepStatusBar();
  // Pause, death, costume change and map exits all hold the count; a partial second is kept.
  if (playFrozen() || timerStop != 0 || timeLeft <= 0) return;
  if (++secondTick < 60) return;
  --timeLeft;
  if (timeLeft == 0 && player) player->die();
  secondTick = 0;
}

void C_time::draw() {
  // The clock is the first of the status bar to be drawn (the gauge comes after it): the prompts
  // go under every panel, and the pause sign dims the world under the whole status bar.
  drawPrompts();
  drawPauseSign();
  beginPanel(Panel::Clock);
  int t = timeLeft < 0 ? 0 : timeLeft;
  for (int offset : {32, 16, 0}) {  // units, tens, hundreds; leading zeros shown
    DrawRotaGraphF(float(x + 45 + offset - scrollX), float(y - 1 - scrollY), 1.0, 0, smallGraph[16 + t % 10], TRUE);
    t /= 10;
  }
  DrawRotaGraphF(float(x - scrollX), float(y - scrollY), exRate, 0, graph, TRUE);
  endPanel();
  if (timeLeft == 0) {
    // Six full-width letters from x 128; the English line's half-width ones centred where they are.
    const std::string timeUp = toSjis(inLanguage("ＴＩＭＥＵＰ", "TIME UP"));
    drawKanaString(timeUp, 0, 128 + 30 * 0.8 * (6 - kanaCentringWidth(timeUp)), 132, 30);
  }
}
