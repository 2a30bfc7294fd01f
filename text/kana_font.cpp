#include "text/kana_font.h"

#include <algorithm>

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
  for (size_t i = 0, step = 2; i < text.size(); i += step) {
    // Shift-JIS lead bytes start the two-byte characters; any other byte is a half-width one.
    // At the very end of a line cut short the key is the last byte alone.
    step = sjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    const auto it = glyphMap.find(text.substr(i, step));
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

double kanaCentringWidth(const std::string& text) {
  double width = double(text.size()) / 2;
  size_t first = 0, last = 0;  // bytes of the first and the last character
  for (size_t i = 0; i < text.size(); i += last) {
    last = sjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    if (i == 0) first = last;
  }
  if (first == 1) width += 0.25;
  if (last == 1) width += 0.25;
  return width;
}

void drawKanaString(std::string text, int smooth, double x, double y, double size) {
  for (const GlyphPlacement& g : placeKanaString(text, smooth, x, y, size)) {
    if (g.bilinear) SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraphF(float(g.cx), float(g.cy), double(float(g.scale)), 0.0, glyphHandles[g.cell], TRUE, FALSE);
    if (g.bilinear) SetDrawMode(DX_DRAWMODE_NEAREST);
  }
}

std::string missingGlyphs(const std::string& utf8) {
  static const std::string kWideSpace = toSjis("　");
  // One conversion of the line, walked in step with it: each UTF-8 character became one
  // Shift-JIS character (a full-width space where code page 932 has none).
  const std::string sjis = toSjis(utf8);
  std::string missing;
  for (size_t i = 0, j = 0; i < utf8.size() && j < sjis.size();) {
    const size_t n = std::min(utf8CharLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const size_t m = sjisLeadByte(static_cast<unsigned char>(sjis[j])) && j + 1 < sjis.size() ? 2 : 1;
    const std::string ch = utf8.substr(i, n), glyph = sjis.substr(j, m);
    i += n;
    j += m;
    if (ch == " " || ch == "　") continue;
    if ((glyph == kWideSpace || !glyphMap.count(glyph)) && missing.find(ch) == std::string::npos) missing += ch;
  }
  return missing;
}
