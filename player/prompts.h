// The prompts that teach the controls. In the first map each hangs in the sky where its move is
// first needed (walk and jump on the first screen, attack and stomp at the first pursuer, the
// dash before the first pit too wide to walk over); the first costume taken, on any map, gets its
// prompt over her head until she puts one on. Each names the player's own key or button on the
// device used last, and leaves once she has made its move; a move made before its prompt came
// into view needs no prompt at all.
//
// Drawing only: the prompts are no objects and change nothing of the game, so a run, its trace
// and its replays are the same with or without them. The status bar runs them.
#pragma once

#include "text/prompt_line.h"

enum class Teach { Move, Jump, Attack, Dash, Costume };

// One prompt hung in a map: its move and the tile its line is centred on.
struct PlacedPrompt {
  int scene;
  Teach move;
  int col, row;
};

// Which moves she has made and how far each prompt has faded, from what she did this frame.
// Called once a frame after she has moved; `fading` while a fade covers the screen.
void stepPrompts(bool fading);
// Draws the prompts of this frame, under the status bar's panels.
void drawPrompts();
// Forgets every move made (a fresh run; tests).
void forgetPrompts();

// The line a prompt shows, in the language in use, with the caps of the device used last.
PromptLine promptLine(Teach move);
// The prompts hung in the maps.
const PlacedPrompt* placedPrompts(int& count);
// How opaque the prompt of `move` is drawn now: 0 hidden, 255 fully shown.
int promptAlpha(Teach move);
