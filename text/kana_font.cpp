#include "text/kana_font.h"

#include "kit/kit.h"
#include "state/assets.h"
#include "text/glyph_table.h"
#include "text/sjis.h"

std::unordered_map<std::string, int> glyphMap;

void buildGlyphMap() {
  glyphMap.clear();
  for (int k = 0; k < kGlyphCellCount; ++k) {
    const std::string_view ch = kGlyphCells[k];
    if (ch.empty()) continue;  // the two blank cells of the sheet
    // Later cells replace earlier ones: a repeated character is drawn from its last cell.
    glyphMap[toSjis(ch)] = k;
  }
}

std::vector<GlyphPlacement> placeKanaString(const std::string& text, int smooth, double x, double y, double size) {
  std::vector<GlyphPlacement> out;
  const double scale = size / 12;
  for (size_t i = 0; i < text.size(); i += 2) {
    // At the very end of an odd-length line the key is the last byte alone.
    const auto it = glyphMap.find(text.substr(i, 2));
    if (it == glyphMap.end()) continue;
    GlyphPlacement g;
    g.cell = it->second;
    g.cx = x + size * 0.5 + double(i) * size * 0.8;
    g.cy = y + size * 0.7;
    g.scale = scale;
    g.bilinear = scale > 1.5 && smooth == 1;
    out.push_back(g);
  }
  return out;
}

void drawKanaString(std::string text, int smooth, double x, double y, double size) {
  for (const GlyphPlacement& g : placeKanaString(text, smooth, x, y, size)) {
    if (g.bilinear) SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraphF(float(g.cx), float(g.cy), double(float(g.scale)), 0.0, glyphHandles[g.cell], TRUE, FALSE);
    if (g.bilinear) SetDrawMode(DX_DRAWMODE_NEAREST);
  }
}
