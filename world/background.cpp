#include "world/background.h"

#include <cmath>

#include "kit/kit.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/scene_table.h"

namespace {

constexpr double kPictureH = 448;  // a background picture is 512 x 448
// The chase map's festival panels hang centred at this height, one every 512 pixels from x 0;
// there are 31 of them, so the last 512 pixels of the map, where the camera comes to rest by the
// shrine terrace, have none.
constexpr double kPanelY = 704;
constexpr int kChaseScene = 18;

bool towerScene(int scene) { return scene == 13 || scene == 15; }

}  // namespace

C_haikei& backgroundObject() {
  static C_haikei* background = new C_haikei;  // never freed, like the tile map
  return *background;
}

void C_haikei::draw() {
  const SceneInfo& scene = currentScene();
  DrawBox(-1, -1, 513, 385, unsigned(scene.bgColor), TRUE);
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
  const float cy = sceneNo == 9 ? 256.0f : 192.0f;
  for (double cx : {-256.0, 256.0, 768.0}) DrawRotaGraphF(float(cx - r), cy, 1.0, 0.0, pic, TRUE);
}
