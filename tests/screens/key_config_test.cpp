#include <gtest/gtest.h>

#include <memory>

#include "app/input_script.h"
#include "effects/fades.h"
#include "screens/key_config.h"
#include "story/story_fixture.h"

namespace {

// The key configuration reads the mouse, the joypad and the keyboard from the kit itself, so
// these tests drive it with an input script, one loop pass per frame.
class KeyConfig : public GameTables {
 protected:
  void TearDown() override {
    useInputScript(nullptr);
    GameTables::TearDown();
  }
  // Plays `script` (frames counted from this call) through a fresh C_kconf.
  C_kconf* run(const std::string& text, int frames) {
    // The kit counts passes from its start; the script begins at the next pass.
    script = std::make_unique<InputScript>();
    std::string error;
    EXPECT_TRUE(script->parse(shift(text, kitPass() + 1), error)) << error;
    useInputScript(script.get());
    objList.clear();
    auto* k = new C_kconf;
    objList.addFront(k);
    for (int i = 0; i < frames; ++i) {
      beginPass();
      runScene();
    }
    return k;
  }
  static std::string shift(const std::string& text, int base) {
    std::string out, line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
      const size_t sp = line.find(' ');
      out += std::to_string(std::stoi(line.substr(0, sp)) + base) + line.substr(sp) + "\n";
    }
    return out;
  }
  static std::string click(int frame, int x, int y) {
    return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame) + " +MOUSE1\n" + std::to_string(frame + 1) + " -MOUSE1\n";
  }
  std::unique_ptr<InputScript> script;
};

}  // namespace

TEST_F(KeyConfig, ClickSelectsTheRowUnderTheMouseWithTheSheetEdgesIncluded) {
  for (int k = 0; k < 12; ++k) kconfGraph[k] = 400 + k;
  struct Case {
    int x, y, row;
  } cases[] = {{256, 16, 0},  {256, 47, 0},  {256, 48, 1},  {128, 208, 6}, {384, 208, 6},
               {256, 335, 9}, {256, 368, 11}, {127, 208, 0}, {385, 208, 0}, {256, 15, 0}, {256, 369, 0}};
  for (const Case& c : cases) {
    resetKeyConfig();
    C_kconf* k = run(click(0, c.x, c.y), 2);
    EXPECT_EQ(k->graph, 400 + c.row) << c.x << "," << c.y;
  }
  // A held button selects once: moving the mouse while it is down changes nothing.
  C_kconf* k = run("0 mouse 256 60\n0 +MOUSE1\n2 mouse 256 300\n", 4);
  EXPECT_EQ(k->selectedRow, 1);
  EXPECT_EQ(k->graph, 401);
}

TEST_F(KeyConfig, AssignsTheLowestButtonAndKeyHeldWhileARowIsSelected) {
  resetKeyConfig();
  run(click(0, 256, 16 + 5 * 32 + 4) + "2 +Z\n2 +PAD4\n3 -Z\n3 -PAD4\n", 5);
  EXPECT_EQ(keyMap[ACT_ATTACK], 44);
  EXPECT_EQ(padMap[ACT_ATTACK], 4);

  // Two buttons and two keys at once: the lower bit and the lower scan code.
  resetKeyConfig();
  run(click(0, 256, 16 + 6 * 32) + "2 +PAD9\n2 +PAD5\n2 +X\n2 +C\n3 -PAD9\n3 -PAD5\n3 -X\n3 -C\n", 5);
  EXPECT_EQ(padMap[ACT_JUMP], 5);
  EXPECT_EQ(keyMap[ACT_JUMP], 45);  // X is 45, C is 46

  // A key without a label cannot be assigned.
  resetKeyConfig();
  run(click(0, 256, 16 + 1 * 32) + "2 +F1\n3 -F1\n", 4);
  EXPECT_EQ(keyMap[ACT_UP], 200);
}

TEST_F(KeyConfig, RowNineRestoresTheDefaultsAndRowTenSavesAndLeaves) {
  resetKeyConfig();
  keyMap[ACT_ITEM] = 16;
  padMap[ACT_ITEM] = 11;
  C_kconf* k = run(click(0, 256, 16 + 9 * 32), 3);
  EXPECT_EQ(keyMap[ACT_ITEM], 30);
  EXPECT_EQ(padMap[ACT_ITEM], 8);
  EXPECT_EQ(k->selectedRow, 0) << "deselected: the help text asks for a row again";

  keyMap[ACT_PAUSE] = 57;
  k = run(click(0, 256, 16 + 10 * 32), 3);
  EXPECT_EQ(k->done, 1);
  auto* out = find<C_feedout>("feedout");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->nextScene, 0);
  EXPECT_EQ(out->holdFrames, 0);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(readSaveFile("configsave.dat", 64, bytes));
  int32_t pads[8], keys[8];
  ASSERT_TRUE(decodeKeyConfig(bytes, pads, keys));
  EXPECT_EQ(keys[ACT_PAUSE], 57);
  EXPECT_EQ(pads[ACT_ATTACK], 7);
}

