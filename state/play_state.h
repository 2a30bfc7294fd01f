// Per-scene play values, reset at every scene start.
#pragma once

// What the play objects of a scene are doing. Anything but Play freezes them: enemies, lifts,
// effects, the timer and the story pieces hold still, and the heroine runs only the step of that
// state. The trace writes the value's number.
enum class PlayState : int {
  Play = 0,            // normal play
  Paused = 1,          // the pause (and its costume menu and secret input)
  HeroineDying = 2,    // her death effect plays
  MapTransition = 4,   // she has reached an exit or gone through a door
  CostumeChange = 10,  // she is changing into an item's costume
};

extern PlayState playState;
// True while anything but normal play freezes the play objects.
inline bool playFrozen() { return playState != PlayState::Play; }
// Set by the map transition: stops the stage timer.
extern int timerStop;
