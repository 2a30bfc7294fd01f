// The route search: a beam of the most promising runs, all at the same frame, each grown by
// every move that makes sense from where it stands; a copy of the game (forks.h) plays each
// candidate move; the runs nearest the exit along the map (flood.h) go on, at most a few from the
// same spot so that runs which wait are kept beside runs which hurry. A run that dies, or takes a
// hit on any difficulty but easy, is dropped. When the beam stops getting nearer the exit it goes
// back to an earlier frame and carries on from the runs it passed over there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "play.h"

struct SearchOptions {
  int mapRow = 4;
  int difficulty = 3;
  uint32_t seed = 1;          // the search's own choices; the game always plays seed 1
  int beam = 24;
  int moveFrames = 8;
  int perSpot = 2;            // runs kept from one 16 x 16 pixel spot
  double budgetSeconds = 110;
  bool progress = true;       // print a line every second or so
};

struct SearchResult {
  bool found = false;
  std::string failure;
  std::vector<Keys> keys;     // every loop pass from the entry screen on; ends with Escape down
  long long enteredAt = -1, exitedAt = -1, nextSceneAt = -1;
  int hpLost = 0;
  int deaths = 0;             // of the kept route: 0 when found
  int timeLeft = -1;
  long long framesSimulated = 0;
  long long forks = 0;
  double seconds = 0;
  double bestDistance = 0;    // pixels left at the nearest the search came
  long long bestFrame = 0;
};

// Searches a route for options.mapRow. The calling process must hold a freshly opened game
// (openGame) that has not run a pass; the search plays it, so run it in a copy of the process.
SearchResult searchRoute(GameSession& session, const SearchOptions& options);

// Sets up a fresh game for a map the way the command line would: `--set currentMap=N` and, for
// a difficulty other than 0, the values the title's difficulty menu sets for it.
void prepareMap(int mapRow, int difficulty);
