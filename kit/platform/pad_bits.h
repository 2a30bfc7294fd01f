// The game's pad bits, as every backend fills them: the four directions in bits 0-3, the buttons
// from bit 4 (Start, B, A, X, Y, the shoulders, Back, then the triggers and the stick presses),
// and a raw joystick's first buttons in the same bits. The key configuration and input scripts
// name buttons by these bits, so a pad means the same on every platform.
#pragma once

#include <cstdint>

namespace plat::pad {

constexpr uint32_t kDown = 1u << 0;
constexpr uint32_t kLeft = 1u << 1;
constexpr uint32_t kRight = 1u << 2;
constexpr uint32_t kUp = 1u << 3;
constexpr int kLeftTriggerBit = 12;
constexpr int kRightTriggerBit = 13;
constexpr int kLeftStickBit = 14;
constexpr int kRightStickBit = 15;
constexpr int kRawButtons = 12;  // raw joystick buttons 0..11 give bits 4..15

// A stick's lean as direction bits: past `deadZone` either way (about 30% of its range, so a worn
// stick resting off-centre does not walk the heroine).
template <typename T>
uint32_t axesToBits(T x, T y, T deadZone) {
  uint32_t bits = 0;
  if (x < -deadZone) bits |= kLeft;
  if (x > deadZone) bits |= kRight;
  if (y < -deadZone) bits |= kUp;
  if (y > deadZone) bits |= kDown;
  return bits;
}

}  // namespace plat::pad
