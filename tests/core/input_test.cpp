/*
 * Checks the way from the text of an input script to the state the game reads. The first tests
 * hand a parsed script to the game loop, let beginPass consume one frame at a time, and read the
 * hold counters; they share global bindings and counters, which are reset before each test. The
 * format tests skip the loop: they parse text and apply its events to a plain InputState, with a
 * cursor that remembers how far the script has been played. A round trip through
 * describeInputChange ties recording to parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/input_script.h"
#include "screens/quit_cue.h"
#include "state/input.h"
#include "test_support.h"

namespace {

class InputTest : public HeadlessKit {
 protected:
  void SetUp() override {
    HeadlessKit::SetUp();
    resetKeyConfig();
    resetHoldCounters();
  }
  // Feeds a script and reads `frames` frames, returning the counter of `bit` after each.
  std::vector<int> run(const std::string& text, int bit, int frames) {
    std::string error;
    // An EXPECT, because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a vector.
    EXPECT_TRUE(script.parse(text, error)) << error;
    useInputScript(&script);
    std::vector<int> out;
    for (int f = 0; f < frames; ++f) {
      beginPass();
      // Read after beginPass, so entry f is the counter once frame f's events are in: a key
      // pressed at frame 0 gives 1 in entry 0.
      out.push_back(CheckPad(bit, padHold));
    }
    return out;
  }
  // The loop is given this object's address, so it is a member that outlives run(): tests read
  // actions after run() has returned.
  InputScript script;
};

}  // namespace

TEST_F(InputTest, KeyHoldCountsUpAndAPadPressDoesNotRestartIt) {
  // jump: key X (45) and pad bit 6.
  EXPECT_EQ(run("0 +X\n1 +PAD6\n3 -X\n4 -PAD6\n", 6, 6), (std::vector<int>{1, 2, 3, 4, 0, 0}));
}

TEST_F(InputTest, ReleasingOneSourceWhileTheOtherIsHeldKeepsCounting) {
  EXPECT_EQ(run("0 +PAD6\n0 +X\n2 -PAD6\n", 6, 4), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(InputTest, TwoActionsOnOneBitShareTheCounterFedByBothKeys) {
  padMap[ACT_ITEM] = padMap[ACT_ATTACK];  // both on bit 7: Z and A
  // At frame 2 one key goes up as the other goes down. That swap counts as a new press: the third
  // entry is 1, not 3.
  EXPECT_EQ(run("0 +A\n2 -A\n2 +Z\n", 7, 4), (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(InputTest, SameKeyForTwoActionsDrivesBoth) {
  keyMap[ACT_JUMP] = keyMap[ACT_ATTACK];  // Z for attack and jump
  run("0 +Z\n", 6, 2);
  EXPECT_EQ(actionHold(ACT_ATTACK), 2);
  EXPECT_EQ(actionHold(ACT_JUMP), 2);
}

TEST_F(InputTest, BadBitLogsAndReadsAsNotPressed) {
  EXPECT_EQ(CheckPad(16, padHold), -1);
  EXPECT_EQ(CheckPad(-1, padHold), -1);
  // back() on an empty log would be undefined, so this must stop the test first. The -1 above
  // keeps a bad bit apart from the 0 of a released one.
  ASSERT_FALSE(kitLogThisPass().empty());
  EXPECT_EQ(kitLogThisPass().back(), "CheckPad error\n");
}

TEST_F(InputTest, EscapeHeldHalfASecondEndsTheProgramWhateverTheBinding) {
  // Every action is bound to scan code 1, Escape's own, to show that the bindings do not take the
  // key away from quitting.
  for (int& k : keyMap) k = 1;
  std::string error;
  ASSERT_TRUE(script.parse("0 +ESCAPE\n", error)) << error;
  useInputScript(&script);
  for (int frame = 1; frame <= 30; ++frame) {
    beginPass();
    EXPECT_EQ(escapeHeld(), frame == 30) << "held " << frame << " frames";
  }
}

TEST(QuitCue, TheHoldLastsHalfASecondAtEveryGameSpeed) {
  EXPECT_EQ(quitHoldFrames(100), 30);  // 30 frames of 16 ms
  EXPECT_EQ(quitHoldFrames(50), 15);   // 15 of 32 ms
  // A slower game has longer frames and needs fewer of them: 30 * 75 / 100 = 22.5, which must come
  // out as 23.
  EXPECT_EQ(quitHoldFrames(75), 23);   // 23 of 21.3 ms
}

TEST(InputScriptFormat, ParsesEveryKindOfEvent) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.parse("# a comment\nseed 42\n3 +left  # trailing comment\n3 +Z\n5 mouse 256 60\n6 +MOUSE1\n"
                      "7 +PAD15\n8 +44\n9 +07\n10 +7\n",
                      error))
      << error;
  ASSERT_TRUE(s.seed().has_value());
  EXPECT_EQ(*s.seed(), 42u);
  plat::InputState in;
  // The caller keeps the cursor, so the second applyUpTo goes on where the first stopped. Nothing
  // is due by frame 2; the call for frame 10 then applies all the events at once.
  size_t cursor = 0;
  s.applyUpTo(2, cursor, in);
  EXPECT_EQ(in.keys[203], 0);
  s.applyUpTo(10, cursor, in);
  EXPECT_EQ(in.keys[203], 1);
  EXPECT_EQ(in.keys[44], 1);
  EXPECT_EQ(in.mouseX, 256);
  EXPECT_EQ(in.mouseY, 60);
  EXPECT_EQ(in.mouseButtons, 1);
  EXPECT_EQ(in.pad, 1u << 15);
  EXPECT_EQ(in.keys[7], 1);  // "07" is scan code 7
  EXPECT_EQ(in.keys[8], 1);  // "7" is the 7 key
}

// A script names the assists it plays with; without a word it plays with none.
TEST(InputScriptFormat, AssistLinesSetTheRunsSettings) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.parse("0 +Z\n", error)) << error;
  EXPECT_EQ(s.settings(), Settings{});
  ASSERT_TRUE(s.parse("seed 3\nassist speed 75\nASSIST JUMPS ON  # as recorded\n0 +Z\n", error)) << error;
  EXPECT_EQ(s.settings(), (Settings{75, true}));
  ASSERT_TRUE(s.parse("assist jumps off\n", error)) << error;
  EXPECT_EQ(s.settings(), Settings{}) << "a new parse starts from the defaults";
}

// The browser page's touch controls and taps on the screen: a control holds like a key, a tap
// lasts the one pass it is written at and puts the pointer where it touched.
TEST(InputScriptFormat, TouchControlsHoldAndTapsLastOnePass) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.parse("3 +TOUCH_RIGHT\n4 +touch_jump\n5 tap 300 200\n8 -TOUCH_JUMP\n", error)) << error;
  plat::InputState in;
  size_t cursor = 0;
  s.applyUpTo(4, cursor, in);
  // Right is bit 1 and jump is bit 5, so both held make 2 + 32 = 34; releasing jump at frame 8
  // leaves 2.
  EXPECT_EQ(in.touch, (1 << 1) | (1 << 5));
  EXPECT_EQ(in.tapped, 0);
  s.applyUpTo(5, cursor, in);
  EXPECT_EQ(in.tapped, 1);
  EXPECT_EQ(in.mouseX, 300);
  EXPECT_EQ(in.mouseY, 200);
  // The script has no line for frame 6: applyUpTo has to end the tap itself, without an event to
  // release it.
  s.applyUpTo(6, cursor, in);
  EXPECT_EQ(in.tapped, 0) << "a tap is over after its pass";
  EXPECT_EQ(in.mouseX, 300) << "the pointer stays where it touched";
  s.applyUpTo(8, cursor, in);
  EXPECT_EQ(in.touch, 1 << 1);
}

TEST(InputScriptFormat, RejectsMalformedLinesWithTheirNumber) {
  // Several entries sit just past a limit: x 512 on a screen 512 wide, PAD16 after bits 0 to 15,
  // scan code 256 in a table of 256 keys.
  const char* bad[] = {"3 tap 512 10", "3 tap 5", "3 +TOUCH_NOSE", "3 +TOUCH", "x +Z", "3 Z", "3 +NOSUCHKEY", "3 +PAD16", "3 mouse 600 10", "3 mouse 1", "seed -1",
                       "-2 +Z", "3 +256", "assist speed 40", "assist speed 101", "assist speed", "assist jumps maybe",
                       "assist volume 3", "assist jumps on off"};
  for (const char* text : bad) {
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.parse(std::string("0 +Z\n") + text + "\n", error)) << text;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

TEST(InputScriptFormat, RecordedChangesReplayToTheSameState) {
  plat::InputState a, b;
  b.keys[44] = 1;
  // Codes 2 and 9 test the digit rule: a bare "+9" names the 9 key, not scan code 9, so the
  // recording must write these keys in a form that reads back as the same codes.
  b.keys[2] = 1;
  b.keys[9] = 1;
  b.pad = 0x81;
  b.mouseX = 100;
  b.mouseY = 200;
  b.mouseButtons = 1;
  b.away = 1;
  b.touch = 0x21;
  b.tapped = 1;
  const std::string lines = describeInputChange(12, a, b);
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.parse(lines, error)) << error << "\n" << lines;
  plat::InputState replayed;
  size_t cursor = 0;
  s.applyUpTo(12, cursor, replayed);
  // Comparing all 256 keys also catches a key that the replay pressed by mistake.
  EXPECT_EQ(std::vector<uint8_t>(replayed.keys, replayed.keys + 256), std::vector<uint8_t>(b.keys, b.keys + 256));
  EXPECT_EQ(replayed.pad, b.pad);
  EXPECT_EQ(replayed.mouseX, 100);
  EXPECT_EQ(replayed.mouseButtons, 1);
  EXPECT_EQ(replayed.away, 1) << "the player away (a focus lost) is part of the recording";
  EXPECT_EQ(replayed.touch, 0x21);
  EXPECT_EQ(replayed.tapped, 1);
  EXPECT_EQ(replayed.mouseY, 200) << "the tap's place";
  // And back up again.
  const std::string up = describeInputChange(13, b, a);
  ASSERT_TRUE(s.parse(lines + up, error)) << error;
  // The script was parsed anew, so the cursor and the state start over too. An old cursor would
  // skip the presses of frame 12, and the releases would prove nothing.
  cursor = 0;
  replayed = {};
  s.applyUpTo(13, cursor, replayed);
  EXPECT_EQ(replayed.pad, 0u);
  EXPECT_EQ(replayed.keys[44], 0);
  EXPECT_EQ(replayed.away, 0);
}

// A binary file given as a script: the error names the line, and its bytes reach the terminal
// escaped, never as the terminal's own control sequences.
TEST(InputScriptFormat, ErrorsEscapeTheBytesOfTheLine) {
  InputScript s;
  std::string error;
  // The length 21 stops just before the final line break, so a last line without one is covered as
  // well.
  EXPECT_FALSE(s.parse(std::string("0 +Z\n\x1b]0;owned\x07\xff\xfe\x01 +\x9b\n", 21), error));
  EXPECT_EQ(error, "line 2: expected a frame number: \\x1b]0;owned\\x07\\xff\\xfe\\x01 +\\x9b");
  EXPECT_FALSE(s.parse("5 +\x1b[2J\n", error));
  // The escape byte must be written out in both places, in the key's name and in the quoted line;
  // printable characters such as "[2J" stay as they are.
  EXPECT_EQ(error, "line 1: unknown key '\\x1b[2J': 5 +\\x1b[2J");
}
