// The generated data holds every file the game loads at start-up.
#include <gtest/gtest.h>

#include <string>

#include "app/assets.h"
#include "app/kit.h"
#include "app/kit_setup.h"
#include "objects/obj_list.h"

TEST(GeneratedData, StartUpFindsEveryPictureAndSound) {
  KitSetup setup;
  setup.headless = true;
  setup.render = false;
  setup.dataDir = VELMORA_DATA_DIR;
  kitConfigure(setup);
  ASSERT_EQ(DxLib_Init(), 0);
  ProcessMessage();
  loadAssets();
  for (const std::string& line : kitLogThisPass()) {
    EXPECT_EQ(line.find("missing"), std::string::npos) << line;
  }
  EXPECT_NE(tileGraph[3599], -1);
  EXPECT_NE(costumeGraph[15][55], -1);
  EXPECT_NE(portraitTable[8][10], -1);
  EXPECT_NE(seHandle[94], -1);
  EXPECT_NE(bgmHandle[15], -1);
  objList.clear();
  DxLib_End();
}
