// The camera the heroine drives, with the rule of each map, and the map checkpoint.
#include <algorithm>

#include "player/camera_rules.h"
#include "player/kikuo.h"
#include "state/camera.h"
#include "state/progress.h"
#include "state/scene_table.h"

void C_kikuo::cameraStep() {
  const SceneInfo& scene = currentScene();
  const CameraRule rule = cameraRule(sceneNo);
  if (rule.followX) {
    // Keeps the view inside the map: scrollX stays within [0, cols * 32 - 512].
    const double right = (scene.cols - 8) * 32.0;
    camX = x < 256 ? 256 : x > right ? right : x;
    if (right < 256) camX = 256;  // a map narrower than the screen
  }
  if (rule.vertical == CameraVertical::Fixed) {
    camY = rule.fixedY;
  } else if (rule.vertical == CameraVertical::Follow) {
    const double limit = (scene.rows - 7) * 32.0;
    if (y >= limit) {
      lastGroundY = limit;
      camY = limit - hh - camOffsetY;
    } else {
      if (slope == 0) {
        if (y > camY + hh + camOffsetY) camY = y - hh - camOffsetY;  // she drops below her place
        // The camera rises at most 4 pixels a frame toward where she last stood, and drops at once.
        const double d = lastGroundY - hh - camOffsetY;
        if (d < camY) camY = std::max(camY - 4, d);
        else camY = d;
      }
      if (slope != 0 && camLock == 0) {
        lastGroundY = y;
        const double e = y - hh - camOffsetY;
        if (e < camY) camY = std::max(camY - 4, e);
        else camLock = 1;
      }
      if (camLock == 1) {
        lastGroundY = y;
        camY = y - hh - camOffsetY;
        if (slope == 0) camLock = 0;
      }
    }
  }

  // The shake swaps sides every second frame, half a pixel weaker each time.
  if (shake != 0) {
    if (shakeTick >= 1) {
      shake = -shake < 0 ? -shake + 0.5 : -shake - 0.5;
      shakeTick = 0;
    } else {
      ++shakeTick;
    }
  }
  scrollX = camX - 256;
  scrollY = camY + shake;
}

void C_kikuo::checkpointStep() {
  if (checkpoint != 0) return;
  switch (sceneNo) {
    case mapScene(4, 1):
      if (y <= 3072) checkpoint = 1;
      break;
    case mapScene(3, 3):
      if (x >= 8192) checkpoint = 1;
      break;
    case mapScene(4, 3): case mapScene(5, 1): case mapScene(5, 3): break;  // these maps have no checkpoint
    default:
      if (x >= 4096) checkpoint = 1;
  }
}
