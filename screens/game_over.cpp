#include "screens/game_over.h"

#include "effects/fades.h"
#include "objects/obj_list.h"
#include "screens/menu_rows.h"
#include "state/assets.h"
#include "state/input.h"
#include "state/progress.h"
#include "state/scene_rows.h"
#include "story/props.h"

C_over::C_over() : C_chara(ObjKind::Screen) {
  name = "over";
  depth = 10;
  x = 256;
  // The menu picture is 128 pixels tall: centred 64 above the bottom edge, all of it shows,
  // box, rows and the cursor drawn in it.
  y = 384 - 64;
  graph = selectGraph[5];
}

void C_over::update() {
  if (menuPressed(MenuKey::Up) && cursor == 1 && done == 0) cursor = 0;
  if (menuPressed(MenuKey::Down) && cursor == 0 && done == 0) cursor = 1;
  const std::vector<TapArea> rows = menuPictureRows(2, x, y);
  const bool tapped = done == 0 && tapMovesCursor(rows.data(), int(rows.size()), cursor);
  graph = selectGraph[5 + cursor];
  if (!(tapped || menuConfirmed()) || done != 0) return;
  stopBgm();
  if (cursor == 0) {
    // A fresh start of the same map: the entry screen refills her hit points.
    lives = 10;
    checkpoint = 0;
    for (int32_t& slot : itemStock) slot = -1;
    objList.addBack(new C_feedout(kSceneEntry, 0));
  } else {
    objList.addBack(new C_feedout(kSceneTitle, 0));
  }
  done = 1;
}

C_cong::C_cong() : C_chara(ObjKind::Screen) {
  name = "cong";
  depth = 10;
  x = 256;
  y = 192;
  graph = backdropGraph[difficulty == 3 ? 32 : 31];
}

void C_cong::update() {
  graph = backdropGraph[difficulty == 3 ? 32 : 31];
  if (leaving == 0 && menuPressed(MenuKey::Back) && storyReplay == 1) {
    stopBgm();
    objList.addFront(new C_feedout(kSceneTitle, 0));
    leaving = 1;
  }
  if (confirmed == 0 && (menuConfirmed() || screenTap().tapped) && leaving == 0) {
    // The music is left to fade with the screen.
    objList.addFront(new C_feedout(kSceneTitle, 80));
    confirmed = 1;
    leaving = 1;
  }
}

void createGameOver(double x, double y) {
  objList.addBack(new C_over);
  objList.addFront(new C_prop(x, y, kPropGameOver));
}

void createCongratulations(double, double) { objList.addFront(new C_cong); }
