// The bitmap kana font: every line of Japanese the game shows in its own lettering (dialogue,
// speaker names, stage titles, the time-up message) is drawn cell by cell from the glyph sheet
// "./gazo/文字.png". Text is Shift-JIS: two-byte characters are full width, one-byte ones (the
// digits, and the Latin letters, space and signs of ASCII that English is written in) half.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// Character (its Shift-JIS bytes) to glyph sheet cell. Filled once at start-up.
extern std::unordered_map<std::string, int> glyphMap;

// Fills glyphMap from the cell table of text/glyph_table.h. A character listed in several
// cells keeps its last one.
void buildGlyphMap();

// The characters of a UTF-8 line the font cannot draw (none of code page 932, or no glyph in the
// sheet), each once, in order; "" when it can draw them all. Spaces are drawn as room.
std::string missingGlyphs(const std::string& utf8);

// Where one glyph of a line goes: the sheet cell, its centre on screen, its scale and whether
// it is filtered bilinearly.
struct GlyphPlacement {
  int cell = 0;
  double cx = 0, cy = 0;
  double scale = 1;
  bool bilinear = false;
};

// The glyphs drawKanaString draws for a line, in order. A character the font does not know
// gets no entry but keeps its place: a position depends only on its byte offset, so a
// one-byte character takes half the room of a two-byte one.
std::vector<GlyphPlacement> placeKanaString(const std::string& text, int smooth, double x, double y, double size);

// The width of a line in full-width characters as the font's centring counts it: a line of n
// full-width characters is n wide, and a half-width character at either end adds a quarter, so
// that a line of half-width letters is centred on its middle too.
double kanaCentringWidth(const std::string& text);

// Draws one line with its top-left reference at (x, y) on screen at nominal character size
// `size` (12 is the glyphs' natural size). smooth 1 allows bilinear filtering for glyphs
// scaled beyond 1.5.
void drawKanaString(std::string text, int smooth, double x, double y, double size);
