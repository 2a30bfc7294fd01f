// How long each frame lasts in real time. At the normal speed a frame is 16 ms; the game-speed
// assist stretches it (32 ms at 50 %), so the world runs slower while each frame is still exactly
// one step of the game. Lengths that are no whole number of milliseconds take turns (21, 21, 22 ms
// at 75 %), so that a second holds the frames the speed asks for.
#pragma once

constexpr int kNormalFrameMs = 16;

class FramePacer {
 public:
  // The length in milliseconds of the next frame at `speedPercent` of the normal speed, held
  // within 50..100.
  int nextFrameMs(int speedPercent);
  void reset() { speed_ = 100, carry_ = 0; }

 private:
  int speed_ = 100;
  int carry_ = 0;  // what the frames before left over of 1600 / speed: the next frame's share
};
