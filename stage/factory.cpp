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

template <int Type>
void scenery(double x, double y) {
  objList.addFront(new C_hefect(x, y, Type, 1.0));
}

template <int Type>
void sceneryRight(double x, double y) {
  objList.addFront(new C_hefect(x + 16, y, Type, 1.0));
}

// Enemies made from (variant, x, y), or (x, y) for the kinds that have no variant.
template <class Enemy, int Variant, int Dy = 0>
void enemy(double x, double y) {
  objList.addFront(new Enemy(Variant, x, y + Dy));
}

template <class Enemy>
void plainEnemy(double x, double y) {
  objList.addFront(new Enemy(x, y));
}

// A lift (x, y, x-velocity, y-velocity, kind, look), shifted from its cell for the large
// shuttles, with the decoration some kinds carry (0 none).
template <int Vx, int Vy, int Kind, int Look, int Dx = 0, int Dy = 0, int Decoration = 0>
void lift(double x, double y) {
  objList.addFront(new C_lift(x + Dx, y + Dy, Vx, Vy, Kind, Look));
  if (Decoration) objList.addFront(new C_hefect(x, y, Decoration, 1.0));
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

constexpr Binding kBindings[] = {
    {"title", createTitle},  {"kikuo", placeHeroine},   {"kconf", createKeyConfig},   {"entora", placeEntryScreen},  {"over", createGameOver},
    {"cong", createCongratulations},   {"staff", createStaffRoll},   {"pink", enemy<C_pink, 1>},    {"pink2", enemy<C_pink, 2>},   {"haneo", enemy<C_haneru, 1>},
    {"haneo2", enemy<C_haneru, 2>}, {"haneo3", enemy<C_haneru, 3>},  {"burihu", enemy<C_burihu, 1>},  {"burihu2", enemy<C_burihu, 2>}, {"goreo", plainEnemy<C_goreo>},
    {"karasuy", enemy<C_karasu, 1>}, {"karasuus", enemy<C_karasu, 2>}, {"karasumh", enemy<C_karasu, 3>}, {"karasut", enemy<C_karasu, 4>}, {"kiss", enemy<C_kiss, 1>},
    {"kiss2", enemy<C_kiss, 2>},  {"mogura", enemy<C_mogura, 1>},  {"mogura2", enemy<C_mogura, 2>}, {"mogura3", enemy<C_mogura, 3>}, {"mogura4", enemy<C_mogura, 4>},
    {"mogura5", enemy<C_mogura, 5>}, {"rizen", plainEnemy<C_mohikan>},  {"heru", plainEnemy<C_heru>},    {"hatot", enemy<C_hato, 1>},   {"hatoy", enemy<C_hato, 2>},
    {"bozu", plainEnemy<C_bozu>},   {"nokoud", enemy<C_noko, 1>},  {"nokolr", enemy<C_noko, 2>},  {"nokolr2", enemy<C_noko, 3>}, {"nokot", enemy<C_noko, 3>},
    {"nokolro", enemy<C_noko, 2, -16>}, {"nokolr2o", enemy<C_noko, 3, -16>}, {"ueki", enemy<C_ueki, 1, 6>},  {"ueki2", enemy<C_ueki, 2, 6>},   {"omatu", giantFloat},
    {"liftu", lift<0, -2, 1, 0>},  {"lifts", lift<0, 2, 1, 0>},   {"liftm", lift<2, 0, 1, 0>},   {"lifth", lift<-2, 0, 1, 0>},   {"liftkh", lift<0, 0, 2, 0>},
    {"liftkm", lift<0, 0, 3, 0>}, {"lifto", lift<0, 0, 7, 0>},   {"mliftu", lift<0, -2, 1, 1>},  {"mlifts", lift<0, 2, 1, 1>},  {"mliftm", lift<2, 0, 1, 1>},
    {"mlifth", lift<-2, 0, 1, 1>}, {"mliftkh", lift<0, 0, 2, 1>}, {"mliftkm", lift<0, 0, 3, 1>}, {"mlifto", lift<0, 0, 7, 1>},  {"lifthas", lift<0, 0, 5, 0, 0, 0, 2>},
    {"lifthash", lift<0, 0, 6, 0, 0, 0, 3>}, {"hliftm", lift<2, 0, 8, 0, -16, -16>}, {"hlifth", lift<-2, 0, 8, 0, 16, -16>}, {"hliftkh", lift<0, 0, 2, 0, 0, 0, 4>}, {"hliftkm", lift<0, 0, 3, 0, 0, 0, 5>},
    {"jandai", springboard},
    {"konml", scenery<53>},   {"konul", scenery<55>},   {"konmlh", scenery<56>},  {"konulh", scenery<58>},
    {"konmr", scenery<59>},   {"konur", scenery<61>},   {"konmrh", scenery<62>},  {"konurh", scenery<64>},
    {"konnl", sceneryRight<54>}, {"konnlh", sceneryRight<57>}, {"konnr", sceneryRight<60>},
    {"konnrh", sceneryRight<63>},
    {"mizu", water},     {"rhaikei", backgroundPanels},
    {"goar", placeDoor<0>},   {"goal1", placeDoor<1>},   {"goal2", placeDoor<2>},   {"goal3", placeDoor<3>},   {"goal4", placeDoor<4>},
    {"goal5", placeDoor<5>},  {"cos1", placeItem<1>},    {"cos2", placeItem<2>},    {"cos3", placeItem<3>},    {"cos4", placeItem<4>},
    {"cos5", placeItem<5>},   {"cos6", placeItem<6>},    {"kusuri", placeItem<14>},  {"itiup", placeItem<15>},   {"tyusya", placeItem<16>},
    {"randamu", placeItem<17>}, {"kyara1", createPortrait<1>}, {"kyara2", createPortrait<2>},  {"kyara3", createPortrait<3>},  {"daihon1", createDirector<1>},
    {"daihon2", createDirector<2>}, {"daihon3", createDirector<3>}, {"daihon4", createDirector<4>}, {"daihon5", createDirector<5>}, {"daihon6", createDirector<6>},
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
