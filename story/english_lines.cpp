#include "story/english_lines.h"

#include <algorithm>

#include "text/sjis.h"

namespace {

// Bytes of the character at `i`: two for a Shift-JIS lead byte (the second may look like a
// marker or a space, so the pair is never split), else one.
size_t unitAt(const std::string& text, size_t i) {
  return sjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::vector<std::string> layOutEnglish(const std::string& text, int columns) {
  std::vector<std::string> parts(1);
  int column = 0;         // half-width cells used on the box's current line
  bool spaceDue = false;  // a space stands between the line so far and the next word
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == kEnglishWait) {
      ++i;
      if (i < text.size()) parts.emplace_back();
      continue;
    }
    if (c == kEnglishBreak) {
      parts.back() += '\n';
      column = 0;
      spaceDue = false;
      ++i;
      continue;
    }
    if (c == ' ') {
      spaceDue = column > 0;
      ++i;
      continue;
    }
    // The word's characters; a full-width one takes two cells, as it takes two bytes.
    std::vector<std::string> word;
    int width = 0;
    while (i < text.size() && text[i] != ' ' && text[i] != kEnglishWait && text[i] != kEnglishBreak) {
      const size_t n = unitAt(text, i);
      word.push_back(text.substr(i, n));
      width += int(n);
      i += n;
    }
    if (column > 0 && column + (spaceDue ? 1 : 0) + width > columns) {
      parts.back() += '\n';
      column = 0;
      spaceDue = false;
    }
    if (spaceDue) {
      parts.back() += ' ';
      ++column;
      spaceDue = false;
    }
    for (const std::string& ch : word) {
      // Only a word longer than a whole line is cut.
      if (column + int(ch.size()) > columns) {
        parts.back() += '\n';
        column = 0;
      }
      parts.back() += ch;
      column += int(ch.size());
    }
  }
  return parts;
}

size_t letterCount(const std::string& part) {
  size_t n = 0;
  for (size_t i = 0; i < part.size(); i += unitAt(part, i)) n += part[i] != '\n';
  return n;
}

std::string speakerPlate(const std::string& speaker) {
  std::string plate = speaker;
  std::replace(plate.begin(), plate.end(), '_', ' ');
  return plate;
}

EnglishLine englishLine(const StoryLineEntry& entry, const std::string& japanese, std::string& problem) {
  EnglishLine line;
  line.text.parts = layOutEnglish(toSjis(entry.text));
  line.text.steps = C_serihu::revealSteps(japanese);
  line.speaker = toSjis(speakerPlate(entry.speaker));
  if (line.text.steps.size() != line.text.parts.size()) {
    problem = std::to_string(line.text.parts.size() - 1) + " waits where the Japanese line has " +
              std::to_string(line.text.steps.size() - 1) + "; it shows at its own pace";
    line.text.steps.clear();
    for (const std::string& part : line.text.parts) line.text.steps.push_back(int(letterCount(part)) + 1);
  }
  return line;
}
