#include <gtest/gtest.h>

#include "effects/fades.h"
#include "screens/title.h"
#include "screens/title_prompt.h"
#include "state/language.h"
#include "text/kana_font.h"
#include "text/sjis.h"
#include "story/story_fixture.h"

namespace {

class Title : public GameTables {
 protected:
  std::set<std::string> soundFiles() const override { return {"oto/se/SE_nazotoki.wav"}; }
  void SetUp() override {
    GameTables::SetUp();
    // Stand-in handles so the menu pictures can be told apart without the picture files.
    for (int k = 0; k < 24; ++k) selectGraph[k] = 100 + k;
    for (int k = 0; k < 25; ++k) bigGraph[k] = 200 + k;
  }
  void writeSave(int clear) {
    SavedProgress p;
    p.heroHp = 40;
    p.heroHpMax = 128;
    p.itemStock[0] = 4;
    p.currentMap = 9;
    p.lives = 3;
    p.checkpoint = 1;
    p.difficulty = 3;
    p.costume = 2;
    applyProgress(p);
    saveProgress();
    clearFlag = clear;
    saveClearFlag();
  }
  C_title* open() {
    resetHoldCounters();  // nothing held over from the previous part of a test
    auto* t = new C_title;
    objList.addFront(t);
    return t;
  }
  C_feedout* fadeOut() { return find<C_feedout>("feedout"); }
  // Presses attack to leave the first screen, then runs one quiet frame.
  void toMainMenu() {
    press(ACT_ATTACK);
    frame();
  }
};

}  // namespace

TEST_F(Title, ResetGameStateGivesTheNewGameDefaults) {
  lives = 3;
  clearFlag = 1;
  costumeMenu = 1;
  storyReplay = 1;
  itemStock[1] = 5;
  heroHpMax = 1;
  resetGameState();
  EXPECT_EQ(heroHp, 128);
  EXPECT_EQ(heroHpMax, 128);
  EXPECT_EQ(lives, 10);
  EXPECT_EQ(currentMap, 4);
  EXPECT_EQ(checkpoint, 0);
  EXPECT_EQ(difficulty, 2);
  EXPECT_EQ(costume, 0);
  EXPECT_EQ(clearFlag, 0);
  EXPECT_EQ(costumeMenu, 0);
  EXPECT_EQ(storyReplay, 0);
  EXPECT_EQ(replayCursor, 0);
  EXPECT_EQ(itemStock[1], -1);
  EXPECT_EQ(throwSpeed, 1.0);
}

TEST_F(Title, MainMenuEntriesDependOnTheSaveAndTheClearFlag) {
  struct Case {
    bool save;
    int clear;
    int firstCell, lastCursor, lastCell;  // the last entry ends the game
  } cases[] = {{false, 0, 0, 3, 18}, {false, 1, 0, 3, 18}, {true, 0, 2, 4, 19}, {true, 1, 8, 5, 20}};
  for (const Case& c : cases) {
    objList.clear();
    std::remove(savePath("datasave.dat").c_str());
    std::remove(savePath("filesave.dat").c_str());
    if (c.save) writeSave(c.clear);
    C_title* t = open();
    EXPECT_EQ(t->saveFound, c.save ? 1 : 0);
    EXPECT_EQ(clearFlag, c.save ? c.clear : 0);
    frame({ACT_ATTACK});
    EXPECT_EQ(t->menuPhase, 1);
    frame();
    EXPECT_EQ(t->graph, 100 + c.firstCell);
    press(ACT_UP);
    EXPECT_EQ(t->cursor, 0) << "no wrap at the top";
    for (int i = 0; i < 6; ++i) press(ACT_DOWN);
    EXPECT_EQ(t->cursor, c.lastCursor) << "no wrap at the bottom";
    frame();
    EXPECT_EQ(t->graph, 100 + c.lastCell);
    // Chosen, it ends the game: the way out for a player holding only a pad.
    endChosen = false;
    frame({ACT_ATTACK});
    EXPECT_TRUE(endChosen);
    EXPECT_EQ(t->menuPhase, C_title::kLeaving);
    endChosen = false;
  }
}

