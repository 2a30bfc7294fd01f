// Route files: input scripts (docs/input-scripts.md) that beat one map from its entry screen,
// with a header saying how they were found and at which difficulty they are checked.
#pragma once

#include <string>
#include <vector>

#include "play.h"

struct RouteFacts {
  int mapRow = 4;
  int difficulty = 3;
  unsigned searchSeed = 1;
  long long enteredAt = -1, exitedAt = -1, nextSceneAt = -1;
  int hpLost = 0;
  int timeLeft = -1;
};

// The script text of `keys` (one entry per loop pass from 0), headed by the facts.
std::string routeScript(const std::vector<Keys>& keys, const RouteFacts& facts);
// The difficulty a route file says it was found at ("# difficulty N"); 2 when it says none.
int routeDifficulty(const std::string& text);
// The command that plays a route, as the documents give it.
std::string playCommand(int mapRow, const std::string& routePath);
