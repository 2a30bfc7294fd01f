#include "world/background.h"

#include <cmath>

#include "kit/kit.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/scene_table.h"

C_haikei& backgroundObject() {
  static C_haikei* background = new C_haikei;  // never freed, like the tile map
  return *background;
}

void C_haikei::draw() {
  const SceneInfo& scene = currentScene();
  DrawBox(-1, -1, 513, 385, unsigned(scene.bgColor), TRUE);
  if (scene.bgImage < 0 || scene.bgImage >= 36) return;
  const int pic = bgImages[scene.bgImage];
  if (sceneNo == 13 || sceneNo == 15) {
    // The tall maps: the picture drifts at about a tenth of the camera's climb.
    DrawRotaGraphF(256.0f, float((scrollY - 5710) / 1.1 + 5888 - scrollY), 1.0, 0.0, pic, TRUE);
    return;
  }
  const double r = std::fmod(std::trunc(scrollX * 0.5), 512.0);
  const float cy = sceneNo == 9 ? 256.0f : 192.0f;
  for (double cx : {-256.0, 256.0, 768.0}) DrawRotaGraphF(float(cx - r), cy, 1.0, 0.0, pic, TRUE);
}
