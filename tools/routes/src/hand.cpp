/*
 * Holds a route's keys to the speed of a hand, live and after the fact. While a route is played, a
 * Hand keeps the current frame, the keys down, when each key last changed and the recent presses;
 * next() only reads that state and observe() alone advances it, so each frame must be observed
 * exactly once. profileFaults() applies the same limits to a finished list of keys without a Hand.
 */
#include "hand.h"

#include <algorithm>
#include <utility>

namespace {

// Expects exactly one key: a combined or empty mask falls through to bit 0.
int bitIndex(Keys key) {
  for (int b = 0; b < kKeyBits; ++b)
    if (key == Keys(1 << b)) return b;
  return 0;
}

const char* keyLetter(int bit) {
  static const char* const kNames[kKeyBits] = {"LEFT", "RIGHT", "UP", "DOWN", "Z", "X", "ESCAPE"};
  return kNames[bit];
}

std::string frames(long long n) { return std::to_string(n) + (n == 1 ? " frame" : " frames"); }

}  // namespace

HandProfile humanHand() { return HandProfile{}; }

HandProfile machineHand() {
  HandProfile p;
  p.name = "machine";
  p.minHold = 1;
  p.minGap = 1;
  p.maxPresses = 1 << 20;
  p.hopFrames = 3;
  return p;
}

bool handByName(const std::string& name, HandProfile& out) {
  if (name == "human") out = humanHand();
  else if (name == "machine") out = machineHand();
  else return false;
  return true;
}

// Counts back window - 1 frames, leaving room for the frame about to be played: at frame 100 with
// window 60, presses from 41 on count.
int Hand::pressesInWindow() const {
  const long long since = frame_ - p_.window + 1;
  return int(presses_.end() - std::lower_bound(presses_.begin(), presses_.end(), since));
}

int Hand::readyIn(Keys key) const {
  const int b = bitIndex(key);
  const long long since = frame_ - changedAt_[b];
  // A key that is down must finish its hold, then wait out the gap: one frame after a human press
  // that is 3 + 4 = 7.
  if (keys_ & key) return int(std::max<long long>(0, p_.minHold - since) + p_.minGap);
  return int(std::max<long long>(0, p_.minGap - since));
}

int Hand::heldFor(Keys key) const {
  const int b = bitIndex(key);
  return keys_ & key ? int(frame_ - changedAt_[b]) : 0;
}

Keys Hand::next(Keys wanted) const {
  Keys out = 0;
  int budget = p_.maxPresses - pressesInWindow();
  // When the budget runs short, lower bits get the remaining presses first.
  for (int b = 0; b < kKeyBits; ++b) {
    const Keys key = Keys(1 << b);
    const bool down = keys_ & key;
    const long long since = frame_ - changedAt_[b];
    if (down) {
      // Let go only once it has been held long enough.
      if ((wanted & key) || since < p_.minHold) out |= key;
    } else if ((wanted & key) && since >= p_.minGap && budget > 0) {
      out |= key;
      --budget;
    }
  }
  return out;
}

void Hand::observe(Keys keys) {
  for (int b = 0; b < kKeyBits; ++b) {
    const Keys key = Keys(1 << b);
    if ((keys & key) == (keys_ & key)) continue;
    changedAt_[b] = frame_;
    if (keys & key) presses_.push_back(frame_);
  }
  keys_ = keys;
  ++frame_;
  // Only the last window's presses matter.
  const long long since = frame_ - p_.window;
  // presses_ stays sorted because frame_ only grows; old entries are dropped in batches of more
  // than 64, and until then pressesInWindow() skips them.
  const auto old = std::lower_bound(presses_.begin(), presses_.end(), since);
  if (old - presses_.begin() > 64) presses_.erase(presses_.begin(), old);
}

std::vector<std::string> profileFaults(const std::vector<Keys>& keys, const HandProfile& p) {
  std::vector<std::pair<long long, std::string>> faults;  // by frame
  const long long n = (long long)keys.size();
  std::vector<long long> presses;
  for (int b = 0; b < kKeyBits; ++b) {
    const Keys key = Keys(1 << b);
    if (key == kKeyQuit) continue;
    long long downAt = -1, upAt = -1;
    // Runs one step past the end, where every key counts as up, to close a press still down.
    for (long long f = 0; f <= n; ++f) {
      const bool down = f < n && (keys[size_t(f)] & key);
      if (down && downAt < 0) {
        if (upAt >= 0 && f - upAt < p.minGap)
          faults.emplace_back(f, std::string(keyLetter(b)) + " pressed again " + frames(f - upAt) + " after it went up");
        downAt = f;
        presses.push_back(f);
      } else if (!down && downAt >= 0) {
        if (f < n && f - downAt < p.minHold)
          faults.emplace_back(downAt, std::string(keyLetter(b)) + " held " + frames(f - downAt));
        upAt = f;
        downAt = -1;
      }
    }
  }
  std::sort(presses.begin(), presses.end());
  long long reportedUntil = -1;
  for (size_t i = 0; i < presses.size(); ++i) {
    const size_t last = i + size_t(p.maxPresses);
    // For a limit of 8, nine presses at frames 100 to 159 break a window of 60; a ninth at 160
    // does not.
    if (last >= presses.size() || presses[last] - presses[i] >= p.window) continue;
    if (presses[i] <= reportedUntil) continue;  // one line for a burst
    faults.emplace_back(presses[i], std::to_string(p.maxPresses + 1) + " presses within " +
                                        frames(presses[last] - presses[i] + 1));
    reportedUntil = presses[last];
  }
  std::stable_sort(faults.begin(), faults.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [frame, what] : faults) out.push_back("frame " + std::to_string(frame) + ": " + what);
  return out;
}
