// C_serihu: the text box of the story scenes. The box picture sits at the bottom of the screen,
// the speaker's name in its corner, and up to four lines of text appear one character at a time.
// "B" in the text waits for a press and "@" breaks the line; a line that would pass 18
// characters wraps, and a fifth line scrolls the others up. Once the whole text has been shown
// and confirmed with attack the box closes itself; the story director waits for that.
#pragma once

#include <string>
#include <vector>

#include "objects/object.h"

class C_serihu : public C_chara {
 public:
  // A text of half-width letters (English), laid out beforehand and shown at the pace of the
  // Japanese line it translates: each part between two waits takes as many reveal steps as the
  // Japanese part does, so the box waits and closes on the same frames in either language and a
  // replay plays the same.
  struct PacedText {
    std::vector<std::string> parts;  // the text between waits, "\n" where a line breaks
    std::vector<int> steps;          // reveal steps of each part, its wait (or the end) included
  };

  // text and speaker are Shift-JIS. The directors pass fontSize 12 and 8 (or 4) frames a
  // character, at (scrollX + 256, scrollY + 320), alpha 255.
  C_serihu(std::string text, int fontSize, int framesPerChar, double x, double y, int alpha, std::string speaker);
  C_serihu(PacedText paced, int fontSize, int framesPerChar, double x, double y, int alpha, std::string speaker);
  void update() override;
  void draw() override;

  // The reveal steps a box of this Shift-JIS text takes for each part between its waits: one a
  // character, one for the wait or the end. A "B" at the very end is the last wait.
  static std::vector<int> revealSteps(const std::string& sjis);
  // Whether the whole text has been shown: the next confirming press closes the box.
  bool allShown() const;

  // The cell of よこなが.png with the box alone, for the lines nobody speaks.
  static constexpr int kBoxWithoutPlate = 19;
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
  // A paced text, and how far it has come: the part, its reveal steps taken, its bytes shown.
  bool paced = false;
  PacedText pacedText;
  size_t pacedPart = 0;
  int pacedStep = 0;
  size_t pacedShown = 0;

 private:
  void startNewLine();
  void stepPaced();
};
