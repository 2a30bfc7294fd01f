// The heroine's rules that a short in-process run shows best: damage numbers, death, the timer,
// the pause menu and secret input, the item stock, items, the gauge, attack boxes, enemies' hits
// and the last map's exit.
#include <gtest/gtest.h>

#include <cstring>

#include "app/game_loop.h"
#include "effects/fades.h"
#include "enemies/enemy.h"
#include "gadgets/doors.h"
#include "objects/obj_list.h"
#include "player/attacks.h"
#include "player/item.h"
#include "player/kikuo.h"
#include "world/lifts.h"
#include "player/life.h"
#include "player/stage_timer.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/saves.h"
#include "state/scene_table.h"
#include "state/sound_names.h"
#include "test_support.h"
#include "world/tile_map.h"

namespace {

// Each test drives the game's own globals in process, with no binary and no trace. SetUp rebuilds
// the tables and progress and lays a bare map with one row of ground. A test then calls place()
// for a heroine, changes globals or object fields directly, and steps the scene with frame() or
// tap(). Results are read from the same globals and from objects in objList. A test does not
// delete what it adds to the list, while an object kept off the list stays the test's own to free.
class HeroRules : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    buildSceneTable();
    initProgress();
    resetKeyConfig();
    resetHoldCounters();
    setSaveDir(data.path());
    sceneNo = 4;
    // Cells are indexed row first, and -1 is an empty cell. Row 24 then becomes solid, so the
    // ground's top is at y 24 * 32 = 768.
    for (auto& row : tileMapObject().mapData)
      for (int32_t& t : row) t = -1;
    for (int c = 0; c < 256; ++c) tileMapObject().mapData[24][c] = 1;  // ground
    objList.clear();
    player = nullptr;
    playState = PlayState::Play;
    timerStop = 0;
    scrollX = 0;
    scrollY = 487;
    shake = 0;
  }
  void TearDown() override {
    // player points at an object the list holds, so the two are reset together. A test that clears
    // the list midway must call place() again before it uses the heroine.
    objList.clear();
    player = nullptr;
    setSaveDir("");
    HeadlessKit::TearDown();
  }
  // She is put at the centre of cell row 23, just above the ground row. The call sets the global
  // player, and the tests also rely on it for the "time" and "life" objects they look up
  // afterwards.
  C_kikuo* place() {
    placeHeroine(144, 23 * 32 + 16);
    return player;
  }
  // One frame of the scene with these actions held (each counter grows while held).
  void frame(std::initializer_list<Action> down = {}) {
    // The counters must be set before the update that reads them, and reaping comes last. An
    // object that starts dying in this update can still be read right after frame(), so check its
    // state before running another one.
    holdActions(down);
    updateAll();
    reapObjects();
  }
  // Presses an action for one frame, then lets it go for one.
  void tap(Action a) {
    // The empty second frame ends the hold, so that a following tap of the same action counts as a
    // new press and not as a longer one.
    frame({a});
    frame();
  }
  // Objects already dying are left out even while they are still in the list.
  int count(const std::string& name) {
    int n = 0;
    objList.forEach([&](C_obj* o) { n += o->name == name && o->live(); });
    return n;
  }
};

}  // namespace

// Neither of the first two lifts may be taken, and neither may end the search. The blocks reach 8
// pixels above their centre, so 776 puts their tops at 768, level with the ground she stands on.
TEST_F(HeroRules, SheBoardsTheFirstActiveLiftUnderHerFeetWhereverItIsListed) {
  C_kikuo* hero = place();
  auto lift = [](double x, double y, int state) {
    auto* l = new C_lift(x, y, 32, 8, 4, 0);  // a fixed block 64 x 16: no motion this frame
    l->state = state;
    objList.addBack(l);
    return l;
  };
  lift(1000, 776, kActive);                 // far away
  lift(hero->x, 776, kDormant);             // under her, but not active
  C_lift* under = lift(hero->x, 776, kActive);
  frame();
  EXPECT_EQ(hero->ridingOn, under);
}

// The constants are plain positions in kSeFiles, so a name inserted or moved in that table would
// silently shift the sounds after it.
TEST_F(HeroRules, SoundNamesMatchTheEffectTable) {
  struct Case {
    int index;
    const char* file;
  } cases[] = {{se::kJump, "janp.wav"},   {se::kDash, "sens.wav"},     {se::kTurn, "SE_ターン.wav"},
               {se::kHurt, "damet.wav"},  {se::kDeath, "simu.wav"},    {se::kPause, "tomar.wav"},
               {se::kDressed, "nato.wav"}, {se::kRunStep, "buya.wav"}, {se::kHeal, "kaihu.wav"},
               {se::kEnemyHit, "tdamage.wav"}, {se::kSlide, "mawa.wav"}, {se::kQuake, "tzisi.wav"},
               {se::kCostumeSpin, "tbaat.wav"}, {se::kBlockBreak, "SE_箱破壊.wav"}, {se::kSecret, "SE_nazotoki.wav"}};
  for (const Case& c : cases) EXPECT_STREQ(kSeFiles[c.index], c.file);
}

