// The English story: every line of the Japanese file translated, its speakers romanised the same
// way everywhere, every character drawable, every page fitting the box, and every box waiting
// and closing on the very frames the Japanese one does, so that a replay plays the same.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "story/dialogue_box.h"
#include "story/english_lines.h"
#include "story/story_lines.h"
#include "story_fixture.h"
#include "text/kana_font.h"
#include "test_support.h"
#include "text/sjis.h"

namespace {

class EnglishStory : public GameTables {
 protected:
  void SetUp() override {
    GameTables::SetUp();
    std::vector<std::string> problems;
    english = parseStoryLines(shippedEnglishStoryFile(), &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (const StoryLineEntry& e : parseStoryLines(shippedStoryFile())) japanese[e.key] = e;
  }

  // The English box of a line, paced by its Japanese line.
  std::unique_ptr<C_serihu> englishBox(const StoryLineEntry& e) {
    std::string problem;
    EnglishLine line = englishLine(e, toSjis(japanese.at(e.key).text), problem);
    EXPECT_EQ(problem, "") << e.key;
    return std::make_unique<C_serihu>(line.text, 12, 8, 256, 320, 255, line.speaker);
  }

  std::vector<StoryLineEntry> english;
  std::map<std::string, StoryLineEntry> japanese;
};

// The visible rows of a box, top to bottom, joined.
std::string page(const C_serihu& box) {
  std::string out;
  for (int row = 0; row < 4; ++row)
    for (const auto& s : box.lineSlots)
      if (s.row == row) out += s.text;
  return out;
}

}  // namespace

TEST_F(EnglishStory, TranslatesEveryLineWithOneRomanisationForEachSpeaker) {
  std::set<std::string> keys;
  for (const StoryLineEntry& e : english) {
    EXPECT_TRUE(keys.insert(e.key).second) << "line " << e.lineNo << " repeats " << e.key;
    ASSERT_TRUE(japanese.count(e.key)) << e.key << " has no Japanese line";
    EXPECT_FALSE(e.text.empty()) << e.key;
  }
  EXPECT_EQ(keys.size(), japanese.size());
  // The table of docs/story.md.
  const std::map<std::string, std::string> names = {
      {"椿", "Tsubaki"}, {"桜", "Sakura"},   {"杏", "Anzu"},         {"菫", "Sumire"},
      {"つかさ", "Tsukasa"}, {"蓮", "Ren"},  {"楓", "Kaede"},        {"柊", "Hiiragi"},
      {"撫子", "Nadeshiko"}, {"会員", "Club_Member"}, {"楓・柊", "Kaede_&_Hiiragi"}, {"", ""}};
  for (const StoryLineEntry& e : english) {
    const auto name = names.find(japanese.at(e.key).speaker);
    ASSERT_NE(name, names.end()) << e.key;
    EXPECT_EQ(e.speaker, name->second) << e.key;
  }
}

TEST_F(EnglishStory, EveryCharacterAndNamePlateIsOneTheGlyphSheetDraws) {
  auto drawable = [](const std::string& sjis, const std::string& key) {
    for (size_t i = 0; i < sjis.size();) {
      const size_t n = sjisLeadByte(static_cast<unsigned char>(sjis[i])) ? 2 : 1;
      const std::string ch = sjis.substr(i, n);
      i += n;
      if (ch == "\n") continue;
      EXPECT_EQ(glyphMap.count(ch), 1u) << key << ": '" << fromSjis(ch) << "' is not in the glyph sheet";
    }
  };
  for (const StoryLineEntry& e : english) {
    std::string problem;
    const EnglishLine line = englishLine(e, toSjis(japanese.at(e.key).text), problem);
    for (const std::string& part : line.text.parts) drawable(part, e.key);
    drawable(line.speaker, e.key);
    // The English box's plate is 200 pixels wide and its name starts 14 in: 18 letters of 9.6.
    EXPECT_LE(line.speaker.size(), 18u) << e.key << ": the name plate holds " << fromSjis(line.speaker);
  }
}

// Each line through a real box, with down held and a press at every wait: at each wait all that
// was shown since the one before is still in the box's four rows.
TEST_F(EnglishStory, EveryPageFitsTheBox) {
  for (const StoryLineEntry& e : english) {
    auto box = englishBox(e);
    size_t part = 0;
    int frames = 0;
    while (box->closing == 0 && frames++ < 5000) {
      pads({ACT_DOWN});
      box->update();
      if (box->waitingKey != 1) continue;
      ASSERT_LT(part, box->pacedText.parts.size()) << e.key;
      std::string shown = box->pacedText.parts[part++];
      std::erase(shown, '\n');
      const std::string rows = page(*box);
      ASSERT_GE(rows.size(), shown.size()) << e.key;
      // A space that starts a line the box wrapped is not shown.
      EXPECT_NE(rows.find(shown.substr(shown.find_first_not_of(' '))), std::string::npos)
          << e.key << ": words scrolled away before the wait: " << fromSjis(shown);
      pads({ACT_ATTACK});
      box->update();
    }
    EXPECT_GE(box->closing, 1) << e.key;
    EXPECT_EQ(part, box->pacedText.parts.size()) << e.key;
  }
}

// The Japanese and the English box of each line side by side under the same hands: they wait
// and close on the same frames, at the normal pace with a press every few frames, and hurried.
TEST_F(EnglishStory, EveryBoxWaitsAndClosesOnTheFramesOfItsJapaneseLine) {
  for (const bool hurried : {false, true}) {
    for (const StoryLineEntry& e : english) {
      const StoryLineEntry& ja = japanese.at(e.key);
      C_serihu jaBox(toSjis(ja.text), 12, 8, 256, 320, 255, toSjis(ja.speaker));
      auto enBox = englishBox(e);
      for (int f = 0; f < 5000 && jaBox.state == kActive; ++f) {
        std::initializer_list<Action> none = {}, down = {ACT_DOWN}, press = {ACT_ATTACK}, both = {ACT_DOWN, ACT_ATTACK};
        const bool tap = f % 7 == 3;
        pads(hurried ? (tap ? both : down) : (tap ? press : none));
        jaBox.update();
        enBox->update();
        ASSERT_EQ(enBox->waitingKey, jaBox.waitingKey) << e.key << " frame " << f << (hurried ? " hurried" : "");
        ASSERT_EQ(enBox->closing, jaBox.closing) << e.key << " frame " << f;
        ASSERT_EQ(enBox->state, jaBox.state) << e.key << " frame " << f;
      }
      EXPECT_EQ(jaBox.state, kDying) << e.key;
      // Everything was shown before it closed.
      EXPECT_TRUE(enBox->allShown()) << e.key;
    }
  }
}

TEST(EnglishLayout, WrapsAtSpacesAndKeepsTheWritersBreaksAndWaits) {
  struct Case {
    std::string text;
    std::vector<std::string> parts;
  } cases[] = {
      {"", {""}},
      {"Hello there.", {"Hello there."}},
      {"Hi.|", {"Hi."}},                               // the end's wait makes no part of its own
      {"Wait.| Go on.", {"Wait.", " Go on."}},         // on in the same line after the press
      {"Wait.|@Go on.", {"Wait.", "\nGo on."}},
      {"one@two", {"one\ntwo"}},
      {"aaaa bbbb cccc", {"aaaa bbbb\ncccc"}},         // 12 columns here
      {"aaaa  bbbbbbb", {"aaaa bbbbbbb"}},             // spaces in a row show as one; exactly full
      {"aaaaaaaaaaaaa", {"aaaaaaaaaaaa\na"}},          // only a word longer than a line is cut
      {"aaaaaaaa ♪♪", {"aaaaaaaa\n♪♪"}},               // a full-width sign takes two columns
      {"abc|def ghi jkl", {"abc", "def ghi\njkl"}},    // a part goes on from where the last ended
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const std::string& p : c.parts) expected.push_back(toSjis(p));
    EXPECT_EQ(layOutEnglish(toSjis(c.text), 12), expected) << c.text;
  }
}

