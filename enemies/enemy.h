// C_enemy: the common base of every pursuer and hazard. It holds the behaviour flags, defeat and
// hit, and the shared steps each enemy's update calls in a fixed order: becoming dormant off
// screen (objects/activity.h), falling, turning at walls and ledges, recovering from a hit, and
// the contact rules against the heroine and her weapons (enemies/contacts.cpp). C_edie is the
// body a defeated enemy leaves, falling off the screen.
//
// Enemies reach the heroine only through `player`. It is set when she is created and cleared
// when she is destroyed (the reap a frame after her death) or torn down with the scene, so it
// is either null or a valid object; nobody keeps a pointer of their own to her.
#pragma once

#include <cstdint>

#include "objects/activity.h"
#include "objects/object.h"
#include "state/json_line.h"

class C_kikuo;

// Causes of a hit or defeat: what struck the enemy.
constexpr int kCauseStomp = 0;
constexpr int kCauseBody = 1;     // sliding attack, ground pound, flame, scalpel (1..4: attack kinds)
constexpr int kCauseStar = 3;     // touched while her invincibility power-up runs
constexpr int kCauseTouched = 8;  // touched while she blinks after a hit, or broke on touching her

class C_enemy : public C_chara {
 public:
  C_enemy();
  virtual void defeat(int cause);
  virtual void hit(int amount, int cause);
  // After a counted defeat: more than ten since the last drop, then one chance in three.
  void dropItem();

  // The shared steps, in the order the usual ground enemy calls them.
  void fallAndLand();
  void pushOutOfWalls();
  void turnAtWalls();     // with a three-frame guard against turning back at once
  void turnAtLedges();    // at a gap or a marker tile half a tile ahead and below
  void cullOffscreen();   // projectiles: gone 1.5 half sizes beyond the screen
  void hurtRecovery();
  void checkContacts();   // enemies/contacts.cpp

  // The trace's view of an enemy; families with more state add to it.
  void traceState(JsonLine& line) const override;

  int defeatGraphR;
  int defeatGraphL;
  uint8_t stompable = 1;
  uint8_t crushable = 1;
  uint8_t breaksOnTouch = 0;
  uint8_t hittable = 1;
  uint8_t harmful = 1;
  uint8_t knockback = 1;
  uint8_t hitWhileInvincible = 0;
  uint8_t healsOnDefeat = 1;
  uint8_t harmsDuringAttack = 0;
  uint8_t countsKill = 1;
  int variant = 0;
  int turnWait = 0;

 protected:
  // The usual ground-enemy frame, steps 1 to 4: with the heroine listed, the default pose set,
  // active, contacts tested while unhurt, then fall, recovery and conveyors. False when the
  // frame ends there.
  bool beginGroundFrame(int first, int last, int wait, int mode);
  // Own movement and decisions run while unhurt, or always for enemies without knockback.
  bool mayAct() const { return hurt == 0 || !knockback; }
  // The usual last steps: out of the walls once the turn guard is spent, then the picture.
  void endGroundFrame();
  // graph = the enemy sheet's cell of this frame, the mirrored set when facing left.
  void showFrame();
  void walk();                   // along the floor, slower on slopes
  void faceHeroine();            // dir towards her
  void restOnRow(double halfH);  // feet on the bottom of the tile row y lies in
  void defeatCells(int right, int left);  // cells of the normal and mirrored enemy sheets

 private:
  void stompCheck(C_kikuo& her);
  void touchHeroine(C_kikuo& her);
  bool bodyAttackCheck(C_kikuo& her);
  void harmHeroine(C_kikuo& her);
  void turnTowards(double otherX, int damage);
};

class C_edie : public C_chara {
 public:
  C_edie(double x, double y, int graph, int cause, double dir);
  void update() override;
};

// Adds every listed enemy, defeat body and the gadgets met with them (tracedWithEnemies) to a
// trace line as "enemies".
void traceEnemies(JsonLine& line);
