// The factory: the one place where stage-file words are bound to classes. Every word of the
// vocabulary (stage/factory_words.h) has a row here; a word whose class has not been built yet
// maps to nothing, so bringing a class in is one line.
#include "stage/factory.h"

#include <string_view>

#include "effects/effects.h"
#include "enemies/flyers.h"
#include "enemies/hazards.h"
#include "enemies/hoppers.h"
#include "enemies/kiss.h"
#include "enemies/moles.h"
#include "enemies/walkers.h"
#include "gadgets/doors.h"
#include "objects/obj_list.h"
#include "player/item.h"
#include "player/kikuo.h"
#include "screens/entry_screen.h"
#include "screens/game_over.h"
#include "screens/key_config.h"
#include "screens/title.h"
#include "stage/factory_words.h"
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
    {"nokolro", enemy<C_noko, 2, -16>}, {"nokolr2o", enemy<C_noko, 3, -16>}, {"ueki", enemy<C_ueki, 1, 6>},  {"ueki2", enemy<C_ueki, 2, 6>},   {"omatu", nullptr},
    {"liftu", nullptr},  {"lifts", nullptr},   {"liftm", nullptr},   {"lifth", nullptr},   {"liftkh", nullptr},
    {"liftkm", nullptr}, {"lifto", nullptr},   {"mliftu", nullptr},  {"mlifts", nullptr},  {"mliftm", nullptr},
    {"mlifth", nullptr}, {"mliftkh", nullptr}, {"mliftkm", nullptr}, {"mlifto", nullptr},  {"lifthas", nullptr},
    {"lifthash", nullptr}, {"hliftm", nullptr}, {"hlifth", nullptr}, {"hliftkh", nullptr}, {"hliftkm", nullptr},
    {"jandai", nullptr},
    {"konml", scenery<53>},   {"konul", scenery<55>},   {"konmlh", scenery<56>},  {"konulh", scenery<58>},
    {"konmr", scenery<59>},   {"konur", scenery<61>},   {"konmrh", scenery<62>},  {"konurh", scenery<64>},
    {"konnl", sceneryRight<54>}, {"konnlh", sceneryRight<57>}, {"konnr", sceneryRight<60>},
    {"konnrh", sceneryRight<63>},
    {"mizu", water},     {"rhaikei", backgroundPanels},
    {"goar", placeDoor<0>},   {"goal1", placeDoor<1>},   {"goal2", placeDoor<2>},   {"goal3", placeDoor<3>},   {"goal4", placeDoor<4>},
    {"goal5", placeDoor<5>},  {"cos1", placeItem<1>},    {"cos2", placeItem<2>},    {"cos3", placeItem<3>},    {"cos4", placeItem<4>},
    {"cos5", placeItem<5>},   {"cos6", placeItem<6>},    {"kusuri", placeItem<14>},  {"itiup", placeItem<15>},   {"tyusya", placeItem<16>},
    {"randamu", placeItem<17>}, {"kyara1", createStoryPiece<1>}, {"kyara2", createStoryPiece<2>},  {"kyara3", createStoryPiece<3>},  {"daihon1", createStoryPiece<4>},
    {"daihon2", createStoryPiece<5>}, {"daihon3", createStoryPiece<6>}, {"daihon4", createStoryPiece<7>}, {"daihon5", createStoryPiece<8>}, {"daihon6", createStoryPiece<9>},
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
