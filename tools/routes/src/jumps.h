// How much timing each jump of a route allows. A person presses jump a frame or two early or
// late; a route whose jumps only work on the exact frame proves a map a machine can beat, not one
// a person can. A jump press is tried again moved a few frames earlier and later (that press and
// its release, every other key unchanged), and each such route is played to the end: it still
// beats the map, or it does not.
#pragma once

#include <string>
#include <vector>

#include "app/game_session.h"
#include "play.h"

// The jump key down on passes [down, up).
struct JumpPress {
  long long down = 0, up = 0;
};
std::vector<JumpPress> jumpPresses(const std::vector<Keys>& keys);
// `keys` with one press moved by `shift` passes (negative: earlier).
std::vector<Keys> shiftedJump(const std::vector<Keys>& keys, const JumpPress& press, int shift);

struct ShiftTrial {
  int press = 0;           // index into jumpPresses
  int shift = 0;
  bool beaten = false;
  bool died = false;
  long long endPass = -1;  // where the try ended: the death, or the last pass played
  long long hitPass = -1;  // her first hit in the try, if any
  long long lostPass = -1; // the first pass she was well off the route's own path, if any
  float x = 0, y = 0;      // where she was then
};

struct ShiftRequest {
  int mapRow = 4;
  int difficulty = 0;          // the values the tries play with (0: a fresh run's, as the command)
  std::vector<Keys> keys;      // the route: every pass from the entry screen's first
  std::vector<int> shifts;     // e.g. -2, -1, 1, 2
  long long playedPasses = 0;  // passes the calling process's game has already played of the route
  int parallel = 2;            // tries played at once
  // Enough to know the earliest press a failed try is blamed on (blamedPress): no try starts
  // after it. Otherwise every try is played.
  bool stopAtTrouble = false;
};

// Plays every press of the route moved by every shift. The calling process's game must hold
// the route's first `playedPasses` passes played and nothing more (0: freshly opened); it is left
// as it was. Each press's position (x, y at its first pass) is in `where`, one per press.
struct ShiftReport {
  std::vector<JumpPress> presses;
  std::vector<std::pair<float, float>> where;
  std::vector<ShiftTrial> trials;
  bool played = false;
};
ShiftReport tryShiftedJumps(GameSession& session, const ShiftRequest& request);

// The press a failed try ran into trouble with: the last one pressed before she first strayed
// well off the route's own path, was hit or died. A press moved a frame puts her a few pixels
// off for the rest of the route, and it is often a later jump, timed to the pixel, that cannot
// take that: the later one is to blame. Where the moved press itself sends her another way (a
// missed stomp, a ledge not reached), she strays at once and it is blamed.
int blamedPress(const ShiftReport& report, const ShiftTrial& trial);

// The window of each press: how many passes earlier and later (up to the largest shift tried)
// it still beats the map, counted outwards without a gap.
struct JumpWindow {
  int press = -1;
  long long pass = -1;
  float x = 0, y = 0;
  int early = 0, late = 0;
  int frames() const { return early + late + 1; }
};
std::vector<JumpWindow> jumpWindows(const ShiftReport& report);
// The narrowest of them (press -1 when the route has no jump).
JumpWindow narrowestWindow(const std::vector<JumpWindow>& windows);
// "5 frames (2 early, 2 late) at pass 1234, x 2040 y 735", or "no jump".
std::string describeWindow(const JumpWindow& w, int widest);
