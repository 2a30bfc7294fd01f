#include "story/dialogue_box.h"

#include <utility>

#include "kit/kit.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "text/kana_font.h"

C_serihu::C_serihu(std::string text_, int fontSize_, int framesPerChar_, double x_, double y_, int alpha_,
                   std::string speaker_)
    : C_chara(ObjKind::DialogueBox), text(std::move(text_)), speaker(std::move(speaker_)), fontSize(fontSize_), framesPerChar(framesPerChar_) {
  name = "serihu";
  x = x_;
  y = y_;
  alpha = alpha_;
  depth = 20;
  order = 20;
  graph = wideGraph[0];
  for (int i = 0; i < kSlots; ++i) lineSlots[i].row = i;
}

void C_serihu::startNewLine() {
  curSlot = (curSlot + 1) % kSlots;
  // The text area is full: every line moves up one row and the top one leaves the box.
  if ((lineSlots[curSlot].row + 1) * fontSize * lineFactor > boxTextHeight) {
    for (LineSlot& s : lineSlots) {
      if (--s.row < 0) {
        s.row = kSlots - 1;
        s.text.clear();
      }
    }
    lineSlots[curSlot].text.clear();
  }
  lineStart = readPos;
}

void C_serihu::update() {
  if (closing > 0) {
    // The empty box stays one frame after the confirming press, then goes.
    if (closing == 1)
      for (int i = 0; i < kSlots; ++i) {
        lineSlots[i].text.clear();
        lineSlots[i].row = i;
      }
    if (++closing >= 3) state = kDying;
    return;
  }

  const int end = int(text.size());
  if (waitingKey == 1) {
    if (++blinkCount >= 40) blinkCount = 0;
    if (menuPressed(MenuKey::Confirm)) {
      waitingKey = 0;
      blinkCount = 0;
      if (readPos >= end) closing = 1;
    }
    return;
  }

  ++revealWait;
  if (menuHold(MenuKey::Down) > 0) revealWait = framesPerChar;  // down hurries: a character a frame
  if (revealWait < framesPerChar) return;

  if (readPos >= end) {
    waitingKey = 1;
    revealWait = 0;
    return;
  }
  if (text[size_t(readPos)] == 'B') {
    // A pause inside the text: the reveal goes on in the same line after the press.
    waitingKey = 1;
    revealWait = 0;
    ++readPos;
    return;
  }
  if (text[size_t(readPos)] == '@') {
    ++readPos;
    startNewLine();
  } else {
    const int n = (readPos - lineStart) / 2 + 1;
    if (n * fontSize * widthFactor > lineWidth) startNewLine();
  }
  // A text that ends in "@" has nothing left to show; the next frame finds the end.
  if (readPos < end) {
    lineSlots[curSlot].text += text.substr(size_t(readPos), 2);
    readPos += 2;
  }
  revealWait = 0;
}

void C_serihu::draw() {
  const double X = x - scrollX, Y = y - scrollY;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawRotaGraphF(float(X), float(Y), 1.0, 0.0, graph, TRUE, FALSE);
  if (!speaker.empty()) drawKanaString(speaker, 1, X - 180, Y - 76, 12);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  // The "next" marker blinks while the box waits: off for 20 frames, then on for 20.
  if (blinkCount >= 20) DrawRotaGraphF(float(X + 168), float(Y + 38), 1.0, 0.0, smallGraph[50], TRUE, FALSE);
  for (const LineSlot& s : lineSlots)
    drawKanaString(s.text, 1, X + textOriginX, Y + textOriginY + s.row * fontSize * lineFactor, fontSize);
}
