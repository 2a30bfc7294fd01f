// The whole game as one input script: from power-on, a new game on hard from the title, every
// story scene read to its end by presses, each of the fifteen maps played by its kept route, the
// ending, the staff roll and the congratulations, and back to the title. It is made from the map
// routes by playing the game, so it is made again whenever a route changes.
#pragma once

#include <string>

#include "app/game_session.h"

struct FullGameReport {
  bool ok = false;
  std::string failure;         // what went wrong, when not ok
  long long frames = 0;        // loop passes until the title came back
  std::string scenes;          // the scene rows played, in order, for the report
  int clearFlag = 0;
};

// Plays the game from power-on and writes the script that played it. `routesDir` holds the map
// routes (NAME.txt). The session must be freshly opened, with an empty save folder.
FullGameReport buildFullGame(GameSession& session, const std::string& routesDir, std::string& script);

// Plays a whole-game script from power-on as `velmora --headless --no-render --seed 1 --input
// FILE` in an empty save folder does, and says whether it went through every story scene and
// map in order to the ending and back to the title with the clear flag set.
FullGameReport checkFullGame(GameSession& session, const std::string& scriptText);

// The scene rows a finished game passes through, in order (story scenes, entry screens, maps).
const std::string& expectedFullGameScenes();
