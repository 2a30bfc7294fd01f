// The story file: every line present, spoken by the speaker its script gives, drawable with the
// kana font, and fitting the box without a word scrolling away unread.
#include <gtest/gtest.h>

#include <map>

#include "story/dialogue_box.h"
#include "story/story_lines.h"
#include "story/story_scripts.h"
#include "story_fixture.h"
#include "text/kana_font.h"
#include "text/sjis.h"

namespace {

class StoryFile : public GameTables {
 protected:
  void SetUp() override {
    GameTables::SetUp();
    std::vector<std::string> problems;
    lines = parseStoryLines(shippedStoryFile(), &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
  std::vector<StoryLineEntry> lines;
};

}  // namespace

TEST_F(StoryFile, HasEveryLineOfTheSixScriptsWithItsSpeaker) {
  std::map<std::string, const StoryLineEntry*> byKey;
  for (const StoryLineEntry& e : lines) {
    EXPECT_EQ(byKey.count(e.key), 0u) << "line " << e.lineNo << " repeats " << e.key;
    byKey[e.key] = &e;
  }
  EXPECT_EQ(lines.size(), 100u);
  std::map<std::string, int> speakers;
  for (int n = 1; n <= 6; ++n) {
    const StoryScript& script = storyScript(n);
    int say = 0;
    for (const StoryStep& step : script.steps) {
      if (step.kind != StepKind::Say) continue;
      const std::string key = storyLineKey(script.scene, ++say);
      const auto it = byKey.find(key);
      ASSERT_NE(it, byKey.end()) << key << " is missing";
      EXPECT_EQ(it->second->speaker, step.speaker) << key;
      EXPECT_FALSE(it->second->text.empty()) << key;
      ++speakers[step.speaker];
    }
  }
  const std::map<std::string, int> expected = {{"椿", 40}, {"撫子", 10}, {"楓", 8},     {"杏", 7},
                                               {"つかさ", 7}, {"蓮", 7},   {"桜", 6},     {"柊", 6},
                                               {"菫", 5},   {"会員", 1}, {"楓・柊", 1}, {"", 2}};
  EXPECT_EQ(speakers, expected);
}

TEST_F(StoryFile, EveryCharacterIsOneTheFontCanDraw) {
  for (const StoryLineEntry& e : lines) {
    const std::string text = toSjis(e.text);
    for (size_t i = 0; i < text.size();) {
      if (text[i] == 'B' || text[i] == '@') {
        // A marker right after a break would be read as half a character.
        if (text[i] == '@' && i + 1 < text.size()) {
          EXPECT_NE(text[i + 1], '@') << e.key;
          EXPECT_NE(text[i + 1], 'B') << e.key;
        }
        ++i;
        continue;
      }
      const std::string ch = text.substr(i, 2);
      EXPECT_EQ(glyphMap.count(ch), 1u) << e.key << ": '" << fromSjis(ch) << "' is not in the font";
      i += 2;
    }
    EXPECT_EQ(glyphMap.count(toSjis(e.speaker).substr(0, 2)), e.speaker.empty() ? 0u : 1u) << e.key;
  }
}

// Plays each line through a real box with down held and a press at every pause. At each pause
// everything shown since the previous one must still be on the page, and every line must end
// where the writer put an "@", never where the box would have to wrap a word.
TEST_F(StoryFile, EveryLineFitsTheBoxPageWithoutLosingWords) {
  for (const StoryLineEntry& e : lines) {
    C_serihu box(toSjis(e.text), 12, 8, 256, 320, 255, toSjis(e.speaker));
    std::string sincePause;
    int frames = 0;
    while (box.closing == 0 && frames++ < 5000) {
      const int slotBefore = box.curSlot;
      const int posBefore = box.readPos;
      pads({ACT_DOWN});
      box.update();
      if (box.curSlot != slotBefore) {
        EXPECT_EQ(box.text[size_t(posBefore)], '@')
            << e.key << " wraps by itself after " << fromSjis(box.lineSlots[slotBefore].text);
      }
      // A step that shows a character moves on two bytes (three after an "@").
      const int moved = box.readPos - posBefore;
      if (moved == 2 || moved == 3) sincePause += box.text.substr(size_t(box.readPos - 2), 2);
      if (box.waitingKey == 1) {
        std::string page;
        for (int row = 0; row < 4; ++row)
          for (const auto& s : box.lineSlots)
            if (s.row == row) page += s.text;
        ASSERT_GE(page.size(), sincePause.size()) << e.key;
        EXPECT_EQ(page.substr(page.size() - sincePause.size()), sincePause)
            << e.key << ": words scrolled away before the pause: " << fromSjis(sincePause);
        sincePause.clear();
        pads({ACT_ATTACK});
        box.update();
      }
    }
    EXPECT_GE(box.closing, 1) << e.key;
  }
}

TEST(StoryLines, MalformedEntriesAreReportedAndSkipped) {
  std::vector<std::string> problems;
  const auto lines = parseStoryLines(
      "# comment\n\nmove1.01 - ナレーション\r\nmove9.01 椿 no scene nine\nmove1.2 椿 short key\nmove1.03\n"
      "move2.05 椿 あ@い\nmove2.06 椿 caf\xe9 in Latin-1\n",
      &problems);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].key, "move1.01");
  EXPECT_EQ(lines[0].speaker, "");
  EXPECT_EQ(lines[0].text, "ナレーション");
  EXPECT_EQ(lines[1].text, "あ@い");
  EXPECT_EQ(lines[1].lineNo, 7);
  // Each says what is wrong with that line, not only what a line looks like.
  const std::vector<std::string> said = {
      "line 4: move9.01 names no story scene: they are move1 to move6",
      "line 5: expected 'moveN.NN speaker text' (N the story scene, 1 to 6; NN the line), found 'move1.2'",
      "line 6: move1.03 has no speaker ('-' for none) and no text",
      "line 8: not UTF-8 text (save the file as UTF-8); the line is left out",
  };
  EXPECT_EQ(problems, said);
}

TEST(StoryLines, UTF8IsCheckedWhole) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"ascii", true}, {"ナレーション", true}, {"caf\xc3\xa9", true}, {"\xf0\x9f\x98\x80", true},
      {"caf\xe9", false},            // Latin-1
      {"\xe3\x81", false},           // cut short
      {"\xc0\xaf", false},           // overlong
      {"\xed\xa0\x80", false},       // a surrogate
      {"\xf4\x90\x80\x80", false},   // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(validUtf8(c.text), c.valid) << c.text;
}
