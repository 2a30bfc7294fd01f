// How the heroine's camera follows her on each map. Header-only and free of game state, so the
// level tools check their maps against the same heights the game uses.
#pragma once

enum class CameraVertical { Unchanged, Follow, Fixed };

struct CameraRule {
  bool followX;
  CameraVertical vertical;
  double fixedY;  // the top of the view in world pixels, for CameraVertical::Fixed
};

constexpr CameraRule cameraRule(int scene) {
  switch (scene) {
    case 8: case 10: case 12: case 13: case 15: case 17: return {true, CameraVertical::Follow, 0};
    case 4: case 6: case 7: return {true, CameraVertical::Fixed, 487};
    case 5: case 11: case 14: case 16: case 18: return {true, CameraVertical::Fixed, 503};
    case 9: return {true, CameraVertical::Fixed, 551};
    default: return {false, CameraVertical::Unchanged, 0};
  }
}
