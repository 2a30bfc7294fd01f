// The object model: everything that takes part in a scene is a C_obj in objList.
// C_chara adds what a sprite needs: movement, the physics values, a default draw and the
// animation rule nextFrame.
#pragma once

#include <cstdint>
#include <string>

#include "state/json_line.h"

// Object states. Values below kDying are live.
constexpr int kDormant = 0;  // live; enemies off screen skip their own behaviour
constexpr int kActive = 1;
constexpr int kDying = 2;    // no longer updated or drawn; the next reap makes it dead
constexpr int kDead = 3;     // unlinked and destroyed by the reap that sees it

// What an object is, set once by its class's constructor. Other objects decide by it (who takes
// part in contacts, what survives a teardown, what a lift can carry, what the trace lists with
// the enemies); the `name` string stays the game's own word for the object, which the trace
// prints and the stage files use.
enum class ObjKind : uint8_t {
  Other,          // an object of no class of the game (tests)
  TileMap,        // "map", permanent
  Background,     // "haikei", permanent
  Heroine,        // "kikuo"
  Attack,         // "atack": the box of her punch, charged shot, air attack or spin
  Flame,          // "kaen": the shrine maiden's flame
  Scalpel,        // "mesu": the doctor's scalpel
  HeroineDeath,   // "pdie": her death effect
  LifeGauge,      // "life"
  StageTimer,     // "time"
  Item,           // "item"
  Enemy,          // every pursuer and hazard, each under its family's name
  DefeatedEnemy,  // "edie": the body a defeated enemy leaves
  Lift,           // "lift"
  Springboard,    // "janpdai"
  Door,           // "doa": the map exit marker and the stage doors
  MapTransition,  // "gamenSeni"
  Shard,          // "hahen": a piece of a broken block
  Effect,         // "hefect": decorations and the costume change
  FadeOut,        // "feedout": changes the scene and carries over into the next
  FadeIn,         // "feed"
  Flash,          // "feedio"
  StoryPiece,     // "mkodogu": portraits, story directors, backdrops, the ending's pieces
  DialogueBox,    // "serihu"
  StaffRoll,      // "kuroino"
  Screen,         // the title, menus and screens between the stages
};

// The kinds the trace lists under "enemies": what the heroine meets in a map besides lifts.
constexpr bool tracedWithEnemies(ObjKind k) {
  return k == ObjKind::Enemy || k == ObjKind::DefeatedEnemy || k == ObjKind::Springboard || k == ObjKind::Door;
}

struct HitBox {
  double left = 0, right = 0, top = 0, bottom = 0;
};

class C_obj {
 public:
  explicit C_obj(ObjKind kind = ObjKind::Other) : kind_(kind) {}
  virtual ~C_obj() = default;
  virtual void update() {}
  virtual void draw() {}
  virtual void die() {}
  virtual void damage(int) {}

  ObjKind objKind() const { return kind_; }
  bool is(ObjKind k) const { return kind_ == k; }
  bool live() const { return state < kDying; }
  void clearHitBoxes();
  void addHitBox(double left, double top, double right, double bottom);
  // The world x range a hit box covers, mirrored when the object faces left.
  double boxLeft(const HitBox& b) const { return dir > 0 ? x + b.left : x - b.right; }
  double boxRight(const HitBox& b) const { return dir > 0 ? x + b.right : x - b.left; }

  int depth = 0;   // draw order: larger is further back, drawn first
  int state = 0;
  int order = 0;   // update order: smaller first
  double x = 0, y = 0;
  double dir = 0;
  double vy = 0;
  double hw = 0, hh = 0;
  std::string name;
  HitBox hitBox[5];
  int hitBoxCount = 0;

 private:
  ObjKind kind_;
};

class C_chara : public C_obj {
 public:
  explicit C_chara(ObjKind kind = ObjKind::Other);
  void draw() override;
  // This object's entry in the trace's "enemies" list (only for the kinds tracedWithEnemies):
  // by default its name, place, speed, facing and state, as a defeat body shows.
  virtual void traceState(JsonLine& line) const;
  // The entry of what can be struck: the same with its hit points, damage lock and variant.
  void traceWithHitPoints(JsonLine& line, int variant) const;
  // The animation rule: returns the cell to show this frame and advances the counter.
  int nextFrame();
  // Sets the animation nextFrame plays: cells first..last, `wait` frames each, and its mode.
  void setAnim(int first, int last, int wait, int mode) {
    animFirst = first;
    animLast = last;
    animWait = wait;
    animMode = mode;
  }

  double speed = 1.0;
  double slope = 0.0;
  double groundY = 800.0;
  double groundAngle = 0.0;
  int hp = 0;
  int power = 0;
  int hurt = 0;
  int graph = -1;
  int mode = 0;
  int animCount = -1;
  double exRate = 1.0;
  double angle = 0.0;  // degrees, clockwise on screen
  int alpha = 255;
  double vx = 0.0;
  int animFirst = 0, animLast = 0;
  int animWait = 1;
  int animMode = 1;  // 0 ping-pong, 2 play once and hold, anything else loop
  int animPrevFirst = 0, animPrevLast = 0, animPrevMode = 0;
  C_chara* ridingOn = nullptr;
  int noLand = 0;
};
