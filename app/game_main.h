// The program: start-up, the frame loop and shutdown, driven by the command line.
#pragma once

#include "app/options.h"

// Runs the game. Returns the process exit code: 0 after a normal end, -1 when the kit cannot
// start, 2 for unusable input files.
int runGame(const Options& options);
