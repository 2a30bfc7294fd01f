// 文字.png: the kana font of the dialogue box, one character per 36 x 32 cell in the order the
// game's glyph map expects. Light letters with a dark rim so they read on any picture. The
// half-width Latin letters and signs come from the monospaced Latin font, at the size whose
// advance is half a kana's: the game steps one-byte characters 9.6 pixels apart at size 12.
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
  std::vector<std::string> cells = glyphOrder();
  for (size_t k = 0; k < cells.size() && int(k) < a.layout.cellCount(); ++k) {
    if (cells[k].empty()) continue;
    // The font's line box: the same baseline for every glyph of a font.
    Canvas g = renderText(cells[k], int(k) >= kFirstLatinCell ? latin : st);
    Canvas cell = a.cell();
    blit(cell, g, (cell.w - g.w) / 2, (cell.h - g.h) / 2);
    a.put(int(k), cell);
  }
}

}  // namespace pic
