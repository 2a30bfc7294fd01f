// The cue that Escape is ending the game: while it is held, before the game ends, a plate across
// the middle of the screen says so and a bar fills towards the end. Letting go before the bar is
// full leaves the game running, so a stray tap never ends a map in progress.
#pragma once

// The frames Escape must be held to end the game: about half a second at this game speed
// (percent), so a slowed game asks no longer a hold of the hand.
int quitHoldFrames(int gameSpeed);

// Draws the cue for an Escape held `held` frames of `needed`; nothing when it is up.
void drawQuitCue(int held, int needed);
