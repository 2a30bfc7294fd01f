#include "state/input.h"

#include <algorithm>

#include "kit/kit.h"
#include "state/input_names.h"

int32_t keyHold[256];
int32_t padHold[16];
int32_t buttonHold[16];
int32_t touchHold[kActionCount];
int32_t padMap[kActionCount];
int32_t keyMap[kActionCount];

namespace {
bool gAwayPauseOwed = false;
int32_t gMouseHold = 0;  // the left mouse button
ScreenTap gTap;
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
  const int touch = GetTouchControls();
  for (int a = 0; a < kActionCount; ++a) touchHold[a] = (touch >> a) & 1 ? touchHold[a] + 1 : 0;
  // The configured key and the touch control feed their action's bit: the longest hold wins, so
  // releasing one while another is held keeps the counter running.
  for (int a = 0; a < kActionCount; ++a) {
    const int32_t bit = padMap[a], key = keyMap[a];
    if (bit < 0 || bit > 15 || key < 0 || key > 255) continue;  // never true after loading
    padHold[bit] = std::max({padHold[bit], keyHold[key], touchHold[a]});
  }
  gMouseHold = GetMouseInput() & 1 ? gMouseHold + 1 : 0;
  gTap = ScreenTap{};
  if (GetTouchTapped() || gMouseHold == 1) {
    gTap.tapped = true;
    GetMousePoint(&gTap.x, &gTap.y);
  }
  // Which device the prompts name: the last one something went down on.
  noteInputSources(std::find(keyHold, keyHold + 256, 1) != keyHold + 256,
                   std::find(buttonHold, buttonHold + 16, 1) != buttonHold + 16,
                   std::find(touchHold, touchHold + kActionCount, 1) != touchHold + kActionCount ||
                       GetTouchTapped() || GetTouchSeen());
}

ScreenTap screenTap() { return gTap; }

int tappedArea(const TapArea* areas, int count) {
  if (!gTap.tapped) return -1;
  for (int i = 0; i < count; ++i)
    if (areas[i].contains(gTap.x, gTap.y)) return i;
  return -1;
}

bool tapMovesCursor(const TapArea* rows, int count, int& cursor) {
  const int row = tappedArea(rows, count);
  if (row >= 0) cursor = row;
  return row >= 0;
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
  // The touch controls as the keyboard: the arrows, attack confirms, jump goes back, pause is Start.
  static constexpr int kTouch[] = {ACT_UP, ACT_DOWN, ACT_LEFT, ACT_RIGHT, ACT_ATTACK, ACT_JUMP, ACT_PAUSE};
  const Source& s = kSources[int(k)];
  const int key = s.action >= 0 ? keyMap[s.action] : s.key;
  const int fromKey = key >= 0 && key <= 255 ? keyHold[key] : 0;
  return std::max({fromKey, buttonHold[s.button], touchHold[kTouch[int(k)]]});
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
  for (int32_t& c : touchHold) c = 0;
  gMouseHold = 0;
  gTap = ScreenTap{};
  gAwayPauseOwed = false;
  forgetInputSource();
}
