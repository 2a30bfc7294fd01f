/*
 * Turns scan codes, joypad bits and actions into the words shown to the player, in the language
 * and button print in use. Two families share the tables: keyName and padName give the longer
 * names, keyCap and buttonCap the short ones. The input reading reports presses through
 * noteInputSources, which remembers the last device in gSource; actionCap asks sourceUsedLast for
 * that device and looks up the action's current binding.
 */
#include "state/input_names.h"

#include "kit/kit.h"
#include "state/language.h"

namespace {

struct KeyLabel {
  int code;
  const char* label;
  const char* english = nullptr;  // where the label is not already English
  const char* cap = nullptr;      // where a cap shows less than the sheet
};
// Being listed here is what gives a key a name: Escape (1) and Return (28) are absent, so keyName
// and keyCap answer "" for them. The scan codes follow no order, hence the linear search in
// findKey.
constexpr KeyLabel kKeyLabels[] = {
    {2, "1"},   {3, "2"},   {4, "3"},   {5, "4"},   {6, "5"},   {7, "6"},   {8, "7"},    {9, "8"},    {10, "9"},
    {11, "0"},  {12, "-"},  {144, "^"}, {125, "\\"}, {16, "Q"}, {17, "W"},  {18, "E"},   {19, "R"},   {20, "T"},
    {21, "Y"},  {22, "U"},  {23, "I"},  {24, "O"},  {25, "P"},  {145, "@"}, {26, "["},   {30, "A"},   {31, "S"},
    {32, "D"},  {33, "F"},  {34, "G"},  {35, "H"},  {36, "J"},  {37, "K"},  {38, "L"},   {39, "+"},   {146, "*"},
    {27, "]"},  {44, "Z"},  {45, "X"},  {46, "C"},  {47, "V"},  {48, "B"},  {49, "N"},   {50, "M"},   {51, "<"},
    {52, ">"},  {53, "?"},  {43, "_"},  {57, "スペース", "Space"}, {200, "↑キー", "Up", "↑"},
    {203, "←キー", "Left", "←"}, {208, "↓キー", "Down", "↓"}, {205, "→キー", "Right", "→"},
};

const KeyLabel* findKey(int scanCode) {
  for (const KeyLabel& k : kKeyLabels)
    if (k.code == scanCode) return &k;
  return nullptr;
}

// A game controller's buttons by what is printed on them, in the order of the joypad bits from
// Start (state/input.h).
const char* const kLetters[12] = {"Start", "B", "A", "X", "Y", "LB", "RB", "Back", "LT", "RT", "LS", "RS"};
const char* const kShapes[12] = {"Start", "Circle", "Cross", "Square", "Triangle", "L1",
                                 "R1",    "Select", "L2",    "R2",     "L3",       "R3"};
const char* const kLettersJa[12] = {"スタート", "Bボタン", "Aボタン", "Xボタン", "Yボタン", "LB",
                                    "RB",       "BACK",    "LT",      "RT",      "LS",      "RS"};
const char* const kShapesJa[12] = {"スタート", "○ボタン", "×ボタン", "□ボタン", "△ボタン", "L1",
                                   "R1",       "セレクト", "L2",      "R2",      "L3",      "R3"};
// On a cap the shapes are drawn, in both languages.
const char* const kShapeCaps[12] = {"Start", "○", "×", "□", "△", "L1", "R1", "Select", "L2", "R2", "L3", "R3"};
const char* const kArrowCaps[4] = {"↓", "←", "→", "↑"};  // the d-pad's bits 0..3

// True for bits 4 to 15 unless the pad is labelled by numbers. PAD_LABELS_NONE passes too, and
// since it is not the shapes either, the letters are used when no pad is connected. The upper
// bound also keeps `bit - kPadStart` within the 12 entries of the name tables.
bool namedButton(int bit, int labels) { return bit >= kPadStart && bit < kUsablePadBits && labels != PAD_LABELS_NUMBERS; }

// Has one state more than InputSource, so that "nothing pressed yet" stays apart from a real
// choice of the keyboard.
enum class Source { NotYet, Keyboard, Pad, Touch };
Source gSource = Source::NotYet;

}  // namespace

const char* keyName(int scanCode) {
  const KeyLabel* k = findKey(scanCode);
  if (!k) return "";
  return k->english ? inLanguage(k->label, k->english) : k->label;
}

