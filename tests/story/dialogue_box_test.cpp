/*
 * Exercises a C_serihu text box on its own, one update per frame, and compares its rows, wait
 * flag, closing count and graph with exact expectations. Text goes in as UTF-8, is converted to
 * Shift-JIS for the box, and comes back through the same conversion for comparison. A typical test
 * opens a box, reveals it with down held until it waits, presses attack, and then follows the
 * close frame by frame. Input reaches the box through the shared action counters, so these must be
 * set before the update that is to see them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "story/dialogue_box.h"
#include "story_fixture.h"
#include "text/sjis.h"

namespace {

class DialogueBox : public GameTables {
 protected:
  std::unique_ptr<C_serihu> open(const std::string& utf8, int framesPerChar = 8) {
    return std::make_unique<C_serihu>(toSjis(utf8), 12, framesPerChar, 256, 320, 255, toSjis("椿"));
  }
  // Updates the box alone for one frame with the given actions held.
  void step(C_serihu& box, std::initializer_list<Action> held = {}) {
    // The counters are set first because update() reads the input of the same frame.
    pads(held);
    box.update();
  }
  // Reveals with down held until the box waits (or closes); returns the frames it took.
  int revealAll(C_serihu& box) {
    // The limit of 5000 frames ends the loop if the box neither waits nor closes. A box that is
    // already waiting returns 0 at once, so a pause must be answered before the next call.
    int n = 0;
    while (box.waitingKey == 0 && box.closing == 0 && n < 5000) {
      step(box, {ACT_DOWN});
      ++n;
    }
    return n;
  }
  // The visible lines, top to bottom, in UTF-8.
  static std::vector<std::string> rows(const C_serihu& box) {
    // Text is placed by each slot's row number, not by its index, since scrolling can leave the
    // two in different orders. Slots with a row outside 0 to 3 are skipped, and a row that no slot
    // claims stays empty.
    std::vector<std::string> out(4);
    for (const auto& s : box.lineSlots)
      if (s.row >= 0 && s.row < 4) out[size_t(s.row)] = fromSjis(s.text);
    return out;
  }
  static std::string chars(const char* base, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += base;
    return s;
  }
};

}  // namespace

TEST_F(DialogueBox, RevealsOneCharacterEveryEightFramesOrEveryFrameWithDown) {
  auto box = open("あいう");
  int revealedAt[3] = {}, frameNo = 0;
  while (box->waitingKey == 0 && frameNo < 100) {
    step(*box);
    ++frameNo;
    // Each of these kana takes three bytes in UTF-8, so the byte length divided by three is the
    // number of characters shown.
    const size_t shown = fromSjis(box->lineSlots[0].text).size() / 3;
    // Only the first frame that shows a given count is kept; the zero check stops later frames
    // from overwriting it.
    if (shown >= 1 && shown <= 3 && revealedAt[shown - 1] == 0) revealedAt[shown - 1] = frameNo;
  }
  EXPECT_EQ(revealedAt[0], 8);
  EXPECT_EQ(revealedAt[1], 16);
  EXPECT_EQ(revealedAt[2], 24);
  EXPECT_EQ(frameNo, 32) << "the end of the text is found one step later";

  auto quick = open("あいう");
  // With down held every frame is a step: three characters and the step that finds the end make 4.
  EXPECT_EQ(revealAll(*quick), 4);
}

// Each row of the table pairs a text with the four rows left when the box waits. Five full lines
// of 18 push the first one out, and six short lines leave the last four. A break at the very end
// adds no visible row and scrolls nothing.
TEST_F(DialogueBox, WrapsAfterEighteenCharactersAndScrollsOnTheFifthLine) {
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  } cases[] = {
      {chars("あ", 18), {chars("あ", 18), "", "", ""}},
      {chars("あ", 18) + "い", {chars("あ", 18), "い", "", ""}},
      {"@あ", {"", "あ", "", ""}},
      {"あ@い", {"あ", "い", "", ""}},
      {chars("一", 18) + chars("二", 18) + chars("三", 18) + chars("四", 18) + chars("五", 18),
       {chars("二", 18), chars("三", 18), chars("四", 18), chars("五", 18)}},
      {"い@ろ@は@に@ほ@へ", {"は", "に", "ほ", "へ"}},
      {"あ@", {"あ", "", "", ""}},
  };
  for (const Case& c : cases) {
    auto box = open(c.text);
    revealAll(*box);
    EXPECT_EQ(rows(*box), c.rows) << c.text;
    EXPECT_EQ(box->waitingKey, 1) << c.text;
  }
  // Looks at the slots directly: a leading break leaves slot 0 empty and moves the text on to slot
  // 1.
  auto first = open("@あ");
  revealAll(*first);
  EXPECT_EQ(first->lineSlots[0].text, "");
  EXPECT_EQ(fromSjis(first->lineSlots[1].text), "あ");
}

TEST_F(DialogueBox, PausesAtBAndGoesOnInTheSameLineAfterThePress) {
  auto box = open("あいBうえ");
  revealAll(*box);
  EXPECT_EQ(rows(*box)[0], "あい");
  // The press ends the pause without starting the close, because text is still left after the B.
  step(*box, {ACT_ATTACK});
  EXPECT_EQ(box->waitingKey, 0);
  EXPECT_EQ(box->closing, 0);
  step(*box);
  revealAll(*box);
  EXPECT_EQ(rows(*box), (std::vector<std::string>{"あいうえ", "", "", ""}));

  // A B at the very end needs one press only: the one that closes.
  auto last = open("あB");
  revealAll(*last);
  step(*last, {ACT_ATTACK});
  EXPECT_EQ(last->closing, 1);
}

TEST_F(DialogueBox, AttackDuringTheRevealDoesNothingAndTheBoxClosesTwoFramesAfterTheConfirm) {
  auto box = open("あいう");
  // Twelve frames pass with a fresh press on every other one. At 8 frames a character the first
  // appears on frame 8 and the second is due on 16, so exactly one is showing if the presses
  // neither hurry nor close the box.
  for (int i = 0; i < 6; ++i) {
    step(*box, {ACT_ATTACK});
    step(*box);
  }
  EXPECT_EQ(box->closing, 0);
  EXPECT_EQ(fromSjis(box->lineSlots[0].text), "あ");
  revealAll(*box);
  // The "next" marker blinks: off for 20 frames, on for 20, while waiting.
  for (int i = 1; i <= 45; ++i) {
    step(*box);
    EXPECT_EQ(box->blinkCount, i % 40);
  }
  step(*box, {ACT_ATTACK});
  EXPECT_EQ(box->closing, 1);
  EXPECT_EQ(box->state, kActive);
  EXPECT_EQ(fromSjis(box->lineSlots[0].text), "あいう") << "the text is still there on the confirming frame";
  step(*box);
  EXPECT_EQ(box->closing, 2);
  EXPECT_EQ(box->lineSlots[0].text, "") << "the empty box shows for one frame";
  EXPECT_EQ(box->state, kActive);
  step(*box);
  EXPECT_EQ(box->state, kDying);
}

TEST_F(DialogueBox, ABrokenDownBindingRevealsAtTheNormalPace) {
  padMap[ACT_DOWN] = 16;
  auto box = open("あ");
  int frames = 0;
  while (box->lineSlots[0].text.empty() && frames < 50) {
    // The box is updated directly, not through step(), so no action counters are set for these
    // frames.
    box->update();
    ++frames;
  }
  EXPECT_EQ(frames, 8);
  EXPECT_FALSE(kitLogThisPass().empty());
}

TEST_F(DialogueBox, TheNarratorsBoxIsDrawnWithoutTheNamePlate) {
  // Handles of their own for the two boxes, whatever the tables hold here.
  const int kept[2] = {wideGraph[0], wideGraph[C_serihu::kBoxWithoutPlate]};
  wideGraph[0] = 7001;
  wideGraph[C_serihu::kBoxWithoutPlate] = 7019;
  // The two boxes differ in the speaker argument alone, so the choice of graph must come from it.
  const C_serihu spoken(toSjis("あ"), 12, 8, 256, 320, 255, toSjis("椿"));
  const C_serihu narrated(toSjis("あ"), 12, 8, 256, 320, 255, "");
  EXPECT_EQ(spoken.graph, wideGraph[0]);
  EXPECT_EQ(narrated.graph, wideGraph[C_serihu::kBoxWithoutPlate]);
  // The table is global, so the saved handles go back for later tests. The checks above are
  // EXPECTs, which carry on after a failure and still reach these lines.
  wideGraph[0] = kept[0];
  wideGraph[C_serihu::kBoxWithoutPlate] = kept[1];
}
