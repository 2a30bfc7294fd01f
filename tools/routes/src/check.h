// Playing a kept route the way `velmora --headless --no-render --seed 1 --scene 3
// --set currentMap=N --input ROUTE` plays it, in a fresh copy of the game, and saying whether it
// still beats its map and, if not, where it stopped getting nearer the exit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "jumps.h"

struct PlayOutcome {
  bool played = false;        // the copy of the game answered
  bool beaten = false;        // through the way out, no death, and the next scene ran
  long long enteredAt = -1, exitedAt = -1, diedAt = -1, nextSceneAt = -1;
  long long lastFrame = -1;   // the last pass played
  int hpLost = 0;
  int deaths = 0;
  int timeLeft = -1;
  double bestDistance = 0;    // pixels to the exit along the map at the nearest she came
  long long bestFrame = -1;
  double bestX = 0, bestY = 0;
  // The same in a straight line, for when the map leaves her no way to the exit at all.
  double nearestStraight = 0;
  long long nearestFrame = -1;
  double nearestX = 0, nearestY = 0;
  double endX = 0, endY = 0;  // where she was when the run ended, died or stopped
  uint64_t pathHash = 0;      // her positions on the map, frame by frame
  // Where she was highest on the screen: her head's height on it (negative: above its top) and
  // whether she was then under the status bar at the top left.
  double highestTop = 1e9;
  long long highestFrame = -1;
  double highestX = 0, highestY = 0;
  long long framesAbove = 0, framesUnderBar = 0;
};

// Plays `scriptText` on map `mapRow`: plain (difficulty 0: a fresh run's values, as the command
// above) or at a difficulty's values. Runs in a forked copy of the calling process, which must
// hold a freshly opened game that has not run a pass.
PlayOutcome playRoute(GameSession& session, int mapRow, const std::string& scriptText, int difficulty);

// Where her head went on the screen, in words.
std::string describeScreen(const PlayOutcome& o);

// A one-line account of a play that did not beat its map.
std::string describeFailure(int mapRow, const std::string& how, const PlayOutcome& o);

// Checks a route file both ways, and the promises its header makes: the hand its keys keep to
// ("# hand human") and the slack of every jump ("# jump slack 2"). Returns true when the route
// beats its map both times and keeps every promise; `message` says what was found.
bool checkRouteFile(GameSession& session, const std::string& path, int mapRow, std::string& message);

// The window of every jump of a route file, each press moved up to `widest` passes either way,
// played as the plain command plays it.
struct WindowSurvey {
  bool played = false;
  std::string error;
  std::vector<JumpWindow> windows;
};
WindowSurvey surveyJumpWindows(GameSession& session, const std::string& path, int mapRow, int widest);
