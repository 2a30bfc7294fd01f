// The hand that presses a route's keys. A machine can tap a key for a single frame and toggle a
// direction every frame; a person cannot, and a map a machine beats is not yet a map a person
// beats. A profile says how fast the hand is; the Hand turns what a move wants pressed into what
// that hand can press, frame by frame, and `profileFaults` tells whether a finished route keeps
// to a profile.
#pragma once

#include <string>
#include <vector>

#include "play.h"

struct HandProfile {
  const char* name = "human";
  int minHold = 4;      // frames a key stays down once pressed
  int minGap = 4;       // frames a key stays up before it is pressed again
  int maxPresses = 8;   // presses of any keys in any `window` frames
  int window = 60;
  int hopFrames = 4;    // how long a cut jump holds the key
};

// A person: every press held at least 4 frames, a key up at least 4 frames before it goes down
// again, at most 8 presses of any keys in any second.
HandProfile humanHand();
// The machine the first routes were found with: single-frame taps, no limit.
HandProfile machineHand();
// "human" or "machine"; false for any other name.
bool handByName(const std::string& name, HandProfile& out);

class Hand {
 public:
  explicit Hand(const HandProfile& profile = humanHand()) : p_(profile) {}

  // The keys the hand holds this frame when the move wants `wanted`: a key it may not let go
  // yet stays down, a key it may not press yet stays up.
  Keys next(Keys wanted) const;
  // next(), and the hand goes on to the following frame holding those keys.
  Keys press(Keys wanted) {
    const Keys keys = next(wanted);
    observe(keys);
    return keys;
  }
  // The hand holds `keys` this frame (a replayed tape, or what next() gave) and goes on.
  void observe(Keys keys);

  Keys keys() const { return keys_; }
  // Frames until `key` could go down anew (0: now; a key that is down must first be let go),
  // ignoring the limit on presses a second.
  int readyIn(Keys key) const;
  // Frames `key` has been down (0 when up).
  int heldFor(Keys key) const;
  const HandProfile& profile() const { return p_; }

 private:
  int pressesInWindow() const;

  HandProfile p_;
  long long frame_ = 0;
  Keys keys_ = 0;
  long long changedAt_[kKeyBits] = {-1000, -1000, -1000, -1000, -1000, -1000, -1000};
  std::vector<long long> presses_;  // frames of recent presses, oldest first
};

// Where a route's keys break a profile: one line each ("frame 182: X held 3 frames"), empty when
// it keeps to it. Escape (which ends a route) and a key still down at the end are not judged.
std::vector<std::string> profileFaults(const std::vector<Keys>& keys, const HandProfile& profile);
