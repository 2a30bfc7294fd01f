#include "screens/settings_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kit/kit.h"
#include "screens/plated_line.h"
#include "state/assets.h"
#include "state/input.h"
#include "state/language.h"
#include "state/settings.h"
#include "state/sound_names.h"
#include "text/kana_font.h"
#include "text/sjis.h"

namespace {

// The panel stands where the title's menu stands, as wide as it and clear of the heroine on the
// left, in the colours of the menu pictures (tools/pictures/src/art_menus.cpp); under it, across
// the screen, a line says what the selected row does.
constexpr int kLeft = 136, kRight = 376, kTop = 134, kBottom = 348;
constexpr int kRowTop = 166, kRowHeight = 29;
constexpr int kValueCentre = 336;  // the value column, between its two arrows
constexpr int kLanguageCentre = 312;  // a language's name is wider than the other values
constexpr double kHelpLineY = 368;

// A row's value with its unit: the game speed as a multiple of the normal speed ("×0.8"), a
// volume in percent ("80%").
std::string valueText(int row, int value) {
  if (row == C_settings::kRowSpeed) return "×" + std::to_string(value / 100) + "." + std::to_string(value / 10 % 10);
  return std::to_string(value) + "%";
}

unsigned colour(unsigned rgb) { return GetColor(int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff)); }

void box(int x1, int y1, int x2, int y2, unsigned rgb, int alpha = 255) {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawBox(x1, y1, x2, y2, colour(rgb), TRUE);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// A small triangle pointing right (dir 1) or left (dir -1), its point at (x, y).
void arrow(int x, int y, int dir, unsigned rgb) {
  for (int i = 0; i < 6; ++i) {
    const int column = x - dir * i;
    box(std::min(column, column + dir), y - i, std::max(column, column + dir), y + i + 1, rgb);
  }
}

void text(const char* utf8, double x, double y, double size = 12) { drawKanaString(toSjis(utf8), 1, x, y, size); }

// A line centred on `cx`: the font puts the n-th full-width character's centre at
// size × (0.5 + 1.6 n) from the line's left.
void centred(const char* utf8, double cx, double y, double size = 12) {
  const std::string line = toSjis(utf8);
  const double characters = kanaCentringWidth(line);
  drawKanaString(line, 1, cx - size * (0.5 + 0.8 * (characters - 1)), y, size);
}

}  // namespace

const char* settingsRowHelp(int row) {
  switch (row) {
    case C_settings::kRowSpeed:
      return inLanguage("ゲームの はやさ　おそいほど ゆっくり うごく", "How fast the game runs: slower gives more time");
    case C_settings::kRowJumps:
      return inLanguage("オンで すこし おそい・はやい ジャンプも とべる", "On: a jump a little late or early still jumps");
    case C_settings::kRowMusic: return inLanguage("おんがくの おおきさ", "How loud the music plays");
    case C_settings::kRowEffects: return inLanguage("こうかおんの おおきさ", "How loud the sound effects play");
    case C_settings::kRowLanguage: return inLanguage("ゲームで つかう ことば", "The language of the game's words");
    default: return inLanguage("せっていを ほぞんして タイトルへ もどる", "Save the settings and go back to the title");
  }
}

int stepGameSpeed(int speed, int dir) {
  const int next = dir > 0 ? (speed / kGameSpeedStep + 1) * kGameSpeedStep
                           : ((speed + kGameSpeedStep - 1) / kGameSpeedStep - 1) * kGameSpeedStep;
  return std::clamp(next, kSlowestGameSpeed, kNormalGameSpeed);
}

