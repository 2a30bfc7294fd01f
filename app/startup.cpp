#include "app/startup.h"

#include "state/assets.h"
#include "state/progress.h"
#include "state/saves.h"
#include "state/scene_table.h"
#include "text/kana_font.h"
#include "world/background.h"
#include "world/tile_map.h"

void loadAssets() {
  loadPictures();
  loadSounds();
  buildGlyphMap();

  tileMapObject().name = "map";
  tileMapObject().depth = 1000;
  backgroundObject().name = "haikei";
  backgroundObject().depth = 3000;

  initProgress();
  clearFlag = readClearFlag();  // the title reads it again; a run started past it keeps it too
  loadKeyConfig();
  buildSceneTable();
}
