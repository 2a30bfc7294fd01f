#include "story/dialogue_box.h"

#include <algorithm>
#include <utility>

#include "kit/kit.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "story/english_lines.h"
#include "text/kana_font.h"
#include "text/sjis.h"

C_serihu::C_serihu(std::string text_, int fontSize_, int framesPerChar_, double x_, double y_, int alpha_,
                   std::string speaker_)
    : C_chara(ObjKind::DialogueBox), text(std::move(text_)), speaker(std::move(speaker_)), fontSize(fontSize_), framesPerChar(framesPerChar_) {
  name = "serihu";
  x = x_;
  y = y_;
  alpha = alpha_;
  depth = 20;
  order = 20;
  // Nobody speaks the narrator's lines: their box has no name plate.
  graph = speaker.empty() ? wideGraph[kBoxWithoutPlate] : wideGraph[0];
  for (int i = 0; i < kSlots; ++i) lineSlots[i].row = i;
}

C_serihu::C_serihu(PacedText paced_, int fontSize_, int framesPerChar_, double x_, double y_, int alpha_,
                   std::string speaker_)
    : C_serihu(std::string(), fontSize_, framesPerChar_, x_, y_, alpha_, std::move(speaker_)) {
  paced = true;
  pacedText = std::move(paced_);
  pacedText.steps.resize(pacedText.parts.size(), 1);
}

std::vector<int> C_serihu::revealSteps(const std::string& sjis) {
  // The steps of update() below, without showing anything.
  std::vector<int> steps;
  const size_t end = sjis.size();
  size_t pos = 0;
  for (int n = 1;; ++n) {
    if (pos >= end) {
      steps.push_back(n);
      break;
    }
    if (sjis[pos] == 'B') {
      steps.push_back(n);
      n = 0;
      if (++pos >= end) break;
      continue;
    }
    if (sjis[pos] == '@') ++pos;
    if (pos < end) pos += 2;
  }
  return steps;
}

bool C_serihu::allShown() const { return paced ? pacedPart >= pacedText.parts.size() : readPos >= int(text.size()); }

void C_serihu::stepPaced() {
  if (pacedPart >= pacedText.parts.size()) {
    waitingKey = 1;
    return;
  }
  const std::string& part = pacedText.parts[pacedPart];
  const int steps = std::max(1, pacedText.steps[pacedPart]);
  ++pacedStep;
  // The letters are spread evenly over the steps before the last, which waits.
  const size_t letters = letterCount(part);
  const size_t target = pacedStep >= steps ? letters : (letters * size_t(pacedStep) + size_t(steps - 2)) / size_t(steps - 1);
  size_t shown = letterCount(part.substr(0, pacedShown));
  while (pacedShown < part.size() && (shown < target || pacedStep >= steps)) {
    if (part[pacedShown] == '\n') {
      ++pacedShown;
      startNewLine();
      continue;
    }
    // A full-width character shows whole.
    const size_t n = sjisLeadByte(static_cast<unsigned char>(part[pacedShown])) ? 2 : 1;
    lineSlots[curSlot].text += part.substr(pacedShown, n);
    pacedShown += n;
    ++shown;
  }
  if (pacedStep < steps) return;
  waitingKey = 1;
  ++pacedPart;
  pacedStep = 0;
  pacedShown = 0;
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
    if (menuPressed(MenuKey::Confirm) || screenTap().tapped) {  // a tap turns the page too
      waitingKey = 0;
      blinkCount = 0;
      if (allShown()) closing = 1;
    }
    return;
  }

  ++revealWait;
  if (menuHold(MenuKey::Down) > 0) revealWait = framesPerChar;  // down hurries: a character a frame
  if (revealWait < framesPerChar) return;

  if (paced) {
    stepPaced();
    revealWait = 0;
    return;
  }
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
