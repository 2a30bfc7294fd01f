#include "screens/title_prompt.h"

#include "kit/kit.h"
#include "screens/key_config.h"
#include "state/language.h"
#include "text/kana_font.h"
#include "text/sjis.h"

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

}  // namespace

std::string startPromptText(int scanCode) {
  if (gameLanguage == Language::English) {
    const std::string key = englishKeyWord(scanCode);
    return key.empty() ? std::string("Press the attack key to start") : "Press " + key + " to start";
  }
  const std::string key = keyWord(scanCode);
  return (key.empty() ? std::string("こうげき") : key) + "キーでスタート";
}

bool startPromptLit(int tick) { return tick >= 0 && tick % kBlinkFrames < kLitFrames; }

void drawStartPrompt(int scanCode) {
  const std::string line = toSjis(startPromptText(scanCode));
  // Each character steps 0.8 of the size per byte, two bytes a full-width character; the line is
  // centred on the middle of the screen.
  const double characters = kanaCentringWidth(line);
  const double step = kPromptSize * 1.6;
  const double left = 256 - (characters - 1) * step / 2 - kPromptSize * 0.5;
  // A dark plate with cut corners, like the menu that takes its place, keeps the white letters
  // readable on the pale sky and the grass.
  const int halfW = int(characters * step / 2) + 10, halfH = int(kPromptSize * 0.9);
  const int cy = int(kPromptCentreY);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 170);
  const unsigned plate = GetColor(32, 40, 80);
  DrawBox(256 - halfW + 3, cy - halfH, 256 + halfW - 3, cy + halfH, plate, TRUE);
  DrawBox(256 - halfW, cy - halfH + 3, 256 - halfW + 3, cy + halfH - 3, plate, TRUE);
  DrawBox(256 + halfW - 3, cy - halfH + 3, 256 + halfW, cy + halfH - 3, plate, TRUE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  drawKanaString(line, 1, left, kPromptCentreY - kPromptSize * 0.7, kPromptSize);
}
