// The simple pieces of the story scenes and of the ending, all C_mkodogu kinds: the location
// backdrops (50-53), the game-over picture (54), the ending's box (55), the heroine's costume
// line-up (56-62), the confetti spawner and its pieces (63, 64), the credit panels (65-79) and
// the last picture (80). C_kuroino is the staff roll that scrolls the panels across the screen.
#pragma once

#include "objects/object.h"

class C_mkodogu;

// Draw depth of a prop kind.
int propDepth(int kind);
// The picture and the random values of a new prop (called by its construction).
void setUpProp(C_mkodogu& p);
// One frame of a prop.
void updateProp(C_mkodogu& p);

class C_kuroino : public C_chara {
 public:
  C_kuroino();
  void update() override;

  static constexpr int kPanels = 15;
  static constexpr int kDelays[kPanels] = {1, 200, 200, 200, 200, 200, 200, 300, 460, 330, 240, 340, 300, 300, 400};
  int frameCount = 0;
  int panelIndex = 0;  // panels added; 16 waits for the player; 17 finished
  int finished = 0;
};

// The factory's creator for "staff": the staff roll and the ending's box picture.
void createStaffRoll(double x, double y);