TEST_F(Title, DifficultiesSetLivesAndHitPointsAndStartTheOpeningStory) {
  struct Case {
    int cursor, lives, hp, difficulty;
  } cases[] = {{0, 999, 128, 1}, {1, 10, 128, 2}, {2, 128, 1, 3}};
  for (const Case& c : cases) {
    objList.clear();
    std::remove(savePath("datasave.dat").c_str());
    C_title* t = open();
    toMainMenu();
    press(ACT_ATTACK);  // new game
    EXPECT_EQ(t->menuPhase, 2);
    for (int i = 0; i < c.cursor; ++i) press(ACT_DOWN);
    frame({ACT_ATTACK});
    EXPECT_EQ(t->menuPhase, 999);
    EXPECT_EQ(lives, c.lives);
    EXPECT_EQ(heroHp, c.hp);
    EXPECT_EQ(heroHpMax, c.hp);
    EXPECT_EQ(difficulty, c.difficulty);
    ASSERT_NE(fadeOut(), nullptr);
    EXPECT_EQ(fadeOut()->nextScene, 1);
    EXPECT_EQ(fadeOut()->holdFrames, 80);
    press(ACT_ATTACK);
    int outs = 0;
    objList.forEach([&](C_obj* o) { outs += o->name == "feedout"; });
    EXPECT_EQ(outs, 1) << "nothing more is chosen once leaving";
  }
}

TEST_F(Title, ContinueCopiesTheSaveAndKeyConfigurationOpensItsScreen) {
  writeSave(0);
  resetGameState();
  C_title* t = open();
  toMainMenu();
  frame({ACT_ATTACK});
  ASSERT_NE(fadeOut(), nullptr);
  EXPECT_EQ(fadeOut()->nextScene, 3);
  EXPECT_EQ(fadeOut()->holdFrames, 0);
  EXPECT_EQ(heroHp, 40);
  EXPECT_EQ(currentMap, 9);
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(checkpoint, 1);
  EXPECT_EQ(difficulty, 3);
  EXPECT_EQ(costume, 2);
  EXPECT_EQ(itemStock[0], 4);
  EXPECT_EQ(t->menuPhase, 999);

  objList.clear();
  std::remove(savePath("datasave.dat").c_str());
  t = open();
  EXPECT_EQ(t->saveFound, 0);
  toMainMenu();
  press(ACT_DOWN);
  EXPECT_EQ(t->cursor, 1);
  frame({ACT_ATTACK});
  ASSERT_NE(fadeOut(), nullptr);
  EXPECT_EQ(fadeOut()->nextScene, 2);
}

TEST_F(Title, ReplayMenuStartsAScenePlayedAgainAndReopensOnItAfterwards) {
  writeSave(1);
  C_title* t = open();
  toMainMenu();
  for (int i = 0; i < 3; ++i) press(ACT_DOWN);
  press(ACT_ATTACK);
  EXPECT_EQ(t->menuPhase, 3);
  frame();
  EXPECT_EQ(t->graph, 213);
  for (int i = 0; i < 3; ++i) press(ACT_DOWN);
  frame({ACT_ATTACK});
  EXPECT_EQ(storyReplay, 1);
  EXPECT_EQ(replayCursor, 3);
  ASSERT_NE(fadeOut(), nullptr);
  EXPECT_EQ(fadeOut()->nextScene, 21);  // "move4"
  EXPECT_EQ(fadeOut()->holdFrames, 0);

  // Back from the replay.
  objList.clear();
  t = open();
  EXPECT_EQ(t->menuPhase, 3);
  EXPECT_EQ(t->cursor, 3);
  EXPECT_EQ(storyReplay, 0);
  frame();
  EXPECT_EQ(t->graph, 216);
  for (int i = 0; i < 5; ++i) press(ACT_DOWN);
  EXPECT_EQ(t->cursor, 6) << "the ending is the last entry";
  press(ACT_JUMP);
  EXPECT_EQ(t->menuPhase, 1);
  EXPECT_EQ(t->cursor, 0);
}

