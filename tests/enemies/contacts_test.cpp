// Who hurts whom when an enemy meets the heroine or her weapons.
#include <gtest/gtest.h>

#include "enemies/hazards.h"
#include "enemies/walkers.h"
#include "enemy_world.h"
#include "kit/kit.h"
#include "player/attacks.h"
#include "player/item.h"

namespace {

class Contacts : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    floorAt(20);
    difficulty = 2;
    costume = 0;
  }
  // A walker at column 10 and the heroine right on top of it, her box overlapping its box.
  C_enemy& walkerUnder(C_kikuo& her, const char* word = "pink") {
    C_enemy& e = place(word, 10, 19);
    her.x = e.x;
    return e;
  }
};

TEST_F(Contacts, AStompFromStrictlyAboveDefeatsAWalkerAndBouncesHer) {
  C_kikuo& her = heroineAt(10, 19);
  C_enemy& e = walkerUnder(her);
  her.y = e.y - e.hh - 1;  // centre above its top edge
  her.vy = 3;
  e.checkContacts();
  EXPECT_EQ(her.vy, -10);
  EXPECT_EQ(e.state, kDying);
  EXPECT_EQ(heroHp, 128);
  EXPECT_EQ(count("edie"), 1);
}

TEST_F(Contacts, EqualHeightsAreATouchThatCostsHerTheWalkersPower) {
  C_kikuo& her = heroineAt(10, 19);
  C_enemy& e = walkerUnder(her);
  her.y = e.y - e.hh;  // her centre exactly level with its top: not above it
  her.vy = 3;
  e.checkContacts();
  EXPECT_EQ(heroHp, 128 - 20);
  EXPECT_EQ(e.state, kActive);
  EXPECT_EQ(her.dir, her.x < e.x ? 1 : -1);
}

TEST_F(Contacts, RisingOntoAnEnemyIsNotAStomp) {
  C_kikuo& her = heroineAt(10, 19);
  C_enemy& e = walkerUnder(her);
  her.y = e.y - e.hh - 10;
  her.vy = -2;
  e.checkContacts();
  EXPECT_EQ(heroHp, 108);
  EXPECT_EQ(e.hp, 10);
}

struct WeaponCase {
  int kind;         // 1..4 an attack box, 5 a flame, 6 a scalpel
  int costumeWorn;
  int damage;
};

// Names the case in test listings.
inline std::ostream& operator<<(std::ostream& out, const WeaponCase& c) { return out << "kind" << c.kind << "_costume" << c.costumeWorn; }

class Weapons : public Contacts, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(Weapons, EachWeaponStrikesForItsAmount) {
  const WeaponCase& c = GetParam();
  costume = c.costumeWorn;
  C_kikuo& her = heroineAt(40, 19);
  C_enemy& e = place("goreo", 10, 19);  // 30 hit points: no weapon defeats it at once
  C_obj* weapon = nullptr;
  if (c.kind <= 4) weapon = new C_atack(c.kind, &her, e.x, e.y, 1);
  else if (c.kind == 5) weapon = new C_kaen(e.x, e.y, 1, 0);
  else weapon = new C_mesu(e.x, e.y, 1, 0);
  objList.addFront(weapon);
  e.checkContacts();
  EXPECT_EQ(e.hp, 30 - c.damage);
  EXPECT_EQ(e.hurt, 1);
  EXPECT_EQ(weapon->state, c.kind == 6 ? kDying : kActive) << "a scalpel breaks on what it strikes";
  EXPECT_EQ(heroHp, 128);
}

INSTANTIATE_TEST_SUITE_P(Table, Weapons,
                         ::testing::Values(WeaponCase{1, 0, 10}, WeaponCase{1, 2, 20}, WeaponCase{2, 0, 40},
                                           WeaponCase{2, 2, 80},
                                           WeaponCase{3, 0, 10}, WeaponCase{4, 2, 20}, WeaponCase{5, 0, 10},
                                           WeaponCase{6, 0, 5}));

struct BodyCase {
  int dashAtk, downAtk, costumeWorn;
  int damage;   // to the enemy
  int harmed;   // to her
};

// Names the case in test listings.
inline std::ostream& operator<<(std::ostream& out, const BodyCase& c) { return out << "dashAtk" << c.dashAtk << "_downAtk" << c.downAtk << "_costume" << c.costumeWorn; }

class BodyAttacks : public Contacts, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyAttacks, SlidingAndDivingStrikeTheEnemyInsteadOfHurtingHer) {
  const BodyCase& c = GetParam();
  costume = c.costumeWorn;
  C_kikuo& her = heroineAt(10, 19);
  C_enemy& e = walkerUnder(her, "goreo");
  her.y = e.y;
  her.dashAtk = c.dashAtk;
  her.downAtk = c.downAtk;
  e.checkContacts();
  EXPECT_EQ(30 - e.hp, c.damage);
  EXPECT_EQ(128 - heroHp, c.harmed);
}

INSTANTIATE_TEST_SUITE_P(Table, BodyAttacks,
                         ::testing::Values(BodyCase{2, 0, 0, 10, 0}, BodyCase{2, 0, 2, 20, 0},
                                           BodyCase{0, 11, 0, 20, 0}, BodyCase{0, 11, 2, 40, 0},
                                           // rising before the dive: no damage either way
                                           BodyCase{0, 5, 0, 0, 0},
                                           // the rebound of a slide is no attack
                                           BodyCase{3, 0, 0, 0, 20}));

