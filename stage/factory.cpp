// The factory: the one place where stage-file words are bound to classes. Every word of the
// vocabulary (stage/factory_words.h) has a row here.
#include "stage/factory.h"

#include <string_view>

#include "effects/effects.h"
#include "enemies/float.h"
#include "enemies/flyers.h"
#include "enemies/hazards.h"
#include "enemies/hoppers.h"
#include "enemies/kiss.h"
#include "enemies/moles.h"
#include "enemies/walkers.h"
#include "gadgets/doors.h"
#include "gadgets/springboard.h"
#include "objects/obj_list.h"
#include "player/item.h"
#include "player/kikuo.h"
#include "screens/entry_screen.h"
#include "screens/game_over.h"
#include "screens/key_config.h"
#include "screens/title.h"
#include "stage/factory_words.h"
#include "world/lifts.h"
#include "story/props.h"
#include "story/story_runner.h"

namespace {

using Create = void (*)(double x, double y);

struct Binding {
  std::string_view word;
  Create create;
};

// Scenery: a C_hefect of the given type (effects/effects.h) at its cell, or half a tile to the
// right of it for the pieces that straddle two cells.
template <int Type>
void scenery(double x, double y) {
  objList.addFront(new C_hefect(x, y, Type, 1.0));
}

template <int Type>
void sceneryRight(double x, double y) {
  objList.addFront(new C_hefect(x + 16, y, Type, 1.0));
}

// An enemy family's row: its variant (the families without one take only a place) and how far
// below its cell's centre it is placed.
struct EnemyRow {
  int variant = 0;
  int dy = 0;
};

template <class Enemy, EnemyRow R>
void enemy(double x, double y) {
  objList.addFront(new Enemy(R.variant, x, y + R.dy));
}

template <class Enemy>
void plainEnemy(double x, double y) {
  objList.addFront(new Enemy(x, y));
}

// A lift's row: its kind (world/lifts.h) and look, its speed along each axis, how far from its
// cell it is placed (the large shuttles), and the C_hefect type of the picture that swings with
// it or turns with it (0 none).
struct LiftRow {
  int kind = kLiftShuttle;
  int look = 0;  // 1: the second picture of the plain and falling lifts
  int vx = 0, vy = 0;
  int dx = 0, dy = 0;
  int decoration = 0;
};

template <LiftRow R>
void lift(double x, double y) {
  objList.addFront(new C_lift(x + R.dx, y + R.dy, R.vx, R.vy, R.kind, R.look));
  if (R.decoration) objList.addFront(new C_hefect(x, y, R.decoration, 1.0));
}

void springboard(double x, double y) { objList.addFront(new C_janpdai(x, y)); }

// The float is placed 96 pixels left of its cell.
void giantFloat(double x, double y) { objList.addFront(new C_omatu(x - 96, y)); }

void water(double x, double y) { objList.addFront(new C_hefect(x + 16, y - 16, 6, 1.0)); }

// 31 background panels laid along the map wherever the cell is.
void backgroundPanels(double, double) {
  for (int i = 0; i < 31; ++i) {
    const int type = i <= 25 ? 7 : i == 26 ? 8 : i == 27 ? 9 : i == 28 ? 10 : 11;
    objList.addFront(new C_hefect(i * 512 + 256, 704, type, 1.0));
  }
}

using E = EnemyRow;
using L = LiftRow;

// Every word of the vocabulary, in its order. Rows of a family read as the family's row struct,
// field by field; the numbers of the scenery rows are C_hefect types, those of the doors the
// door's variant (0 the exit marker, N the door at the end of stage N), those of the items the
// item's kind (1..6 the costumes, then player/item.h).
constexpr Binding kBindings[] = {
    // Screens and the heroine.
    {"title", createTitle},
    {"kikuo", placeHeroine},
    {"kconf", createKeyConfig},
    {"entora", placeEntryScreen},
    {"over", createGameOver},
    {"cong", createCongratulations},
    {"staff", createStaffRoll},

    // Pursuers and hazards.
    {"pink", enemy<C_pink, E{.variant = 1}>},
    {"pink2", enemy<C_pink, E{.variant = 2}>},
    {"haneo", enemy<C_haneru, E{.variant = 1}>},
    {"haneo2", enemy<C_haneru, E{.variant = 2}>},
    {"haneo3", enemy<C_haneru, E{.variant = 3}>},
    {"burihu", enemy<C_burihu, E{.variant = 1}>},
    {"burihu2", enemy<C_burihu, E{.variant = 2}>},
    {"goreo", plainEnemy<C_goreo>},
    {"karasuy", enemy<C_karasu, E{.variant = 1}>},
    {"karasuus", enemy<C_karasu, E{.variant = 2}>},
    {"karasumh", enemy<C_karasu, E{.variant = 3}>},
    {"karasut", enemy<C_karasu, E{.variant = 4}>},
    {"kiss", enemy<C_kiss, E{.variant = 1}>},
    {"kiss2", enemy<C_kiss, E{.variant = 2}>},
    {"mogura", enemy<C_mogura, E{.variant = 1}>},
    {"mogura2", enemy<C_mogura, E{.variant = 2}>},
    {"mogura3", enemy<C_mogura, E{.variant = 3}>},
    {"mogura4", enemy<C_mogura, E{.variant = 4}>},
    {"mogura5", enemy<C_mogura, E{.variant = 5}>},
    {"rizen", plainEnemy<C_mohikan>},
    {"heru", plainEnemy<C_heru>},
    {"hatot", enemy<C_hato, E{.variant = 1}>},
    {"hatoy", enemy<C_hato, E{.variant = 2}>},
    {"bozu", plainEnemy<C_bozu>},
    {"nokoud", enemy<C_noko, E{.variant = 1}>},
    {"nokolr", enemy<C_noko, E{.variant = 2}>},
    {"nokolr2", enemy<C_noko, E{.variant = 3}>},
    {"nokot", enemy<C_noko, E{.variant = 3}>},
    {"nokolro", enemy<C_noko, E{.variant = 2, .dy = -16}>},
    {"nokolr2o", enemy<C_noko, E{.variant = 3, .dy = -16}>},
    {"ueki", enemy<C_ueki, E{.variant = 1, .dy = 6}>},
    {"ueki2", enemy<C_ueki, E{.variant = 2, .dy = 6}>},
    {"omatu", giantFloat},

    // Lifts and the springboard.
    {"liftu", lift<L{.kind = kLiftShuttle, .vy = -2}>},
    {"lifts", lift<L{.kind = kLiftShuttle, .vy = 2}>},
    {"liftm", lift<L{.kind = kLiftShuttle, .vx = 2}>},
    {"lifth", lift<L{.kind = kLiftShuttle, .vx = -2}>},
    {"liftkh", lift<L{.kind = kLiftCircle}>},
    {"liftkm", lift<L{.kind = kLiftCircleBack}>},
    {"lifto", lift<L{.kind = kLiftFalling}>},
    {"mliftu", lift<L{.kind = kLiftShuttle, .look = 1, .vy = -2}>},
    {"mlifts", lift<L{.kind = kLiftShuttle, .look = 1, .vy = 2}>},
    {"mliftm", lift<L{.kind = kLiftShuttle, .look = 1, .vx = 2}>},
    {"mlifth", lift<L{.kind = kLiftShuttle, .look = 1, .vx = -2}>},
    {"mliftkh", lift<L{.kind = kLiftCircle, .look = 1}>},
    {"mliftkm", lift<L{.kind = kLiftCircleBack, .look = 1}>},
    {"mlifto", lift<L{.kind = kLiftFalling, .look = 1}>},
    {"lifthas", lift<L{.kind = kLiftPendulum, .decoration = 2}>},
    {"lifthash", lift<L{.kind = kLiftPendulumBack, .decoration = 3}>},
    {"hliftm", lift<L{.kind = kLiftLongShuttle, .vx = 2, .dx = -16, .dy = -16}>},
    {"hlifth", lift<L{.kind = kLiftLongShuttle, .vx = -2, .dx = 16, .dy = -16}>},
    {"hliftkh", lift<L{.kind = kLiftCircle, .decoration = 4}>},
    {"hliftkm", lift<L{.kind = kLiftCircleBack, .decoration = 5}>},
    {"jandai", springboard},

    // Scenery.
    {"konml", scenery<53>},
    {"konul", scenery<55>},
    {"konmlh", scenery<56>},
    {"konulh", scenery<58>},
    {"konmr", scenery<59>},
    {"konur", scenery<61>},
    {"konmrh", scenery<62>},
    {"konurh", scenery<64>},
    {"konnl", sceneryRight<54>},
    {"konnlh", sceneryRight<57>},
    {"konnr", sceneryRight<60>},
    {"konnrh", sceneryRight<63>},
    {"mizu", water},
    {"rhaikei", backgroundPanels},

    // The exit marker and the stage doors.
    {"goar", placeDoor<0>},
    {"goal1", placeDoor<1>},
    {"goal2", placeDoor<2>},
    {"goal3", placeDoor<3>},
    {"goal4", placeDoor<4>},
    {"goal5", placeDoor<5>},

    // Items.
    {"cos1", placeItem<1>},
    {"cos2", placeItem<2>},
    {"cos3", placeItem<3>},
    {"cos4", placeItem<4>},
    {"cos5", placeItem<5>},
    {"cos6", placeItem<6>},
    {"kusuri", placeItem<kItemMedicine>},
    {"itiup", placeItem<kItemExtraLife>},
    {"tyusya", placeItem<kItemInjection>},
    {"randamu", placeItem<kItemRoulette>},

    // Story scenes and the ending.
    {"kyara1", createPortrait<1>},
    {"kyara2", createPortrait<2>},
    {"kyara3", createPortrait<3>},
    {"daihon1", createDirector<1>},
    {"daihon2", createDirector<2>},
    {"daihon3", createDirector<3>},
    {"daihon4", createDirector<4>},
    {"daihon5", createDirector<5>},
    {"daihon6", createDirector<6>},
    {"etubaki", createEndingLineUp},
};

static_assert(std::size(kBindings) == std::size(kFactoryWords), "every word of the vocabulary has a binding");

}  // namespace

void createObjects(const std::string& name, double x, double y) {
  for (const Binding& b : kBindings) {
    if (b.word != name) continue;
    if (b.create) b.create(x, y);
    return;
  }
}

bool factoryBinds(std::string_view word) {
  for (const Binding& b : kBindings)
    if (b.word == word) return true;
  return false;
}
