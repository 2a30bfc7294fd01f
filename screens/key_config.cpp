#include "screens/key_config.h"

#include <algorithm>
#include <initializer_list>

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

// Sheet rows 1-8 in order: up, right, down, left, then the four buttons.
constexpr Action kRowAction[8] = {ACT_UP, ACT_RIGHT, ACT_DOWN, ACT_LEFT, ACT_ATTACK, ACT_JUMP, ACT_PAUSE, ACT_ITEM};

}  // namespace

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
  graph = kconfGraph[kRowHeading];
}

bool C_kconf::click() {
  const bool leftDown = (GetMouseInput() & MOUSE_INPUT_LEFT) != 0;
  if (!leftDown) {
    clickLatch = 0;
    return false;
  }
  if (clickLatch == 1) return false;  // one press selects once
  clickLatch = 1;
  int mx = 0, my = 0;
  GetMousePoint(&mx, &my);
  if (mx < x - hw || mx > x + hw || my < y - hh || my > y + hh) return false;
  const int row = int((my - (y - hh)) / 32);
  if (row < kRowHeading || row > kRowMargin) return false;
  light(row);
  choose(row);
  return true;
}

void C_kconf::light(int row) {
  cursor = row;
  graph = kconfGraph[row];
  selectedRow = 0;
}

void C_kconf::choose(int row) {
  if (row >= kFirstActionRow && row <= kLastActionRow) {
    selectedRow = row;
    tick = 0;  // the row's labels blink from their lit half
  } else if (row == kRowDefaults) {
    resetKeyConfig();  // the sheet keeps row 9 lit; the help text goes back to its first form
  } else if (row == kRowSave) {
    leave();
  }
}

void C_kconf::leave() {
  saveKeyConfig();  // a failure is reported on the log; the screen leaves all the same
  done = 1;
  objList.addBack(new C_feedout(kSceneTitle, 0));
}

void C_kconf::listen() {
  // Escape cannot be bound: a tap of it stops listening, so a keyboard player can change their mind.
  if (keyHold[kEscapeKey] == 1) {
    selectedRow = 0;
    return;
  }
  const Action action = kRowAction[selectedRow - 1];
  bool bound = false;
  for (int bit = 0; bit < kUsablePadBits; ++bit)
    if (buttonHold[bit] == 1) {
      padMap[action] = bit;
      bound = true;
      break;
    }
  for (int k = 0; k < 256; ++k)
    if (keyHold[k] == 1 && *keyName(k) != '\0') {
      keyMap[action] = k;
      bound = true;
      break;
    }
  // A button and a key pressed together are both bound. The row then stops listening, and the
  // press that bound it (an arrow, the confirm button) does nothing more on the sheet.
  if (bound) selectedRow = 0;
}

void C_kconf::update() {
  if (done) return;
  ++tick;
  if (click()) return;
  if (selectedRow != 0) {
    listen();
    return;
  }
  // A key that means two things here does the first of them: moving before confirming,
  // confirming before leaving. The cursor stops at the first action and at the save row.
  if (menuPressed(MenuKey::Up)) {
    light(cursor <= kFirstActionRow ? kFirstActionRow : std::min(cursor - 1, int(kRowSave)));
  } else if (menuPressed(MenuKey::Down)) {
    light(cursor >= kRowSave ? kRowSave : std::max(cursor + 1, int(kFirstActionRow)));
  } else if (menuConfirmed()) {
    choose(cursor);
  } else if (menuPressed(MenuKey::Back)) {
    leave();
  }
}

void C_kconf::draw() {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawRotaGraphF(float(x - scrollX), float(y - scrollY), exRate, angle * 3.1415926 / 180, graph, TRUE, FALSE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);

  // How to use the sheet, in the margins beside it (seven characters wide): the keys and
  // buttons that confirm and go back are named as the keyboard and the pad show them.
  const unsigned white = GetColor(255, 255, 255);
  const int labels = GetJoypadLabels();
  auto column = [white](int left, std::initializer_list<std::string> lines) {
    int row = 0;
    for (const std::string& line : lines) DrawString(left, 10 + 18 * row++, line.c_str(), white, 0);
  };
  const std::string confirmKey = keyName(keyMap[ACT_ATTACK]), backKey = keyName(keyMap[ACT_JUMP]);
  if (gameLanguage == Language::English) {
    if (selectedRow == 0)
      column(5, {"Up, down:", " choose", "", "Confirm:", " " + confirmKey, " " + padName(kPadSouth, labels), "",
                 "Back:", " " + backKey, " " + padName(kPadEast, labels), "", "(saves and", " returns)"});
    else
      column(5, {"Press the", "key or", "button", "to use", "", "Esc", "cancels"});
    column(392, {"The mouse", "works too:", "click a row"});
  } else {
    if (selectedRow == 0) {
      column(5, {"↑↓：えらぶ", "", "決定：", "　" + confirmKey, "　" + padName(kPadSouth, labels), "",
                 "もどる：", "　" + backKey, "　" + padName(kPadEast, labels), "", "（保存して", "　タイトルへ）"});
    } else {
      column(5, {"割り当てる", "キーか", "ボタンを", "押して", "ください", "", "Escで", "取り消し"});
    }
    column(392, {"マウスでも", "クリック", "できます"});
  }

  const unsigned black = GetColor(0, 0, 0);
  for (int k = 0; k < 8; ++k) {
    // The listening row's labels blink: the sheet waits for a press there.
    if (selectedRow == k + 1 && tick % 40 >= 20) continue;
    const Action action = kRowAction[k];
    const int rowY = int(y - hh + 40 + 32 * k);
    DrawFormatString(int(x - 24), rowY, black, "%s", padName(padMap[action], labels).c_str());
    DrawFormatString(int(x + 56), rowY, black, "%s", keyName(keyMap[action]));
  }
}

void createKeyConfig(double, double) { objList.addFront(new C_kconf); }
