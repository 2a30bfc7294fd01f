#include "screens/entry_screen.h"

#include <vector>

#include "effects/fades.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/language.h"
#include "state/progress.h"
#include "state/scene_rows.h"
#include "state/scene_table.h"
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

std::string mapName(int map) {
  static const char* const kNames[15][2] = {
      {"はらっぱ", "The Meadow"},           {"みずべの はらっぱ", "The Meadow by the Water"},
      {"はらっぱの はずれ", "The Meadow's End"}, {"いけの うえ", "Over the Ponds"},
      {"かぜの おか", "The Windy Hill"},      {"ゆうぐれの かわ", "The River at Dusk"},
      {"うみべの がけ", "The Sea Cliffs"},     {"みなと", "The Harbour"},
      {"とうだいの みさき", "The Lighthouse Cape"}, {"かねの とう", "The Bell Tower"},
      {"ゆうぐれの にわ", "The Shrine Garden at Dusk"}, {"とけいとう", "The Clock Tower"},
      {"まつりの やね", "The Festival Rooftops"}, {"よみせ", "The Night Market"},
      {"おおきな だし", "The Great Float"},
  };
  if (map < mapScene(1, 1) || map > kChaseScene) return "";
  return inLanguage(kNames[map - mapScene(1, 1)][0], kNames[map - mapScene(1, 1)][1]);
}

int entryViewGround(int map) {
  // The first code of each map's ground set (tools/levels/maps/legends): the meadow's grass, the
  // dunes and the harbour stone, the belfry's timber, the shrine's moss, the clock tower's
  // masonry, the slate roofs and the cobbled street.
  static constexpr int kGround[15] = {0, 0, 0, 0, 0, 0, 160, 210, 160, 450, 250, 360, 520, 500, 500};
  return isMapScene(map) ? kGround[map - mapScene(1, 1)] : -1;
}

std::vector<int> entryViewSky(int map) {
  const int kind = isMapScene(map) ? int(sceneTable[map].sky) : -1;
  if (kind < 0 || kind >= kSkyKinds) return {};
  return {skyImages[2 * kind], skyImages[2 * kind + 1]};
}

int entryViewPicture(int map) {
  if (!isMapScene(map)) return -1;
  const int picture = sceneTable[map].bgImage;
  return picture >= 0 && picture < 36 ? bgImages[picture] : -1;
}

namespace {

// The view of the map's world: a window across the screen's middle, its picture laid as the
// map's camera shows it down to her usual floor, a strip of the map's ground along its foot, and
// she stands on it. The lives are under the window.
constexpr int kViewLeft = 40, kViewTop = 92, kViewRight = 472, kViewBottom = 276;
constexpr int kGroundTop = kViewBottom - 32;
// The window shows the band of a map's screen from y 120 down: its sky (laid from the screen's
// top) and its picture (centred at y 192) stand that much higher in it.
constexpr double kViewShift = kViewTop - 120;
constexpr double kViewPictureY = 192 + kViewShift;
constexpr double kHeroX = 136, kHeroY = kGroundTop - 32;  // her feet on the ground strip
constexpr double kLivesY = 308;

void drawBackdropGradient() {
  // From the night blue at the top to near black at the bottom, in bands.
  for (int band = 0; band < 24; ++band) {
    const int shade = 48 - band * 2;
    DrawBox(0, band * 16, 512, band * 16 + 16, GetColor(shade / 2, shade / 2, shade), TRUE);
  }
}

void drawView(int map) {
  // The frame: a dark rim and a light one around the window.
  DrawBox(kViewLeft - 4, kViewTop - 4, kViewRight + 4, kViewBottom + 4, GetColor(12, 10, 20), TRUE);
  DrawBox(kViewLeft - 2, kViewTop - 2, kViewRight + 2, kViewBottom + 2, GetColor(236, 226, 204), TRUE);
  SetDrawArea(kViewLeft, kViewTop, kViewRight, kViewBottom);
  DrawBox(kViewLeft, kViewTop, kViewRight, kViewBottom, unsigned(isMapScene(map) ? sceneTable[map].bgColor : 0), TRUE);
  // The sky and its far clouds as the map's first screen shows them.
  for (int sky : entryViewSky(map)) DrawGraphF(0.0f, float(kViewShift), sky, TRUE);
  DrawRotaGraphF(256.0f, float(kViewPictureY), 1.0, 0.0, entryViewPicture(map), TRUE);
  const int ground = entryViewGround(map);
  if (ground >= 0)
    for (int x = kViewLeft - 8; x < kViewRight; x += 32) DrawGraphF(float(x), float(kGroundTop), tileGraph[ground + 1], TRUE);
  SetDrawArea(0, 0, 512, 384);
}

// A line of the font centred on x 256.
void centredLine(const std::string& sjis, double y, double size) {
  const double characters = kanaCentringWidth(sjis);
  drawKanaString(sjis, 1, 256 - size * (0.5 + 0.8 * (characters - 1)), y, size);
}

}  // namespace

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
  drawBackdropGradient();
  drawView(currentMap);
  centredLine(stageLine, 26, 20);
  centredLine(toSjis(mapName(currentMap)), 62, 12);

  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  DrawRotaGraphF(float(kHeroX), float(kHeroY), 1.0, 0, graph, TRUE);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  // Her face, as the status bar shows it, "×" and three digits with leading zeros ("010" for ten
  // lives; only the last three of larger counts).
  DrawRotaGraphF(202.0f, float(kLivesY + 14), 1.0, 0, midGraph[4], TRUE);
  static const std::string times = toSjis("×");
  drawKanaString(times, 1, 222, kLivesY, 20);
  const int digits[3] = {livesShown / 100, livesShown / 10, livesShown};
  for (int i = 0; i < 3; ++i) {
    const int d = ((digits[i] % 10) + 10) % 10;
    drawKanaString(std::string(1, char('0' + d)), 1, 262 + 20 * i, kLivesY + 2, 20);
  }
}

void placeEntryScreen(double, double) { objList.addBack(new C_entora); }
