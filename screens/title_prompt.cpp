#include "screens/title_prompt.h"

#include "kit/kit.h"
#include "screens/key_config.h"
#include "screens/plated_line.h"
#include "state/input_names.h"
#include "state/language.h"

namespace {

constexpr int kLitFrames = 40, kBlinkFrames = 60;
// Where the menu opens (C_title's picture centre is y 300): the prompt stands in its place, on
// the grass below the heroine and clear of the logo.
constexpr double kPromptCentreY = 300;
constexpr double kPromptSize = 18;

// The kana font's spelling of one character of a key label: full-width letters, digits and
// the few signs it has; "" when it has none.
std::string fontSpelling(char c) {
  static const char* const kDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  static const char* const kLetters[26] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ",
                                           "Ｊ", "Ｋ", "Ｌ", "Ｍ", "Ｎ", "Ｏ", "Ｐ", "Ｑ", "Ｒ",
                                           "Ｓ", "Ｔ", "Ｕ", "Ｖ", "Ｗ", "Ｘ", "Ｙ", "Ｚ"};
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
  switch (c) {
    case '+': return "＋";
    case '-': return "－";
    case '?': return "？";
    default: return "";
  }
}

// The key's name as the prompt says it, "" when the font cannot spell it.
std::string keyWord(int scanCode) {
  switch (scanCode) {
    case 200: return "うえ";  // the arrow keys: the font has no arrows
    case 203: return "ひだり";
    case 205: return "みぎ";
    case 208: return "した";
    case 57: return "スペース";
    default: break;
  }
  std::string word;
  for (const char* c = keyName(scanCode); *c != '\0'; ++c) {
    const std::string glyph = fontSpelling(*c);
    if (glyph.empty()) return "";
    word += glyph;
  }
  return word;
}

// The key's name in English: the key configuration's label, which the half-width letters spell.
std::string englishKeyWord(int scanCode) {
  const char* name = keyName(scanCode);
  for (const char* c = name; *c != '\0'; ++c)
    if (static_cast<unsigned char>(*c) >= 0x80) return "";
  return name;
}

// The pad's label in the font's letters: its Latin letters and digits full width ("Ａボタン").
std::string fullWidthLabel(const std::string& label) {
  std::string out;
  for (char c : label) {
    const std::string glyph = static_cast<unsigned char>(c) < 0x80 ? fontSpelling(c) : "";
    out += glyph.empty() ? std::string(1, c) : glyph;
  }
  return out;
}

}  // namespace

std::string startPromptForPad(int labels) {
  // Every menu confirms with the south button on a pad, whatever play binds to it.
  if (gameLanguage == Language::English) return "Press " + padName(kPadSouth, labels) + " to start";
  return fullWidthLabel(padName(kPadSouth, labels)) + "でスタート";
}

std::string startPromptText(int scanCode) {
  if (gameLanguage == Language::English) {
    const std::string key = englishKeyWord(scanCode);
    return key.empty() ? std::string("Press the attack key to start") : "Press " + key + " to start";
  }
  const std::string key = keyWord(scanCode);
  return (key.empty() ? std::string("こうげき") : key) + "キーでスタート";
}

bool startPromptLit(int tick) { return tick >= 0 && tick % kBlinkFrames < kLitFrames; }

const char* startPromptForTouch() { return inLanguage("タップでスタート", "Tap to start"); }

void drawStartPrompt() {
  switch (sourceUsedLast()) {
    case InputSource::Pad: drawPlatedLine(startPromptForPad(GetJoypadLabels()), kPromptCentreY, kPromptSize); break;
    case InputSource::Touch: drawPlatedLine(startPromptForTouch(), kPromptCentreY, kPromptSize); break;
    case InputSource::Keyboard:
      drawPlatedLine(startPromptText(keyMap[ACT_ATTACK]), kPromptCentreY, kPromptSize);
      break;
  }
}
