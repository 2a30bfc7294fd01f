#include "moves.h"

namespace {

enum class Side { None, Left, Right };
enum class Jump { None, Hold, Hop };

struct Shape {
  Side side;
  bool dash;
  Jump jump;
  Keys tap;    // a key pressed once at the start (attack, up)
  Keys hold;   // a key held throughout (down)
};

constexpr Shape kShapes[kMoveCount] = {
    {Side::Right, false, Jump::None, 0, 0},          // kRunRight
    {Side::Right, true, Jump::None, 0, 0},           // kDashRight
    {Side::Right, false, Jump::Hold, 0, 0},          // kJumpRight
    {Side::Right, true, Jump::Hold, 0, 0},           // kDashJumpRight
    {Side::Right, false, Jump::Hop, 0, 0},           // kHopRight
    {Side::Right, true, Jump::Hop, 0, 0},            // kDashHopRight
    {Side::None, false, Jump::None, 0, 0},           // kWait
    {Side::None, false, Jump::Hold, 0, 0},           // kJumpUp
    {Side::Left, false, Jump::None, 0, 0},           // kRunLeft
    {Side::Left, false, Jump::Hold, 0, 0},           // kJumpLeft
    {Side::Left, true, Jump::None, 0, 0},            // kDashLeft
    {Side::Left, false, Jump::Hop, 0, 0},            // kHopLeft
    {Side::None, false, Jump::None, kKeyAttack, 0},  // kAttack
    {Side::Right, false, Jump::None, kKeyAttack, 0}, // kAttackRight
    {Side::None, false, Jump::None, 0, kKeyDown},    // kCrouch
    {Side::None, false, Jump::None, kKeyUp, 0},      // kPressUp
};

// A key pressed at the start of a move: if it is still down from before, it goes up for one
// frame first. `length` frames down.
bool pressPattern(int i, bool wasDown, int length) {
  const int start = wasDown ? 1 : 0;
  return i >= start && i < start + length;
}

}  // namespace

const char* moveName(int move) {
  static const char* const kNames[kMoveCount] = {
      "run right", "dash right", "jump right", "dash jump right", "hop right", "dash hop right",
      "wait",      "jump up",    "run left",   "jump left",       "dash left", "hop left",
      "attack",    "attack right", "crouch",  "press up"};
  return move >= 0 && move < kMoveCount ? kNames[move] : "?";
}

Keys moveKeys(int move, int i, const MoveStart& s) {
  const Shape& shape = kShapes[move];
  Keys keys = 0;

  if (shape.side != Side::None) {
    const Keys key = shape.side == Side::Right ? kKeyRight : kKeyLeft;
    const bool dashing = shape.side == Side::Right ? s.dashingRight : s.dashingLeft;
    const bool wasDown = (s.previous & key) != 0;
    if (shape.dash && !dashing) {
      // The double tap: down, up, down and held (after a frame up if the key was down).
      const int start = wasDown ? 1 : 0;
      const bool down = i == start || i >= start + 2;
      if (down) keys |= key;
    } else {
      keys |= key;
    }
  }

  const bool jumpWasDown = (s.previous & kKeyJump) != 0;
  switch (shape.jump) {
    case Jump::None: break;
    case Jump::Hold:
      // Still rising from this jump: keep holding. Otherwise press anew.
      if (jumpWasDown && s.rising) keys |= kKeyJump;
      else if (pressPattern(i, jumpWasDown, 1 << 20)) keys |= kKeyJump;
      break;
    case Jump::Hop:
      if (pressPattern(i, jumpWasDown, 3)) keys |= kKeyJump;
      break;
  }

  if (shape.tap && pressPattern(i, (s.previous & shape.tap) != 0, 1)) keys |= shape.tap;
  keys |= shape.hold;
  return keys;
}

bool moveWorthTrying(int move, const MoveStart& s) {
  const Shape& shape = kShapes[move];
  if (s.grounded) return true;
  // In the air: no dash starts, no jump starts, no crouch, no door.
  if (shape.dash && !(shape.side == Side::Right ? s.dashingRight : s.dashingLeft)) return false;
  if (shape.jump == Jump::Hop) return false;
  if (shape.hold || shape.tap == kKeyUp) return false;
  if (move == kAttackRight) return false;
  return true;
}
