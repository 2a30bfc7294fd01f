// Keyboard and joypad hold counters and the key configuration. Each of the eight actions is
// bound to one joypad bit and one key; the key is folded into that bit's counter, so game code
// only ever asks CheckPad how long an action's bit has been held.
//
// Menus read the devices another way (menuHold): the keyboard through the keys of the actions,
// as always, and a pad by where its buttons sit, whatever play binds to them: south confirms,
// east goes back, as consoles and handhelds teach.
#pragma once

#include <cstdint>

constexpr int kActionCount = 8;
enum Action { ACT_LEFT, ACT_RIGHT, ACT_UP, ACT_DOWN, ACT_ATTACK, ACT_JUMP, ACT_PAUSE, ACT_ITEM };

constexpr int kEscapeKey = 1;
constexpr int kReturnKey = 28;

// The joypad bits of a game controller by the place of their button (the platform reports a
// known controller in this order; a raw joystick gives its buttons 1..12 as bits 4..15).
constexpr int kPadDown = 0, kPadLeft = 1, kPadRight = 2, kPadUp = 3;
constexpr int kPadStart = 4, kPadEast = 5, kPadSouth = 6, kPadWest = 7, kPadNorth = 8;
constexpr int kPadLeftShoulder = 9, kPadRightShoulder = 10, kPadBack = 11;
constexpr int kPadLeftTrigger = 12, kPadRightTrigger = 13, kPadLeftStick = 14, kPadRightStick = 15;

// The binding of a fresh configuration: each action's joypad bit and keyboard scan code.
inline constexpr int32_t kDefaultPad[kActionCount] = {kPadLeft, kPadRight, kPadUp,   kPadDown,
                                                      kPadWest, kPadSouth, kPadStart, kPadNorth};
inline constexpr int32_t kDefaultKey[kActionCount] = {203, 205, 200, 208, 44, 45, 46, 30};

extern int32_t keyHold[256];
extern int32_t padHold[16];     // the actions' counters: the pad's bits with the bound keys folded in
extern int32_t buttonHold[16];  // the pad's own bits, before any key is folded in
extern int32_t touchHold[kActionCount];  // the page's touch controls, one an action
extern int32_t padMap[kActionCount];
extern int32_t keyMap[kActionCount];

void readKeyboard();
// The pads, the touch controls and taps; the keys read first are folded in.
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

// What menus, the key configuration and the story's pages ask. On the keyboard each is the key
// of an action (the arrows, attack to confirm, jump to go back); on a pad, the d-pad (or stick),
// the south button to confirm and the east one to go back. Start is the pad's Start or the
// Return key: the screens that take it as a confirm say so.
enum class MenuKey { Up, Down, Left, Right, Confirm, Back, Start };
// The longer hold of the key and the button that make it.
int menuHold(MenuKey k);
inline bool menuPressed(MenuKey k) { return menuHold(k) == 1; }
// Confirm, or Start where a screen takes Start as a confirm.
inline bool menuConfirmed() { return menuPressed(MenuKey::Confirm) || menuPressed(MenuKey::Start); }

// A tap on the screen (a touch, or a click of the left mouse button) this pass, and where.
struct ScreenTap {
  bool tapped = false;
  int x = 0, y = 0;
};
ScreenTap screenTap();
// An area of the screen a tap may choose: a menu's row.
struct TapArea {
  double x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
// The index of the area tapped this pass, or -1.
int tappedArea(const TapArea* areas, int count);
// A tap on one of a menu's rows this pass moves its cursor there: true when it did.
bool tapMovesCursor(const TapArea* rows, int count, int& cursor);

// The player went away (the window lost the focus, a pad came out): a map owes a pause, taken at
// its next frame of play. Each input reading that finds the player away owes one; a pause, and
// the start of every scene, forget it.
bool awayPauseOwed();
void forgetAwayPause();

void resetKeyConfig();
// True when every binding is one the counters can serve (pad bits 0..15, scan codes 0..255).
bool keyConfigUsable(const int32_t* pads, const int32_t* keys);
// Clears every counter (start of a run).
void resetHoldCounters();
