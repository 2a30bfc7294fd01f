// C_item: every pick-up. The six costume items (kinds 1..6), medicine (14), an extra life (15),
// the invincibility injection (16) and the roulette (17), whether placed in a stage, thrown by
// the heroine, dropped by a defeated enemy or given after many deaths.
#pragma once

#include "objects/obj_list.h"
#include "objects/object.h"

// The item kinds besides the costumes 1..6, whose kind is the costume's number.
constexpr int kItemMedicine = 14;   // "kusuri": life back
constexpr int kItemExtraLife = 15;  // "itiup"
constexpr int kItemInjection = 16;  // "tyusya": the invincibility power-up
constexpr int kItemRoulette = 17;   // "randamu": shows the costumes in turn, gives the one shown

// How an item came into the map.
constexpr int kItemPlaced = 0;   // by the stage file
constexpr int kItemThrown = 1;   // by the heroine, over her shoulder
constexpr int kItemDropped = 2;  // by a defeated enemy: it lasts 15 seconds

class C_item : public C_chara {
 public:
  // launch: how it came (kItemPlaced, kItemThrown, kItemDropped). cullFar 1: removed when far
  // outside the screen. dir is the horizontal speed (thrown items: times throwSpeed).
  C_item(int kind, int launch, int cullFar, double x, double y, double dir);
  void update() override;

  int itemKind;
  int launch;
  int frameA = -1, frameB = -1;
  int animTick = 0;
  int costumeNo = 0;  // the number stored when taken
  int rouletteTick = 0;
  int cullFar;
  int lifeTick = 0;
  int noPickUp = 0;   // a dropped item cannot be taken while it still rises
  int sawHeroine = 0;  // the first update only looks for her

 private:
  void pickUp();
};

// Puts a costume number into the first free stock slot and takes the item; with a full stock
// the item stays where it is.
void stockItem(C_item& item, int number);

// The factory words "cos1".."cos6", "kusuri", "itiup", "tyusya", "randamu": an item lying still
// where its cell is, never culled.
template <int Kind>
void placeItem(double x, double y) {
  objList.addFront(new C_item(Kind, kItemPlaced, 0, x, y, 0.0));
}
