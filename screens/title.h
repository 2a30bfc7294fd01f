// C_title: the title screen's menu. The first press of confirm or Start (a blinking prompt names
// the key until then) opens the main menu: new game (then a difficulty), continue from the saved game,
// key configuration, once the game has been finished on hard the story replay menu, the options
// screen (screens/settings_screen.h), which opens over the title in the same scene, and last
// おわる, which ends the game: the way out for a player holding only a pad. The entries are whole
// pictures of 選択.png (and of 巨大.png for the replay menu). A hidden code
// unlocks the costume menu of the pause screen.
#pragma once

#include <vector>

#include "objects/object.h"
#include "state/input.h"
#include "state/progress.h"

// The new-game defaults; the title runs it each time it is created.
void resetGameState();

// What a difficulty means (0 easy, 1 normal, 2 hard), in the line under the difficulty menu.
const char* difficultyHelp(int entry);

// The pictures of the story replay list: named when it opens, since a player who has not cleared
// the game never sees it.
std::vector<int> replayListPictures();

// The hidden code: hold this action and press the other one eight times.
constexpr Action kSecretHeld = ACT_LEFT;
constexpr Action kSecretPressed = ACT_RIGHT;
constexpr int kSecretPresses = 8;

class C_title : public C_chara {
 public:
  C_title();
  void update() override;
  void draw() override;
  // The "press start" prompt shows on this frame: only in the press-start phase, blinking.
  bool promptShown() const;

  enum Phase { kPressStart = 0, kMainMenu = 1, kDifficulty = 2, kReplay = 3, kSettings = 4, kLeaving = 999 };
  int menuPhase = kPressStart;
  int cursor = 0;
  SavedProgress savedState;
  int saveFound = 0;
  int secretCount = 0;
  int promptTick = 0;  // frames of the press-start phase, for the prompt's blinking

 private:
  bool updateMenus();  // true when the frame stops here
  // Back leaves a submenu for the main menu, on its first entry; true when it did.
  bool backToMainMenu();
  void leaveTo(int scene, int hold);
  void openSettings();
  void endGame();
  int mainMenuPicture(int entry) const;
  void checkSecret();
};

void createTitle(double x, double y);
