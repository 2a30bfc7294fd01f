// C_kconf: the key configuration sheet. The player clicks a row with the mouse, then presses
// the joypad button and/or the key for that action; the last rows restore the defaults and
// save. The only screen that uses the mouse.
#pragma once

#include <string>

#include "objects/object.h"

// Labels of keyboard scan codes and joypad bits as the sheet shows them; "" for a key that
// cannot be assigned.
const char* keyName(int scanCode);
std::string padName(int bit);
// The lowest scan code held down now, or -1.
int firstKeyDown();

class C_kconf : public C_chara {
 public:
  C_kconf();
  void update() override;
  void draw() override;

  int done = 0;
  int selectedRow = 0;
  int clickLatch = 0;
};

void createKeyConfig(double x, double y);
