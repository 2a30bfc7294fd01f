// Keyboard and joypad hold counters and the key configuration. Each of the eight actions is
// bound to one joypad bit and one key; the key is folded into that bit's counter, so game code
// only ever asks CheckPad how long an action's bit has been held.
#pragma once

#include <cstdint>

constexpr int kActionCount = 8;
enum Action { ACT_LEFT, ACT_RIGHT, ACT_UP, ACT_DOWN, ACT_ATTACK, ACT_JUMP, ACT_PAUSE, ACT_ITEM };

constexpr int kEscapeKey = 1;

// The binding of a fresh configuration: each action's joypad bit and keyboard scan code.
inline constexpr int32_t kDefaultPad[kActionCount] = {1, 2, 3, 0, 7, 6, 4, 8};
inline constexpr int32_t kDefaultKey[kActionCount] = {203, 205, 200, 208, 44, 45, 46, 30};

extern int32_t keyHold[256];
extern int32_t padHold[16];
extern int32_t padMap[kActionCount];
extern int32_t keyMap[kActionCount];

void readKeyboard();
void readJoypad();
// The hold counter of joypad bit `bit`: 0 up, 1 pressed this frame, n held for n frames.
// A bit outside 0..15 logs "CheckPad error" and answers -1 (not pressed).
int CheckPad(int bit, const int32_t* counters);
// Hold counter of an action: CheckPad(padMap[action], padHold).
inline int actionHold(Action a) { return CheckPad(padMap[a], padHold); }
// The three questions every screen and actor asks of an action, in one spelling each.
inline bool pressed(Action a) { return actionHold(a) == 1; }   // went down this frame
inline bool held(Action a) { return actionHold(a) > 0; }       // is down
inline bool released(Action a) { return actionHold(a) <= 0; }  // is up (a broken binding counts as up)
void resetKeyConfig();
// True when every binding is one the counters can serve (pad bits 0..15, scan codes 0..255).
bool keyConfigUsable(const int32_t* pads, const int32_t* keys);
// Clears every counter (start of a run).
void resetHoldCounters();
