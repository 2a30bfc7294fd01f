// The status bar's panels at the top of the screen (the life gauge, the item stock under it, the
// lives left, the clock) and what keeps them from hiding the game: a panel over the heroine,
// a pursuer or hazard, or an item turns translucent at once and comes back once they have gone
// by; while she is above the top of the screen a marker at the top edge shows where she is and
// how high. Drawing only: nothing here changes the game.
#pragma once

enum class Panel { Gauge, Stock, Lives, Clock };
constexpr int kPanelCount = 4;

// A panel's place on the screen, x0 <= x < x1 and y0 <= y < y1, close around what it shows:
// everything it draws stays inside.
struct PanelBox {
  int x0, y0, x1, y1;
};
PanelBox panelBox(Panel panel);

// How opaque a panel is drawn now: 255, or kPanelSeeThrough while something is under it.
constexpr int kPanelSeeThrough = 90;
int panelAlpha(Panel panel);

// A new map's status bar: every panel opaque.
void resetStatusBar();
// Once a frame, after everything has moved: which panels something is under, and the prompts'
// step (player/prompts.h), which the same look over the scene serves.
void stepStatusBar();

// Between these, a panel's drawing is cut to its box and laid at its alpha.
void beginPanel(Panel panel);
void endPanel();

// The marker at the top edge while all of her is above the screen: an arrow at her x and how
// many tiles above the edge her feet are. Drawn over the panels.
void drawHeightMarker();
