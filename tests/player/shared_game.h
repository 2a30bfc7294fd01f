// One game opened for a whole test program, headless and without pixels as the route finder
// opens it (tools/routes/src/play.h), for the tests that play maps in-process one after another:
// opened by the first test that asks, closed when the program ends.
#pragma once

#include <string>

#include "play.h"

class SharedGame {
 public:
  static SharedGame& get() {
    static SharedGame game;
    return game;
  }
  GameSession session;
  bool opened = false;
  std::string error;

 private:
  SharedGame() { opened = openGame(session, VELMORA_DATA_DIR, 1, error); }
  ~SharedGame() {
    if (opened) closeGame(session);
  }
};
