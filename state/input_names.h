// What the player calls the keys and buttons: the key configuration sheet's labels, and the
// short labels the game's prompts print on a key cap, for the keyboard and for the pad in use.
#pragma once

#include <string>

#include "state/input.h"

// Only the first 16 joypad bits have hold counters; a higher one could never be read back.
constexpr int kUsablePadBits = 16;

// Labels of keyboard scan codes and joypad bits as the key configuration sheet shows them; ""
// for a key that cannot be assigned. A joypad bit is named as the pad in use prints it
// (`labels`, one of the kit's PAD_LABELS_*): numbers on a raw joystick, letters (A, B, X, Y) or
// the PlayStation's shapes on a game controller. Without a pad the sheet shows letters, the most
// common print.
const char* keyName(int scanCode);
std::string padName(int bit, int labels);

// The label on a key cap, as UTF-8, short enough for a cap: "Z", "←" for the left arrow key,
// "スペース" (Space); "" for a key that cannot be assigned.
std::string keyCap(int scanCode);
// The label on a button as the pad in use prints it: "A", "×" on a PlayStation pad, "LB",
// "←" for the d-pad's left, "3" on a raw joystick; "" beyond the pad's bits.
std::string buttonCap(int bit, int labels);

// The device the player pressed something on last: the prompts name its keys or buttons. Until
// the first press, the pad when one is connected, else the keyboard. An input script's key lines
// count as the keyboard, its pad lines as the pad, its touch and tap lines as the touch screen.
enum class InputSource { Keyboard, Pad, Touch };
InputSource sourceUsedLast();
// Called by the input reading of every pass: what went down this pass on each device (a touch
// control, or a tap on the screen).
void noteInputSources(bool keyWentDown, bool buttonWentDown, bool touched = false);
// The label on a browser page's touch control, as the page prints it: "←", "ジャンプ" (Jump).
std::string touchCap(Action action);
// Back to "nothing pressed yet" (the start of a run).
void forgetInputSource();
// The cap of an action on the device used last: its bound key, or its bound button as the pad
// in use prints it.
std::string actionCap(Action action);