TEST_F(Title, APressHeldFromTheLastSceneDoesNotCount) {
  C_title* t = open();
  pads({ACT_ATTACK});
  pads({ACT_ATTACK});  // hold count 2 on the title's first frame
  runScene();
  EXPECT_EQ(t->menuPhase, 0);
}

TEST_F(Title, HiddenCodeIsEightPressesOfRightWhileLeftIsHeld) {
  C_title* t = open();
  for (int i = 0; i < 7; ++i) {
    frame({kSecretHeld, kSecretPressed});
    frame({kSecretHeld});
    if (i == 3) frame();  // letting go of the held action between presses does not reset
  }
  EXPECT_EQ(t->secretCount, 7);
  EXPECT_EQ(costumeMenu, 0);
  press(kSecretPressed);  // without the held action it does not count
  EXPECT_EQ(t->secretCount, 7);
  frame({kSecretHeld, kSecretPressed});
  EXPECT_EQ(soundsThisFrame(), std::vector<int>{3});
  EXPECT_EQ(costumeMenu, 1);
  EXPECT_EQ(t->secretCount, 100);
  frame({kSecretHeld});
  frame({kSecretHeld, kSecretPressed});
  EXPECT_TRUE(soundsThisFrame().empty()) << "it fires once";
}

TEST_F(Title, ThePromptBlinksInThePressStartPhaseOnlyAndIsGoneOnceTheMenuOpens) {
  C_title* t = open();
  std::string seen;
  for (int i = 0; i < 130; ++i) {
    frame();
    seen += t->promptShown() ? '#' : '.';
  }
  EXPECT_EQ(seen, std::string(40, '#') + std::string(20, '.') + std::string(40, '#') + std::string(20, '.') +
                      std::string(10, '#'))
      << "lit from the first frame, 40 frames lit and 20 dark";
  frame({ACT_ATTACK});
  EXPECT_EQ(t->menuPhase, 1);
  EXPECT_FALSE(t->promptShown()) << "not even on the frame the menu opens";
  for (int i = 0; i < 70; ++i) {
    frame();
    EXPECT_FALSE(t->promptShown()) << "the main menu, frame " << i;
  }
  press(ACT_ATTACK);
  EXPECT_EQ(t->menuPhase, 2);
  EXPECT_FALSE(t->promptShown()) << "the difficulties";

  // Back from a story replay the title opens on the replay menu: no prompt there either.
  objList.clear();
  storyReplay = 1;
  C_title* back = open();
  for (int i = 0; i < 60; ++i) {
    frame();
    EXPECT_FALSE(back->promptShown());
  }
}

TEST_F(Title, ThePromptNamesTheAttackKeyInLettersTheFontHas) {
  const struct {
    int scanCode;
    const char* text;
  } cases[] = {
      {44, "Ｚキーでスタート"},        {30, "Ａキーでスタート"},       {11, "０キーでスタート"},
      {57, "スペースキーでスタート"},  {200, "うえキーでスタート"},     {203, "ひだりキーでスタート"},
      {39, "＋キーでスタート"},        {145, "こうげきキーでスタート"},  // "@": no glyph
      {0, "こうげきキーでスタート"},   {255, "こうげきキーでスタート"},  // not assignable
  };
  for (const auto& c : cases) EXPECT_EQ(startPromptText(c.scanCode), c.text) << c.scanCode;

  // Whatever key is bound, every character of its prompt is in the kana font.
  for (int code = 0; code < 256; ++code) {
    const std::string line = toSjis(startPromptText(code));
    for (size_t i = 0; i + 1 < line.size(); i += 2) {
      const std::string ch = line.substr(i, 2);
      EXPECT_TRUE(glyphMap.count(ch)) << "key " << code << ": " << fromSjis(ch);
    }
  }
}

