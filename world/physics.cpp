/*
 * Tests and moves characters against the 32-pixel tiles, lifts and other objects' hit boxes.
 * Positions are centres with hw and hh as half sizes, and y grows downwards. onGround looks for a
 * floor and stores it in groundY and groundAngle, which landOnFloor then applies, so landOnFloor
 * needs a fresh onGround result. The wall and ceiling tests only report; the pushOut functions and
 * bumpCeiling do the moving, and they assume that the matching test has just succeeded.
 */
#include "world/physics.h"

#include <cmath>

#include "effects/effects.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/sound_names.h"
#include "world/tile_map.h"

namespace {

// The tile column and row of a world point: trunc toward zero, then wrapped into the map.
long long tileIndex(double v) {
  const double t = std::trunc(v / kTileSize);
  // Far-away points still wrap; keep the integer conversion in range.
  return std::abs(t) < 1e15 ? (long long)t : 0;
}

int offsetInTile(double px) {
  const double t = std::trunc(px);
  return std::abs(t) < 1e15 ? int((long long)t % kTileSize) : 0;
}

// blockedRight asks this about the tile one step back from a solid one. If that tile is solid too,
// or a ramp climbing to the right, the solid tile's side is buried and must not stop a character
// walking up or along it.
bool passesBehindRight(int t) {
  return isSolid(t) || isSlope45Right(t) || isGentleRightLower(t) || isGentleRightUpper(t) || t == kSteepSlope;
}

bool passesBehindLeft(int t) {
  return isSolid(t) || isSlope45Left(t) || isGentleLeftLower(t) || isGentleLeftUpper(t) || t == kSteepSlope;
}

// The floor line of a slope tile whose top is `top`, at offset m inside it, with its angle.
bool slopeFloor(int t, double top, int m, double& floorY, double& angle) {
  // The steep slope rises two pixels for each one across, so at m = 20 its floor is top - 8, above
  // its own tile. A gentle ramp spans two tiles: at m = 16 the lower right one has its floor at
  // top + 24, the upper right one at top + 8.
  if (t == kSteepSlope) floorY = top + 32 - 2 * m, angle = kSteepAngle;
  else if (isSlope45Right(t)) floorY = top + 32 - m, angle = kSlope45Angle;
  else if (isSlope45Left(t)) floorY = top + m, angle = -kSlope45Angle;
  else if (isGentleRightLower(t)) floorY = top + 32 - 0.5 * m, angle = kGentleAngle;
  else if (isGentleRightUpper(t)) floorY = top + 32 - 0.5 * (m + 32), angle = kGentleAngle;
  else if (isGentleLeftLower(t)) floorY = top + 0.5 * (m + 32), angle = kGentleAngle;
  else if (isGentleLeftUpper(t)) floorY = top + 0.5 * m, angle = kGentleAngle;
  else return false;
  return true;
}

bool anyUnderFeet(const C_chara& c, int lo, int hi) {
  // Feet resting on a flat floor lie exactly on the tile's top edge, which already belongs to that
  // tile, so no extra pixel is added.
  const double feet = c.y + c.hh;
  for (double px : {c.x, c.x + c.hw, c.x - c.hw}) {
    const int t = tileAt(px, feet);
    if (t >= lo && t <= hi) return true;
  }
  return false;
}

void pushRight(C_chara& c, double by, int mode) {
  if (blockedRight(c)) return;
  // Mode 1 also stops the push at the edge of the 512-pixel view; mode 0 heeds walls alone.
  if (mode == 1 && !(c.x + c.hw < scrollX + 512)) return;
  c.x += by;
}

void pushLeft(C_chara& c, double by, int mode) {
  if (blockedLeft(c)) return;
  if (mode == 1 && !(c.x - c.hw > scrollX)) return;
  c.x -= by;
}

}  // namespace

bool isSlope(int t) {
  return t == kSteepSlope || isSlope45Right(t) || isSlope45Left(t) || isGentleRightLower(t) ||
         isGentleRightUpper(t) || isGentleLeftLower(t) || isGentleLeftUpper(t);
}

int tileAt(double px, double py) { return mapCell(tileIndex(py), tileIndex(px)); }

bool solidOrSlope45At(double px, double py) {
  const int t = tileAt(px, py);
  return isSolid(t) || isSlope45Right(t) || isSlope45Left(t);
}

