#include <gtest/gtest.h>

#include <functional>

#include "state/progress.h"
#include "state/scene_table.h"

// A progress record from outside (the save file) is used only when the game can play with every
// value of it: past these the life gauge's arithmetic overflowed and the item display drew
// icons of no item.
TEST(ProgressRecord, OnlyValuesTheGameCanPlayWithAreUsable) {
  SavedProgress good;
  good.heroHp = good.heroHpMax = 128;
  good.currentMap = kFirstMapScene;
  good.lives = 10;
  good.difficulty = 2;
  ASSERT_TRUE(progressUsable(good));
  const struct {
    const char* what;
    std::function<void(SavedProgress&)> change;
    bool usable;
  } cases[] = {
      {"a million hit points", [](SavedProgress& p) { p.heroHp = p.heroHpMax = 1000000; }, true},
      {"hit points past a million", [](SavedProgress& p) { p.heroHp = 1000001; }, false},
      {"hit points that overflow the gauge", [](SavedProgress& p) { p.heroHp = 1142554752; }, false},
      {"a maximum past a million", [](SavedProgress& p) { p.heroHpMax = 1 << 30; }, false},
      {"no lives left", [](SavedProgress& p) { p.lives = 0; }, true},
      {"lives past a million", [](SavedProgress& p) { p.lives = -2000000; }, false},
      {"checkpoint 2", [](SavedProgress& p) { p.checkpoint = 2; }, false},
      {"costumes in stock", [](SavedProgress& p) { p.itemStock[0] = 1, p.itemStock[1] = 6; }, true},
      {"an item that is no costume", [](SavedProgress& p) { p.itemStock[2] = 7; }, false},
      {"item 0", [](SavedProgress& p) { p.itemStock[0] = 0; }, false},
  };
  for (const auto& c : cases) {
    SavedProgress p = good;
    c.change(p);
    EXPECT_EQ(progressUsable(p), c.usable) << c.what;
  }
}
