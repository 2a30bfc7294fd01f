// Route files: input scripts (docs/input-scripts.md) that beat one map from its entry screen,
// with a header saying how they were found and at which difficulty they are checked.
#pragma once

#include <string>
#include <vector>

#include "app/input_script.h"
#include "hand.h"
#include "play.h"

struct RouteFacts {
  int mapRow = 4;
  int difficulty = 3;
  unsigned searchSeed = 1;
  long long enteredAt = -1, exitedAt = -1, nextSceneAt = -1;
  int hpLost = 0;
  int timeLeft = -1;
  std::string hand = "human";  // the profile the keys keep to
  int slack = 2;               // passes every jump may move and still beat the map
  std::string narrowest;       // the narrowest jump window, in words
};

// The script text of `keys` (one entry per loop pass from 0), headed by the facts.
std::string routeScript(const std::vector<Keys>& keys, const RouteFacts& facts);
// The difficulty a route file says it was found at ("# difficulty N"); 2 when it says none.
int routeDifficulty(const std::string& text);
// The hand a route file says its keys keep to ("# hand human"); "machine" when it says none.
std::string routeHand(const std::string& text);
// The slack a route file promises its jumps ("# jump slack N"); 0 when it says none.
int routeSlack(const std::string& text);
// The route keys each pass of a script holds, from pass 0 to its last event (Escape left out).
std::vector<Keys> routeKeys(const InputScript& script);
// The command that plays a route, as the documents give it.
std::string playCommand(int mapRow, const std::string& routePath);
