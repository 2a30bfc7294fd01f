// C_prop: the simple pieces of the story scenes and of the ending (story/story_piece.h): the
// location backdrops (50-53), the game-over picture (54), the ending's box (55), the heroine's
// costume line-up (56-62), the confetti spawner and its pieces (63, 64), the credit panels
// (65-79) and the last picture (80). C_kuroino is the staff roll that scrolls the panels across
// the screen.
#pragma once

#include "objects/object.h"
#include "story/story_piece.h"

// The game-over picture, of the costume she died in: the one prop a screen creates.
constexpr int kPropGameOver = 54;

// The picture of a centred prop: a location backdrop (50-53), the game-over picture of the
// costume she died in (54), the last picture (80).
int backdropPicture(int kind);

class C_prop : public C_mkodogu {
 public:
  // Sets its picture and, for the confetti, its random fall (in that order: replays depend on it).
  C_prop(double x, double y, int kind);

  int stepFrame = 0;                // the confetti spawner's count
  double fallSpeed = 0, drift = 0;  // falling confetti only

 private:
  void step() override;
};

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
// The factory's creator for "etubaki": the costume line-up and the confetti spawner.
void createEndingLineUp(double x, double y);