bool blockedRight(const C_chara& c) {
  const double ex = c.x + c.hw;
  // The outer samples are pulled in by one pixel so that the floor underfoot and a ceiling just
  // touched do not count as walls. Samples lie at most hh / 2 apart, so up to hh 64 no tile slips
  // between them.
  for (double py : {c.y, c.y + c.hh - 1, c.y - c.hh + 1, c.y + c.hh / 2, c.y - c.hh / 2})
    if (isSolid(tileAt(ex, py)) && !passesBehindRight(tileAt(ex - 32, py))) return true;
  return false;
}

bool blockedLeft(const C_chara& c) {
  const double ex = c.x - c.hw;
  for (double py : {c.y, c.y + c.hh - 1, c.y - c.hh + 1, c.y + c.hh / 2, c.y - c.hh / 2})
    if (isSolid(tileAt(ex, py)) && !passesBehindLeft(tileAt(ex + 32, py))) return true;
  return false;
}

bool hitsCeiling(const C_chara& c) {
  const long long row = tileIndex(c.y - c.hh);
  // The corners are pulled in by one pixel so that a wall touched at the side is not taken for a
  // ceiling.
  for (double px : {c.x, c.x + c.hw - 1, c.x - c.hw + 1})
    if (isSolid(mapCell(row, tileIndex(px)))) return true;
  return false;
}

bool onGround(C_chara& c) {
  // This value stays when neither probe finds a floor; it puts the stand line far below, so a
  // character well above it is not on the ground.
  c.groundY = 8000.0;
  bool oneWay = false;
  const double bottom = c.y + c.hh;
  const int m = offsetInTile(c.x);
  // The upper probe comes first, so a floor the feet have sunk into wins over the one beneath.
  // Feet at 330 probe 314 and 346, in tiles whose tops are 288 and 320.
  for (double d : {-16.0, 16.0}) {
    const double py = bottom + d;
    const int t = tileAt(c.x, py);
    const double top = std::floor(py / 32) * 32;
    double floorY = 0, angle = 0;
    if (slopeFloor(t, top, m, floorY, angle)) {
      c.groundY = floorY;
      c.groundAngle = angle;
      break;
    }
    // A solid tile is a floor only if the one above it is open, or the inside of a wall would
    // count. The side probes are skipped while c.slope is set, since there a corner reaches into
    // neighbouring ground and would replace the floor under the centre.
    const bool flatFloor = (isSolid(t) && !solidOrSlope45At(c.x, py - 32)) ||
                           (c.slope == 0 && isSolid(tileAt(c.x + c.hw - 1, py)) &&
                            !solidOrSlope45At(c.x + c.hw - 1, py - 32)) ||
                           (c.slope == 0 && isSolid(tileAt(c.x - c.hw + 1, py)) &&
                            !solidOrSlope45At(c.x - c.hw + 1, py - 32));
    if (flatFloor) {
      c.groundY = top;
      c.groundAngle = 0;
      break;
    }
    // One-way platforms count only at the lower probe, and the vy test below lets a rising
    // character pass through them.
    if (d > 0 && (isOneWay(t) || isOneWay(tileAt(c.x + c.hw - 1, py)) || isOneWay(tileAt(c.x - c.hw + 1, py)))) {
      c.groundY = top;
      c.groundAngle = 0;
      oneWay = true;
      break;
    }
  }
  if (c.ridingOn) {
    c.groundY = c.ridingOn->y - c.ridingOn->hh;
    c.groundAngle = 0;
  }
  // The highest centre that still counts as standing. It lies above exact contact by an allowance
  // for speed, which keeps a fast walker on the ground downhill. With groundY 320, hh 24, speed 2
  // and vx 3 it is 320 - 3 - 24 - 3 = 290, although contact is at 296.
  const double standLine = c.groundY - c.speed * 1.5 - c.hh - std::abs(std::trunc(std::floor(c.vx)));
  if (standLine <= c.y && c.noLand == 0 && (!oneWay || c.vy >= 0)) return true;
  // Counts calls, not frames: a noLand of 5 refuses the next five calls, so an extra call in a
  // frame shortens it.
  if (c.noLand > 0) --c.noLand;
  return false;
}

