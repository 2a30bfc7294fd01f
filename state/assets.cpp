/*
 * Fills the fixed tables of picture and sound handles from the files named in
 * state/asset_names.cpp, then plays sounds from them by index. A file that fails to load leaves -1
 * or is counted, and each loader ends with one report instead of stopping. Music goes through
 * currentBgm, which playBgm sets and stopBgm and playingBgmIndex read; the loaders must have run
 * before any of these are of use.
 */
#include "state/assets.h"

#include <string>

#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "state/picture_twins.h"

int tileGraph[3600];
int bgImages[36];
int skyImages[kSkyCells];
int costumeGraph[kCostumeCount * 2][kCostumeCells];
int smallGraph[192], smallGraphR[192];
int enemyGraph[196], enemyGraphR[196];
int selectGraph[24], selectGraphR[24];
int glyphHandles[900];
int midGraph[64], midGraphR[64];
int bigGraph[25], bigGraphR[25];
int wideGraph[32];
int backdropGraph[36], backdropGraphR[36];
int kconfGraph[12];
int portraitTable[kPortraitChars][kPortraitExprs];
int seHandle[kSeCount];
int bgmHandle[kBgmCount];
// A sound handle, not an index into kBgmFiles; -1 when no track has been chosen or the chosen one
// could not be loaded.
int currentBgm = -1;

namespace {

// Counts what could not be loaded, so one line on the log can say so.
struct Missing {
  int count = 0;
  std::string first;
  // Takes a loader's return value directly, so callers can wrap the load in the call; only -1
  // counts as a failure.
  void note(int result, const std::string& path) {
    if (result != -1) return;
    // The count is tested before it goes up, so only the first failing path is kept.
    if (count++ == 0) first = path;
  }
  void report(const char* what) const { kitReportMissingFiles(what, count, first); }
};

void fill(int* table, int n, int value) {
  for (int i = 0; i < n; ++i) table[i] = value;
}

// Cuts one sheet into `count` cells of w by h pixels, and into a second, mirrored table when one
// is given. Each table must have room for `count` handles.
void loadSheet(Missing& m, const char* path, int count, int cols, int rows, int w, int h, int* table,
               int* mirrored = nullptr) {
  m.note(LoadDivGraph(path, count, cols, rows, w, h, table), path);
  // The mirrored load reads the same file, so its result is not noted a second time.
  if (mirrored) LoadReverseDivGraph(path, count, cols, rows, w, h, mirrored);
}

}  // namespace

void loadPictures() {
  Missing pictures;
  loadSheet(pictures, "./gazo/マップ.png", 3600, 60, 60, 32, 32, tileGraph);
  loadSheet(pictures, "./gazo/背景.png", 36, 6, 6, 512, 448, bgImages);
  loadSheet(pictures, "./gazo/空.png", kSkyCells, 2, 7, 512, 384, skyImages);
  for (int c = 0; c < kCostumeCount; ++c) {
    pictures.note(LoadDivGraph(kCostumeFiles[c][0], kCostumeCells, 14, 4, 128, 128, costumeGraph[c * 2]),
                  kCostumeFiles[c][0]);
    pictures.note(LoadReverseDivGraph(kCostumeFiles[c][1], kCostumeCells, 14, 4, 128, 128, costumeGraph[c * 2 + 1]),
                  kCostumeFiles[c][1]);
  }
  loadSheet(pictures, "./gazo/小物.png", 192, 16, 12, 32, 32, smallGraph, smallGraphR);
  loadSheet(pictures, "./gazo/敵小.png", 196, 14, 14, 128, 128, enemyGraph, enemyGraphR);
  loadSheet(pictures, "./gazo/選択.png", 24, 4, 6, 256, 128, selectGraph, selectGraphR);
  loadSheet(pictures, "./gazo/文字.png", 900, 30, 30, 36, 32, glyphHandles);
  loadSheet(pictures, "./gazo/中物.png", 64, 8, 8, 64, 64, midGraph, midGraphR);
  loadSheet(pictures, "./gazo/巨大.png", 25, 5, 5, 320, 320, bigGraph, bigGraphR);
  loadSheet(pictures, "./gazo/よこなが.png", 32, 4, 8, 512, 192, wideGraph);
  loadSheet(pictures, "./gazo/背景.png", 36, 6, 6, 512, 448, backdropGraph, backdropGraphR);
  loadSheet(pictures, "./gazo/キーコンフィグ.png", 12, 4, 3, 260, 356, kconfGraph);
  for (int ch = 0; ch < kPortraitChars; ++ch) {
    // Expressions without a name keep -1, the same value a failed load gives, so a reader of the
    // table needs one test for both.
    fill(portraitTable[ch], kPortraitExprs, -1);
    for (int e = 0; e < kPortraitExprs && kPortraitNames[ch][e]; ++e) {
      const std::string path = std::string("./gazo/tatie/") + kPortraitNames[ch][e] + ".png";
      portraitTable[ch][e] = LoadGraph(path.c_str());
      pictures.note(portraitTable[ch][e], path);
    }
  }
  pictures.report("pictures");
  noteFreshPictures();
  // Has to follow the loads above: it replaces entries in these tables, and a later load would
  // overwrite its pictures.
  usePicturesOfLanguage();
}

void loadSounds() {
  Missing sounds;
  // This is a mode that applies to the loads after it, so the order of the two loops and the mode
  // changes matters. It is set back at the end so that later loads do not inherit the music's file
  // mode.
  SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
  for (int i = 0; i < kSeCount; ++i) {
    const std::string path = std::string("./oto/se/") + kSeFiles[i];
    seHandle[i] = LoadSoundMem(path.c_str(), 3);
    sounds.note(seHandle[i], path);
  }
  // Music plays from its file rather than from a decoded copy.
  SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
  for (int i = 0; i < kBgmCount; ++i) {
    bgmHandle[i] = LoadSoundMem(kBgmFiles[i], 3);
    sounds.note(bgmHandle[i], kBgmFiles[i]);
  }
  SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
  // The handles have just been replaced, so an earlier one must not be stopped or matched again.
  currentBgm = -1;
  sounds.report("sounds");
}

// Stops the current track before starting the next from its beginning, looped, so asking for the
// track already playing restarts it. An index out of range, or a track that failed to load, leaves
// silence.
void playBgm(int index) {
  if (currentBgm != -1) StopSoundMem(currentBgm);
  currentBgm = index >= 0 && index < kBgmCount ? bgmHandle[index] : -1;
  if (currentBgm == -1) return;
  ChangeVolumeSoundMem(100, currentBgm);
  PlaySoundMem(currentBgm, DX_PLAYTYPE_LOOP, TRUE);
}

// currentBgm keeps its handle, which is why playingBgmIndex also asks whether the sound is really
// running.
void stopBgm() {
  if (currentBgm != -1) StopSoundMem(currentBgm);
}

void playSe(int volume, int index) {
  if (index < 0 || index >= kSeCount) return;
  ChangeVolumeSoundMem(volume, seHandle[index]);
  PlaySoundMem(seHandle[index], DX_PLAYTYPE_BACK, TRUE);
}

int playingBgmIndex() {
  if (currentBgm == -1 || CheckSoundMem(currentBgm) != 1) return -1;
  for (int i = 0; i < kBgmCount; ++i)
    if (bgmHandle[i] == currentBgm) return i;
  return -1;
}

// The test for a handle above 0 keeps a query for -1 from matching the slot of an effect that
// failed to load.
int seIndexOfHandle(int handle) {
  for (int i = 0; i < kSeCount; ++i)
    if (seHandle[i] == handle && handle > 0) return i;
  return -1;
}
