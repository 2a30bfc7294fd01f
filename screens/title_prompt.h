// The title's "press start" prompt: a blinking line where the menu will open, naming the key
// that opens it. Only the attack action opens the menu, and a first-time player cannot guess
// that, so the line names the key the key configuration binds to attack today.
#pragma once

#include <string>

// The prompt for the key with this scan code, as UTF-8: "Ｚキーでスタート", "うえキーでスタート"
// for the up arrow. A key whose name the kana font cannot spell is called the attack key
// ("こうげきキーでスタート"). In English: "Press Z to start", "Press Up to start", and "Press the
// attack key to start".
std::string startPromptText(int scanCode);

// Whether the prompt is lit on frame `tick` of the press-start phase (0 is its first frame): lit
// for 40 frames, dark for 20, lit from the start.
bool startPromptLit(int tick);

// Draws the prompt centred across the screen below the logo.
void drawStartPrompt(int scanCode);
