// Per-scene play values, reset to 0 at every scene start.
#pragma once

// 0 normal play; 1 paused, 2 the heroine's death effect, 4 a map transition, 10 a costume
// change: every non-zero value freezes the play objects.
extern int playState;
// Set by the map transition: stops the stage timer.
extern int timerStop;
