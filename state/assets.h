// Every picture and sound of the game, loaded once at start-up into fixed tables of kit
// handles, and the music that is playing.
#pragma once

constexpr int kCostumeCount = 8;
constexpr int kCostumeCells = 56;
constexpr int kPortraitChars = 9;
constexpr int kPortraitExprs = 15;
constexpr int kSeCount = 95;
constexpr int kBgmCount = 17;

// Tables whose Parts own them: tileGraph lives with the tile map, bgImages and skyImages with
// the background.
extern int tileGraph[3600];
extern int bgImages[36];
constexpr int kSkyCells = 14;
extern int skyImages[kSkyCells];  // 空.png: cell 2k the sky of kind k, 2k + 1 its far clouds
extern int costumeGraph[kCostumeCount * 2][kCostumeCells];  // row c*2 facing right, c*2+1 left
extern int smallGraph[192], smallGraphR[192];
extern int enemyGraph[196], enemyGraphR[196];
extern int selectGraph[24], selectGraphR[24];
extern int glyphHandles[900];
extern int midGraph[64], midGraphR[64];
extern int bigGraph[25], bigGraphR[25];
extern int wideGraph[32];
extern int backdropGraph[36], backdropGraphR[36];
extern int kconfGraph[12];
extern int portraitTable[kPortraitChars][kPortraitExprs];
extern int seHandle[kSeCount];
extern int bgmHandle[kBgmCount];
extern int currentBgm;

// File names of the tables, for the loader, the data generators' tests and the docs.
extern const char* const kCostumeFiles[kCostumeCount][2];
extern const char* const kPortraitNames[kPortraitChars][kPortraitExprs];  // nullptr: no picture
extern const char* const kSeFiles[kSeCount];
extern const char* const kBgmFiles[kBgmCount];

// Start-up loads every sheet and portrait, then every effect and music file, into the tables
// above; each reports on the log how many files were missing.
void loadPictures();

// Pictures with lettering have an English twin (state/picture_twins.cpp). Puts the twins of the
// language in use into the tables above, in place of the pictures they stand for, or the
// Japanese pictures back; the English files are loaded the first time they are needed. Start-up
// and every change of the language call it (setGameLanguage).
void usePicturesOfLanguage();
void loadSounds();

void playBgm(int index);
void stopBgm();
void playSe(int volume, int index);
// The music index whose handle is currentBgm and is playing, or -1 (for the trace).
int playingBgmIndex();
// The effect index of a sound handle, or -1.
int seIndexOfHandle(int handle);