TEST(KeyLabels, TablesNameKeysAndButtons) {
  EXPECT_STREQ(keyName(2), "1");
  EXPECT_STREQ(keyName(44), "Z");
  EXPECT_STREQ(keyName(125), "\\");
  EXPECT_STREQ(keyName(57), "スペース");
  EXPECT_STREQ(keyName(208), "↓キー");
  EXPECT_STREQ(keyName(59), "");  // F1
}

// Buttons by what the pad in use prints on them: the sheet's "4ボタン" was the button a player
// finds labelled X.
TEST(KeyLabels, ButtonsAreNamedAsThePadPrintsThem) {
  struct Case {
    int bit, labels;
    const char* name;
  };
  const Case cases[] = {
      {kPadDown, PAD_LABELS_LETTERS, "↓パッド"},   {kPadUp, PAD_LABELS_NUMBERS, "↑パッド"},
      {kPadWest, PAD_LABELS_LETTERS, "Xボタン"},   {kPadSouth, PAD_LABELS_LETTERS, "Aボタン"},
      {kPadEast, PAD_LABELS_SHAPES, "○ボタン"},    {kPadSouth, PAD_LABELS_SHAPES, "×ボタン"},
      {kPadStart, PAD_LABELS_LETTERS, "スタート"}, {kPadRightStick, PAD_LABELS_SHAPES, "R3"},
      {kPadWest, PAD_LABELS_NONE, "Xボタン"},      // no pad yet: the common print
      {kPadStart, PAD_LABELS_NUMBERS, "1ボタン"},  {kPadWest, PAD_LABELS_NUMBERS, "4ボタン"},
      {31, PAD_LABELS_LETTERS, "28ボタン"},        {32, PAD_LABELS_NUMBERS, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(padName(c.bit, c.labels), c.name) << c.bit << " " << c.labels;
}

// A player with only a pad or only a keyboard: up and down choose a row, confirm listens, the
// first button or key pressed is bound, and back saves and leaves. The press that starts the
// listening is never bound itself.
TEST_F(KeyConfig, APadOrAKeyboardAloneRebindsAndLeaves) {
  struct Case {
    const char* what;
    std::string script;
    Action action;
    int pad, key;  // the bindings expected afterwards
  };
  auto tap = [](int frame, const std::string& key) {
    return std::to_string(frame) + " +" + key + "\n" + std::to_string(frame + 1) + " -" + key + "\n";
  };
  // Five downs from the heading reach attack's row, six jump's.
  std::string padToAttack, keysToJump;
  for (int i = 0; i < 5; ++i) padToAttack += tap(2 * i, "PAD0");
  for (int i = 0; i < 6; ++i) keysToJump += tap(2 * i, "DOWN");
  const Case cases[] = {
      {"pad: south listens, LB is bound, east leaves",
       padToAttack + "12 +PAD6\n16 -PAD6\n20 +PAD9\n21 -PAD9\n" + tap(24, "PAD5"), ACT_ATTACK, 9, 44},
      {"keyboard: Z listens, C is bound, then C (jump's key now) leaves",
       keysToJump + tap(14, "Z") + tap(18, "C") + tap(22, "X") + tap(26, "C"), ACT_JUMP, 6, 46},
  };
  for (const Case& c : cases) {
    resetKeyConfig();
    C_kconf* k = run(c.script, 30);
    EXPECT_EQ(padMap[c.action], c.pad) << c.what;
    EXPECT_EQ(keyMap[c.action], c.key) << c.what;
    EXPECT_EQ(k->done, 1) << c.what;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(readSaveFile("configsave.dat", 64, bytes));
    int32_t pads[8], keys[8];
    ASSERT_TRUE(decodeKeyConfig(bytes, pads, keys));
    EXPECT_EQ(pads[c.action], c.pad) << c.what;
    EXPECT_EQ(keys[c.action], c.key) << c.what;
    std::remove(savePath("configsave.dat").c_str());
  }
}

TEST_F(KeyConfig, TheCursorStopsAtTheEndsAndEscapeStopsListening) {
  resetKeyConfig();
  for (int k = 0; k < 12; ++k) kconfGraph[k] = 400 + k;
  std::string script;
  for (int i = 0; i < 14; ++i) script += std::to_string(2 * i) + " +DOWN\n" + std::to_string(2 * i + 1) + " -DOWN\n";
  C_kconf* k = run(script, 30);
  EXPECT_EQ(k->cursor, C_kconf::kRowSave) << "down stops on the save row";
  EXPECT_EQ(k->done, 0);
  EXPECT_EQ(k->graph, 410);

  k = run("0 +UP\n1 -UP\n2 +Z\n3 -Z\n4 +ESCAPE\n5 -ESCAPE\n6 +Q\n7 -Q\n", 9);
  EXPECT_EQ(k->cursor, 1) << "up from the heading lights the first action";
  EXPECT_EQ(k->selectedRow, 0);
  EXPECT_EQ(keyMap[ACT_UP], 200) << "Escape stopped the listening: Q was not bound";
}
