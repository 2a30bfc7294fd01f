// The route search. It keeps an archive of places the heroine has reached (her tile, whether she
// dashes or stands, the four-second span), each with the quickest way there found so far, and
// grows it: it picks places, mostly the ones nearest the exit along the map (flood.h) and less
// often the more they were tried in vain, and from each plays a stretch of random moves in a
// copy of the game (forks.h), which reports every place it passes. A stretch that dies, or takes a
// hit on hard, adds nothing beyond its last safe move. The first stretch through the way out ends
// the search; its keys, from the map's start, are the route.
//
// A copy starts from a paused snapshot of the game and replays the keys from there to its place;
// a place far down a replay gets a snapshot of its own. Replaying frames is cheap (a few
// microseconds each), making a copy is not (a millisecond or more), so each copy plays a long
// stretch rather than one move.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "hand.h"
#include "play.h"

struct SearchOptions {
  int mapRow = 4;
  int difficulty = 3;
  uint32_t seed = 1;          // the search's own choices; the game always plays seed 1
  int batch = 24;             // explorations run side by side
  int moveFrames = 12;        // a person's double tap takes 8 frames: a dash move must hold it
  double budgetSeconds = 110;
  bool progress = true;       // print a line every second or so
  HandProfile hand = humanHand();  // how fast the keys may be pressed
  // Every jump press of a kept route must still beat the map moved this many passes earlier or
  // later (0: not asked). A route that fails it is dropped with every way that passes through
  // its first fragile jump, and the search goes on.
  int slack = 2;
  // The jump moved by the slack must leave her within this many pixels of where the planned
  // press leaves her, a second on (32 up and down while she is in the air).
  int alikePixels = 8;
  // Passes she must have stood (or ridden) before a jump from the ground is pressed (0: any).
  int settle = 0;
  bool hitless = true;        // a stretch ends at a hit (always so on hard)
  std::string fragileDir;     // where dropped routes are written, if anywhere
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
  long long forks = 0;        // copies of the game made
  long long rounds = 0;       // batches of explorations
  double seconds = 0;
  double bestDistance = 0;    // pixels left at the nearest the search came
  long long bestFrame = 0;
  int fragileRoutes = 0;      // routes found and dropped for a jump that allowed no slack
};

// Searches a route for options.mapRow. The calling process must hold a freshly opened game
// (openGame) that has not run a pass; the search plays it, so run it in a copy of the process.
SearchResult searchRoute(GameSession& session, const SearchOptions& options);

// Sets up a fresh game for a map the way the command line would: `--set currentMap=N` and, for
// a difficulty other than 0, the values the title's difficulty menu sets for it.
void prepareMap(int mapRow, int difficulty);