// Difficulty 1 halves the amount and drops the fraction, so 21 costs 10. A normal hit sets hurt to
// 120 and throws her up at -5. On difficulty 1, or during a forced run, hurt is 99 and vy stays 0,
// as values from 100 up mean a knock-back.
TEST_F(HeroRules, DamageByDifficultyAndForcedRun) {
  struct Case {
    int difficulty, amount, autoRun, loss, hurt;
  } cases[] = {{2, 30, 0, 30, 120}, {3, 20, 0, 20, 120}, {1, 30, 0, 15, 99},
               {1, 90, 0, 45, 99},  {1, 21, 0, 10, 99},  {2, 20, 1, 20, 99}};
  for (const Case& c : cases) {
    // Each case needs a new heroine, since hurt and vy left from the last hit would spoil the next
    // one.
    objList.clear();
    heroHp = 128;
    difficulty = c.difficulty;
    C_kikuo* k = place();
    k->autoRun = c.autoRun;
    k->damage(c.amount);
    EXPECT_EQ(128 - heroHp, c.loss) << c.difficulty << " " << c.amount;
    EXPECT_EQ(k->hurt, c.hurt);
    EXPECT_EQ(k->vy, c.hurt == 120 ? -5.0 : 0.0);
  }
}

// A second die() that got through would take another life and overwrite deathCostume with the
// costume already reset to 0.
TEST_F(HeroRules, DyingTwiceMakesOneDeathAndTakesTheCostume) {
  costume = 4;
  C_kikuo* k = place();
  k->die();
  k->die();
  EXPECT_EQ(count("pdie"), 1);
  EXPECT_EQ(lives, 9);
  EXPECT_EQ(deathCount, 1);
  EXPECT_EQ(deathCostume, 4);
  EXPECT_EQ(costume, 0);
  EXPECT_EQ(playState, PlayState::HeroineDying);
  // The reaper destroys her a frame later; the global must not keep pointing at her.
  frame();
  frame();
  EXPECT_EQ(player, nullptr);
  EXPECT_EQ(count("pdie"), 1);
}

