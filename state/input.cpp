#include "state/input.h"

#include <algorithm>

#include "kit/kit.h"
#include "state/input_names.h"

int32_t keyHold[256];
int32_t padHold[16];
int32_t buttonHold[16];
int32_t padMap[kActionCount];
int32_t keyMap[kActionCount];

namespace {
bool gAwayPauseOwed = false;
}  // namespace

void readKeyboard() {
  char keys[256];
  GetHitKeyStateAll(keys);
  for (int k = 0; k < 256; ++k) keyHold[k] = keys[k] ? keyHold[k] + 1 : 0;
}

void readJoypad() {
  if (GetInputAwayFlag()) gAwayPauseOwed = true;
  const unsigned mask = unsigned(GetJoypadInputState(DX_INPUT_PAD1));
  for (int b = 0; b < 16; ++b) {
    const bool down = (mask >> b) & 1u;
    buttonHold[b] = down ? buttonHold[b] + 1 : 0;
    // An action's counter goes on from its own last value, which a key may have fed.
    padHold[b] = down ? padHold[b] + 1 : 0;
  }
  // The configured key feeds its action's bit: the longer hold wins, so releasing one of the
  // two while the other is held keeps the counter running.
  for (int a = 0; a < kActionCount; ++a) {
    const int32_t bit = padMap[a], key = keyMap[a];
    if (bit < 0 || bit > 15 || key < 0 || key > 255) continue;  // never true after loading
    if (keyHold[key] > padHold[bit]) padHold[bit] = keyHold[key];
  }
  // Which device the prompts name: the last one something went down on.
  noteInputSources(std::find(keyHold, keyHold + 256, 1) != keyHold + 256,
                   std::find(buttonHold, buttonHold + 16, 1) != buttonHold + 16);
}

int CheckPad(int bit, const int32_t* counters) {
  if (bit < 0 || bit > 15) {
    printfDx("CheckPad error\n");
    return -1;
  }
  return counters[bit];
}

int menuHold(MenuKey k) {
  // The key of the action that does the same in play, and the pad's button by its place.
  struct Source {
    int action;  // -1: no action's key
    int key;     // a fixed key, when no action's
    int button;
  };
  static constexpr Source kSources[] = {
      {ACT_UP, -1, kPadUp},          {ACT_DOWN, -1, kPadDown},  {ACT_LEFT, -1, kPadLeft}, {ACT_RIGHT, -1, kPadRight},
      {ACT_ATTACK, -1, kPadSouth},   {ACT_JUMP, -1, kPadEast},  {-1, kReturnKey, kPadStart},
  };
  const Source& s = kSources[int(k)];
  const int key = s.action >= 0 ? keyMap[s.action] : s.key;
  const int fromKey = key >= 0 && key <= 255 ? keyHold[key] : 0;
  return std::max(fromKey, buttonHold[s.button]);
}

bool awayPauseOwed() { return gAwayPauseOwed; }

void forgetAwayPause() { gAwayPauseOwed = false; }

void resetKeyConfig() {
  for (int a = 0; a < kActionCount; ++a) {
    padMap[a] = kDefaultPad[a];
    keyMap[a] = kDefaultKey[a];
  }
}

bool keyConfigUsable(const int32_t* pads, const int32_t* keys) {
  for (int a = 0; a < kActionCount; ++a)
    if (pads[a] < 0 || pads[a] > 15 || keys[a] < 0 || keys[a] > 255) return false;
  return true;
}

void resetHoldCounters() {
  for (int32_t& c : keyHold) c = 0;
  for (int32_t& c : padHold) c = 0;
  for (int32_t& c : buttonHold) c = 0;
  gAwayPauseOwed = false;
  forgetInputSource();
}
