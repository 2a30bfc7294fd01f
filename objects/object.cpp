/*
 * Stores hit boxes, draws sprites, writes trace fields and counts animation frames for scene
 * objects. nextFrame turns the range set by setAnim into a cell number; the caller puts that
 * cell's image in graph, which draw shows relative to the scroll position. Boxes fill the fixed
 * hitBox array from the front.
 */
#include "objects/object.h"

#include "kit/kit.h"
#include "state/assets.h"
#include "state/camera.h"

void C_obj::clearHitBoxes() {
  for (HitBox& b : hitBox) b = HitBox{};
  hitBoxCount = 0;
}

void C_obj::addHitBox(double left, double top, double right, double bottom) {
  if (hitBoxCount < 0 || hitBoxCount >= 5) return;
  // The arguments come as left, top, right, bottom, but HitBox stores left, right, top, bottom.
  hitBox[hitBoxCount++] = HitBox{left, right, top, bottom};
}

C_chara::C_chara(ObjKind kind) : C_obj(kind) {
  state = kActive;
  dir = 1.0;
  name = "noname";
  graph = smallGraph[36];
}

void C_chara::traceState(JsonLine& j) const {
  j.field("name", name).field("x", x).field("y", y).field("vy", vy).field("dir", dir).field("state", state);
}

void C_chara::traceWithHitPoints(JsonLine& j, int variant) const {
  j.field("name", name).field("x", x).field("y", y).field("vy", vy).field("dir", dir);
  j.field("hp", hp).field("hurt", hurt).field("state", state).field("variant", variant);
}

void C_chara::draw() {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawRotaGraphF(float(x - scrollX), float(y - scrollY), exRate, angle * 3.1415926 / 180, graph, TRUE, FALSE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

int C_chara::nextFrame() {
  if (animCount < 0) {
    animPrevFirst = animFirst;
    animPrevLast = animLast;
    animPrevMode = animMode;
    animCount = 0;
  }
  if (animFirst != animPrevFirst || animLast != animPrevLast || animMode != animPrevMode) {
    animCount = 0;
    animPrevFirst = animFirst;
    animPrevLast = animLast;
    animPrevMode = animMode;
  }
  // A reversed range has no cells to step through; it shows its first cell like a single one.
  if (animFirst >= animLast) return animFirst;
  const int wait = animWait < 1 ? 1 : animWait;  // a zero wait would divide by zero
  int cell;
  if (animMode != 0) {
    cell = animFirst + (animCount % ((animLast - animFirst + 1) * wait)) / wait;
  } else {
    // With cells 2 to 4 and a wait of 1, the count modulo 4 gives 2, 3, 4, 5, and the 5 folds back
    // to 8 - 5 = 3, so neither end cell is held twice.
    cell = animFirst + (animCount % (wait * (animLast - animFirst) * 2)) / wait;
    if (cell > animLast) cell = 2 * animLast - cell;
  }
  // Mode 2 stops counting on the last cell; otherwise the modulo would wrap to the first.
  if (!(animMode == 2 && cell == animLast)) ++animCount;
  return cell;
}
