#include "state/input.h"

#include "kit/kit.h"

int32_t keyHold[256];
int32_t padHold[16];
int32_t padMap[kActionCount];
int32_t keyMap[kActionCount];

void readKeyboard() {
  char keys[256];
  GetHitKeyStateAll(keys);
  for (int k = 0; k < 256; ++k) keyHold[k] = keys[k] ? keyHold[k] + 1 : 0;
}

void readJoypad() {
  const unsigned mask = unsigned(GetJoypadInputState(DX_INPUT_PAD1));
  for (int b = 0; b < 16; ++b) padHold[b] = (mask >> b) & 1u ? padHold[b] + 1 : 0;
  // The configured key feeds its action's bit: the longer hold wins, so releasing one of the
  // two while the other is held keeps the counter running.
  for (int a = 0; a < kActionCount; ++a) {
    const int32_t bit = padMap[a], key = keyMap[a];
    if (bit < 0 || bit > 15 || key < 0 || key > 255) continue;  // never true after loading
    if (keyHold[key] > padHold[bit]) padHold[bit] = keyHold[key];
  }
}

int CheckPad(int bit, const int32_t* counters) {
  if (bit < 0 || bit > 15) {
    printfDx("CheckPad error\n");
    return -1;
  }
  return counters[bit];
}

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
}
