#include "screens/title.h"

#include "effects/fades.h"
#include "kit/kit.h"
#include "screens/menu_rows.h"
#include "screens/plated_line.h"
#include "screens/title_prompt.h"
#include "objects/obj_list.h"
#include "screens/settings_screen.h"
#include "state/assets.h"
#include "state/input.h"
#include "state/language.h"
#include "state/saves.h"
#include "state/sound_names.h"
#include "state/scene_rows.h"
#include "state/scene_table.h"

namespace {

// The replay menu's entries: "move1" ... "move6", then the ending.
constexpr int kReplayScenes[7] = {storyScene(1), storyScene(2), storyScene(3), storyScene(4),
                                   storyScene(5), storyScene(6), kSceneEnding};

// The main menu's pictures (選択.png) by entry. The options entry and the end of the game come
// last, so the entries above them keep their places, and recorded runs that choose them play as
// before.
constexpr int kMenuNoSave[4] = {0, 1, 15, 18};           // new game, key configuration, options, end
constexpr int kMenuSave[5] = {2, 3, 4, 16, 19};          // continue, new game, key configuration, ...
constexpr int kMenuCleared[6] = {8, 9, 10, 11, 17, 20};  // ... story replay, options, end

// Up and down move the cursor over the menu's rows; it does not wrap. True when the entry under
// the cursor is chosen: confirmed, or tapped (the cursor goes to the row tapped).
bool chooseEntry(int& cursor, const std::vector<TapArea>& rows) {
  if (menuPressed(MenuKey::Up) && cursor > 0) --cursor;
  if (menuPressed(MenuKey::Down) && cursor < int(rows.size()) - 1) ++cursor;
  return tapMovesCursor(rows.data(), int(rows.size()), cursor) || menuConfirmed();
}

// The story replay's list (巨大.png, 320 x 320 cells drawn centred on the title's menu place):
// seven rows 30 pixels apart.
std::vector<TapArea> replayRows(double x, double y) {
  std::vector<TapArea> rows;
  for (int i = 0; i < 7; ++i) rows.push_back(TapArea{x - 160 + 36, y - 160 + 14 + 30.0 * i, 248, 28});
  return rows;
}

constexpr double kHelpLineY = 368;  // under the menu's picture, above the screen's edge

}  // namespace

const char* difficultyHelp(int entry) {
  switch (entry) {
    case 0: return inLanguage("ざんき ９９９　ダメージは はんぶん", "999 lives, half damage, pits throw you back");
    case 1: return inLanguage("ざんき １０　ほんらいの むずかしさ", "10 lives: the game as it is meant to be");
    default: return inLanguage("ざんき １２８　でも １かい あたると アウト", "128 lives, but a single hit and you are out");
  }
}

void resetGameState() {
  throwSpeed = 1.0;
  heroHp = 128;
  heroHpMax = 128;
  checkpoint = 0;
  currentMap = mapScene(1, 1);
  lives = 10;
  killCount = 0;
  deathCount = 0;
  for (int32_t& slot : itemStock) slot = -1;
  clearFlag = 0;
  difficulty = 2;
  costumeMenu = 0;
  costume = 0;
  storyReplay = 0;
  replayCursor = 0;
}

std::vector<int> replayListPictures() { return std::vector<int>(bigGraph + 13, bigGraph + 13 + 7); }

C_title::C_title() : C_chara(ObjKind::Screen) {
  x = 256;
  y = 300;
  depth = 10;
  name = "title";
  // Back from a replay: the replay menu opens on the scene just watched.
  const bool fromReplay = storyReplay == 1;
  if (fromReplay) {
    menuPhase = kReplay;
    cursor = replayCursor;
  }
  resetGameState();
  saveFound = readSavedProgress(savedState) ? 1 : 0;
  clearFlag = readClearFlag();
  secretCount = 0;
  if (!fromReplay) {
    cursor = 0;
    menuPhase = kPressStart;
  }
}

void C_title::leaveTo(int scene, int hold) {
  stopBgm();
  objList.addFront(new C_feedout(scene, hold));
  menuPhase = kLeaving;
}

