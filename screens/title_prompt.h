// The title's "press start" prompt: a blinking line where the menu will open, naming the key
// or button that opens it. On the keyboard only the attack action's key (and Return) opens the
// menu, and a first-time player cannot guess that, so the line names the key the key
// configuration binds to attack today; on a pad it names the south button, which confirms in
// every menu. The device is the one the player pressed something on last.
#pragma once

#include <string>

// The prompt for the key with this scan code, as UTF-8: "Ｚキーでスタート", "うえキーでスタート"
// for the up arrow. A key whose name the kana font cannot spell is called the attack key
// ("こうげきキーでスタート"). In English: "Press Z to start", "Press Up to start", and "Press the
// attack key to start".
std::string startPromptText(int scanCode);

// The prompt for a pad whose buttons are printed as `labels` (the kit's PAD_LABELS_*):
// "Ａボタンでスタート", "×ボタンでスタート"; in English "Press A to start", "Press Cross to start".
std::string startPromptForPad(int labels);
// The line a touch screen shows: tap anywhere.
const char* startPromptForTouch();

// Whether the prompt is lit on frame `tick` of the press-start phase (0 is its first frame): lit
// for 40 frames, dark for 20, lit from the start.
bool startPromptLit(int tick);

// Draws the prompt for the device used last, centred across the screen below the logo.
void drawStartPrompt();
