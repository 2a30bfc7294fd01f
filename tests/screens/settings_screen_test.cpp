// The options screen: reached from every form of the title's main menu, moved with up and down,
// changed with left, right and attack, left with jump or its last row, writing the settings file.
#include <gtest/gtest.h>

#include "screens/settings_screen.h"
#include "screens/title.h"
#include "state/settings.h"
#include "story/story_fixture.h"

namespace {

class OptionsScreen : public GameTables {
 protected:
  void SetUp() override {
    GameTables::SetUp();
    for (int k = 0; k < 24; ++k) selectGraph[k] = 100 + k;
    loadSettings();  // the fixture's empty save folder: the defaults, and the file in use
  }
  void TearDown() override {
    useSettingsWithoutFile(Settings{});
    GameTables::TearDown();
  }
  void writeSave(int clear) {
    currentMap = 4;
    heroHp = heroHpMax = 128;
    saveProgress();
    clearFlag = clear;
    saveClearFlag();
  }
  C_title* openTitle() {
    resetHoldCounters();
    auto* t = new C_title;
    objList.addFront(t);
    press(ACT_ATTACK);  // past the first screen
    return t;
  }
  // Down to the last entry of the main menu (the end of the game), up to the options above it and
  // chosen; the screen takes its first step in the next frame.
  C_settings* openOptions() {
    for (int i = 0; i < 6; ++i) press(ACT_DOWN);
    press(ACT_UP);
    frame({ACT_ATTACK});
    frame();
    return screen();
  }
  int fadeOutCount() {
    int n = 0;
    objList.forEach([&](C_obj* o) { n += o->name == "feedout"; });
    return n;
  }
  C_settings* screen() {
    C_settings* s = find<C_settings>("settings");
    return s && s->live() ? s : nullptr;
  }
};

}  // namespace

TEST_F(OptionsScreen, EveryFormOfTheMainMenuEndsWithTheOptionsAndTheEndOfTheGame) {
  const struct {
    bool save;
    int clear;
    std::vector<int> cells;  // 選択.png by entry
  } cases[] = {
      {false, 0, {0, 1, 15, 18}},
      {true, 0, {2, 3, 4, 16, 19}},
      {true, 1, {8, 9, 10, 11, 17, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells.size());
    objList.clear();
    std::remove(savePath("datasave.dat").c_str());
    if (c.save) writeSave(c.clear);
    C_title* t = openTitle();
    for (size_t entry = 0; entry < c.cells.size(); ++entry) {
      frame();
      EXPECT_EQ(t->graph, 100 + c.cells[entry]) << entry;
      press(ACT_DOWN);
    }
    EXPECT_EQ(t->cursor, int(c.cells.size()) - 1) << "the end of the game is the last entry";
    press(ACT_UP);
    frame({ACT_ATTACK});
    EXPECT_EQ(t->menuPhase, C_title::kSettings);
    EXPECT_EQ(t->graph, -1) << "the menu picture gives way to the screen";
    frame();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->cursor, C_settings::kRowSpeed);
    EXPECT_EQ(fadeOutCount(), 0) << "no scene change";
  }
}

TEST_F(OptionsScreen, UpAndDownMoveLeftRightAndAttackChange) {
  C_title* t = openTitle();
  C_settings* s = openOptions();
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < C_settings::kRowBack; ++i) press(ACT_DOWN);
  EXPECT_EQ(s->cursor, C_settings::kRowBack);
  press(ACT_DOWN);
  EXPECT_EQ(s->cursor, C_settings::kRowBack) << "no wrap at the bottom";
  for (int i = 0; i < C_settings::kRowBack; ++i) press(ACT_UP);
  EXPECT_EQ(s->cursor, C_settings::kRowSpeed) << "no wrap at the top";

  press(ACT_RIGHT);
  EXPECT_EQ(settings.gameSpeed, 100) << "nothing is faster than the game itself";
  std::vector<int> speeds;
  for (int i = 0; i < 6; ++i) {
    press(ACT_LEFT);
    speeds.push_back(settings.gameSpeed);
  }
  EXPECT_EQ(speeds, (std::vector<int>{90, 80, 70, 60, 50, 50}));
  press(ACT_RIGHT);
  EXPECT_EQ(settings.gameSpeed, 60);
  speeds.clear();
  for (int i = 0; i < 3; ++i) {
    press(ACT_ATTACK);
    speeds.push_back(settings.gameSpeed);
  }
  EXPECT_EQ(speeds, (std::vector<int>{50, 100, 90})) << "attack walks down and comes round";

  press(ACT_DOWN);
  EXPECT_FALSE(settings.forgivingJumps);
  press(ACT_RIGHT);
  EXPECT_TRUE(settings.forgivingJumps);
  press(ACT_LEFT);
  EXPECT_FALSE(settings.forgivingJumps);
  press(ACT_ATTACK);
  EXPECT_TRUE(settings.forgivingJumps);
  EXPECT_EQ(t->menuPhase, C_title::kSettings) << "the title waits meanwhile";
  EXPECT_FALSE(std::filesystem::exists(savePath(kSettingsFile))) << "written on leaving, not before";
}

