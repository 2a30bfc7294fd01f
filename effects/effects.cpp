/*
 * Moves and animates block fragments and the pictures chosen by type. The constructors set the
 * starting speeds, depth and picture; update then advances them once per call and stands still
 * while playFrozen() holds, except for type 1, which runs its own sequence regardless. An object
 * ends itself by setting its state to kDying.
 */
#include "effects/effects.h"

#include <cmath>

#include "kit/kit.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "state/sound_names.h"

C_hahen::C_hahen(double x_, double y_, int graph_, int side_, int layer) : C_chara(ObjKind::Shard), side(side_) {
  name = "hahen";
  x = x_;
  y = y_;
  graph = graph_;
  depth = layer + 30;
  // The order of these draws is part of the game: replays depend on it.
  vy = -7 - GetRand(30) / 10.0;
  gravity = GetRand(30) / 50.0 + 0.5;
  // Either branch makes exactly one draw, so the side does not shift the random numbers that
  // follow. Speeds run from 4 to 7 in size.
  dir = side == 1 ? 4 + GetRand(30) / 10.0 : -4 - GetRand(30) / 10.0;  // dir holds the horizontal speed
}

void C_hahen::update() {
  if (playFrozen()) return;
  x += dir;
  y += vy;
  vy += gravity;
  angle += side == 0 ? -5 : 5;
  // Ends 128 pixels below the 384-pixel view: with scrollY 0, once y passes 512.
  if (y - 128 > scrollY + 384) state = kDying;
}

namespace {

struct Scenery {
  bool enemySheet;  // "./gazo/敵小.png", else "./gazo/小物.png"
  int first, last, wait;
};

// Types 53..64.
constexpr Scenery kScenery[12] = {
    {false, 128, 135, 6}, {true, 115, 122, 6}, {false, 136, 143, 6}, {false, 128, 135, 4},
    {true, 115, 122, 4},  {false, 136, 143, 4}, {false, 144, 151, 6}, {true, 140, 147, 6},
    {false, 152, 159, 6}, {false, 144, 151, 4}, {true, 140, 147, 4},  {false, 152, 159, 4},
};

constexpr int kPanelCells[5] = {15, 16, 11, 17, 5};  // types 7..11

// The table arrives as a pointer, so the caller must pass its true size. An index outside it gives
// -1 instead of a read past the end.
int cell(const int* table, int size, int k) { return k >= 0 && k < size ? table[k] : -1; }

}  // namespace

C_hefect::C_hefect(double x_, double y_, int type_, double facing) : C_chara(ObjKind::Effect), type(type_) {
  name = "hefect";
  x = x_;
  y = y_;
  hw = hh = 16;
  dir = facing;
  depth = 50;
  if (type == 1) {
    depth = 10;
  } else if (type >= 2 && type <= 5) {
    depth = 80;
    order = 11;
    graph = bigGraph[0];
    if (type == 2) swingVel = 3;
    if (type == 3) swingVel = -3;
    if (type == 4) swingAngle = -2;
    if (type == 5) swingAngle = 2;
  } else if (type == 6) {
    depth = 20;
    graph = wideGraph[1];
  } else if (type >= 7 && type <= 11) {
    depth = 1120;
    graph = backdropGraph[kPanelCells[type - 7]];
  } else if (type >= 53 && type <= 64) {
    depth = 300;
  }
}

void C_hefect::update() {
  if (!playFrozen()) {
    int frame = 0;
    if (type == 2 || type == 3) {
      // A pendulum: the speed always changes by 0.05 back towards the middle. Type 2 starts at
      // speed 3, so the angle goes 3, 5.95, 8.85 and peaks near 91.5 after 60 updates. Type 3
      // mirrors it.
      swingAngle += swingVel;
      swingVel += swingAngle > 0 ? -0.05 : 0.05;
      angle = -swingAngle;
    } else if (type == 4 || type == 5) {
      // swingAngle is a fixed step of 2 or -2 here, and fmod wraps the turn: 358 + 2 becomes 0.
      angle = std::fmod(std::trunc(angle + swingAngle), 360.0);
    } else if (type >= 7 && type <= 11) {
      graph = backdropGraph[kPanelCells[type - 7]];
    } else if (type >= 53 && type <= 64) {
      const Scenery& s = kScenery[type - 53];
      animFirst = s.first;
      animLast = s.last;
      animWait = s.wait;
      animMode = 1;
      frame = nextFrame();
      graph = s.enemySheet ? cell(enemyGraph, 196, frame) : cell(smallGraph, 192, frame);
    }
  }
  // Kept outside the playFrozen() test, since the sequence plays during the freeze.
  if (type == 1) costumeChangeStep();
}

// Follows the heroine's costume change while the game is frozen for it (PlayState::CostumeChange).
void C_hefect::costumeChangeStep() {
  animFirst = animLast = 56;
  animWait = 20;
  animMode = 2;
  if (playState != PlayState::CostumeChange) state = kDying;
  // The steps are separate ifs, so a finished step starts the next in the same update. Step 0 ends
  // on update 19, step 1 on 279 and step 2 on 297.
  if (phaseStep == 0) {
    animFirst = 56;
    animLast = 61;
    animWait = 3;
    if (phaseTimer == 0) playSe(200, se::kCostumeSpin);
    if (++phaseTimer > 18) {
      phaseStep = 1;
      phaseTimer = 0;
    }
  }
  if (phaseStep == 1) {
    ++phaseTimer;
    const int t = phaseTimer;
    const int pose = t <= 20 ? 61 : t <= 60 ? 62 : t <= 100 ? 61 : t <= 140 ? 63 : t <= 180 ? 61 : t <= 220 ? 64 : 61;
    animFirst = animLast = pose;
    if (t >= 261) {
      phaseStep = 2;
      phaseTimer = 0;
    }
  }
  if (phaseStep == 2) {
    animFirst = 70;
    animLast = 75;
    animWait = 3;
    if (phaseTimer == 0) playSe(200, se::kCostumeSpin);
    if (++phaseTimer > 18) state = kDying;
  }
  // Must come last: nextFrame works from the anim values chosen above.
  graph = cell(enemyGraph, 196, nextFrame());
}
