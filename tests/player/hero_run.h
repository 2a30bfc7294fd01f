// Scripted headless runs of the game binary over a small stage, read back from the trace.
//
// A stage fixture (tests/fixtures/hero/*.map) is text:
//   # one-line expectation
//   scene 4          the scene row whose stage file it becomes (its size comes from the table)
//   row 23           the grid lines that follow start at this map row
//   |....K....#*     one map row from column 0; a final '*' repeats the character before it
//                    to the end of the row, and c{N} stands for N copies of c
// Cells not given are empty (-1). The legend:
//   .  -1 empty        #  1 solid           =  720 one-way       ^  480 spikes
//   ~  491 deadly      >  549 conveyor right <  540 conveyor left R  54 forced run starts
//   E  10 forced run ends  b 445 small block  B 444 large block
//   K  the heroine     G  the map exit "goar"  D  the stage-1 door "goal1"
//   1..6 "cos1".."cos6"  k "kusuri"  u "itiup"  t "tyusya"  r "randamu"  N the entry screen
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "state/assets.h"
#include "state/scene_table.h"
#include "test_support.h"

namespace hero {

// c{N} becomes N copies of c.
inline std::string expand(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && !out.empty()) {
      const size_t close = text.find('}', i);
      const int n = std::atoi(text.c_str() + i + 1);
      out.append(n > 1 ? n - 1 : 0, out.back());
      i = close == std::string::npos ? text.size() : close;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The stage file (comma-separated cells) for a fixture, sized by its scene row.
inline std::string stageCsv(const std::string& fixture, int& scene) {
  static const std::map<char, std::string> legend = {
      {'.', "-1"}, {'#', "1"}, {'=', "720"}, {'^', "480"}, {'~', "491"}, {'>', "549"}, {'<', "540"},
      {'R', "54"}, {'E', "10"}, {'b', "445"}, {'B', "444"}, {'K', "kikuo:-1"}, {'G', "goar:-1"},
      {'D', "goal1:-1"}, {'1', "cos1:-1"}, {'2', "cos2:-1"}, {'3', "cos3:-1"}, {'4', "cos4:-1"},
      {'5', "cos5:-1"}, {'6', "cos6:-1"}, {'k', "kusuri:-1"}, {'u', "itiup:-1"}, {'t', "tyusya:-1"},
      {'r', "randamu:-1"}, {'N', "entora:-1"},
  };
  // Sizes of the scene rows used here (the table needs the kit to build, so keep a copy).
  static const std::map<int, std::pair<int, int>> sizes = {{4, {256, 32}}, {5, {256, 32}}, {6, {256, 32}},
                                                           {8, {256, 32}}, {12, {512, 96}}};
  scene = 4;
  std::vector<std::string> lines;
  std::istringstream in(fixture);
  int row = 0;
  std::map<int, std::string> grid;
  for (std::string l; std::getline(in, l);) {
    if (l.empty() || l[0] == '#') continue;
    if (l.rfind("scene ", 0) == 0) scene = std::atoi(l.c_str() + 6);
    else if (l.rfind("row ", 0) == 0) row = std::atoi(l.c_str() + 4);
    else if (l[0] == '|') grid[row++] = expand(l.substr(1));
  }
  const auto [cols, rows] = sizes.count(scene) ? sizes.at(scene) : std::pair<int, int>{16, 12};
  std::string csv;
  for (int r = 0; r < rows; ++r) {
    std::string text = grid.count(r) ? grid[r] : "";
    if (!text.empty() && text.back() == '*') {
      text.pop_back();
      const char fill = text.empty() ? '.' : text.back();
      while (int(text.size()) < cols) text += fill;
    }
    for (int c = 0; c < cols; ++c) {
      const char ch = c < int(text.size()) ? text[c] : '.';
      csv += legend.count(ch) ? legend.at(ch) : "-1";
      csv += c + 1 < cols ? "," : "\n";
    }
  }
  return csv;
}

inline std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline std::string fixture(const std::string& name) { return readFile(std::string(VELMORA_FIXTURES) + "/hero/" + name); }

// One trace line.
struct Frame {
  std::string line;

  // A number of the line's top level (the fields before "objects").
  double top(const std::string& key) const { return numberAfter(line.substr(0, line.find("\"objects\":")), key); }
  bool hasHero() const { return line.find("\"player\":{") != std::string::npos; }
  // A field of the heroine's own object.
  double hero(const std::string& key) const {
    const size_t at = line.find("\"player\":{");
    return at == std::string::npos ? NAN : numberAfter(line.substr(at), key);
  }
  std::string heroBox() const {
    const size_t at = line.find("\"box\":", line.find("\"player\":{"));
    return at == std::string::npos ? "" : line.substr(at + 6, line.find("]]", at) + 2 - at - 6);
  }
  int count(const std::string& objectName) const {
    int n = 0;
    const std::string needle = "{\"name\":\"" + objectName + "\"";
    for (size_t at = line.find(needle); at != std::string::npos; at = line.find(needle, at + 1)) ++n;
    return n;
  }
  // Objects of that name still live (state below 2) in this pass.
  int live(const std::string& objectName) const {
    int n = 0;
    const std::string needle = "{\"name\":\"" + objectName + "\"";
    for (size_t at = line.find(needle); at != std::string::npos; at = line.find(needle, at + 1))
      if (numberAfter(line.substr(at, line.find('}', at) - at), "state") < 2) ++n;
    return n;
  }
  // A number of the first listed object of that name.
  double object(const std::string& objectName, const std::string& key) const {
    const size_t at = line.find("{\"name\":\"" + objectName + "\"");
    return at == std::string::npos ? NAN : numberAfter(line.substr(at, line.find('}', at) - at), key);
  }
  // Sound effects started in this pass.
  bool played(int se) const {
    const size_t at = line.find("\"se\":[");
    const std::string list = "," + line.substr(at + 6, line.find(']', at) - at - 6) + ",";
    return list.find("," + std::to_string(se) + ",") != std::string::npos;
  }

  static double numberAfter(const std::string& text, const std::string& key) {
    const size_t at = text.find("\"" + key + "\":");
    return at == std::string::npos ? NAN : std::strtod(text.c_str() + at + key.size() + 3, nullptr);
  }
};

// A run of the binary over a temporary data folder that holds the stage and a stand-in for every
// sound (so the trace reports effects and music).
class Play {
 public:
  Play() {
    for (const char* se : kSeFiles) dir.write(std::string("data/oto/se/") + se, "x");
    for (const char* bgm : kBgmFiles) dir.write(std::string("data/") + (bgm + 2), "x");
  }
  // Writes a stage fixture as the stage file of its scene; returns the scene row.
  int stage(const std::string& fixtureText) {
    int scene = 4;
    const std::string csv = stageCsv(fixtureText, scene);
    static const char* const names[] = {"title", "move1", "kconfig", "entora", "stage1-1", "stage1-2",
                                        "stage1-3", "stage2-1", "stage2-2", "stage2-3", "stage3-1", "stage3-2",
                                        "stage3-3"};
    dir.write(std::string("data/csv/") + names[scene] + ".csv", csv);
    return scene;
  }
  void file(const std::string& name, const std::string& text) { dir.write(name, text); }

  // Runs `frames` passes from scene `scene` with the input script text; the trace, one Frame a pass.
  std::vector<Frame> go(int scene, const std::string& script, int frames, const std::string& sets = "") {
    dir.write("input.txt", script);
    const std::string cmd = std::string(VELMORA_BINARY) + " --headless --no-render --data " + dir.file("data") +
                            " --save-dir " + dir.path() + " --scene " + std::to_string(scene) + " " + sets +
                            " --input " + dir.file("input.txt") + " --frames " + std::to_string(frames) +
                            " --trace " + dir.file("trace.jsonl") + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<Frame> out;
    std::istringstream in(dir.read("trace.jsonl"));
    for (std::string l; std::getline(in, l);) out.push_back({l});
    EXPECT_EQ(int(out.size()), frames);
    return out;
  }
  TempDir dir;
};

// Runs a fixture script over flat ground (tests/fixtures/hero/flat.map): she stands at y 735, x 144.
inline std::vector<Frame> onFlat(const std::string& script, int frames, const std::string& sets = "") {
  Play run;
  const int scene = run.stage(fixture("flat.map"));
  return run.go(scene, fixture(script), frames, sets);
}

}  // namespace hero
