#include "state/picture_twins.h"

#include <map>
#include <string>

#include "kit/kit.h"
#include "state/assets.h"
#include "state/language.h"

namespace {

// The English sheets. The menus and the key sheet keep their sheet's cut, cell for cell; the
// others hold only the pictures with lettering, one after another.
const EnglishSheet kMenus{"./gazo/en/選択.png", 4, 6, 256, 128};
const EnglishSheet kKeySheet{"./gazo/en/キーコンフィグ.png", 4, 3, 260, 356};
const EnglishSheet kWide{"./gazo/en/よこなが.png", 4, 4, 512, 192};
const EnglishSheet kReplayMenu{"./gazo/en/巨大.png", 4, 2, 320, 320};
const EnglishSheet kPictures{"./gazo/en/背景.png", 3, 2, 512, 448};

struct LoadedSheet {
  bool tried = false;
  std::vector<int> handles;  // empty when the file could not be used
};

bool gTablesLoaded = false;
std::map<const EnglishSheet*, LoadedSheet> gSheets;
// The pictures each row stands for, as the tables held them after loading; empty until taken.
std::vector<std::vector<int>> gJapanese;

const std::vector<int>& englishHandles(const EnglishSheet* sheet) {
  LoadedSheet& s = gSheets[sheet];
  if (!s.tried) {
    s.tried = true;
    std::vector<int> handles(size_t(sheet->cols * sheet->rows));
    if (LoadDivGraph(sheet->path, int(handles.size()), sheet->cols, sheet->rows, sheet->cellW, sheet->cellH,
                     handles.data()) == 0)
      s.handles = std::move(handles);
    else
      printfDx("%s is missing or unreadable; those pictures stay in Japanese\n", sheet->path);
  }
  return s.handles;
}

}  // namespace

// One row for each run of pictures with lettering: the table and its cells, then where their
// twins are. A new picture with words needs one row here and its drawing in the generator.
const std::vector<PictureTwin> kPictureTwins = {
    {selectGraph, 0, 7, &kMenus, 0},         // title menus without and with a save, game over
    {selectGraph, 8, 13, &kMenus, 8},        // title menus after clearing, difficulty, options and end entries
    {kconfGraph, 0, 12, &kKeySheet, 0},      // the key sheet in all its states
    {wideGraph, 0, 1, &kWide, 15},           // the dialogue box, its name plate wider
    {wideGraph, 4, 15, &kWide, 0},           // the staff roll's credit panels
    {bigGraph, 13, 7, &kReplayMenu, 0},      // the story replay menu
    {bgImages, 10, 1, &kPictures, 0},        // the title picture
    {bgImages, 27, 1, &kPictures, 1},        // the fan club's meeting room (move3)
    {backdropGraph, 30, 3, &kPictures, 2},   // "the end", the two congratulations
};

void fallBackFromBrokenTwins() {
  if (gJapanese.empty()) return;
  std::vector<int> named;
  for (size_t row = 0; row < kPictureTwins.size(); ++row) {
    const PictureTwin& t = kPictureTwins[row];
    for (int i = 0; i < t.count; ++i) {
      int& slot = t.table[t.first + i];
      const int japanese = gJapanese[row][size_t(i)];
      if (slot == japanese || !GetGraphBroken(slot)) continue;
      LoadedSheet& sheet = gSheets[t.sheet];
      if (!sheet.handles.empty()) {
        printfDx("%s is damaged; those pictures stay in Japanese\n", t.sheet->path);
        sheet.handles.clear();  // not taken again
      }
      if (GraphNamedForScene(slot)) named.push_back(japanese);
      slot = japanese;
    }
  }
  if (!named.empty()) PrepareMoreGraphs(named.data(), int(named.size()));
}

void noteFreshPictures() {
  gTablesLoaded = true;
  gSheets.clear();
  gJapanese.clear();
}

void usePicturesOfLanguage() {
  if (!gTablesLoaded) return;  // loadPictures calls again once there is something to change
  if (gJapanese.empty())
    for (const PictureTwin& t : kPictureTwins) gJapanese.emplace_back(t.table + t.first, t.table + t.first + t.count);
  const bool english = gameLanguage == Language::English;
  // A change inside a scene (the options screen) names the new pictures where the scene had named
  // the ones they replace, so they are decoded now and not in the middle of a frame.
  std::vector<int> named;
  for (size_t row = 0; row < kPictureTwins.size(); ++row) {
    const PictureTwin& t = kPictureTwins[row];
    const std::vector<int>* twins = english ? &englishHandles(t.sheet) : nullptr;
    for (int i = 0; i < t.count; ++i) {
      const size_t k = size_t(t.twinFirst + i);
      int& slot = t.table[t.first + i];
      const int next = twins && k < twins->size() ? (*twins)[k] : gJapanese[row][size_t(i)];
      if (next != slot && GraphNamedForScene(slot)) named.push_back(next);
      slot = next;
    }
  }
  if (!named.empty()) PrepareMoreGraphs(named.data(), int(named.size()));
  fallBackFromBrokenTwins();
}
