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
    cam.x = x < 256 ? 256 : x > right ? right : x;
    if (right < 256) cam.x = 256;  // a map narrower than the screen
  }
  if (rule.vertical == CameraVertical::Fixed) {
    cam.y = rule.fixedY;
  } else if (rule.vertical == CameraVertical::Follow) {
    const double limit = (scene.rows - 7) * 32.0;
    if (y >= limit) {
      cam.lastGroundY = limit;
      cam.y = limit - hh - cam.offsetY;
    } else {
      if (slope == 0) {
        if (y > cam.y + hh + cam.offsetY) cam.y = y - hh - cam.offsetY;  // she drops below her place
        // The camera rises at most 4 pixels a frame toward where she last stood, and drops at once.
        const double d = cam.lastGroundY - hh - cam.offsetY;
        if (d < cam.y) cam.y = std::max(cam.y - 4, d);
        else cam.y = d;
      }
      if (slope != 0 && cam.lock == 0) {
        cam.lastGroundY = y;
        const double e = y - hh - cam.offsetY;
        if (e < cam.y) cam.y = std::max(cam.y - 4, e);
        else cam.lock = 1;
      }
      if (cam.lock == 1) {
        cam.lastGroundY = y;
        cam.y = y - hh - cam.offsetY;
        if (slope == 0) cam.lock = 0;
      }
    }
  }

  // The shake swaps sides every second frame, half a pixel weaker each time.
  if (shake != 0) {
    if (cam.shakeTick >= 1) {
      shake = -shake < 0 ? -shake + 0.5 : -shake - 0.5;
      cam.shakeTick = 0;
    } else {
      ++cam.shakeTick;
    }
  }
  scrollX = cam.x - 256;
  scrollY = cam.y + shake;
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
