#include "text/prompt_line.h"

#include <algorithm>
#include <cmath>

#include "kit/kit.h"
#include "state/input_names.h"
#include "text/kana_font.h"
#include "text/sjis.h"

namespace {

// Room around the parts, in letter sizes: inside a cap, between parts, inside the plate.
constexpr double kCapPad = 0.45, kGap = 0.55, kPlatePad = 0.7;

// How wide the font's letters of a line reach, from the x drawKanaString is given: a character
// at byte offset i is centred 0.5 + 0.8 i letter sizes in and reaches 0.4 of a size a byte to
// either side of its centre.
struct Span {
  double left, right;
};
Span inkSpan(const std::string& sjis, double size) {
  if (sjis.empty()) return {0, 0};
  const size_t first = sjisLeadByte(static_cast<unsigned char>(sjis[0])) ? 2 : 1;
  size_t last = 1;
  for (size_t i = 0; i < sjis.size(); i += last) last = sjisLeadByte(static_cast<unsigned char>(sjis[i])) ? 2 : 1;
  const double n = double(sjis.size());
  return {size * (0.5 - 0.4 * double(first)), size * (0.5 + 0.8 * (n - double(last)) + 0.4 * double(last))};
}

double partWidth(const PromptPart& p, double size) {
  const Span s = inkSpan(toSjis(p.text), size);
  const double letters = s.right - s.left;
  if (p.kind == PromptPart::Word) return letters;
  // A cap is at least as wide as it is tall.
  return std::max(letters + 2 * kCapPad * size, size * 1.6);
}

// The letters of a part centred on cx, their middle on cy.
void drawLetters(const std::string& text, double cx, double cy, double size) {
  const std::string sjis = toSjis(text);
  const Span s = inkSpan(sjis, size);
  drawKanaString(sjis, 1, cx - (s.left + s.right) / 2, cy - size * 0.7, size);
}

}  // namespace

PromptPart capOf(Action action) {
  // The pad's buttons and the page's touch controls are round.
  const bool round = sourceUsedLast() != InputSource::Keyboard;
  return PromptPart{actionCap(action), round ? PromptPart::Button : PromptPart::Key};
}

double promptLineHeight(double size) { return size * (1.6 + 2 * kPlatePad); }

double promptLineWidth(const PromptLine& line, double size) {
  double w = 2 * kPlatePad * size;
  for (size_t i = 0; i < line.size(); ++i) w += partWidth(line[i], size) + (i > 0 ? kGap * size : 0);
  return w;
}

void fillRoundedBox(int x0, int y0, int x1, int y1, int r, unsigned colour) {
  r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
  if (r <= 0) {
    DrawBox(x0, y0, x1, y1, colour, TRUE);
    return;
  }
  // The rows of the rounded ends, each inset by how far the corner's circle is from the side,
  // then the straight middle in one box.
  for (int i = 0; i < r; ++i) {
    const double dy = r - i - 0.5;
    const int inset = int(std::lround(r - std::sqrt(double(r) * r - dy * dy)));
    DrawBox(x0 + inset, y0 + i, x1 - inset, y0 + i + 1, colour, TRUE);
    DrawBox(x0 + inset, y1 - i - 1, x1 - inset, y1 - i, colour, TRUE);
  }
  DrawBox(x0, y0 + r, x1, y1 - r, colour, TRUE);
}

void drawPromptLine(const PromptLine& line, double cx, double cy, double size, int alpha) {
  if (line.empty() || alpha <= 0) return;
  const double w = promptLineWidth(line, size), h = promptLineHeight(size);
  const int left = int(std::lround(cx - w / 2)), top = int(std::lround(cy - h / 2));
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha * 170 / 255);
  fillRoundedBox(left, top, left + int(std::lround(w)), top + int(std::lround(h)), int(size * 0.6), GetColor(24, 28, 56));

  double x = cx - w / 2 + kPlatePad * size;
  const double capH = size * 1.6;
  for (const PromptPart& p : line) {
    const double pw = partWidth(p, size);
    if (p.kind != PromptPart::Word) {
      // A cap: a light rim round a darker face; a pad's button is round, a key square-cornered.
      const int x0 = int(std::lround(x)), x1 = int(std::lround(x + pw));
      const int y0 = int(std::lround(cy - capH / 2)), y1 = int(std::lround(cy + capH / 2));
      const int r = p.kind == PromptPart::Button ? (y1 - y0) / 2 : int(size * 0.3);
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
      fillRoundedBox(x0, y0, x1, y1, r, GetColor(232, 232, 244));
      fillRoundedBox(x0 + 1, y0 + 1, x1 - 1, y1 - 2, std::max(r - 1, 0), GetColor(70, 82, 132));
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    drawLetters(p.text, x + pw / 2, cy - (p.kind == PromptPart::Word ? 0 : size * 0.05), size);
    x += pw + kGap * size;
  }
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
