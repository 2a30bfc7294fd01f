// The bitmap kana font: every line of Japanese the game shows in its own lettering (dialogue,
// speaker names, stage titles, the time-up message) is drawn cell by cell from the glyph sheet
// "./gazo/文字.png". Text is Shift-JIS bytes stepped two at a time; the half-width digits are
// the only one-byte characters the font knows.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// Character (its Shift-JIS bytes) to glyph sheet cell. Filled once at start-up.
extern std::unordered_map<std::string, int> glyphMap;

// Fills glyphMap from the cell table of text/glyph_table.h. A character listed in several
// cells keeps its last one.
void buildGlyphMap();

// Where one glyph of a line goes: the sheet cell, its centre on screen, its scale and whether
// it is filtered bilinearly.
struct GlyphPlacement {
  int cell = 0;
  double cx = 0, cy = 0;
  double scale = 1;
  bool bilinear = false;
};

// The glyphs drawKanaString draws for a line, in order. A character the font does not know
// gets no entry but keeps its place: a position depends only on its byte offset.
std::vector<GlyphPlacement> placeKanaString(const std::string& text, int smooth, double x, double y, double size);

// Draws one line with its top-left reference at (x, y) on screen at nominal character size
// `size` (12 is the glyphs' natural size). smooth 1 allows bilinear filtering for glyphs
// scaled beyond 1.5.
void drawKanaString(std::string text, int smooth, double x, double y, double size);