int stepVolume(int volume, int dir) {
  const int next = dir > 0 ? (volume / kVolumeStep + 1) * kVolumeStep
                           : ((volume + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep;
  return std::clamp(next, 0, kFullVolume);
}

C_settings::C_settings(std::function<void()> onLeave) : C_chara(ObjKind::Screen), onLeave_(std::move(onLeave)) {
  name = "settings";
  depth = 5;  // over the title's picture
  // The title updates first: the press that leaves this screen must not also choose the title's
  // entry under its cursor in the same frame.
  order = 1;
}

void C_settings::update() {
  if (menuPressed(MenuKey::Up) && cursor > kRowSpeed) --cursor;
  if (menuPressed(MenuKey::Down) && cursor < kRowBack) ++cursor;
  const int dir = menuPressed(MenuKey::Right) ? 1 : menuPressed(MenuKey::Left) ? -1 : 0;
  // A tap on a row chooses it and confirms it: a value steps on as confirm steps it.
  TapArea rows[kRowBack + 1];
  for (int row = 0; row <= kRowBack; ++row)
    rows[row] = TapArea{double(kLeft + 6), double(kRowTop + kRowHeight * row), double(kRight - kLeft - 12), double(kRowHeight)};
  const bool confirm = tapMovesCursor(rows, kRowBack + 1, cursor) || menuConfirmed();
  switch (cursor) {
    case kRowSpeed:
      if (dir != 0) settings.gameSpeed = stepGameSpeed(settings.gameSpeed, dir);
      // Attack walks down the speeds and comes round to the normal one.
      else if (confirm)
        settings.gameSpeed =
            settings.gameSpeed <= kSlowestGameSpeed ? kNormalGameSpeed : stepGameSpeed(settings.gameSpeed, -1);
      break;
    case kRowJumps:
      if (dir != 0 || confirm) settings.forgivingJumps = !settings.forgivingJumps;
      break;
    case kRowLanguage:
      if (dir != 0 || confirm) {
        // Two languages: any change is the other one. The pictures follow at once.
        settings.language = gameLanguage == Language::Japanese ? Language::English : Language::Japanese;
        setGameLanguage(*settings.language);
      }
      break;
    case kRowMusic:
    case kRowEffects: {
      int& volume = cursor == kRowMusic ? settings.musicVolume : settings.effectsVolume;
      // Like the speed, confirm walks down and comes round to full.
      if (dir == 0 && !confirm) break;
      volume = dir != 0 ? stepVolume(volume, dir) : volume <= 0 ? kFullVolume : stepVolume(volume, -1);
      SetPlayerVolume(settings.musicVolume, settings.effectsVolume);
      // The music plays on under the screen; an effect lets the player hear the new loudness.
      if (cursor == kRowEffects) playSe(200, se::kSelect);
      break;
    }
    default:
      if (confirm) {
        leave();
        return;
      }
      break;
  }
  if (menuPressed(MenuKey::Back)) leave();
}

void C_settings::leave() {
  saveSettings();  // a failure is on the log; the screen leaves all the same
  state = kDying;
  if (onLeave_) std::exchange(onLeave_, nullptr)();
}

void C_settings::draw() {
  box(kLeft, kTop, kRight, kBottom, 0x1c2448, 225);
  box(kLeft + 3, kTop + 3, kRight - 3, kBottom - 3, 0x2c3870, 210);
  centred(inLanguage("オプション", "Options"), 256, kTop + 5, 14);
  box(kLeft + 14, kTop + 27, kRight - 14, kTop + 28, 0xffd040);
  drawPlatedLine(settingsRowHelp(cursor), kHelpLineY, 11);

  static const char* const kLabels[6] = {"ゲームスピード", "ジャンプアシスト", "おんがく", "こうかおん", "げんご", "もどる"};
  static const char* const kEnglishLabels[6] = {"Game Speed", "Jump Assist", "Music", "Effects", "Language", "Back"};
  for (int row = kRowSpeed; row <= kRowBack; ++row) {
    const int top = kRowTop + kRowHeight * row;
    const bool selected = row == cursor;
    if (selected) {
      box(kLeft + 6, top, kRight - 6, top + kRowHeight - 1, 0xffd040, 235);
      box(kLeft + 8, top + 2, kRight - 8, top + kRowHeight - 3, 0x3c5cc0, 235);
      arrow(kLeft + 16, top + 14, 1, 0xe02838);
    }
    const int labelY = top + 4;
    const char* label = inLanguage(kLabels[row], kEnglishLabels[row]);
    if (row == kRowBack) {
      centred(label, 256, labelY);
      continue;
    }
    text(label, kLeft + 24, labelY + 1, 11);
    if (row == kRowJumps) {
      centred(settings.forgivingJumps ? inLanguage("オン", "On") : inLanguage("オフ", "Off"), kValueCentre, labelY);
    } else if (row == kRowLanguage) {
      // Each language by its own name, whichever is in use.
      centred(gameLanguage == Language::Japanese ? "にほんご" : "English", kLanguageCentre, labelY);
    } else {
      // The value with its unit, and under it a gauge of one block for each step.
      const int value = row == kRowSpeed ? settings.gameSpeed : row == kRowMusic ? settings.musicVolume
                                                                                  : settings.effectsVolume;
      centred(valueText(row, value).c_str(), kValueCentre, labelY - 3);
      // The speed from the slowest, one block a step (six); a volume from silence (ten).
      const int blocks = row == kRowSpeed ? (kNormalGameSpeed - kSlowestGameSpeed) / kGameSpeedStep + 1
                                          : kFullVolume / kVolumeStep;
      const int lit = row == kRowSpeed ? (value - kSlowestGameSpeed) / kGameSpeedStep + 1 : value / kVolumeStep;
      const int pitch = row == kRowSpeed ? 7 : 5;
      const int gaugeLeft = kValueCentre - (blocks * pitch - 2) / 2;
      for (int i = 0; i < blocks; ++i)
        box(gaugeLeft + pitch * i, top + 22, gaugeLeft + pitch * i + pitch - 2, top + 25,
            i < lit ? 0xffd040 : 0x101830);
    }
    if (selected) {
      // Clear of two kana, of four kana or seven letters, or of four characters with the unit.
      const int reach = row == kRowJumps ? 30 : row == kRowLanguage ? 44 : 34;
      const int centre = row == kRowLanguage ? kLanguageCentre : kValueCentre;
      arrow(centre - reach, top + 13, -1, 0xffffff);
      arrow(centre + reach, top + 13, 1, 0xffffff);
    }
  }
}