TEST_F(Contacts, AHitLeavesTheEnemyInvulnerableUntilItHasRecovered) {
  C_kikuo& her = heroineAt(40, 19);
  C_enemy& e = place("goreo", 10, 19);
  e.hit(10, 1);
  e.hit(10, 1);  // still recovering: ignored, lethal or not
  EXPECT_EQ(e.hp, 20);
  // Without knockback it stays where it is and blinks for 60 frames.
  const double x0 = e.x;
  for (int f = 0; f < 60; ++f) e.hurtRecovery();
  EXPECT_EQ(e.hurt, 0);
  EXPECT_EQ(e.alpha, 255);
  EXPECT_DOUBLE_EQ(e.x, x0);
  e.hit(10, 1);
  EXPECT_EQ(e.hp, 10);
  (void)her;
}

TEST_F(Contacts, KnockbackThrowsAWalkerUpAndAwayUntilItLands) {
  heroineAt(40, 19);
  scrollX = 0;
  C_enemy& e = place("pink2", 10, 19);
  e.dir = 1;  // it faces what struck it
  e.hp = 100;
  e.hit(10, 1);
  const double x0 = e.x;
  step(1);
  EXPECT_EQ(e.vy, -8);
  int frames = 1;
  while (e.hurt != 0 && frames < 60) step(1), ++frames;
  EXPECT_LT(e.x, x0) << "pushed away from the attacker";
  EXPECT_LE(frames, 51);
  EXPECT_DOUBLE_EQ(e.y + e.hh, 640) << "back on its feet";
}

TEST_F(Contacts, WhileSheIsInvincibleCrushableEnemiesBreakAndSawsPassThrough) {
  C_kikuo& her = heroineAt(10, 19);
  C_enemy& walker = walkerUnder(her);
  her.y = walker.y;
  her.hurt = 99;  // blinking after a hit
  walker.checkContacts();
  EXPECT_EQ(walker.state, kDying);
  EXPECT_EQ(heroHp, 128);

  C_enemy& saw = place("nokolr", 10, 19);
  saw.y = her.y;
  her.starTimer = 5;  // the injection runs
  saw.checkContacts();
  EXPECT_EQ(saw.state, kActive) << "a saw is never crushed";
  EXPECT_EQ(heroHp, 128);
  her.hurt = 0;
  her.starTimer = 0;
  saw.checkContacts();
  EXPECT_EQ(heroHp, 128 - 40) << "and it hurts her once she is vulnerable";
}

// Falling beside a walker rather than onto it: her middle is below its top edge when the boxes
// first meet, so the first frame of the contact is a touch that hurts her, and nothing else; the
// walker breaks only on a later frame, because she then blinks after the hit. Each frame of the
// contact has one outcome; that both come from one fall is the blinking rule at work, which the
// maps answer by keeping walkers away from where she lands.
TEST_F(Contacts, AFallBesideAWalkerHurtsHerFirstAndBreaksItOnlyWhileSheBlinks) {
  C_kikuo& her = heroineAt(10, 19);
  C_enemy& walker = place("pink", 10, 19);
  her.x = walker.x - walker.hw;  // beside it, the boxes overlapping by a few pixels
  her.y = walker.y - walker.hh + 8;
  her.vy = 6;
  walker.checkContacts();
  EXPECT_EQ(heroHp, 128 - 20);
  EXPECT_EQ(walker.state, kActive) << "the frame that hurts her leaves the walker alone";
  EXPECT_GT(her.hurt, 0);
  walker.checkContacts();
  EXPECT_EQ(walker.state, kDying) << "the next frame of the contact breaks it on her";
  EXPECT_EQ(heroHp, 128 - 20) << "and costs her nothing more";
}

TEST_F(Contacts, SawsHurtHerEvenDuringHerSlide) {
  C_kikuo& her = heroineAt(10, 19);
  C_enemy& saw = place("nokolr", 10, 19);
  her.x = saw.x;
  her.y = saw.y;
  her.dashAtk = 2;
  saw.checkContacts();
  EXPECT_EQ(heroHp, 128 - 40);
  EXPECT_EQ(saw.state, kActive);
}

TEST_F(Contacts, TheEleventhCountedDefeatMayDropAnItemAndTheFirstMapsCountNothing) {
  heroineAt(100, 19);
  // Seeded: the same draws every run. Count the drops of 200 defeats.
  int drops = 0;
  for (int i = 0; i < 200; ++i) {
    C_enemy& e = place("pink", 10, 19);
    const int before = count("item");
    e.hit(1000, 1);
    drops += count("item") > before;
    objList.clear();
    heroineAt(100, 19);
  }
  EXPECT_GT(drops, 0);
  EXPECT_LT(drops, 200 / 11 + 1);

  killCount = 10;
  C_enemy& tenth = place("pink", 10, 19);
  EXPECT_EQ(count("item"), 0);
  tenth.hit(1000, kCauseStar);  // defeated by the injection: never counted
  EXPECT_EQ(killCount, 10);

  sceneNo = 5;  // stage 1-2
  C_enemy& e = place("pink", 11, 19);
  e.hit(1000, 1);
  EXPECT_EQ(killCount, 10);
}

TEST_F(Contacts, TheDoctorsCostumeHealsOnADefeatButNotOnACrush) {
  costume = 6;
  heroHp = 100;
  heroineAt(100, 19);
  place("pink", 10, 19).hit(1000, 1);
  EXPECT_EQ(heroHp, 105);
  place("pink", 11, 19).hit(1000, kCauseTouched);
  EXPECT_EQ(heroHp, 105);
}

}  // namespace
