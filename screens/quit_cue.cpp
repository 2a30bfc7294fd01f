/*
 * Turns the game speed into a hold length in frames and paints the plate, words and bar from the
 * caller's counts, keeping no state between frames.
 */
#include "screens/quit_cue.h"

#include <algorithm>
#include <string>

#include "kit/kit.h"
#include "state/language.h"
#include "text/kana_font.h"
#include "text/sjis.h"

namespace {

// Half a second is 30 frames of 16 ms at the normal speed.
constexpr int kNormalHoldFrames = 30;
constexpr int kLeft = 126, kRight = 386, kTop = 168, kBottom = 216;
constexpr double kSize = 14;

// Puts blending back to none afterwards, so the alpha doesn't carry into later drawing.
void box(int x1, int y1, int x2, int y2, unsigned rgb, int alpha) {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawBox(x1, y1, x2, y2, GetColor(int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff)), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

}  // namespace

// Adding 50 rounds to the nearest frame: speed 75 gives 2300 / 100 = 23.
int quitHoldFrames(int gameSpeed) { return std::max(1, (kNormalHoldFrames * gameSpeed + 50) / 100); }

void drawQuitCue(int held, int needed) {
  if (held <= 0 || needed <= 0) return;
  box(kLeft, kTop, kRight, kBottom, 0x1c2448, 225);
  box(kLeft + 3, kTop + 3, kRight - 3, kBottom - 3, 0x2c3870, 210);
  // The kana font's words, centred: 1.6 sizes from one full-width character to the next.
  const std::string line = toSjis(inLanguage("ゲームをおわります", "Quitting the game"));
  const double characters = kanaCentringWidth(line);
  drawKanaString(line, 1, 256 - (characters - 1) * kSize * 0.8 - kSize * 0.5, kTop + 7, kSize);
  const int barLeft = kLeft + 16, barRight = kRight - 16, barTop = kBottom - 14;
  box(barLeft, barTop, barRight, barTop + 6, 0x101830, 255);
  // Multiplies before the integer division, which would otherwise give 0 until full; 15 of 30
  // lights 114 of 228 pixels. The min stops a longer hold overrunning the bar.
  const int filled = barLeft + (barRight - barLeft) * std::min(held, needed) / needed;
  box(barLeft, barTop, filled, barTop + 6, 0xffd040, 255);
}
