// C_serihu: the text box of the story scenes. The box picture sits at the bottom of the screen,
// the speaker's name in its corner, and up to four lines of text appear one character at a time.
// "B" in the text waits for a press and "@" breaks the line; a line that would pass 18
// characters wraps, and a fifth line scrolls the others up. Once the whole text has been shown
// and confirmed with attack the box closes itself; the story director waits for that.
#pragma once

#include <string>

#include "objects/object.h"

class C_serihu : public C_chara {
 public:
  // text and speaker are Shift-JIS. The directors pass fontSize 12 and 8 (or 4) frames a
  // character, at (scrollX + 256, scrollY + 320), alpha 255.
  C_serihu(std::string text, int fontSize, int framesPerChar, double x, double y, int alpha, std::string speaker);
  void update() override;
  void draw() override;

  static constexpr int kSlots = 15;
  struct LineSlot {
    int row = 0;
    std::string text;
  };
  LineSlot lineSlots[kSlots];
  std::string text;
  std::string speaker;
  int fontSize;
  int framesPerChar;
  int revealWait = 0;
  int readPos = 0;
  int lineStart = 0;
  int curSlot = 0;
  int waitingKey = 0;
  int blinkCount = 0;
  int closing = 0;  // 0 open; 1, 2, 3 closing (3 = gone)
  int lineWidth = 340;
  int boxTextHeight = 96;
  int textOriginX = -168, textOriginY = -44;
  double widthFactor = 1.5;
  double lineFactor = 1.7;

 private:
  void startNewLine();
};
