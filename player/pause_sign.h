// The sign that the game is paused: the world dimmed, "ポーズ" across the middle, and the heroine
// left bright on top, since while paused she is what the player still steers (her picture is
// the costume menu's choice). With the costume menu granted, a line under the sign says how to
// pick a costume. Under it the pause menu: go on, or back to the title. Drawn with the status bar
// over it, so the hit points and lives stay readable.
#pragma once

#include "state/input.h"

// The game is paused by the pause action: not a death, a map change or a costume change.
bool pauseSignShown();

// Draws the sign when pauseSignShown(); nothing otherwise.
void drawPauseSign();

// Where row `row` of the pause menu (0 go on, 1 to the title) lies on the screen now: in the
// half of the screen away from her.
TapArea pauseMenuRow(int row);
