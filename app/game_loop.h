// The frame loop and the scene cycle. Each pass of the loop is one frame:
//   begin   window events and this frame's input (hold counters, folded keys)
//   scene   by loopState: 0 start the scene sceneNo, 1 run it (update, draw, reap), 2 tear it down
//   escape  a held Escape key ends the program before the frame is shown
//   end     show the frame and sleep out the rest of its 16 milliseconds
// Only the fade-out object writes sceneNo and sets loopState to 2.
#pragma once

#include "state/scene_table.h"  // loopState, sceneNo

extern int lastTick;   // GetNowCount at the end of the previous frame

void startScene();
void updateAll();
void drawAll();
void reapObjects();
void teardownScene();

// Steps of one pass. beginPass returns false when the window was closed or the screen could not
// be cleared; escapeHeld tells whether the Escape key ends the program this frame.
bool beginPass();
void runScene();
bool escapeHeld();
void endPass();
