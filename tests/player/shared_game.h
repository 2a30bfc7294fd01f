// One game opened for a whole test program, headless and without pixels as the route finder
// opens it (tools/routes/src/play.h), for the tests that play maps in-process one after another:
// opened by the first test that asks, closed when the tests are over (a test environment's
// teardown, while the game's own globals still stand: closing it from a static's destructor at
// exit would destroy its objects after the lists they leave).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "play.h"

class SharedGame : public ::testing::Environment {
 public:
  static SharedGame& get() {
    static SharedGame* game = [] {
      auto* g = new SharedGame;  // owned by GoogleTest once added
      ::testing::AddGlobalTestEnvironment(g);
      g->opened = openGame(g->session, VELMORA_DATA_DIR, 1, g->error);
      return g;
    }();
    return *game;
  }
  void TearDown() override {
    if (opened) closeGame(session);
    opened = false;
  }

  GameSession session;
  bool opened = false;
  std::string error;
};
