// The program: start-up, the frame loop and shutdown, driven by the command line.
#pragma once

#include <memory>

#include "app/game_session.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/trace.h"

// One run of the program in three steps, so that whoever drives the frames (the program's own
// loop on a desktop, the page's animation callbacks in a browser) calls one frame at a time:
//
//   GameRun run;
//   if (!run.start(options, status)) return status;
//   while (run.frame()) {}
//   return run.finish();
class GameRun {
 public:
  // Start-up: the input script, the folders, the trace and the recording, the kit and the game.
  // False when the run ends before its first frame, with the exit code in `status`.
  bool start(const Options& options, int& status);
  // One frame. False when the run ends in it (its frame count reached, Escape held, the window
  // closed, the title's Quit chosen, a trace or recording that cannot be written).
  bool frame();
  // Shutdown: the settings, the kit, the trace and the recording closed. The exit code.
  int finish();

 private:
  Options options_;
  std::unique_ptr<InputScript> script_;
  TraceWriter trace_;
  InputRecorder recorder_;
  GameSession session_;
  std::string ownSaveFolder_;  // a folder made for this run's saves, removed when it ends
  long long frame_ = 0;
};

// Runs the game to its end. Returns the process exit code: 0 after a normal end, -1 when the kit
// cannot start, 2 for unusable input files.
int runGame(const Options& options);