bool C_title::updateMenus() {
  switch (menuPhase) {
    case kPressStart:
      if (menuConfirmed() || screenTap().tapped) {
        menuPhase = kMainMenu;
        return true;
      }
      return false;

    case kMainMenu:
      if (saveFound == 0) {
        graph = mainMenuPicture(cursor);
        if (chooseEntry(cursor, menuPictureRows(4, x, y))) {
          if (cursor == 3) {
            endGame();
            return true;
          }
          if (cursor == 2) {
            openSettings();
            return true;
          }
          if (cursor == 0) {
            menuPhase = kDifficulty;
          } else {
            leaveTo(kSceneKeyConfig, 0);
          }
          cursor = 0;
          return true;
        }
        return false;
      } else {
        const bool replayUnlocked = clearFlag == 1;
        const int last = replayUnlocked ? 5 : 4;  // the end of the game; the options above it
        graph = mainMenuPicture(cursor);
        if (!chooseEntry(cursor, menuPictureRows(last + 1, x, y))) return false;
        if (cursor == last) {
          endGame();
          return true;
        }
        if (cursor == last - 1) {
          openSettings();
          return true;
        }
        switch (cursor) {
          case 0:  // continue where the save left off
            applyProgress(savedState);
            leaveTo(kSceneEntry, 0);
            break;
          case 1:
            cursor = 0;
            menuPhase = kDifficulty;
            break;
          case 2: leaveTo(kSceneKeyConfig, 0); break;
          default: {
            cursor = 0;
            menuPhase = kReplay;
            const std::vector<int> list = replayListPictures();
            PrepareMoreGraphs(list.data(), int(list.size()));
            break;
          }
        }
        return true;
      }

    case kDifficulty:
      graph = selectGraph[12 + cursor];
      if (chooseEntry(cursor, menuPictureRows(3, x, y))) {
        if (cursor == 0) {
          lives = 999;
          difficulty = 1;
        } else if (cursor == 1) {
          difficulty = 2;
        } else {
          heroHpMax = 1;
          heroHp = 1;
          lives = 128;
          difficulty = 3;
        }
        leaveTo(storyScene(1), 80);  // the opening story
        return true;
      }
      return backToMainMenu();

    case kReplay:
      graph = bigGraph[13 + cursor];
      if (chooseEntry(cursor, replayRows(x, y))) {
        storyReplay = 1;
        replayCursor = cursor;
        leaveTo(kReplayScenes[cursor], 0);
        return true;
      }
      return backToMainMenu();

    case kSettings: return true;  // the options screen has the buttons until it leaves

    default: return false;  // leaving: only the hidden code still listens
  }
}

bool C_title::backToMainMenu() {
  if (!menuPressed(MenuKey::Back)) return false;
  cursor = 0;
  menuPhase = kMainMenu;
  return true;
}

int C_title::mainMenuPicture(int entry) const {
  if (saveFound == 0) return selectGraph[kMenuNoSave[entry]];
  return selectGraph[clearFlag == 1 ? kMenuCleared[entry] : kMenuSave[entry]];
}

void C_title::endGame() {
  // The program ends after this pass, with the menu's picture on its last frame; the saves are
  // already written where they belong (the entry screen, the key configuration, the options).
  stopBgm();
  menuPhase = kLeaving;
  endChosen = true;
}

void C_title::openSettings() {
  menuPhase = kSettings;
  graph = -1;  // the options screen stands where the menu was
  const int entry = cursor;
  objList.addFront(new C_settings([this, entry] {
    menuPhase = kMainMenu;
    cursor = entry;
    graph = mainMenuPicture(entry);  // back in this frame's picture, with no empty frame between
  }));
}

void C_title::checkSecret() {
  if (held(kSecretHeld) && pressed(kSecretPressed) && secretCount < kSecretPresses) {
    if (++secretCount == kSecretPresses) {
      playSe(200, se::kSecret);
      costumeMenu = 1;
      secretCount = 100;  // never again this visit
    }
  }
}

void C_title::update() {
  if (menuPhase == kPressStart) ++promptTick;
  if (updateMenus()) return;
  checkSecret();
}

bool C_title::promptShown() const { return menuPhase == kPressStart && startPromptLit(promptTick - 1); }

void C_title::draw() {
  C_chara::draw();
  if (promptShown()) drawStartPrompt();
  if (menuPhase == kDifficulty) drawPlatedLine(difficultyHelp(cursor), kHelpLineY, 11);
}

void createTitle(double, double) { objList.addFront(new C_title); }
