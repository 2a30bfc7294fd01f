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

// The scene's cells as the file gives them, row by row: every cell's tile (cells past the file's
// end are empty), and the object cells, in the file's order, with their words.
struct Cells {
  std::vector<int32_t> tiles;
  struct Object {
    size_t cell;
    std::string word;
  };
  std::vector<Object> objects;
};

Cells readCells(const std::string& bytes, int rows, int cols) {
  Cells out;
  out.tiles.assign(size_t(rows) * size_t(cols), 0);
  CellReader reader(bytes);
  for (size_t i = 0; i < out.tiles.size(); ++i) {
    char cell[kCellChars + 1];
    if (!reader.next(cell)) break;  // the file ended early: the missing cells are empty tiles
    const int v = cellNumber(cell);
    if (v != 0 || std::strcmp(cell, "0") == 0) {
      out.tiles[i] = v;
      continue;
    }
    // An object cell: the word before the first colon, the tile value after it. Text without a
    // colon is a word with no tile value; its tile is left empty.
    char* colon = std::strchr(cell, ':');
    if (colon) *colon = '\0';
    out.tiles[i] = colon ? cellNumber(colon + 1) : 0;
    if (cell[0] != '\0') out.objects.push_back({i, cell});
  }
  return out;
}

// Why the scene cannot be played from `cells`, or "" when it can.
std::string refusal(const Cells& cells, std::string_view lead) {
  if (lead.empty()) return {};
  int count = 0;
  for (const Cells::Object& o : cells.objects) count += o.word == lead;
  if (count == 1) return {};
  const bool map = lead == kHeroineWord;
  const std::string quoted = "\"" + std::string(lead) + "\"";
  if (count == 0) return map ? "it has no heroine (" + quoted + ")" : "it has no " + quoted + ", which runs the scene";
  return "it has " + std::to_string(count) + (map ? " heroines (" + quoted + ") where a map has one" : " " + quoted + " where the scene has one");
}

// Makes the scene's objects and tiles from `cells`, in the file's order: an object sees the
// tiles of the cells before its own, as it always did.
void placeCells(const Cells& cells, int rows, int cols, const std::string& path) {
  // What the file asked for and did not get: words a map holds once, and cells past the limit.
  int onceSeen[std::size(kOncePerMapWords)] = {};
  long long overLimit = 0;
  size_t made = 0;  // objects of the words that count towards the limit
  auto& map = tileMapObject().mapData;
  auto object = cells.objects.begin();
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const size_t index = size_t(row) * size_t(cols) + size_t(col);
      map[row][col] = cells.tiles[index];
      if (object == cells.objects.end() || object->cell != index) continue;
      const std::string& word = (object++)->word;
      if (!factoryBinds(word)) continue;
      const int once = oncePerMapIndex(word);
      if (once >= 0 && onceSeen[once]++ > 0) continue;
      const double x = (col + 0.5) * kTileSize, y = (row + 0.5) * kTileSize;
      // The heroine and the background panels come whatever precedes them.
      if (once >= 0) {
        createObjects(word, x, y);
        continue;
      }
      if (made >= kMaxStageObjects) {
        ++overLimit;
        continue;
      }
      const size_t before = objList.size();
      createObjects(word, x, y);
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
  if (isMapScene(scene)) return kHeroineWord;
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
  Cells cells = readCells(bytes, rows, cols);
  if (why.empty()) why = refusal(cells, leadingWord(sceneNo));

  // The previous scene's music was stopped by whoever left it; forget it without stopping.
  currentBgm = -1;
  if (!why.empty()) {
    const std::string file = kitResolvePath(path.c_str());
    cells.tiles.assign(cells.tiles.size(), 0);
    cells.objects.clear();
    if (sceneNo == kSceneTitle) {
      printfDx("%s: %s; the title menu is placed without it\n", file.c_str(), why.c_str());
      if (rows > kTitleMenuRow && cols > kTitleMenuCol)
        cells.objects.push_back({size_t(kTitleMenuRow) * size_t(cols) + kTitleMenuCol, "title"});
    } else {
      printfDx("%s: %s; the game returns to the title\n", file.c_str(), why.c_str());
      placeCells(cells, rows, cols, path);
      objList.addBack(new C_feedout(kSceneTitle, 0));
      return;
    }
  }
  placeCells(cells, rows, cols, path);
  // The last map's music is started by its boss when the chase begins.
  if (sceneNo != kChaseScene && scene.bgm >= 0) playBgm(scene.bgm);
}
