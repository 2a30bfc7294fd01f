// The heroine's pause: entering it, its menu (go on, or back to the title), the costume menu of
// the hidden code and the secret input's turn each frame.
#include "effects/fades.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "player/pause_sign.h"
#include "state/assets.h"
#include "state/input.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_rows.h"
#include "state/sound_names.h"

void C_kikuo::enterPause() {
  playState = PlayState::Paused;
  stopBgm();
  playSe(200, se::kPause);
  pauseRow = kPauseGoOn;  // every pause opens on going on: a stray confirm never leaves the map
  pauseConfirmArmed = 0;
  forgetAwayPause();
}

void C_kikuo::leavePause() {
  playSe(200, se::kPause);
  // The music goes on from where the pause stopped it.
  if (currentBgm != -1) PlaySoundMem(currentBgm, DX_PLAYTYPE_LOOP, FALSE);
  playState = PlayState::Play;
  cheatProgress = cheatChoice = 0;
  pauseConfirmArmed = 0;
  if (costumeMenu == 1 && costumePicked == 1) {
    playSe(200, se::kDressed);
    resetActions();  // the new costume's speeds
    costumePicked = 0;
  }
}

void C_kikuo::pauseStep() {
  forgetAwayPause();  // already paused: the player comes back to the pause
  if (leavingToTitle == 1) return;  // the fade to the title runs over the frozen map
  if (pressed(ACT_PAUSE)) leavePause();
  else pauseMenuStep();
  if (leavingToTitle == 1) return;
  secretInputStep();
  if (costumeMenu == 1 && canAct == 1 && held(ACT_JUMP)) {
    // The menu offers costumes 0..6; costume 7 (only from the secret input) steps back into it.
    if (pressed(ACT_RIGHT)) {
      costume = costume >= 6 || costume < 0 ? 0 : costume + 1;
      playSe(200, se::kSelect);
      costumePicked = 1;
    }
    if (pressed(ACT_LEFT)) {
      costume = costume <= 0 || costume > 6 ? 6 : costume - 1;
      playSe(200, se::kSelect);
      costumePicked = 1;
    }
  }
  // The world is frozen: only her picture shows the choice.
  if (costumePicked == 1) graph = costumeCell(costume, dir, 2);
}

void C_kikuo::pauseMenuStep() {
  if (menuPressed(MenuKey::Up)) pauseRow = kPauseGoOn;
  if (menuPressed(MenuKey::Down)) pauseRow = kPauseToTitle;
  // The row is chosen when confirm is let go, and only by a press made during the pause with no
  // left or right on the way: on a pad the confirm button is also jump, which the costume menu
  // holds while left and right pick a costume.
  int hold = menuHold(MenuKey::Confirm);
  if (hold == 1) pauseConfirmArmed = 1;
  if (menuPressed(MenuKey::Left) || menuPressed(MenuKey::Right)) pauseConfirmArmed = 0;
  // A tap on a row chooses it at once.
  const TapArea rows[2] = {pauseMenuRow(kPauseGoOn), pauseMenuRow(kPauseToTitle)};
  if (tapMovesCursor(rows, 2, pauseRow)) {
    pauseConfirmArmed = 1;
    hold = 0;
  }
  if (hold > 0 || pauseConfirmArmed == 0) return;
  pauseConfirmArmed = 0;
  if (pauseRow == kPauseGoOn) {
    leavePause();
    return;
  }
  // Back to the title over the frozen map. The map's progress was saved on its entry screen, so
  // continuing from the title starts this map again.
  leavingToTitle = 1;
  objList.addFront(new C_feedout(kSceneTitle, 0));
}
