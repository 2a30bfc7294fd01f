// The moves a route is made of. Each move is a short stretch of frames with a fixed intent (run
// right, dash and jump, wait, attack...); the keys of each frame follow from the intent, the keys
// of the frame before and the heroine's state when the move starts, so a move never wastes its
// press (a jump key still held from the last jump is let go for a frame first).
#pragma once

#include <string>

#include "hand.h"
#include "play.h"

enum Move {
  kRunRight,
  kDashRight,
  kJumpRight,       // the jump key held as long as the move lasts (a full jump over several moves)
  kDashJumpRight,
  kHopRight,        // a cut jump: the key held three frames
  kDashHopRight,
  kWait,
  kJumpUp,
  kRunLeft,
  kJumpLeft,
  kDashLeft,
  kHopLeft,
  kAttack,
  kAttackRight,
  kCrouch,
  kPressUp,         // doors open on the press of up
  kMoveCount
};

const char* moveName(int move);

// The heroine and the hand as a move starts.
struct MoveStart {
  Keys previous = 0;      // keys of the frame before
  bool dashingLeft = false, dashingRight = false;
  bool grounded = true;
  bool rising = false;
  int readyIn[kKeyBits] = {};  // frames until each key can go down anew (Hand::readyIn)
  int tapFrames = 1;      // a tap holds its key this long (the hand's shortest press)
  int gapFrames = 1;      // and a key is up this long between two presses
  int hopFrames = 3;      // a cut jump holds the key this long
};

// The start of a move for this hand.
MoveStart moveStartFor(const Hand& hand);

// The keys frame `i` (from 0) of `move` wants; the hand presses what it can of them.
Keys moveKeys(int move, int i, const MoveStart& start);
// Moves that do something different from the others in this state (a dash cannot start in the
// air, so in the air it is the same as running).
bool moveWorthTrying(int move, const MoveStart& start);
// The move played for `move` in this state: in the air, a jump pressed anew does nothing but in
// the costumes that jump again or glide (`airJumps`), so there the move goes without it. Every
// press is one a route must survive moved a frame or two; a route spends none on nothing.
int moveWithoutIdlePresses(int move, const MoveStart& start, bool airJumps);

// A jump still held as a move starts, while she rises from it. Its press was tried early and late
// as a jump held to the top of its arc (the tries cannot know what the next move wants), so the
// move holds it that far whatever it wants: let go sooner, the route would fly a lower arc than
// the one whose slack was tried. Once let go it stays up for the rest of the move (a press in the
// air does nothing). The costumes that jump again or glide use the air presses and carry nothing.
class JumpCarry {
 public:
  JumpCarry(const MoveStart& start, bool airJumps)
      : holding_(!airJumps && (start.previous & kKeyJump) && start.rising && !start.grounded) {}
  // The keys of a frame of the move: `wanted` with the jump held while she still `rising`.
  Keys keys(Keys wanted, bool rising);

 private:
  bool holding_;
  bool letGo_ = false;
};

