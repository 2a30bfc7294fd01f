// Playing a map in-process: the game session set up the way `velmora --headless --no-render`
// starts, the keys a route presses, and what a pass tells about the heroine's run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "state/play_state.h"

// The keys of one frame of a route, one bit each. They are pressed through the default key
// configuration, so the route file names the keys the game binds to these actions.
using Keys = uint8_t;
constexpr Keys kKeyLeft = 1, kKeyRight = 2, kKeyUp = 4, kKeyDown = 8, kKeyAttack = 16, kKeyJump = 32,
               kKeyQuit = 64;
constexpr int kKeyBits = 7;

// The scan code a route key presses.
int scanCodeOfKey(Keys bit);
plat::InputState inputOfKeys(Keys keys);

// The scene rows of the play maps and their names.
constexpr int kEntryScene = 3;  // "entora": the stage title, then the map in currentMap
int mapRowByName(const std::string& nameOrRow);  // "stage1-2" or "5"; -1 if not a play map
std::string sceneName(int row);

// The progress values a difficulty starts a map with. Normal (2) is what the plain command
// gives: a fresh run's values. Hard (3) and easy (1) add what the title's difficulty menu sets;
// on the command line hard is --set difficulty=3 --set heroHpMax=1 --set heroHp=1 --set lives=128.
void applyDifficulty(int level);
// The --set options of applyDifficulty, for messages and documents.
std::string difficultySets(int level);
const char* difficultyName(int level);

// Opens the game once for a tool: headless, no pixels, seed `seed`, data from `dataDir` and save
// files in a private temporary folder (removed by closeGame). Returns false when the kit fails.
// `checkPictureNames` runs the draw code, without pixels, to count the pictures drawn that their
// scene had not named (kitLateDecodes).
bool openGame(GameSession& session, const std::string& dataDir, uint32_t seed, std::string& error,
              bool checkPictureNames = false);
void closeGame(GameSession& session);
// Removes the save files the game has written in the tool's save folder, so that the next run
// starts as on a fresh machine.
void forgetSaves();

// What the heroine's run looks like after a pass.
struct RunView {
  bool onMap = false;         // the map's scene is running and she is in it
  bool heroine = false;       // she is listed
  double x = 0, y = 0, vy = 0;
  int dashLeft = 0, dashRight = 0;
  bool riding = false;        // on a lift
  int hp = 0;
  PlayState playState = PlayState::Play;
  int kills = 0;
  bool exited = false;        // the map transition has started
  bool died = false;          // she is dying: her death effect runs
};
RunView viewRun(int mapRow);
// Whether the heroine stands on something, asked without touching her (the game's floor probe
// spends a frame of her landing delay when it finds nothing).
bool heroineGrounded();
// Where her head is on the screen after a pass, in pixels from the screen's top-left corner, and
// whether a player could lose sight of her there: above the top, or under the status bar in the
// top-left corner.
constexpr double kStatusBarRight = 176, kStatusBarBottom = 64;
struct HeadOnScreen {
  double top = 0, left = 0;
  bool above() const { return top < 0; }
  bool underBar() const { return top >= 0 && top < kStatusBarBottom && left < kStatusBarRight; }
};
HeadOnScreen headOnScreen();
// Whether a route pressed with `hand` on map `mapRow` must keep her head on the screen and clear
// of the status bar: a person's route on a map whose camera follows her up and down, where a
// head off the screen means a foothold she cannot see (a fixed camera is the map's own choice).
bool mustKeepHerInSight(int mapRow, const std::string& hand);
// The great float of the chase map: how far behind her it rolls, from its hit box's front to
// the back of hers, in frames of its own travel at its present speed; kNoFloat while it waits
// and on every other map.
constexpr double kNoFloat = 1e9;
double floatLeadFrames();
// How far behind her a person's route keeps the float, in frames of its travel: time to see the
// next wall or pit coming and to jump a frame or two late. A route that escapes by a few pixels
// proves only that a machine can.
constexpr double kFloatLeadFrames = 30;
// Whether a route pressed with `hand` must keep the float that far behind her: a person's route,
// on a map that has the float (asked once the map runs).
bool mustKeepAheadOfTheFloat(const std::string& hand);
// Seconds left on the map's clock, -1 when there is none.
int clockLeft();

// Per-frame bookkeeping of one attempt at a map: when it was entered, left or lost.
struct RunWatch {
  explicit RunWatch(int mapRow) : mapRow(mapRow) {}
  // Call after every pass with the pass number; returns the view it took.
  const RunView& observe(long long frame);

  int mapRow;
  RunView view;
  long long enteredAt = -1;   // first pass with her on the map
  long long exitedAt = -1;    // pass the map transition appeared
  long long diedAt = -1;      // pass her death began
  long long nextSceneAt = -1; // first pass of the scene after the map
  int startHp = -1;
  int hpLost = 0;
  int deaths = 0;
  int timeLeftAtExit = -1;
};
