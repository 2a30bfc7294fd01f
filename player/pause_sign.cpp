#include "player/pause_sign.h"

#include <string>

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/camera.h"
#include "state/language.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "text/kana_font.h"
#include "text/sjis.h"

namespace {

constexpr int kDimAlpha = 128;
constexpr double kSignSize = 30, kSignCentreY = 112;
constexpr double kHintSize = 14, kHintCentreY = 150;

// The menu under the sign, in the colours of the title's menus: a dark panel, the lit row gold
// with a red arrow. It stands in the half of the screen away from her, so that it never hides her
// picture (the costume menu's choice shows on it).
constexpr int kMenuWidth = 140, kMenuTop = 176, kRowHeight = 32;
constexpr double kRowSize = 14;

// Draws a line of the kana font centred around (cx, cy), across the screen by default.
void drawCentred(const std::string& sjis, double size, double cy, double cx = 256) {
  // Two bytes a full-width character, each 1.6 sizes on from the last; half that for half width.
  const double characters = kanaCentringWidth(sjis);
  const double left = cx - (characters - 1) * size * 0.8 - size * 0.5;
  drawKanaString(sjis, 1, left, cy - size * 0.7, size);
}

void box(int x1, int y1, int x2, int y2, unsigned rgb, int alpha) {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawBox(x1, y1, x2, y2, GetColor(int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff)), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

int menuCentreX() { return player && player->x - scrollX < 256 ? 384 : 128; }

void drawPauseMenu(int lit, int centreX) {
  const std::string rows[2] = {toSjis(inLanguage("つづける", "Resume")), toSjis(inLanguage("タイトルへ", "To title"))};
  const int kMenuLeft = centreX - kMenuWidth / 2, kMenuRight = centreX + kMenuWidth / 2;
  const int bottom = kMenuTop + 2 * kRowHeight + 8;
  box(kMenuLeft, kMenuTop, kMenuRight, bottom, 0x1c2448, 225);
  box(kMenuLeft + 3, kMenuTop + 3, kMenuRight - 3, bottom - 3, 0x2c3870, 210);
  for (int row = 0; row < 2; ++row) {
    const int top = kMenuTop + 4 + kRowHeight * row;
    if (row == lit) {
      box(kMenuLeft + 6, top, kMenuRight - 6, top + kRowHeight - 2, 0xffd040, 235);
      box(kMenuLeft + 8, top + 2, kMenuRight - 8, top + kRowHeight - 4, 0x3c5cc0, 235);
      for (int i = 0; i < 6; ++i)  // the arrow, pointing right
        box(kMenuLeft + 16 - i, top + 15 - i, kMenuLeft + 17 - i, top + 16 + i, 0xe02838, 255);
    }
    drawCentred(rows[row], kRowSize, top + kRowHeight / 2.0, centreX);
  }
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
  // The menu last, so that she never hides it.
  drawPauseMenu(player->pauseRow, menuCentreX());
}

TapArea pauseMenuRow(int row) {
  return TapArea{double(menuCentreX() - kMenuWidth / 2 + 6), double(kMenuTop + 4 + kRowHeight * row),
                 double(kMenuWidth - 12), double(kRowHeight - 2)};
}
