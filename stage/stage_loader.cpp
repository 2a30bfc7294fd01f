#include "stage/stage_loader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "effects/fades.h"
#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "objects/obj_list.h"
#include "stage/factory.h"
#include "stage/factory_words.h"
#include "state/assets.h"
#include "state/scene_table.h"
#include "world/tile_map.h"

namespace {

constexpr int kSceneTitle = 0;
constexpr int kCellChars = 15;  // a cell holds at most 15 characters
// Where the title's own file puts its menu (the menu draws itself at (256, 300) wherever it is).
constexpr int kTitleMenuCol = 8, kTitleMenuRow = 9;

// The leading object of each one-screen scene, by the scene's name; every map's is the heroine.
struct Lead {
  std::string_view scene, word;
};
constexpr Lead kLeads[] = {
    {"title", "title"},     {"kconfig", "kconf"},   {"entora", "entora"},   {"gameover", "over"},
    {"cong", "cong"},       {"ending", "staff"},    {"move1", "daihon1"},   {"move2", "daihon2"},
    {"move3", "daihon3"},   {"move4", "daihon4"},   {"move5", "daihon5"},   {"move6", "daihon6"},
};
constexpr std::string_view kHeroineWord = "kikuo";

// A stage file's bytes, read a cell at a time.
class CellReader {
 public:
  explicit CellReader(const std::string& bytes) : bytes_(bytes) {}
  // Reads one cell into `cell`. Characters past the fifteenth are read and dropped up to the
  // separator, so an over-long cell is truncated without disturbing the cells after it.
  // Returns false when the file ended before the cell had any character or separator.
  bool next(char (&cell)[kCellChars + 1]) {
    int n = 0;
    const bool any = at_ < bytes_.size();
    while (at_ < bytes_.size()) {
      const char c = bytes_[at_++];
      if (c == ',' || c == '\n') break;
      if (n < kCellChars) cell[n++] = c;
    }
    cell[n] = '\0';
    return any;
  }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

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

// One cell of the file, read: its tile, and the word of its objects ("" for none).
struct Cell {
  int32_t tile = 0;
  std::string word;
};

// The scene's cells as the file gives them, row by row; cells past the file's end are empty.
std::vector<Cell> readCells(const std::string& bytes, int rows, int cols) {
  std::vector<Cell> cells(size_t(rows) * size_t(cols));
  CellReader reader(bytes);
  for (Cell& out : cells) {
    char cell[kCellChars + 1];
    if (!reader.next(cell)) break;  // the file ended early: the missing cells are empty tiles
    const int v = cellNumber(cell);
    if (v != 0 || std::strcmp(cell, "0") == 0) {
      out.tile = v;
      continue;
    }
    // An object cell: the word before the first colon, the tile value after it. Text without a
    // colon is a word with no tile value; its tile is left empty.
    char* colon = std::strchr(cell, ':');
    if (colon) *colon = '\0';
    out.tile = colon ? cellNumber(colon + 1) : 0;
    out.word = cell;
  }
  return cells;
}

// Why the scene cannot be played from `cells`, or "" when it can.
std::string refusal(const std::vector<Cell>& cells, std::string_view lead) {
  if (lead.empty()) return {};
  int count = 0;
  for (const Cell& c : cells) count += c.word == lead;
  if (count == 1) return {};
  const bool map = lead == kHeroineWord;
  const std::string quoted = "\"" + std::string(lead) + "\"";
  if (count == 0) return map ? "it has no heroine (" + quoted + ")" : "it has no " + quoted + ", which runs the scene";
  return "it has " + std::to_string(count) + (map ? " heroines (" + quoted + ") where a map has one" : " " + quoted + " where the scene has one");
}

// Makes the scene's objects and tiles from `cells`, in the file's order: an object sees the
// tiles of the cells before its own, as it always did.
void placeCells(const std::vector<Cell>& cells, int rows, int cols, const std::string& path) {
  // What the file asked for and did not get: words a map holds once, and cells past the limit.
  int onceSeen[std::size(kOncePerMapWords)] = {};
  long long overLimit = 0;
  size_t made = 0;  // objects of the words that count towards the limit
  auto& map = tileMapObject().mapData;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const Cell& cell = cells[size_t(row) * size_t(cols) + size_t(col)];
      map[row][col] = cell.tile;
      if (cell.word.empty() || !factoryBinds(cell.word)) continue;
      const int once = oncePerMapIndex(cell.word);
      if (once >= 0 && onceSeen[once]++ > 0) continue;
      const double x = (col + 0.5) * kTileSize, y = (row + 0.5) * kTileSize;
      // The heroine and the background panels come whatever precedes them.
      if (once >= 0) {
        createObjects(cell.word, x, y);
        continue;
      }
      if (made >= kMaxStageObjects) {
        ++overLimit;
        continue;
      }
      const size_t before = objList.size();
      createObjects(cell.word, x, y);
      made += objList.size() - before;
    }
  }
  for (size_t i = 0; i < std::size(kOncePerMapWords); ++i)
    if (onceSeen[i] > 1)
      printfDx("%s: %d more \"%s\" skipped (a map has one)\n", path.c_str(), onceSeen[i] - 1,
               std::string(kOncePerMapWords[i]).c_str());
  if (overLimit > 0)
    printfDx("%s: %lld object cells skipped past the limit of %zu objects a map\n", path.c_str(), overLimit,
             kMaxStageObjects);
}

}  // namespace

std::string_view leadingWord(int scene) {
  if (scene >= kFirstMapScene && scene <= kLastMapScene) return kHeroineWord;
  if (scene < 0 || scene >= kSceneRows) return {};
  for (const Lead& l : kLeads)
    if (l.scene == sceneTable[scene].name) return l.word;
  return {};
}

void loadStage() {
  const SceneInfo& scene = currentScene();
  const std::string path = "./csv/" + scene.name + ".csv";
  const int rows = scene.rows < kMapRows ? scene.rows : kMapRows;
  const int cols = scene.cols < kMapCols ? scene.cols : kMapCols;

  std::string bytes, why;
  switch (kitReadDataFile(path.c_str(), kMaxStageFileBytes, bytes, why)) {
    case plat::FileRead::Missing: why = "no such file"; break;
    case plat::FileRead::Unusable: break;
    case plat::FileRead::Read: why = bytes.empty() ? "it is empty" : ""; break;
  }
  std::vector<Cell> cells = readCells(bytes, rows, cols);
  if (why.empty()) why = refusal(cells, leadingWord(sceneNo));

  // The previous scene's music was stopped by whoever left it; forget it without stopping.
  currentBgm = -1;
  if (!why.empty()) {
    const std::string file = kitResolvePath(path.c_str());
    cells.assign(cells.size(), Cell{});
    if (sceneNo == kSceneTitle) {
      printfDx("%s: %s; the title menu is placed without it\n", file.c_str(), why.c_str());
      if (rows > kTitleMenuRow && cols > kTitleMenuCol)
        cells[size_t(kTitleMenuRow) * size_t(cols) + kTitleMenuCol].word = "title";
    } else {
      printfDx("%s: %s; the game returns to the title\n", file.c_str(), why.c_str());
      placeCells(cells, rows, cols, path);
      objList.addBack(new C_feedout(kSceneTitle, 0));
      return;
    }
  }
  placeCells(cells, rows, cols, path);
  // The last map's music is started by its boss when the chase begins.
  if (sceneNo != kLastMapScene && scene.bgm >= 0) playBgm(scene.bgm);
}
