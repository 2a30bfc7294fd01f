// The frame loop and the scene cycle. Each pass of the loop is one frame:
//   begin   window events and this frame's input (hold counters, folded keys)
//   scene   by loopState: start the scene sceneNo, run it (update, draw, reap), or tear it down
//   escape  Escape held about half a second ends the program before the frame is shown; while
//           it is held, a cue over the frame shows it coming
//   end     show the frame and sleep out the rest of its 16 milliseconds (longer when the player
//           has slowed the game down: app/frame_pacer.h)
// Only the fade-out object writes sceneNo and sets loopState to TearDown.
#pragma once

#include "state/scene_table.h"  // loopState, sceneNo

extern int lastTick;   // GetNowCount at the end of the previous frame
// A fresh run: the first frame waits nothing, and the pacer forgets the frames before.
void resetFramePacing();

void startScene();
void updateAll();
void drawAll();
void reapObjects();
void teardownScene();

// Steps of one pass. beginPass returns false when the window was closed or the screen could not
// be cleared; escapeHeld tells whether the Escape key, held long enough, ends the program this
// frame, and drawEscapeCue draws its cue over the frame while it is held.
bool beginPass();
void runScene();
bool escapeHeld();
void drawEscapeCue();
void endPass();
