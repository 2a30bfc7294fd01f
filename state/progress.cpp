/*
 * Keeps the game's progress in globals and copies the saved part of it to and from a SavedProgress
 * record. initProgress gives every global its start-up value. applyProgress copies a record
 * without checking it, so progressUsable has to accept the record first.
 */
#include "state/progress.h"

#include "state/scene_table.h"

int32_t heroHp;
int32_t heroHpMax;
int32_t itemStock[3];
int32_t currentMap;
int32_t lives;
int32_t checkpoint;
int32_t difficulty;
int32_t costume;
int32_t clearFlag;

double throwSpeed;
int costumeMenu;
int killCount;
int deathCount;
int deathCostume;
int storyReplay;
int replayCursor;

void initProgress() {
  heroHp = 128;
  heroHpMax = 128;
  itemStock[0] = itemStock[1] = itemStock[2] = -1;
  currentMap = kSceneTitle;  // no map yet: a new game or a continue sets it
  lives = 10;
  checkpoint = 0;
  difficulty = 2;
  costume = 0;
  clearFlag = 0;
  throwSpeed = 1.0;
  costumeMenu = 1;
  killCount = 0;
  deathCount = 0;
  deathCostume = 0;
  storyReplay = 0;
  replayCursor = 0;
}

// clearFlag is not part of the record: it has a save file of its own, and applyProgress leaves it
// as it was.
SavedProgress currentProgress() {
  SavedProgress s;
  s.heroHp = heroHp;
  s.heroHpMax = heroHpMax;
  for (int i = 0; i < 3; ++i) s.itemStock[i] = itemStock[i];
  s.currentMap = currentMap;
  s.lives = lives;
  s.checkpoint = checkpoint;
  s.difficulty = difficulty;
  s.costume = costume;
  return s;
}

void applyProgress(const SavedProgress& s) {
  heroHp = s.heroHp;
  heroHpMax = s.heroHpMax;
  for (int i = 0; i < 3; ++i) itemStock[i] = s.itemStock[i];
  currentMap = s.currentMap;
  lives = s.lives;
  checkpoint = s.checkpoint;
  difficulty = s.difficulty;
  costume = s.costume;
}

bool progressUsable(const SavedProgress& s) {
  constexpr int32_t kMost = 1000000;
  for (int32_t slot : s.itemStock)
    if (slot != -1 && (slot < 1 || slot > 6)) return false;
  // Hit points and lives may be zero or negative, down to -1000000, but heroHpMax must be at least
  // 1. The values initProgress sets fail here until currentMap names a map.
  return s.currentMap >= kFirstMapScene && s.currentMap <= kLastMapScene && s.difficulty >= 1 && s.difficulty <= 3 &&
         s.costume >= 0 && s.costume <= 7 && s.heroHpMax >= 1 && s.heroHpMax <= kMost && s.heroHp >= -kMost &&
         s.heroHp <= kMost && s.lives >= -kMost && s.lives <= kMost && (s.checkpoint == 0 || s.checkpoint == 1);
}
