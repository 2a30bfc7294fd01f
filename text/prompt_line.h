// The lines that teach the controls: key caps and words side by side on a dark plate, drawn in
// the game's own lettering. The title's "press start" line and the prompts in the first map are
// made of them, so a key looks the same wherever the game names it.
#pragma once

#include <string>
#include <vector>

#include "state/input.h"

struct PromptPart {
  enum Kind { Word, Key, Button };  // a word, a keyboard key's cap, a pad button's round cap
  std::string text;                 // UTF-8
  Kind kind = Word;
};
using PromptLine = std::vector<PromptPart>;

// The cap of an action on the device the player used last (state/input_names.h).
PromptPart capOf(Action action);

// The line's width and height in pixels, plate included, at letter size `size` (12 is the
// glyphs' natural size).
double promptLineWidth(const PromptLine& line, double size);
double promptLineHeight(double size);

// Draws the line centred on (cx, cy), plate, caps and letters at `alpha` (255 opaque).
void drawPromptLine(const PromptLine& line, double cx, double cy, double size, int alpha);

// A rectangle with rounded corners of radius r, filled, in rows of DrawBox: the plates of the
// prompts and the status bar's marker. Draws in the current blend mode.
void fillRoundedBox(int x0, int y0, int x1, int y1, int r, unsigned colour);
