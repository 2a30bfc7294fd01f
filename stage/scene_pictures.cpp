#include "stage/scene_pictures.h"

#include <iterator>

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "screens/entry_screen.h"
#include "screens/title.h"
#include "state/assets.h"
#include "state/picture_twins.h"
#include "state/scene_table.h"
#include "state/story_state.h"
#include "story/props.h"
#include "story/story_runner.h"
#include "story/story_scripts.h"
#include "world/backdrops.h"
#include "world/tile_map.h"

namespace {

struct Wants {
  std::vector<int> handles;
  // One push a handle: GCC 12 takes a range inserted into the empty vector for an overflow
  // (a false -Wstringop-overflow at -O2).
  void all(const int* table, size_t n) {
    for (size_t i = 0; i < n; ++i) handles.push_back(table[i]);
  }
  template <size_t N>
  void all(const int (&table)[N]) {
    all(table, N);
  }
  void one(int handle) { handles.push_back(handle); }
  void portrait(int chr, int expr) {
    if (chr >= 0 && chr < kPortraitChars && expr >= 0 && expr < kPortraitExprs) one(portraitTable[chr][expr]);
  }
};

// The backdrop sheet's panels the effects show in play (effects/effects.cpp).
constexpr int kPanelCells[] = {5, 11, 15, 16, 17};

// Every portrait a script shows, following its slots' characters through the expression changes,
// and every backdrop it lays.
void scriptPictures(const StoryScript& script, Wants& w) {
  int chr[3] = {-1, -1, -1};
  for (const StoryStep& step : script.steps)
    for (const StoryAction& a : step.actions) {
      if (a.act == StoryAct::Backdrop) w.one(backdropPicture(a.a));
      if (a.a < 0 || a.a > 2) continue;
      if (a.act == StoryAct::Portrait || a.act == StoryAct::PortraitIn) {
        chr[a.a] = a.b;
        w.portrait(a.b, a.c);
      } else if (a.act == StoryAct::Expr) {
        w.portrait(chr[a.a], a.b);
      }
    }
}

void mapTiles(const SceneInfo& scene, Wants& w) {
  static bool used[3600];
  std::fill(std::begin(used), std::end(used), false);
  const C_map& map = tileMapObject();
  const int rows = scene.rows < 1 || scene.rows > kMapRows ? kMapRows : scene.rows;
  const int cols = scene.cols < 1 || scene.cols > kMapCols ? kMapCols : scene.cols;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int32_t code = map.mapData[r][c];
      if (code >= 0 && code < 3600) used[code] = true;
    }
  for (int k = 0; k < 3600; ++k)
    if (used[k]) w.one(tileGraph[k]);
}

}  // namespace

std::vector<int> scenePictures() {
  Wants w;
  const SceneInfo& scene = currentScene();
  // Every scene: the small pieces (the log's icons, the status bar, the dialogue's arrow), the
  // menu panels and the glyphs.
  w.all(smallGraph), w.all(smallGraphR), w.all(selectGraph), w.all(selectGraphR), w.all(glyphHandles);
  if (scene.bgImage >= 0 && scene.bgImage < 36) w.one(bgImages[scene.bgImage]);
  if (const int sky = int(scene.sky); sky >= 0 && sky < kSkyKinds)
    w.one(skyImages[2 * sky]), w.one(skyImages[2 * sky + 1]);  // the sky and its far clouds
  for (const Backdrop& b : kBackdrops)
    if (b.scene == sceneNo && b.picture >= 0 && b.picture < 36) w.one(bgImages[b.picture]);
  // Back from a replay, the title opens on its replay list.
  if (sceneNo == kSceneTitle)
    if (const auto* title = static_cast<const C_title*>(objList.findObject("title"));
        title && title->menuPhase == C_title::kReplay)
      for (int h : replayListPictures()) w.one(h);
  if (sceneNo == kSceneKeyConfig) w.all(kconfGraph);
  if (sceneNo == kSceneEntry) {
    w.one(costumeGraph[0][2]), w.one(entryViewPicture(currentMap)), w.one(midGraph[4]);
    for (int sky : entryViewSky(currentMap)) w.one(sky);
    if (entryViewGround(currentMap) >= 0) w.one(tileGraph[entryViewGround(currentMap) + 1]);
  }
  // Game over and the congratulations: their picture for normal and for hard.
  if (sceneNo == kSceneGameOver || sceneNo == kSceneCong) w.one(backdropGraph[31]), w.one(backdropGraph[32]);
  if (sceneNo == kSceneGameOver) w.one(backdropPicture(kPropGameOver));
  if (sceneNo == kSceneEnding || sceneNo == kSceneCong) w.one(backdropPicture(80));
  const bool played = isMapScene(sceneNo) || isStoryScene(sceneNo) || sceneNo == kSceneEnding || sceneNo == kSceneCong;
  if (played) {
    // The sprite sheets: what the heroine, the pursuers, the effects and the story pieces draw.
    w.all(midGraph), w.all(midGraphR), w.all(enemyGraph), w.all(enemyGraphR), w.all(bigGraph), w.all(bigGraphR);
    w.all(wideGraph);
    for (auto& costume : costumeGraph) w.all(costume);
    for (int cell : kPanelCells) w.one(backdropGraph[cell]);
  }
  if (isMapScene(sceneNo)) mapTiles(scene, w);
  // The story: the portraits its director's script shows, and those already in the slots.
  objList.forEach([&](C_obj* obj) {
    if (!obj->is(ObjKind::StoryPiece)) return;
    const auto* piece = static_cast<const C_mkodogu*>(obj);
    if (piece->kind >= kKindFirstDirector && piece->kind <= kKindLastDirector)
      scriptPictures(storyScript(directorScene(piece->kind)), w);
  });
  if (played && !isMapScene(sceneNo))
    for (int slot = 0; slot < kPortraitSlots; ++slot) w.portrait(portraitChar[slot], portraitExpr[slot]);
  return w.handles;
}

void prepareScenePictures() {
  const std::vector<int> handles = scenePictures();
  PrepareGraphs(handles.data(), int(handles.size()));
  fallBackFromBrokenTwins();
}