// Tries the directions first, then the printed names, then plain numbers. Bit 6 is "A" with
// letters, "Cross" with shapes and "Button 3" with numbers in English. Bits 16 to 31 have no
// printed name and always get a number; anything else gives "".
std::string padName(int bit, int labels) {
  if (gameLanguage == Language::English) {
    static const char* const kDirections[4] = {"Pad down", "Pad left", "Pad right", "Pad up"};
    if (bit >= 0 && bit <= 3) return kDirections[bit];
    if (namedButton(bit, labels)) return (labels == PAD_LABELS_SHAPES ? kShapes : kLetters)[bit - kPadStart];
    return bit >= 4 && bit <= 31 ? "Button " + std::to_string(bit - 3) : "";
  }
  static const char* const kDirectionsJa[4] = {"↓パッド", "←パッド", "→パッド", "↑パッド"};
  if (bit >= 0 && bit <= 3) return kDirectionsJa[bit];
  // A raw joystick's buttons only by their numbers.
  if (namedButton(bit, labels)) return (labels == PAD_LABELS_SHAPES ? kShapesJa : kLettersJa)[bit - kPadStart];
  if (bit >= 4 && bit <= 31) return std::to_string(bit - 3) + "ボタン";
  return "";
}

std::string keyCap(int scanCode) {
  const KeyLabel* k = findKey(scanCode);
  if (!k) return "";
  // Only the arrows have a cap of their own; other keys, the space bar included, use their name in
  // the current language.
  return k->cap ? k->cap : keyName(scanCode);
}

std::string buttonCap(int bit, int labels) {
  if (bit >= 0 && bit <= 3) return kArrowCaps[bit];
  if (namedButton(bit, labels)) {
    // Start, and Select below, are words rather than symbols, so unlike the other buttons they
    // follow the language.
    if (bit == kPadStart) return inLanguage("スタート", "Start");
    if (labels == PAD_LABELS_SHAPES) return bit == kPadBack ? inLanguage("セレクト", "Select") : kShapeCaps[bit - kPadStart];
    return kLetters[bit - kPadStart];
  }
  return bit >= 4 && bit <= 31 ? std::to_string(bit - 3) : "";
}

InputSource sourceUsedLast() {
  switch (gSource) {
    case Source::Keyboard: return InputSource::Keyboard;
    case Source::Pad: return InputSource::Pad;
    case Source::Touch: return InputSource::Touch;
    case Source::NotYet: break;
  }
  // Asked afresh on every call, so until the first press the prompts change as a pad is connected
  // or removed.
  return GetJoypadLabels() != PAD_LABELS_NONE ? InputSource::Pad : InputSource::Keyboard;
}

// When several devices report in the same pass the pad wins, then the keyboard, then touch. With
// nothing reported the last source stays, so prompts do not flicker between presses.
void noteInputSources(bool keyWentDown, bool buttonWentDown, bool touched) {
  if (buttonWentDown) gSource = Source::Pad;
  else if (keyWentDown) gSource = Source::Keyboard;
  else if (touched) gSource = Source::Touch;
}

std::string touchCap(Action action) {
  switch (action) {
    case ACT_LEFT: return "←";
    case ACT_RIGHT: return "→";
    case ACT_UP: return "↑";
    case ACT_DOWN: return "↓";
    case ACT_ATTACK: return inLanguage("こうげき", "Attack");
    case ACT_JUMP: return inLanguage("ジャンプ", "Jump");
    case ACT_PAUSE: return inLanguage("ポーズ", "Pause");
    case ACT_ITEM: return inLanguage("アイテム", "Item");
  }
  return "";
}

void forgetInputSource() { gSource = Source::NotYet; }

// Reads padMap and keyMap at each call, so a changed binding shows at once; touch controls are
// named by the action itself, as they have no binding. With the default bindings ACT_ATTACK gives
// "Z" on the keyboard, "X" on a pad with letters and "□" on one with shapes.
std::string actionCap(Action action) {
  switch (sourceUsedLast()) {
    case InputSource::Pad: return buttonCap(padMap[action], GetJoypadLabels());
    case InputSource::Touch: return touchCap(action);
    case InputSource::Keyboard: break;
  }
  return keyCap(keyMap[action]);
}
