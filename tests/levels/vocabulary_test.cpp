// Every pursuer, lift, springboard, exit, door and item the game knows is met somewhere: the
// stage maps together place each of these words at least once. Screens, story props, scenery
// and the heroine herself are not asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "stage/factory_words.h"
#include "tools/levels/src/levelkit.h"

namespace fs = std::filesystem;

namespace {

bool readText(const fs::path& p, std::string& text) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

bool asked(Placement p) {
  switch (p) {
    case Placement::GroundEnemy:
    case Placement::AirEnemy:
    case Placement::Lift:
    case Placement::Exit:
    case Placement::Door:
    case Placement::Item:
      return true;
    default:
      return false;
  }
}

// The asked-for words that none of `maps` places. A stage's door stands at the end of its
// third map, so "goalN" is asked for only once "stageN-3" is among the maps.
std::vector<std::string> unusedWords(const std::vector<levels::Level>& maps) {
  std::set<std::string> used, names;
  for (const levels::Level& m : maps) {
    names.insert(m.name);
    for (const levels::Cell& cell : m.cells)
      if (!cell.word.empty()) used.insert(cell.word);
  }
  std::vector<std::string> unused;
  for (const FactoryWord& w : kFactoryWords) {
    if (!asked(w.placement)) continue;
    if (w.placement == Placement::Door && !names.count("stage" + std::string(1, w.word.back()) + "-3")) continue;
    if (!used.count(std::string(w.word))) unused.push_back(std::string(w.word));
  }
  return unused;
}

levels::Level parseOrFail(const std::string& text, const std::string& file, const levels::LegendLoader& loader) {
  levels::ParseResult parsed = levels::parseLevel(text, file, loader);
  for (const levels::Diagnostic& d : parsed.errors) ADD_FAILURE() << d.file << ":" << d.line << ": " << d.message;
  return parsed.level;
}

// A one-row map of the given scene holding the given words.
levels::Level tinyMap(const std::string& scene, const std::vector<std::string>& words) {
  std::string text = "scene " + scene + " " + std::to_string(words.size()) + " 1\n";
  std::string row;
  for (size_t i = 0; i < words.size(); ++i) {
    text += "object " + std::string(1, char('A' + i)) + " " + words[i] + "\n";
    row += char('A' + i);
  }
  text += "section 0\n|" + row + "|\n";
  return parseOrFail(text, scene + ".txt", nullptr);
}

}  // namespace

TEST(LevelVocabulary, NamesWhatNoMapPlacesAndAsksOnlyForDrawnStagesDoors) {
  const std::vector<levels::Level> maps = {
      tinyMap("stage1-3", {"kikuo", "pink", "liftu", "goal1", "mizu"}),
      tinyMap("stage5-2", {"kikuo", "cos1", "goal5", "title"}),
  };
  const std::vector<std::string> unused = unusedWords(maps);
  const std::set<std::string> named(unused.begin(), unused.end());
  for (const char* placed : {"pink", "liftu", "goal1", "cos1"}) EXPECT_FALSE(named.count(placed)) << placed;
  for (const char* missing : {"pink2", "jandai", "goar", "omatu", "randamu"}) EXPECT_TRUE(named.count(missing)) << missing;
  // scenery, screens and the heroine are never asked for
  for (const char* exempt : {"mizu", "rhaikei", "title", "daihon1", "kikuo"}) EXPECT_FALSE(named.count(exempt)) << exempt;
  // goal5 stands in a stage-5 map, but stage5-3 is not drawn; stage 2's door is not asked for either
  EXPECT_FALSE(named.count("goal5"));
  EXPECT_FALSE(named.count("goal2"));
}

TEST(LevelVocabulary, TheMapsTogetherPlaceEveryPursuerLiftDoorAndItem) {
  const fs::path dir = fs::path(VELMORA_SOURCE_DIR) / "tools/levels/maps";
  const levels::LegendLoader loader = [&](const std::string& name, std::string& path, std::string& body) {
    const fs::path p = dir / "legends" / (name + ".legend");
    path = p.string();
    return readText(p, body);
  };
  std::vector<levels::Level> maps;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".txt") continue;
    std::string text;
    ASSERT_TRUE(readText(entry.path(), text)) << entry.path();
    maps.push_back(parseOrFail(text, entry.path().string(), loader));
  }
  for (const std::string& word : unusedWords(maps)) ADD_FAILURE() << "no map places \"" << word << "\"";
}
