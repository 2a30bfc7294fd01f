#include "app/frame_pacer.h"

#include <algorithm>

#include "state/settings.h"

int FramePacer::nextFrameMs(int speedPercent) {
  const int speed = std::clamp(speedPercent, kSlowestGameSpeed, kNormalGameSpeed);
  if (speed != speed_) {
    speed_ = speed;
    carry_ = 0;
  }
  // 16 ms × 100 / speed, with the remainder carried into the next frame.
  const int total = kNormalFrameMs * 100 + carry_;
  carry_ = total % speed;
  return total / speed;
}
