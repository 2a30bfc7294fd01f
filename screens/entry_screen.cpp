#include "screens/entry_screen.h"

#include "effects/fades.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/language.h"
#include "state/progress.h"
#include "state/saves.h"
#include "text/kana_font.h"
#include "text/sjis.h"

std::string stageTitle(int map, int hpMax) {
  static const char* const kTitles[15] = {
      "ステージ１－１", "ステージ１－２", "ステージ１－３", "ステージ２－１", "ステージ２－２",
      "ステージ２－３", "ステージ３－１", "ステージ３－２", "ステージ３－３", "ステージ４－１",
      "ステージ４－２", "ステージ４－３", "ステージ５－１", "ステージ５－２", "ステージ５－３",
  };
  if (gameLanguage == Language::English) {
    const int stage = (map - 4) / 3 + 1, part = (map - 4) % 3 + 1;
    std::string line = map >= 4 && map <= 18 ? "Stage " + std::to_string(stage) + "-" + std::to_string(part) : "";
    return hpMax == 1 ? line + "  Hard" : line;
  }
  std::string line = map >= 4 && map <= 18 ? toSjis(kTitles[map - 4]) : std::string();
  if (hpMax == 1) line += toSjis("　ハード");
  return line;
}

C_entora::C_entora() : C_chara(ObjKind::Screen), livesShown(lives) {
  name = "entora";
  depth = 30;
  x = 186;
  y = 192;
  graph = costumeGraph[0][2];  // the heroine in her school uniform
  if (heroHp <= 0) heroHp = heroHpMax;  // a new life starts with full hit points
  saveProgress();
  saveClearFlag();
}

void C_entora::update() {
  // Appended, so the fade-out takes its first step in this same pass.
  if (++frameCount == 120) objList.addBack(new C_feedout(currentMap, 0));
  stageLine = stageTitle(currentMap, heroHpMax);
}

void C_entora::draw() {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  DrawRotaGraphF(float(x - scrollX), float(y - scrollY), 1.0, 0, graph, TRUE);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);

  drawKanaString(stageLine, 1, 100 - scrollX, y - 156 - scrollY, 20);
  static const std::string times = toSjis("×");
  drawKanaString(times, 1, 221 - scrollX, y - scrollY, 20);
  // Three digits with leading zeros ("010" for ten lives); only the last three of larger counts.
  const int digits[3] = {livesShown / 100, livesShown / 10, livesShown};
  for (int i = 0; i < 3; ++i) {
    const int d = ((digits[i] % 10) + 10) % 10;
    drawKanaString(std::string(1, char('0' + d)), 1, 260 + 20 * i - scrollX, y - scrollY + 2, 20);
  }
}

void placeEntryScreen(double, double) { objList.addBack(new C_entora); }
