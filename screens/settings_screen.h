// C_settings: the options screen the title opens over its picture, for the settings of
// state/settings.h a player changes there: the game speed (50 to 100 %), the forgiving jumps, and
// the loudness of the music and of the effects (0 to 100 %), and the language (each language's row
// value in its own words, so a player who reads only one finds it). Up and down pick a row, left and
// right or confirm change it, and back (or confirm on the last row, "もどる") leaves; leaving
// writes the settings file. Drawn with the kana font over panels of the kit's boxes.
#pragma once

#include <functional>

#include "objects/object.h"

class C_settings : public C_chara {
 public:
  // `onLeave` runs once, in the frame the screen leaves, after the file is written.
  explicit C_settings(std::function<void()> onLeave);
  void update() override;
  void draw() override;

  enum Row { kRowSpeed = 0, kRowJumps = 1, kRowMusic = 2, kRowEffects = 3, kRowLanguage = 4, kRowBack = 5 };
  int cursor = kRowSpeed;

 private:
  void leave();
  std::function<void()> onLeave_;
};

// What a row does (C_settings::Row), in the line under the screen.
const char* settingsRowHelp(int row);

// The game speed one step faster (dir 1) or slower (dir -1): the next multiple of the step, held
// within the slowest and the normal speed.
int stepGameSpeed(int speed, int dir);
// A volume one step louder (dir 1) or softer (dir -1), held within silence and full.
int stepVolume(int volume, int dir);
