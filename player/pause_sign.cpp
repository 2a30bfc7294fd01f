#include "player/pause_sign.h"

#include <string>

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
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
  // Two bytes a character, each character 1.6 sizes on from the last.
  const double characters = double(sjis.size()) / 2;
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

  static const std::string sign = toSjis("ポーズ");
  drawCentred(sign, kSignSize, kSignCentreY);
  if (costumeMenu == 1) {
    static const std::string hint = toSjis("ジャンプ＋ひだり・みぎで　きがえ");
    drawCentred(hint, kHintSize, kHintCentreY);
  }
  // Her picture again, over the dimming and the sign: drawing her changes nothing of her.
  player->draw();
}
