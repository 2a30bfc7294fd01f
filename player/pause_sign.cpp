#include "player/pause_sign.h"

#include <string>

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/language.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "text/kana_font.h"
#include "text/sjis.h"

namespace {

constexpr int kDimAlpha = 128;
constexpr double kSignSize = 30, kSignCentreY = 112;
constexpr double kHintSize = 14, kHintCentreY = 150;

// Draws a line of the kana font centred across the screen around height cy.
void drawCentred(const std::string& sjis, double size, double cy) {
  // Two bytes a full-width character, each 1.6 sizes on from the last; half that for half width.
  const double characters = kanaCentringWidth(sjis);
  const double left = 256 - (characters - 1) * size * 0.8 - size * 0.5;
  drawKanaString(sjis, 1, left, cy - size * 0.7, size);
}

}  // namespace

bool pauseSignShown() { return playState == PlayState::Paused && player != nullptr; }

void drawPauseSign() {
  if (!pauseSignShown()) return;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, kDimAlpha);
  DrawBox(0, 0, 512, 384, GetColor(0, 0, 0), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);

  drawCentred(toSjis(inLanguage("ポーズ", "PAUSE")), kSignSize, kSignCentreY);
  if (costumeMenu == 1)
    drawCentred(toSjis(inLanguage("ジャンプ＋ひだり・みぎで　きがえ", "Jump + Left or Right: change clothes")), kHintSize,
                kHintCentreY);
  // Her picture again, over the dimming and the sign: drawing her changes nothing of her.
  player->draw();
}
