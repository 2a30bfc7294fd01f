// Tile collision for every moving sprite: probes that answer yes or no from mapData, the floor
// probe that also fills groundY and groundAngle, conveyors, lifts, hit-box overlap and block
// breaking. The probes never move a character, except conveyorPush and landOnLift; each user
// applies the standard responses below in its own order.
#pragma once

#include <cstdint>

#include "objects/object.h"

// Tile classes.
inline bool isSolid(int t) { return t >= 0 && t <= 719; }
inline bool isOneWay(int t) { return t >= 720 && t <= 779; }
inline bool isSlope45Right(int t) { return t >= 900 && t <= 925; }
inline bool isSlope45Left(int t) { return t >= 960 && t <= 985; }
inline bool isGentleRightLower(int t) { return t >= 1020 && t <= 1045; }
inline bool isGentleRightUpper(int t) { return t >= 1080 && t <= 1105; }
inline bool isGentleLeftLower(int t) { return t >= 1140 && t <= 1165; }
inline bool isGentleLeftUpper(int t) { return t >= 1200 && t <= 1225; }
constexpr int kSteepSlope = -999;
bool isSlope(int t);  // any slope family, or the steep slope

constexpr double kSlope45Angle = 0.78539815;
constexpr double kGentleAngle = 0.4636476011428293;
constexpr double kSteepAngle = 1.1071486988571708;

// The tile code at a world point, wrapped into the current map.
int tileAt(double px, double py);
bool solidOrSlope45At(double px, double py);
bool blockedRight(const C_chara& c);
bool blockedLeft(const C_chara& c);
bool hitsCeiling(const C_chara& c);
// Stands c on a floor? Refreshes groundY (8000 when nothing is below), groundAngle when a floor
// was found, and spends one frame of noLand when it does not report ground.
bool onGround(C_chara& c);
// Mode 0 ordinary characters, 1 the heroine (never pushed off the screen); others do nothing.
void conveyorPush(C_chara& c, int mode);
bool boxesOverlap(const C_obj& a, const C_obj& b);
bool landOnLift(C_chara& lift, C_chara& c);
// landOnLift's test alone, without boarding.
bool feetOnLift(const C_chara& lift, const C_chara& c);
void breakBlockAt(double px, double py);

// The standard responses.
void landOnFloor(C_chara& c);      // slope := groundAngle; y := groundY - hh; vy := 0
void pushOutOfRightWall(C_chara& c);
void pushOutOfLeftWall(C_chara& c);
void bumpCeiling(C_chara& c);