TEST_F(OptionsScreen, LeavingWritesTheFileAndGoesBackToTheEntry) {
  const struct {
    const char* how;
    int downs;
    Action key;
  } ways[] = {{"jump on any row", 1, ACT_JUMP}, {"attack on the last row", C_settings::kRowBack, ACT_ATTACK}};
  for (const auto& w : ways) {
    SCOPED_TRACE(w.how);
    objList.clear();
    std::remove(savePath(kSettingsFile).c_str());
    settings = Settings{};
    C_title* t = openTitle();
    openOptions();
    press(ACT_LEFT);
    press(ACT_LEFT);
    press(ACT_DOWN);
    press(ACT_RIGHT);
    for (int i = 1; i < w.downs; ++i) press(ACT_DOWN);
    frame({w.key});
    EXPECT_EQ(screen(), nullptr) << "the screen is gone";
    EXPECT_EQ(t->menuPhase, C_title::kMainMenu);
    EXPECT_EQ(t->cursor, 2) << "on the options entry";
    EXPECT_EQ(t->graph, 115) << "its picture, with no empty frame";
    frame({w.key});
    frame();
    EXPECT_EQ(t->menuPhase, C_title::kMainMenu) << "the leaving press chose nothing on the title";
    EXPECT_EQ(screen(), nullptr);

    settings = Settings{};
    loadSettings();
    EXPECT_EQ(settings, (Settings{80, true}));
    EXPECT_TRUE(kitLogThisPass().empty());
  }
}

// In a run that plays a script the screen still changes the run's assists, and writes nothing.
TEST_F(OptionsScreen, WithoutTheFileOnlyTheRunChanges) {
  useSettingsWithoutFile(Settings{});
  C_title* t = openTitle();
  openOptions();
  press(ACT_LEFT);
  press(ACT_JUMP);
  EXPECT_EQ(settings.gameSpeed, 90);
  EXPECT_EQ(t->menuPhase, C_title::kMainMenu);
  EXPECT_FALSE(std::filesystem::exists(savePath(kSettingsFile)));
}

// The loudness of the music and of the effects: by tens from silence to full, heard at once, and
// kept in the file.
TEST_F(OptionsScreen, TheVolumesChangeByTensAndAreKept) {
  openTitle();
  C_settings* s = openOptions();
  ASSERT_NE(s, nullptr);
  press(ACT_DOWN);
  press(ACT_DOWN);
  ASSERT_EQ(s->cursor, C_settings::kRowMusic);
  press(ACT_RIGHT);
  EXPECT_EQ(settings.musicVolume, 100) << "nothing is louder than full";
  std::vector<int> volumes;
  for (int i = 0; i < 3; ++i) {
    press(ACT_LEFT);
    volumes.push_back(settings.musicVolume);
  }
  EXPECT_EQ(volumes, (std::vector<int>{90, 80, 70}));
  press(ACT_DOWN);
  for (int i = 0; i < 11; ++i) press(ACT_LEFT);
  EXPECT_EQ(settings.effectsVolume, 0) << "silence, and no further";
  press(ACT_ATTACK);
  EXPECT_EQ(settings.effectsVolume, 100) << "attack comes round from silence to full";
  press(ACT_ATTACK);
  EXPECT_EQ(settings.effectsVolume, 90);
  press(ACT_JUMP);
  ASSERT_EQ(screen(), nullptr);

  settings = Settings{};
  loadSettings();
  EXPECT_EQ(settings.musicVolume, 70);
  EXPECT_EQ(settings.effectsVolume, 90);
}

// The language: any change is the other one, the menu pictures follow at once, and the choice is
// kept in the file for the next start (where it beats the environment).
TEST_F(OptionsScreen, TheLanguageRowSwitchesAtOnceAndIsKept) {
  setGameLanguage(Language::Japanese);
  openTitle();
  C_settings* s = openOptions();
  ASSERT_NE(s, nullptr);
  while (s->cursor != C_settings::kRowLanguage) press(ACT_DOWN);
  const struct {
    Action key;
    Language now;
  } presses[] = {{ACT_RIGHT, Language::English}, {ACT_LEFT, Language::Japanese}, {ACT_ATTACK, Language::English}};
  for (const auto& p : presses) {
    press(p.key);
    EXPECT_EQ(gameLanguage, p.now);
    EXPECT_EQ(settings.language, p.now);
  }
  press(ACT_JUMP);
  ASSERT_EQ(screen(), nullptr);
  EXPECT_NE(saves.read(kSettingsFile).find("\nlanguage = en\n"), std::string::npos);
  settings = Settings{};
  loadSettings();
  EXPECT_EQ(settings.language, Language::English);
  setGameLanguage(Language::Japanese);
}

TEST(VolumeSteps, GoToTheNextTenWithinSilenceAndFull) {
  const struct {
    int from, dir, to;
  } cases[] = {{100, 1, 100}, {100, -1, 90}, {0, -1, 0}, {0, 1, 10}, {75, 1, 80}, {75, -1, 70}, {5, -1, 0}};
  for (const auto& c : cases) EXPECT_EQ(stepVolume(c.from, c.dir), c.to) << c.from << " " << c.dir;
}

TEST(GameSpeedSteps, GoToTheNextTenWithinFiftyAndAHundred) {
  const struct {
    int from, dir, to;
  } cases[] = {{100, 1, 100}, {100, -1, 90}, {50, -1, 50}, {50, 1, 60}, {75, 1, 80}, {75, -1, 70}, {55, -1, 50}};
  for (const auto& c : cases) EXPECT_EQ(stepGameSpeed(c.from, c.dir), c.to) << c.from << " " << c.dir;
}
