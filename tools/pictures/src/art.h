// The drawers of the picture set: one function per sheet (or family of sheets), each painting
// the cells the game uses into its sheet.
#pragma once

#include "canvas.h"
#include "manifest.h"

namespace pic {

struct SheetArt {
  const SheetSpec& layout;
  Canvas& sheet;
  Canvas cell() const { return Canvas(layout.cellW, layout.cellH); }
  void put(int k, const Canvas& c) {
    if (k < 0 || k >= layout.cellCount()) return;
    copyInto(sheet, c, (k % layout.cols) * layout.cellW, (k / layout.cols) * layout.cellH);
  }
  Canvas get(int k) const { return crop(sheet, (k % layout.cols) * layout.cellW, (k / layout.cols) * layout.cellH, layout.cellW, layout.cellH); }
};

void drawGlyphs(SheetArt& a);
void drawTiles(SheetArt& a);
void drawCostume(SheetArt& a, int costume);
void drawSmall(SheetArt& a);
void drawSelect(SheetArt& a);
void drawEnemies(SheetArt& a);
void drawMid(SheetArt& a);
void drawBig(SheetArt& a);
void drawWide(SheetArt& a);
void drawKeyConfig(SheetArt& a);
void drawBackgrounds(SheetArt& a);
void drawStageBackdrops(SheetArt& a);  // part of the background sheet, called by drawBackgrounds
void drawSkies(SheetArt& a);
// The English twins of the pictures with lettering (the gazo/en/ sheets).
void drawSelectEnglish(SheetArt& a);
void drawKeyConfigEnglish(SheetArt& a);
void drawWideEnglish(SheetArt& a);
void drawReplayMenuEnglish(SheetArt& a);
void drawPicturesEnglish(SheetArt& a);

// Whole pictures; an empty canvas means "not drawn".
Canvas drawPortrait(int character, int expression, int w, int h);
Canvas drawIcon(int w, int h);

// Shared by several drawers: the heroine as a sprite (128 x 128 cell, feet at y 97).
Canvas heroineSprite(int costume, int pose);

// Placeholder: hatched cell with its number, for cells whose art does not exist yet.
Canvas placeholder(int w, int h, int number);

}  // namespace pic