// On a pad the prompt names the south button, which opens the menu whatever play binds to it, as
// that pad prints it; every character is in the kana font.
TEST_F(Title, OnAPadThePromptNamesTheSouthButtonAsThePadPrintsIt) {
  const struct {
    Language language;
    int labels;
    const char* text;
  } cases[] = {
      {Language::Japanese, PAD_LABELS_LETTERS, "Ａボタンでスタート"},
      {Language::Japanese, PAD_LABELS_SHAPES, "×ボタンでスタート"},
      {Language::Japanese, PAD_LABELS_NUMBERS, "３ボタンでスタート"},
      {Language::Japanese, PAD_LABELS_NONE, "Ａボタンでスタート"},
      {Language::English, PAD_LABELS_LETTERS, "Press A to start"},
      {Language::English, PAD_LABELS_SHAPES, "Press Cross to start"},
      {Language::English, PAD_LABELS_NUMBERS, "Press Button 3 to start"},
  };
  for (const auto& c : cases) {
    gameLanguage = c.language;
    EXPECT_EQ(startPromptForPad(c.labels), c.text) << c.labels;
    const std::string line = toSjis(startPromptForPad(c.labels));
    for (size_t i = 0; i < line.size();) {
      const size_t n = sjisLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
      if (line.substr(i, n) != " ") {
        EXPECT_TRUE(glyphMap.count(line.substr(i, n))) << c.text << ": " << fromSjis(line.substr(i, n));
      }
      i += n;
    }
  }
  gameLanguage = Language::Japanese;
}

// On a touch screen a tap anywhere leaves the title; the line says so in the font.
TEST_F(Title, OnATouchScreenThePromptAsksForATap) {
  for (Language language : {Language::Japanese, Language::English}) {
    gameLanguage = language;
    const std::string line = toSjis(startPromptForTouch());
    EXPECT_FALSE(line.empty());
    for (size_t i = 0; i < line.size();) {
      const size_t n = sjisLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
      if (line.substr(i, n) != " ") {
        EXPECT_TRUE(glyphMap.count(line.substr(i, n))) << startPromptForTouch() << ": " << fromSjis(line.substr(i, n));
      }
      i += n;
    }
  }
  gameLanguage = Language::Japanese;
}

// A pad follows the consoles' convention in the menus, whatever play binds to its buttons:
// Start or south opens and confirms, east goes back, west (attack in play) does nothing there.
TEST_F(Title, APadOpensWithStartOrSouthConfirmsWithSouthAndGoesBackWithEast) {
  auto button = [&](int bit) {
    holdButtons({bit});
    runScene();
    holdButtons({});
    runScene();
  };
  for (int opener : {kPadStart, kPadSouth}) {
    objList.clear();
    std::remove(savePath("datasave.dat").c_str());
    C_title* t = open();
    button(kPadWest);
    EXPECT_EQ(t->menuPhase, C_title::kPressStart) << "west is attack, not confirm";
    button(opener);
    ASSERT_EQ(t->menuPhase, C_title::kMainMenu) << opener;
    button(kPadSouth);
    ASSERT_EQ(t->menuPhase, C_title::kDifficulty);
    button(kPadDown);
    EXPECT_EQ(t->cursor, 1);
    button(kPadEast);
    EXPECT_EQ(t->menuPhase, C_title::kMainMenu);
    button(kPadSouth);
    button(kPadStart);  // Start confirms too: easy, the top of the difficulties
    EXPECT_EQ(t->menuPhase, C_title::kLeaving);
    EXPECT_EQ(difficulty, 1);
  }
}
