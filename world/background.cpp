#include "world/background.h"

#include <algorithm>
#include <cmath>

#include "kit/kit.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/scene_table.h"
#include "world/backdrops.h"

namespace {

constexpr double kPictureH = 448;  // a background picture is 512 x 448
// The chase map's festival panels hang centred at this height, one every 512 pixels from x 0;
// there are 31 of them, so the last 512 pixels of the map, where the camera comes to rest by the
// shrine terrace, have none.
constexpr double kPanelY = 704;
// The two towers, one screen wide and 192 rows tall.
bool towerScene(int scene) { return scene == mapScene(4, 1) || scene == mapScene(4, 3); }

static_assert(kSkyCells == 2 * kSkyKinds, "a sky and its far clouds for every kind");

// The scene's sky, or -1 when it has none or its picture is missing.
int skyKind(const SceneInfo& scene) {
  const int kind = int(scene.sky);
  return kind >= 0 && kind < kSkyKinds && skyImages[2 * kind] > 0 ? kind : -1;
}

// The scene's sky, first. The sky is fixed to the screen, so a sun or a moon in it is drawn
// exactly once whatever the scroll; its far clouds drift at an eighth of the camera's pace,
// slower than the scene's picture (a half), so they read as further off.
void drawSky(int kind) {
  DrawGraphF(0.0f, 0.0f, skyImages[2 * kind], TRUE);
  const double r = std::fmod(std::trunc(scrollX / 8), 512.0);
  for (double x : {-512.0, 0.0, 512.0}) DrawGraphF(float(x - r), 0.0f, skyImages[2 * kind + 1], TRUE);
}

// The scene's own picture over its sky.
void drawScenePicture(const SceneInfo& scene) {
  if (scene.bgImage < 0 || scene.bgImage >= 36) return;
  const int pic = bgImages[scene.bgImage];
  if (towerScene(sceneNo)) {
    // The towers: the inside wall drifts at about a tenth of the camera's climb, and is laid
    // again every picture height downwards so that it fills the screen at every height of the
    // 192-row climb. `first` is the copy over the screen's top edge and the next lies below it;
    // at the start camera the first, centred at y 173.5, covers the screen alone.
    const double y = (scrollY - 5710) / 1.1 + 5888 - scrollY;
    const double first = y - kPictureH * std::floor((y + kPictureH / 2) / kPictureH);
    for (double cy : {first, first + kPictureH}) DrawRotaGraphF(256.0f, float(cy), 1.0, 0.0, pic, TRUE);
    return;
  }
  if (sceneNo == kChaseScene) {
    // The chase has no sky picture of its own: its panels are objects. Its picture closes the
    // row of panels where they stop, hung at their height.
    DrawRotaGraphF(float(scene.cols * 32 - 256 - scrollX), float(kPanelY - scrollY), 1.0, 0.0, pic, TRUE);
    return;
  }
  const double r = std::fmod(std::trunc(scrollX * 0.5), 512.0);
  const float cy = sceneNo == mapScene(2, 3) ? 256.0f : 192.0f;
  for (double cx : {-256.0, 256.0, 768.0}) DrawRotaGraphF(float(cx - r), cy, 1.0, 0.0, pic, TRUE);
}

// The first screen pixel of something drawn with its edge at world coordinate `world`, where the
// camera is at `camera`: the same float position and rounding as the tiles get, so an inside
// ends exactly on the edge of the tile beside it.
int screenEdge(long long world, double camera) { return int(std::ceil(double(float(double(world) - camera)) - 0.5)); }

// The scene's insides over its outdoor picture, each cut to its rectangle.
void drawBackdrops(int scene) {
  if (!(std::abs(scrollX) < 1e6 && std::abs(scrollY) < 1e6)) return;  // a camera far off any map
  for (const Backdrop& b : kBackdrops) {
    if (b.scene != scene || b.picture < 0 || b.picture >= 36) continue;
    const int x0 = std::max(screenEdge(b.col0 * 32LL, scrollX), 0);
    const int x1 = std::min(screenEdge((b.col1 + 1) * 32LL, scrollX), 512);
    const int y0 = std::max(screenEdge(b.row0 * 32LL, scrollY), 0);
    const int y1 = std::min(screenEdge((b.row1 + 1) * 32LL, scrollY), 384);
    if (x0 >= x1 || y0 >= y1) continue;
    // The copies that reach the screen's part of the rectangle, from the one over its top-left.
    const double left = scrollX + x0, top = scrollY + y0;
    const long long i0 = (long long)std::floor((left - b.originX) / kBackdropPictureW);
    const long long j0 = (long long)std::floor((top - b.originY) / kBackdropPictureH);
    SetDrawArea(x0, y0, x1, y1);
    for (long long j = j0; b.originY + j * kBackdropPictureH < scrollY + y1; ++j)
      for (long long i = i0; b.originX + i * kBackdropPictureW < scrollX + x1; ++i)
        DrawGraphF(float(b.originX + i * kBackdropPictureW - scrollX), float(b.originY + j * kBackdropPictureH - scrollY),
                   bgImages[b.picture], TRUE);
  }
  SetDrawArea(0, 0, 512, 384);
}

}  // namespace

C_haikei& backgroundObject() {
  static C_haikei* background = new C_haikei;  // never freed, like the tile map
  return *background;
}

void C_haikei::draw() {
  // On the pass that leaves a scene, sceneNo already names the next one, whose pictures the old
  // scene never named; the fade-out's full black covers the whole frame by then.
  if (loopState == LoopState::TearDown) return;
  const SceneInfo& scene = currentScene();
  // A sky covers the whole screen (its pictures have no holes), so the fill colour is laid only
  // for the scenes without one: filling the screen under a sky cost as much again as the sky.
  if (const int sky = skyKind(scene); sky >= 0)
    drawSky(sky);
  else
    DrawBox(-1, -1, 513, 385, unsigned(scene.bgColor), TRUE);
  drawScenePicture(scene);
  drawBackdrops(sceneNo);
}