void conveyorPush(C_chara& c, int mode) {
  if (mode != 0 && mode != 1) return;
  // Most feet stand on no belt at all: one look at the three tiles under them settles that (a
  // push moves her, so each kind of belt is looked for again in turn after it).
  if (!anyUnderFeet(c, 540, 557) && !anyUnderFeet(c, 600, 617)) return;
  if (anyUnderFeet(c, 549, 557)) pushRight(c, 2, mode);
  if (anyUnderFeet(c, 540, 548)) pushLeft(c, 2, mode);
  if (anyUnderFeet(c, 609, 617)) pushRight(c, 3, mode);
  if (anyUnderFeet(c, 600, 608)) pushLeft(c, 3, mode);
}

bool boxesOverlap(const C_obj& a, const C_obj& b) {
  if (a.hitBoxCount <= 0 || b.hitBoxCount <= 0) return false;
  // At most five boxes of each object are compared, even if hitBoxCount is larger.
  const int na = a.hitBoxCount < 5 ? a.hitBoxCount : 5, nb = b.hitBoxCount < 5 ? b.hitBoxCount : 5;
  for (int j = 0; j < nb; ++j) {
    const HitBox& bb = b.hitBox[j];
    const double bl = b.boxLeft(bb), br = b.boxRight(bb), bt = b.y + bb.top, bbot = b.y + bb.bottom;
    for (int i = 0; i < na; ++i) {
      const HitBox& ab = a.hitBox[i];
      const double al = a.boxLeft(ab), ar = a.boxRight(ab), at = a.y + ab.top, abot = a.y + ab.bottom;
      // Boxes that only touch still overlap.
      if (!(ar < bl || al > br || abot < bt || at > bbot)) return true;
    }
  }
  return false;
}

bool feetOnLift(const C_chara& lift, const C_chara& c) {
  const double feet = c.y + c.hh;
  // For a lift with hh 8 the feet may be up to 13 pixels above or below its centre, which catches
  // a rider falling several pixels a frame. Requiring vy >= 0 lets a jump pass up through the
  // lift.
  return lift.x - lift.hw <= c.x + c.hw && lift.x + lift.hw >= c.x - c.hw && lift.y - (lift.hh + 5) <= feet &&
         feet <= lift.y + (lift.hh + 5) && c.vy >= 0;
}

bool landOnLift(C_chara& lift, C_chara& c) {
  if (!feetOnLift(lift, c)) return false;
  c.ridingOn = &lift;
  return true;
}

void breakBlockAt(double px, double py) {
  // A reference into the map, so writing -1 below removes the block for later tile tests.
  int32_t& tile = mapCell(tileIndex(py), tileIndex(px));
  const double cx = std::floor(px / 32) * 32 + 16, cy = std::floor(py / 32) * 32 + 16;
  if (tile == 445) {
    const int sides[4] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) objList.addFront(new C_hahen(cx, cy, smallGraph[5 + i], sides[i], 0));
    playSe(200, se::kBlockBreak);
    tile = -1;
  }
  if (tile == 444) {
    const int sides[6] = {0, 1, 0, 1, 0, 1}, layers[6] = {0, 0, 0, 0, 1, 1};
    for (int i = 0; i < 6; ++i) objList.addFront(new C_hahen(cx, cy, smallGraph[9 + i], sides[i], layers[i]));
    shake = 5.0;
    playSe(200, se::kQuake);
    tile = -1;
  }
}

void landOnFloor(C_chara& c) {
  // A nonzero slope makes the next onGround ignore its side probes, so this must be updated on
  // every landing.
  c.slope = c.groundAngle;
  c.y = c.groundY - c.hh;
  c.vy = 0;
}

// Puts the right edge on the first pixel of the wall tile it has entered: x 100 with hw 12 has its
// edge at 112, in the tile from 96, and moves to x 84.
void pushOutOfRightWall(C_chara& c) { c.x = std::floor((c.x + c.hw) / 32) * 32 - c.hw; }
// Mirrors this with the tile's last pixel: x 100 with hw 12 has its edge at 88, in the tile 64 to
// 95, and moves to x 107.
void pushOutOfLeftWall(C_chara& c) { c.x = std::floor((c.x - c.hw) / 32) * 32 + c.hw + 31; }

void bumpCeiling(C_chara& c) {
  c.vy = 1.0;
  // The head goes to the ceiling tile's last pixel row: y 100 with hh 20 has its top at 80, in the
  // tile from 64, and moves to y 115, top 95.
  c.y = std::floor((c.y - c.hh) / 32) * 32 + c.hh + 31;
}
