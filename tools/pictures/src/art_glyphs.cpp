// 文字.png: the kana font of the dialogue box, one character per 36 x 32 cell in the order the
// game's glyph map expects. Light letters with a dark rim so they read on any picture. The
// half-width Latin letters and signs come from the monospaced Latin font, at the size whose
// advance is half a kana's: the game steps one-byte characters 9.6 pixels apart at size 12.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "art.h"
#include "text/glyph_table.h"

namespace pic {

namespace {
// DejaVu Sans Mono advances 0.6 of its size: 9.6 pixels at 16.
constexpr int kLatinGlyphSize = 16;
}  // namespace

// The characters in cell order, from the table the game's glyph map is built from; empty strings
// for the cells without a character.
std::vector<std::string> glyphOrder() { return std::vector<std::string>(std::begin(kGlyphCells), std::end(kGlyphCells)); }

void drawGlyphs(SheetArt& a) {
  TextStyle st;
  st.size = 18;
  st.fill = Col(255, 251, 238);
  st.edge = Col(34, 24, 52);
  st.edgeWidth = 1;
  TextStyle latin = st;
  latin.latin = true;
  latin.size = kLatinGlyphSize;
  // The monospaced letters keep their places in the font's advance, and that advance is centred
  // in the cell as the game centres the glyph on its place: an "H" is exactly in the middle.
  const Canvas h = renderText("H", latin);
  int inkLeft = h.w, inkRight = -1;
  for (int y = 0; y < h.h; ++y)
    for (int x = 0; x < h.w; ++x)
      if ((h.get(x, y) >> 24) > 16) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
  const int latinLeft = int(std::lround(a.layout.cellW / 2.0 - (inkLeft + inkRight + 1) / 2.0));
  std::vector<std::string> cells = glyphOrder();
  for (size_t k = 0; k < cells.size() && int(k) < a.layout.cellCount(); ++k) {
    if (cells[k].empty()) continue;
    const bool isLatin = int(k) >= kFirstLatinCell && int(k) < kLatinCellEnd;
    // The font's line box: the same baseline for every glyph of a font.
    Canvas g = renderText(cells[k], isLatin ? latin : st);
    Canvas cell = a.cell();
    blit(cell, g, isLatin ? latinLeft + (h.w - g.w) / 2 : (cell.w - g.w) / 2, (cell.h - g.h) / 2);
    a.put(int(k), cell);
  }
}

}  // namespace pic
