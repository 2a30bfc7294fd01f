// How the heroine's camera follows her on each map. Header-only and free of game state, so the
// level tools check their maps against the same heights the game uses.
#pragma once

#include "state/scene_rows.h"

enum class CameraVertical { Unchanged, Follow, Fixed };

struct CameraRule {
  bool followX;
  CameraVertical vertical;
  double fixedY;  // the top of the view in world pixels, for CameraVertical::Fixed
};

constexpr CameraRule cameraRule(int scene) {
  switch (scene) {
    case mapScene(2, 2): case mapScene(3, 1): case mapScene(3, 3):
    case mapScene(4, 1): case mapScene(4, 3): case mapScene(5, 2):
      return {true, CameraVertical::Follow, 0};
    case mapScene(1, 1): case mapScene(1, 3): case mapScene(2, 1):
      return {true, CameraVertical::Fixed, 487};
    case mapScene(1, 2): case mapScene(3, 2): case mapScene(4, 2): case mapScene(5, 1): case mapScene(5, 3):
      return {true, CameraVertical::Fixed, 503};
    case mapScene(2, 3): return {true, CameraVertical::Fixed, 551};
    default: return {false, CameraVertical::Unchanged, 0};
  }
}
