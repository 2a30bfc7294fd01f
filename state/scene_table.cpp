#include "state/scene_table.h"

#include <string_view>

#include "kit/kit.h"

SceneInfo sceneTable[kSceneRows];
LoopState loopState = LoopState::StartScene;
int sceneNo = 0;
bool endChosen = false;

namespace {

struct Row {
  const char* name;
  int r, g, b;
  int bgImage, bgm, cols, rows, startY;
  Sky sky = Sky::None;
};

// The outdoor maps show a sky behind their picture, by stage and time of day; it covers the fill
// colour, which shows only where a scene has no sky. The towers (4-1, 4-3) show their inside
// walls, which cover the screen. The rooftops (5-1) have a picture of their own, the town at the
// height of her roofs with the bonfires' glow down in the alleys; the day street (cell 15) is the
// first of the chase's (5-3) festival panels, which are objects there, so its picture only
// closes their row.
constexpr Row kRows[kSceneCount] = {
    {"title", 0, 0, 0, 10, 11, 16, 12, -1},
    {"move1", 0, 0, 0, 8, 12, 16, 12, 0},
    {"kconfig", 0, 0, 0, -1, -1, 16, 12, 0},
    {"entora", 0, 0, 0, -1, -1, 16, 12, 0},
    {"stage1-1", 191, 255, 255, 14, 0, 256, 32, -1, Sky::MeadowMorning},
    {"stage1-2", 191, 255, 255, 14, 0, 256, 32, -1, Sky::MeadowMorning},
    {"stage1-3", 191, 255, 255, 14, 0, 256, 32, -1, Sky::MeadowMorning},
    {"stage2-1", 191, 255, 255, 14, 1, 256, 32, -1, Sky::HeightsNoon},
    {"stage2-2", 191, 255, 255, 14, 1, 256, 32, -1, Sky::HeightsNoon},
    {"stage2-3", 128, 255, 255, 14, 1, 256, 32, -1, Sky::HeightsNoon},
    {"stage3-1", 128, 255, 255, 1, 2, 256, 32, 320, Sky::SeasideAfternoon},
    {"stage3-2", 128, 255, 255, 1, 2, 256, 32, -1, Sky::SeasideAfternoon},
    {"stage3-3", 128, 255, 255, 1, 2, 512, 96, 992, Sky::SeasideAfternoon},
    {"stage4-1", 138, 125, 109, 2, 3, 16, 192, 0},
    {"stage4-2", 42, 44, 100, 13, 3, 256, 32, -1, Sky::ShrineDusk},
    {"stage4-3", 108, 110, 118, 4, 3, 16, 192, 0},
    {"stage5-1", 128, 255, 255, 0, 4, 320, 32, -1, Sky::FestivalAfternoon},
    {"stage5-2", 12, 16, 48, 33, 4, 256, 32, -1, Sky::FestivalNight},
    {"stage5-3", 128, 255, 255, 5, 15, 512, 32, -1, Sky::ChaseDawn},
    {"move2", 0, 0, 0, 3, 5, 16, 12, 0},
    {"move3", 0, 0, 0, 27, 6, 16, 12, 0},
    {"move4", 0, 0, 0, 26, 8, 16, 12, 0},
    {"move5", 0, 0, 0, 9, 9, 16, 12, 0},
    {"move6", 0, 0, 0, 7, 10, 16, 12, 0},
    {"ending", 255, 200, 255, -1, 16, 16, 12, 0},
    {"gameover", 0, 0, 0, -1, 14, 16, 12, 0},
    {"cong", 0, 0, 0, -1, -1, 16, 12, -1},
};

// The names of state/scene_rows.h and the rows of this table agree.
constexpr bool rowIs(int row, std::string_view name) { return kRows[row].name == name; }
static_assert(rowIs(kSceneTitle, "title") && rowIs(storyScene(1), "move1") && rowIs(kSceneKeyConfig, "kconfig") &&
              rowIs(kSceneEntry, "entora") && rowIs(mapScene(1, 1), "stage1-1") && rowIs(mapScene(2, 3), "stage2-3") &&
              rowIs(mapScene(4, 1), "stage4-1") && rowIs(kChaseScene, "stage5-3") && rowIs(storyScene(2), "move2") &&
              rowIs(storyScene(6), "move6") && rowIs(kSceneEnding, "ending") && rowIs(kSceneGameOver, "gameover") &&
              rowIs(kSceneCong, "cong"));

}  // namespace

void buildSceneTable() {
  for (int i = 0; i < kSceneRows; ++i) sceneTable[i] = SceneInfo{};
  for (int i = 0; i < kSceneCount; ++i) {
    const Row& r = kRows[i];
    sceneTable[i] = SceneInfo{r.name, int(GetColor(r.r, r.g, r.b)), r.bgImage, r.bgm, r.cols, r.rows, r.startY, r.sky};
  }
}

const SceneInfo kNoScene{};
