#include "screens/key_config.h"

#include "effects/fades.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/language.h"
#include "state/saves.h"
#include "state/scene_rows.h"

namespace {

constexpr int kRowDefaults = 9, kRowSave = 10;
// Only the first 16 joypad bits have hold counters; a higher one could never be read back.
constexpr int kUsablePadBits = 16;

// Sheet rows 1-8 in order: up, right, down, left, then the four buttons.
constexpr Action kRowAction[8] = {ACT_UP, ACT_RIGHT, ACT_DOWN, ACT_LEFT, ACT_ATTACK, ACT_JUMP, ACT_PAUSE, ACT_ITEM};

struct KeyLabel {
  int code;
  const char* label;
  const char* english = nullptr;  // where the label is not already English
};
constexpr KeyLabel kKeyLabels[] = {
    {2, "1"},   {3, "2"},   {4, "3"},   {5, "4"},   {6, "5"},   {7, "6"},   {8, "7"},    {9, "8"},    {10, "9"},
    {11, "0"},  {12, "-"},  {144, "^"}, {125, "\\"}, {16, "Q"}, {17, "W"},  {18, "E"},   {19, "R"},   {20, "T"},
    {21, "Y"},  {22, "U"},  {23, "I"},  {24, "O"},  {25, "P"},  {145, "@"}, {26, "["},   {30, "A"},   {31, "S"},
    {32, "D"},  {33, "F"},  {34, "G"},  {35, "H"},  {36, "J"},  {37, "K"},  {38, "L"},   {39, "+"},   {146, "*"},
    {27, "]"},  {44, "Z"},  {45, "X"},  {46, "C"},  {47, "V"},  {48, "B"},  {49, "N"},   {50, "M"},   {51, "<"},
    {52, ">"},  {53, "?"},  {43, "_"},  {57, "スペース", "Space"}, {200, "↑キー", "Up"}, {203, "←キー", "Left"},
    {208, "↓キー", "Down"}, {205, "→キー", "Right"},
};

}  // namespace

const char* keyName(int scanCode) {
  for (const KeyLabel& k : kKeyLabels)
    if (k.code == scanCode) return k.english ? inLanguage(k.label, k.english) : k.label;
  return "";
}

std::string padName(int bit) {
  if (gameLanguage == Language::English) {
    static const char* const kDirections[4] = {"Pad down", "Pad left", "Pad right", "Pad up"};
    if (bit >= 0 && bit <= 3) return kDirections[bit];
    return bit >= 4 && bit <= 31 ? "Button " + std::to_string(bit - 3) : "";
  }
  switch (bit) {
    case 0: return "↓パッド";
    case 1: return "←パッド";
    case 2: return "→パッド";
    case 3: return "↑パッド";
    default: break;
  }
  if (bit >= 4 && bit <= 31) return std::to_string(bit - 3) + "ボタン";
  return "";
}

int firstKeyDown() {
  char keys[256];
  GetHitKeyStateAll(keys);
  for (int k = 0; k < 256; ++k)
    if (keys[k] == 1) return k;
  return -1;
}

C_kconf::C_kconf() : C_chara(ObjKind::Screen) {
  name = "kconf";
  depth = 10;
  x = 256;
  y = 192;
  hw = 128;
  hh = 176;
  graph = kconfGraph[0];
}

void C_kconf::update() {
  if (done) return;
  const bool leftDown = (GetMouseInput() & MOUSE_INPUT_LEFT) != 0;
  if (leftDown && clickLatch == 0) {
    int mx = 0, my = 0;
    GetMousePoint(&mx, &my);
    if (x - hw <= mx && mx <= x + hw && y - hh <= my && my <= y + hh) {
      selectedRow = int((my - (y - hh)) / 32);
      if (selectedRow >= 0 && selectedRow <= 11) graph = kconfGraph[selectedRow];
    }
    clickLatch = 1;  // one press selects once
  } else if (!leftDown && clickLatch == 1) {
    clickLatch = 0;
  }

  if (selectedRow >= 1 && selectedRow <= 8) {
    const Action action = kRowAction[selectedRow - 1];
    const unsigned mask = unsigned(GetJoypadInputState(DX_INPUT_PAD1));
    for (int bit = 0; bit < kUsablePadBits; ++bit)
      if (mask & (1u << bit)) {
        padMap[action] = bit;
        break;
      }
    const int k = firstKeyDown();
    if (k >= 0 && *keyName(k) != '\0') keyMap[action] = k;
  } else if (selectedRow == kRowDefaults) {
    resetKeyConfig();
    selectedRow = 0;  // the sheet keeps row 9 lit; the help text goes back to its first form
  } else if (selectedRow == kRowSave) {
    saveKeyConfig();  // a failure is reported on the log; the screen leaves all the same
    done = 1;
    objList.addBack(new C_feedout(kSceneTitle, 0));
  }
}

void C_kconf::draw() {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawRotaGraphF(float(x - scrollX), float(y - scrollY), exRate, angle * 3.1415926 / 180, graph, TRUE, FALSE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);

  const unsigned white = GetColor(255, 255, 255);
  static const char* const kPickRow[3] = {"設定する項目を", "マウスでクリッ", "クして下さい"};
  static const char* const kPressKey[3] = {"割り当てるキー", "またはボタンを", "押してください"};
  static const char* const kPickRowEn[3] = {"Click the row", "to change with", "the mouse"};
  static const char* const kPressKeyEn[3] = {"Press the key", "or the button", "to use for it"};
  const bool english = gameLanguage == Language::English;
  const char* const* help = selectedRow == 0 ? (english ? kPickRowEn : kPickRow) : (english ? kPressKeyEn : kPressKey);
  for (int i = 0; i < 3; ++i) DrawString(5, 10 + 18 * i, help[i], white, 0);

  const unsigned black = GetColor(0, 0, 0);
  for (int k = 0; k < 8; ++k) {
    const Action action = kRowAction[k];
    const int rowY = int(y - hh + 40 + 32 * k);
    DrawFormatString(int(x - 24), rowY, black, "%s", padName(padMap[action]).c_str());
    DrawFormatString(int(x + 56), rowY, black, "%s", keyName(keyMap[action]));
  }
}

void createKeyConfig(double, double) { objList.addFront(new C_kconf); }
