#include "stage/stage_loader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "stage/factory.h"
#include "stage/factory_words.h"
#include "state/assets.h"
#include "state/scene_table.h"
#include "world/tile_map.h"

namespace {

constexpr int kCellChars = 15;  // a cell holds at most 15 characters

// Reads one cell into `cell`. Characters past the fifteenth are read and dropped up to the
// separator, so an over-long cell is truncated without disturbing the cells after it.
// Returns false when the file ended before the cell had any character or separator.
bool readCell(int file, char (&cell)[kCellChars + 1]) {
  int n = 0;
  bool any = false;
  for (;;) {
    const int c = FileRead_getc(file);
    if (c == -1) break;
    any = true;
    if (c == ',' || c == '\n') break;
    if (n < kCellChars) cell[n++] = char(c);
  }
  cell[n] = '\0';
  return any;
}

// The cell's leading decimal number (blanks, an optional sign, digits), 0 if none, held to the
// int range: a 15-character cell fits in a long, so nothing overflows.
int cellNumber(const char* text) {
  const long v = std::strtol(text, nullptr, 10);
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int(v);
}

// Index of `word` in kOncePerMapWords, -1 if a map may hold it any number of times.
int oncePerMapIndex(std::string_view word) {
  for (size_t i = 0; i < std::size(kOncePerMapWords); ++i)
    if (kOncePerMapWords[i] == word) return int(i);
  return -1;
}

}  // namespace

void loadStage() {
  const SceneInfo& scene = currentScene();
  const std::string path = "./csv/" + scene.name + ".csv";
  const int file = FileRead_open(path.c_str(), FALSE);
  if (file == 0) {
    std::fprintf(stderr, "velmora: stage file %s cannot be opened\n", path.c_str());
    printfDx("read errer\n");
    return;
  }
  // What the file asked for and did not get: words a map holds once, and cells past the limit.
  int onceSeen[std::size(kOncePerMapWords)] = {};
  long long overLimit = 0;
  size_t made = 0;  // objects of the words that count towards the limit
  const int rows = scene.rows < kMapRows ? scene.rows : kMapRows;
  const int cols = scene.cols < kMapCols ? scene.cols : kMapCols;
  auto& map = tileMapObject().mapData;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      char cell[kCellChars + 1];
      if (!readCell(file, cell)) {
        map[row][col] = 0;  // the file ended early: the missing cells are empty tiles
        continue;
      }
      const int v = cellNumber(cell);
      if (v != 0 || std::strcmp(cell, "0") == 0) {
        map[row][col] = v;
        continue;
      }
      // An object cell: the word before the first colon, the tile value after it. Text
      // without a colon is a word with no tile value; its tile is left empty.
      char* colon = std::strchr(cell, ':');
      if (colon) *colon = '\0';
      map[row][col] = colon ? cellNumber(colon + 1) : 0;
      const std::string_view word = cell;
      if (word.empty() || !factoryBinds(word)) continue;
      const int once = oncePerMapIndex(word);
      if (once >= 0 && onceSeen[once]++ > 0) continue;
      // The heroine and the background panels come whatever precedes them.
      if (once >= 0) {
        createObjects(cell, (col + 0.5) * kTileSize, (row + 0.5) * kTileSize);
        continue;
      }
      if (made >= kMaxStageObjects) {
        ++overLimit;
        continue;
      }
      const size_t before = objList.size();
      createObjects(cell, (col + 0.5) * kTileSize, (row + 0.5) * kTileSize);
      made += objList.size() - before;
    }
  }
  FileRead_close(file);

  for (size_t i = 0; i < std::size(kOncePerMapWords); ++i)
    if (onceSeen[i] > 1)
      printfDx("%s: %d more \"%s\" skipped (a map has one)\n", path.c_str(), onceSeen[i] - 1,
               std::string(kOncePerMapWords[i]).c_str());
  if (overLimit > 0)
    printfDx("%s: %lld object cells skipped past the limit of %zu objects a map\n", path.c_str(), overLimit,
             kMaxStageObjects);

  // The previous scene's music was stopped by whoever left it; forget it without stopping.
  currentBgm = -1;
  // The last map's music is started by its boss when the chase begins.
  if (sceneNo != kLastMapScene && scene.bgm >= 0) playBgm(scene.bgm);
}
