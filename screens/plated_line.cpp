#include "screens/plated_line.h"

#include "kit/kit.h"
#include "text/kana_font.h"
#include "text/sjis.h"

void drawPlatedLine(const std::string& utf8, double cy, double size) {
  const std::string line = toSjis(utf8);
  // Each character steps 0.8 of the size per byte, two bytes a full-width character; the line is
  // centred on the middle of the screen.
  const double characters = kanaCentringWidth(line);
  const double step = size * 1.6;
  const double left = 256 - (characters - 1) * step / 2 - size * 0.5;
  const int halfW = int(characters * step / 2) + 10, halfH = int(size * 0.9);
  const int y = int(cy);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 170);
  const unsigned plate = GetColor(32, 40, 80);
  DrawBox(256 - halfW + 3, y - halfH, 256 + halfW - 3, y + halfH, plate, TRUE);
  DrawBox(256 - halfW, y - halfH + 3, 256 - halfW + 3, y + halfH - 3, plate, TRUE);
  DrawBox(256 + halfW - 3, y - halfH + 3, 256 + halfW, y + halfH - 3, plate, TRUE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  drawKanaString(line, 1, left, cy - size * 0.7, size);
}
