// The two end screens. C_over: the game-over menu, continue (fresh lives at the entry screen of
// the same map) or end (back to the title), over a picture of the costume she fell in.
// C_cong: the congratulations picture after the staff roll on normal and hard.
#pragma once

#include "objects/object.h"

class C_over : public C_chara {
 public:
  C_over();
  void update() override;

  int cursor = 0;  // 0 continue, 1 end
  int done = 0;
};

class C_cong : public C_chara {
 public:
  C_cong();
  void update() override;

  int confirmed = 0;
  int leaving = 0;
};

// The factory's creators: "over" (with the game-over picture) and "cong".
void createGameOver(double x, double y);
void createCongratulations(double x, double y);
