// Game progress: the values the save files hold, and the per-run values set at start-up.
#pragma once

#include <cstdint>

extern int32_t heroHp;
extern int32_t heroHpMax;
extern int32_t itemStock[3];  // -1 = empty slot
extern int32_t currentMap;    // scene row (4..18) of the map to play next
extern int32_t lives;
extern int32_t checkpoint;    // 1: restart the current map from its checkpoint
extern int32_t difficulty;    // 1, 2 or 3
extern int32_t costume;       // 0..7
extern int32_t clearFlag;     // 1 once the last map has been finished on difficulty 3

// Per-run values, not saved.
extern double throwSpeed;
extern int costumeMenu;
extern int killCount;
extern int deathCount;
extern int deathCostume;
extern int storyReplay;
extern int replayCursor;

// The start-up values of every variable above.
void initProgress();

// The saved record of "datasave.dat", field for field.
struct SavedProgress {
  int32_t heroHp = 0, heroHpMax = 0;
  int32_t itemStock[3] = {-1, -1, -1};
  int32_t currentMap = 0, lives = 0, checkpoint = 0, difficulty = 0, costume = 0;
};
SavedProgress currentProgress();
void applyProgress(const SavedProgress& saved);
// True when every value is one the game can use: the map, difficulty and costume index tables;
// the hit points, lives and checkpoint stay within what --set accepts, so the life gauge's
// arithmetic cannot overflow; each item slot is empty (-1) or holds a costume (1..6).
bool progressUsable(const SavedProgress& saved);