// The life is taken when the effect is constructed, before any frame runs. With 3 lives, 2 remain
// and the fade leads to scene 3 at once. With 1 life, none remain and it leads to scene 25 after
// holding for 80 frames.
TEST_F(HeroRules, DeathEffectLeadsToTheEntryScreenOrGameOver) {
  struct Case {
    int livesBefore, scene, hold;
  } cases[] = {{3, 3, 0}, {1, 25, 80}};
  for (const Case& c : cases) {
    objList.clear();
    lives = c.livesBefore;
    objList.addFront(new C_pdie(100, 100, -1, 1.0));
    EXPECT_EQ(lives, c.livesBefore - 1);
    for (int i = 0; i < 129; ++i) frame();
    EXPECT_EQ(objList.findObject("feedout"), nullptr);
    frame();  // the 130th frame
    auto* fade = static_cast<C_feedout*>(objList.findObject("feedout"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->nextScene, c.scene);
    EXPECT_EQ(fade->holdFrames, c.hold);
  }
}

// One unit of time is 60 frames, starting from 500. The 30 frames before the pause and the 29
// after it make 59, so the count stays at 499 until one more frame completes the second.
TEST_F(HeroRules, TimerCountsRunningFramesAndKillsOnceAtZero) {
  C_kikuo* k = place();
  auto* timer = static_cast<C_time*>(objList.findObject("time"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(player, k) << "the timer ends whoever player points at";
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(timer->timeLeft, 499);
  for (int i = 0; i < 30; ++i) frame();
  playState = PlayState::Paused;  // a pause keeps the partial second
  // Only the timer is updated here, so the rest of the scene stands still during the pause.
  for (int i = 0; i < 100; ++i) timer->update();
  playState = PlayState::Play;
  for (int i = 0; i < 29; ++i) frame();
  EXPECT_EQ(timer->timeLeft, 499);
  frame();
  EXPECT_EQ(timer->timeLeft, 498);

  // Setting the tick to zero as well makes the last unit exactly 60 frames long: 59 must leave her
  // alive and the 60th must end her.
  timer->timeLeft = 1;
  timer->secondTick = 0;
  for (int i = 0; i < 59; ++i) frame();
  EXPECT_EQ(playState, PlayState::Play);
  frame();
  EXPECT_EQ(timer->timeLeft, 0);
  EXPECT_EQ(playState, PlayState::HeroineDying);
  EXPECT_EQ(count("pdie"), 1);
  // k can still be used here because she has only just started dying. After another frame the
  // pointer may be stale.
  k->die();  // a second call (a fatal hit in the same frame) changes nothing
  EXPECT_EQ(count("pdie"), 1);
  // These 100 frames stay within the death effect's 130, so the lives show whether the timer at
  // zero killed her again.
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(timer->timeLeft, 0);
  EXPECT_EQ(lives, 9);
}

TEST_F(HeroRules, AMapExitFreezesTheTimer) {
  place();
  auto* timer = static_cast<C_time*>(objList.findObject("time"));
  timerStop = 1;
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_EQ(timer->timeLeft, 500);
  EXPECT_EQ(timer->secondTick, 0);
}

// cheatProgress counts the correct presses up to 10, and the next press picks the reward. It then
// jumps to 12, which blocks further rewards until unpausing sets it back to 0.
TEST_F(HeroRules, SecretInputWhilePausedGrantsTheChosenReward) {
  C_kikuo* k = place();
  frame();
  tap(ACT_PAUSE);
  ASSERT_EQ(playState, PlayState::Paused);
  // A wrong press on the way starts it over (item: attack would confirm the pause menu's row).
  tap(ACT_UP);
  tap(ACT_UP);
  tap(ACT_ITEM);
  EXPECT_EQ(k->cheatProgress, 0);
  for (int i = 0; i < 10; ++i) {
    tap(Action(kSecretInput[i]));
    EXPECT_EQ(k->cheatProgress, i + 1);
  }
  tap(ACT_DOWN);  // the reward: 999 lives
  EXPECT_EQ(k->cheatProgress, 12);
  EXPECT_EQ(lives, 999);
  tap(ACT_UP);
  EXPECT_EQ(k->cheatProgress, 12) << "once per pause";
  tap(ACT_PAUSE);
  EXPECT_EQ(playState, PlayState::Play);
  EXPECT_EQ(k->cheatProgress, 0);
}

TEST_F(HeroRules, SecretInvincibilityIsRefusedWhileKnockedBack) {
  C_kikuo* k = place();
  frame();
  k->damage(10);
  tap(ACT_PAUSE);
  // Without a knock-back still running under the pause, the refusal below would prove nothing.
  ASSERT_GE(k->hurt, 100);
  for (int a : kSecretInput) tap(Action(a));
  tap(ACT_RIGHT);
  // The refused choice still uses up the input, so she gets no second try in this pause.
  EXPECT_EQ(k->cheatProgress, 12);
  EXPECT_EQ(k->starTimer, 0);
}

// The menu runs over costumes 0 to 6. Costume 7 lies outside it, but a step either way leads back
// in: right to 0, left to 6.
TEST_F(HeroRules, CostumeMenuWrapsAndAppliesTheSpeedsOnUnpause) {
  struct Case {
    int from;
    Action press;
    int to;
  } cases[] = {{6, ACT_RIGHT, 0}, {0, ACT_LEFT, 6}, {7, ACT_RIGHT, 0}, {7, ACT_LEFT, 6}, {0, ACT_RIGHT, 1}};
  for (const Case& c : cases) {
    objList.clear();
    playState = PlayState::Play;
    costume = c.from;
    C_kikuo* k = place();
    frame();
    tap(ACT_PAUSE);
    // Jump has to be held already when the direction is pressed, so it is down alone for one frame
    // and stays down in the next.
    frame({ACT_JUMP});
    frame({ACT_JUMP, c.press});
    EXPECT_EQ(costume, c.to) << c.from;
    EXPECT_EQ(k->costumePicked, 1);
    EXPECT_EQ(k->graph, costumeCell(c.to, k->dir, 2));
    frame();
    tap(ACT_PAUSE);
    EXPECT_EQ(playState, PlayState::Play);
    // The walking speed is read only after unpausing: 4 for costume 1 and 3 for the others tried
    // here.
    EXPECT_EQ(k->walkSpeed, c.to == 1 ? 4 : 3) << c.from;
  }
}

// -1 marks a free slot. Comparing the whole stock shows that nothing was used up and that no entry
// changed its slot.
TEST_F(HeroRules, ItemButtonWithNothingUsableDoesNothing) {
  struct Case {
    int32_t stock[3];
  } cases[] = {{{-1, -1, -1}}, {{2, 9, -1}}, {{0, -1, -1}}};
  for (const Case& c : cases) {
    objList.clear();
    std::memcpy(itemStock, c.stock, sizeof itemStock);
    place();
    frame();
    tap(ACT_ITEM);
    EXPECT_EQ(playState, PlayState::Play);
    EXPECT_EQ(std::memcmp(itemStock, c.stock, sizeof itemStock), 0);
  }
}

// The factor goes 1, 2, 3 and back to 1, applied to the direction -1.0. Each item is deleted
// before the next is made, so the count must live outside the items.
TEST_F(HeroRules, ThrownItemsFlyOneTwoThreeThenOneAgain) {
  const double expected[] = {-1, -2, -3, -1};
  for (double speed : expected) {
    auto* item = new C_item(2, 1, 0, 100, 100, -1.0);
    EXPECT_EQ(item->dir, speed);
    EXPECT_EQ(item->vy, -6.0);
    delete item;
  }
}

TEST_F(HeroRules, RouletteShowsEachCostumeTwentyFramesAndStoresTheOneShown) {
  C_kikuo* k = place();
  auto* roulette = new C_item(17, 0, 0, 600, 700, 0.0);
  objList.addBack(roulette);
  frame();  // finds the heroine
  // At 20 frames a costume, 45 frames pass costumes 1 and 2 and end inside the turn of 3, with
  // enough left for the touching frame below.
  for (int i = 0; i < 45; ++i) frame();
  EXPECT_EQ(roulette->costumeNo, 3);
  EXPECT_EQ(roulette->graph, midGraph[10]);
  EXPECT_EQ(roulette->y, 700) << "it floats";
  roulette->x = k->x;
  roulette->y = k->y;
  frame();
  EXPECT_EQ(itemStock[0], 3);
  EXPECT_GE(roulette->state, kDying);
}

TEST_F(HeroRules, PickUpsAndTheirConditions) {
  C_kikuo* k = place();
  frame();
  // A full stock leaves a costume item lying.
  itemStock[0] = 1, itemStock[1] = 2, itemStock[2] = 3;
  auto* costumeItem = new C_item(4, 0, 0, k->x, k->y, 0.0);
  objList.addBack(costumeItem);
  // The injection is refused during a knock-back.
  auto* injection = new C_item(16, 0, 0, k->x, k->y, 0.0);
  objList.addBack(injection);
  // The knock-back range starts at 100, so 110 keeps her inside it for both frames even as hurt
  // runs down.
  k->hurt = 110;
  frame();
  frame();
  EXPECT_EQ(costumeItem->state, kActive);
  EXPECT_EQ(injection->state, kActive);
  EXPECT_EQ(k->starTimer, 0);
  itemStock[2] = -1;
  k->hurt = 0;
  frame();
  EXPECT_GE(costumeItem->state, kDying);
  EXPECT_EQ(itemStock[2], 4);
  EXPECT_GE(injection->state, kDying);
  EXPECT_EQ(k->starTimer, 2);
}

// The item is moved onto her before every frame, so overlap is never what is lacking and only its
// upward speed keeps it from being taken. The limit of 40 ends the loop if it never falls, and
// requiring more than one rising frame keeps the test from passing on an empty loop.
TEST_F(HeroRules, DroppedItemCannotBeTakenWhileItRises) {
  C_kikuo* k = place();
  frame();
  auto* drop = new C_item(15, 2, 1, k->x, k->y, 0.0);
  objList.addBack(drop);
  lives = 5;
  int rising = 0;
  while (drop->vy < 0 && drop->state == kActive && rising < 40) {
    drop->x = k->x;
    drop->y = k->y;
    frame();
    ++rising;
  }
  EXPECT_GT(rising, 1);
  EXPECT_EQ(lives, 5);
  drop->x = k->x;
  drop->y = k->y;
  frame();
  EXPECT_EQ(lives, 6);
}

// The shown value steps from 128 to 127 and needs eight frames to reach 120. It climbs at the same
// pace when she is healed.
TEST_F(HeroRules, GaugeFollowsHitPointsOnePointAFrame) {
  place();
  auto* life = static_cast<C_life*>(objList.findObject("life"));
  heroHp = 120;
  frame();
  EXPECT_EQ(life->hp, 127);
  for (int i = 0; i < 7; ++i) frame();
  EXPECT_EQ(life->hp, 120);
  heroHp = 123;
  frame();
  EXPECT_EQ(life->hp, 121);
}

TEST_F(HeroRules, InvincibilityKeepsHerBlinkingAndSwapsTheMusic) {
  C_kikuo* k = place();
  frame();
  k->starTimer = 1;
  frame();
  EXPECT_EQ(currentBgm, bgmHandle[13]);
  for (int i = 0; i < 300; ++i) {
    frame();
    EXPECT_GE(k->hurt, 96);
  }
  // The timer goes from 1 to 2 in the first frame, to 302 after the 300 checked ones and to 639
  // after these 337. The next frame, at 640, brings the stage music back.
  for (int i = 0; i < 337; ++i) frame();
  EXPECT_EQ(k->starTimer, 639);
  frame();
  EXPECT_EQ(currentBgm, bgmHandle[0]);  // the stage music again
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(k->starTimer, 0);
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(k->hurt, 0);
  EXPECT_EQ(k->alpha, 255);
}

// Costume 2 doubles the power of kinds 1 to 3, but only kind 1 gets a larger box, mainly on the
// side ahead. The costume is read in the constructor, so it must be set before the attack is made.
TEST_F(HeroRules, AttackBoxesByKindAndCostume) {
  struct Case {
    int kind, costume, power;
    HitBox box;
  } cases[] = {
      {1, 0, 10, {-16, 16, -12, 12}}, {1, 2, 20, {-16, 32, -16, 16}}, {2, 0, 40, {-14, 14, -20, 20}},
      {2, 2, 80, {-14, 14, -20, 20}}, {3, 0, 10, {-12, 12, -12, 12}}, {3, 2, 20, {-12, 12, -12, 12}},
      {4, 2, 20, {-44, 44, -44, 44}},
  };
  C_kikuo* k = place();
  for (const Case& c : cases) {
    costume = c.costume;
    C_atack a(c.kind, k, 0, 0, 1.0);
    EXPECT_EQ(a.power, c.power) << c.kind << " " << c.costume;
    EXPECT_EQ(a.name, "atack");
    ASSERT_EQ(a.hitBoxCount, 1);
    EXPECT_EQ(a.hitBox[0].left, c.box.left);
    EXPECT_EQ(a.hitBox[0].right, c.box.right);
    EXPECT_EQ(a.hitBox[0].top, c.box.top);
    EXPECT_EQ(a.hitBox[0].bottom, c.box.bottom);
  }
}

// The solid cell covers x 320 to 351, and both shots start at 300 in the middle of its row. At 12
// pixels a frame, the second frame takes them to 324, inside the cell.
TEST_F(HeroRules, ScalpelStopsAtAWallTheFlameDoesNot) {
  tileMapObject().mapData[20][10] = 1;
  auto* mesu = new C_mesu(300, 20 * 32 + 16, 1.0, 0);
  auto* kaen = new C_kaen(300, 20 * 32 + 16, 1.0, 0);
  objList.addBack(mesu);
  objList.addBack(kaen);
  frame();
  frame();
  EXPECT_GE(mesu->state, kDying);
  EXPECT_EQ(kaen->state, kActive);
  EXPECT_EQ(kaen->x, 324);
}

// The third hit counts only because hurt is cleared by hand. Of the scenes tried, a defeat raises
// killCount in 7 but not in 4 or 5.
TEST_F(HeroRules, EnemyHitsLockUntilRecoveredAndDefeatsLeaveABody) {
  struct Case {
    int scene;
    int kills;
  } cases[] = {{4, 0}, {5, 0}, {7, 1}};
  for (const Case& c : cases) {
    objList.clear();
    sceneNo = c.scene;
    killCount = 0;
    auto* e = new C_enemy;
    objList.addBack(e);
    e->hit(5, 1);
    EXPECT_EQ(e->hp, 5);
    e->hit(5, 1);
    EXPECT_EQ(e->hp, 5) << "hurt locks out a second hit";
    e->hurt = 0;
    e->hit(5, 1);
    EXPECT_GE(e->state, kDying);
    EXPECT_EQ(count("edie"), 1);
    EXPECT_EQ(killCount, c.kills) << c.scene;
  }
}

TEST_F(HeroRules, LeavingTheLastMapOnHardSetsTheClearFlagOnly) {
  currentMap = 18;
  difficulty = 3;
  C_gamenSeni exit(ExitKind::StageDoor, 80, 23);
  EXPECT_EQ(currentMap, 18);
  EXPECT_EQ(clearFlag, 1);
  // The length is given because the text holds zero bytes, which would otherwise end it after the
  // first. The four bytes are the number 1, low byte first.
  EXPECT_EQ(data.read("filesave.dat"), std::string("\1\0\0\0", 4));
  EXPECT_FALSE(fs::exists(data.file("datasave.dat")));
  EXPECT_EQ(playState, PlayState::MapTransition);
  EXPECT_EQ(timerStop, 1);
}
