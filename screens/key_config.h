// C_kconf: the key configuration sheet. Up and down (or a click of the mouse) choose a row;
// confirm on an action's row listens for the joypad button and/or the key to bind to it, and the
// first one pressed is bound. The last rows restore the defaults and save; back saves and
// leaves too. On a pad the screen follows the menus' convention (south confirms, east goes back)
// whatever play binds to those buttons, so a player with only a pad can always rebind and leave.
#pragma once

#include <string>

#include "kit/kit.h"
#include "objects/object.h"
#include "state/input.h"
#include "state/input_names.h"

// The lowest scan code held down now, or -1.
int firstKeyDown();

class C_kconf : public C_chara {
 public:
  // The sheet's rows: the heading, the eight actions, then the two buttons under them and an
  // empty margin (which only a click can light).
  static constexpr int kRowHeading = 0, kFirstActionRow = 1, kLastActionRow = 8, kRowDefaults = 9, kRowSave = 10,
                       kRowMargin = 11;

  C_kconf();
  void update() override;
  void draw() override;

  int done = 0;
  int cursor = kRowHeading;  // the lit row; the heading until the first choice
  int selectedRow = 0;       // the action row listening for a key or button, 0 for none
  int clickLatch = 0;
  int tick = 0;              // frames on the sheet, for the listening row's blinking

 private:
  bool click();   // true when a click chose a row this frame
  void listen();  // binds what went down this frame to the listening row
  void light(int row);   // moves the cursor there
  void choose(int row);  // does the row's work: listen, restore the defaults or save and leave
  void leave();
};

void createKeyConfig(double x, double y);
