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

// The first frame of the move at which `key` can go down anew: a key still down from before is
// let go first.
int pressAt(Keys key, const MoveStart& s) {
  for (int b = 0; b < kKeyBits; ++b)
    if (key == Keys(1 << b)) return s.readyIn[b];
  return 0;
}

bool within(int i, int from, int length) { return i >= from && i < from + length; }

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
    if (shape.dash && !dashing) {
      // The double tap: a tap, the key up, then down and held (once a key still down from
      // before has gone up).
      const int first = pressAt(key, s);
      const int second = first + s.tapFrames + s.gapFrames;
      if (within(i, first, s.tapFrames) || i >= second) keys |= key;
    } else {
      keys |= key;
    }
  }

  const bool jumpWasDown = (s.previous & kKeyJump) != 0;
  const int jumpAt = pressAt(kKeyJump, s);
  switch (shape.jump) {
    case Jump::None: break;
    case Jump::Hold:
      // Still rising from this jump: keep holding. Otherwise press anew.
      if (jumpWasDown && s.rising) keys |= kKeyJump;
      else if (i >= jumpAt) keys |= kKeyJump;
      break;
    case Jump::Hop:
      if (within(i, jumpAt, s.hopFrames)) keys |= kKeyJump;
      break;
  }

  if (shape.tap && within(i, pressAt(shape.tap, s), s.tapFrames)) keys |= shape.tap;
  keys |= shape.hold;
  return keys;
}

MoveStart moveStartFor(const Hand& hand) {
  MoveStart s;
  s.previous = hand.keys();
  for (int b = 0; b < kKeyBits; ++b) s.readyIn[b] = hand.readyIn(Keys(1 << b));
  s.tapFrames = hand.profile().minHold;
  s.gapFrames = hand.profile().minGap;
  s.hopFrames = hand.profile().hopFrames;
  return s;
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

int moveWithoutIdlePresses(int move, const MoveStart& s, bool airJumps) {
  if (s.grounded || airJumps) return move;
  const bool stillRising = (s.previous & kKeyJump) && s.rising;
  switch (move) {
    case kJumpRight: return stillRising ? move : kRunRight;
    case kDashJumpRight: return stillRising ? move : kDashRight;
    case kJumpLeft: return stillRising ? move : kRunLeft;
    case kJumpUp: return stillRising ? move : kWait;
    case kHopRight: return kRunRight;
    case kDashHopRight: return kDashRight;
    case kHopLeft: return kRunLeft;
    default: return move;
  }
}

Keys JumpCarry::keys(Keys wanted, bool rising) {
  if (holding_ && !rising) {
    holding_ = false;
    letGo_ = true;
  }
  if (holding_) return wanted | kKeyJump;
  if (letGo_) return wanted & Keys(~kKeyJump);
  return wanted;
}