TEST_F(EnglishStory, AWaitTheJapaneseLineLacksIsNamedAndTheLineKeepsItsOwnPace) {
  StoryLineEntry e;
  e.key = "move1.02";
  e.text = "One.|Two.|Three.";
  std::string problem;
  const EnglishLine line = englishLine(e, toSjis("あいBう"), problem);
  EXPECT_NE(problem.find("2 waits where the Japanese line has 1"), std::string::npos) << problem;
  EXPECT_EQ(line.text.steps, (std::vector<int>{5, 5, 7}));
}

TEST(RevealSteps, CountTheStepsOfTheKanaBoxBetweenItsWaits) {
  struct Case {
    const char* text;
    std::vector<int> steps;
  } cases[] = {
      {"", {1}}, {"あいう", {4}}, {"あいBうえ", {3, 3}}, {"あB", {2}}, {"あ@い", {3}}, {"Bあ", {1, 2}}, {"あ@", {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(C_serihu::revealSteps(toSjis(c.text)), c.steps) << c.text;
}

// A damaged English story file, in a story scene: each fault gets its line on the log (and
// stderr), naming the file where it is, and the scene plays on in Japanese where it must.
TEST(EnglishStoryFile, ItsFaultsAreNamedOnTheLog) {
  TempDir dir;
  // The game's data, its story folder a copy of its own.
  fs::create_directories(dir.file("data"));
  for (const auto& entry : fs::directory_iterator(VELMORA_DATA_DIR))
    if (entry.path().filename() != "story") fs::create_symlink(entry.path(), dir.file("data") + "/" + entry.path().filename().string());
  fs::create_directories(dir.file("data/story"));
  for (const auto& entry : fs::directory_iterator(std::string(VELMORA_DATA_DIR) + "/story"))
    fs::copy_file(entry.path(), dir.file("data/story/" + entry.path().filename().string()));
  auto play = [&](const std::string& englishFile) {
    dir.write("data/story/story.en.txt", englishFile);
    const std::string cmd = std::string(VELMORA_BINARY) + " --headless --no-render --lang en --frames 200 --scene 1 --data " +
                            dir.file("data") + " --save-dir " + dir.path() + " > " + dir.file("out.txt") + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return dir.read("out.txt");
  };
  const std::string shipped = dir.read("data/story/story.en.txt");
  // move1.02 taken out, a character the font lacks put into move1.01.
  std::string damaged;
  std::istringstream in(shipped);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("move1.02 ", 0) == 0) continue;
    if (line.rfind("move1.01 ", 0) == 0) line += " \u263A";
    damaged += line + "\n";
  }
  const std::string said = play(damaged);
  EXPECT_NE(said.find("story.en.txt has no line move1.02; shown in Japanese"), std::string::npos) << said;
  EXPECT_NE(said.find("move1.01: the font has no \u263A; they show as gaps"), std::string::npos) << said;
  const std::string empty = play("# nothing\n");
  EXPECT_NE(empty.find("no story lines in " + dir.file("data") + "/story/story.en.txt"), std::string::npos) << empty;
}
