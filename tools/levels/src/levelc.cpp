// velmora_levelc: turns the map sources into the game's stage files.
//
//   velmora_levelc --out DIR [--stamp FILE] [--check] MAP.txt...
//
// Every source is read and checked first; when any has an error, the messages are printed as
// file:line: error: ... and nothing is written, so a bad level fails the build. Otherwise each
// map becomes DIR/NAME.csv and the stamp file lists what was written. A map's legends are looked
// up as legends/NAME.legend beside the map file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "levelkit.h"

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Writes only when the bytes differ, so an unchanged map keeps its file untouched.
bool writeFile(const fs::path& path, const std::string& text) {
  std::string old;
  if (readFile(path, old) && old == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

int usage() {
  std::cerr << "usage: velmora_levelc --out DIR [--stamp FILE] [--check] MAP.txt...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path outDir, stamp;
  bool checkOnly = false;
  std::vector<fs::path> maps;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      outDir = argv[++i];
    else if (a == "--stamp" && i + 1 < argc)
      stamp = argv[++i];
    else if (a == "--check")
      checkOnly = true;
    else if (!a.empty() && a[0] == '-')
      return usage();
    else
      maps.push_back(a);
  }
  if ((outDir.empty() && !checkOnly) || maps.empty()) return usage();

  std::vector<levels::Level> done;
  std::map<std::string, std::string> seen;  // scene name -> file
  int errors = 0;
  auto report = [&](const levels::Diagnostic& d) {
    std::cerr << d.text() << "\n";
    ++errors;
  };
  for (const fs::path& map : maps) {
    std::string text;
    if (!readFile(map, text)) {
      report({map.string(), 0, 0, "cannot read the file"});
      continue;
    }
    const fs::path legendDir = map.parent_path() / "legends";
    levels::LegendLoader loader = [&](const std::string& name, std::string& path, std::string& body) {
      if (name.find_first_of("/\\.") != std::string::npos) return false;
      const fs::path p = legendDir / (name + ".legend");
      path = p.string();
      return readFile(p, body);
    };
    levels::ParseResult parsed = levels::parseLevel(text, map.string(), loader);
    for (const levels::Diagnostic& d : parsed.errors) report(d);
    if (!parsed.ok()) continue;
    std::vector<levels::Diagnostic> problems = levels::validateLevel(parsed.level);
    for (const levels::Diagnostic& d : problems) report(d);
    if (!problems.empty()) continue;
    const levels::Level& level = parsed.level;
    if (map.stem().string() != level.name)
      report({map.string(), level.headerLine, 0,
              "the file of scene \"" + level.name + "\" is named " + level.name + ".txt"});
    else if (auto it = seen.find(level.name); it != seen.end())
      report({map.string(), level.headerLine, 0, "scene \"" + level.name + "\" is also made by " + it->second});
    else {
      seen[level.name] = map.string();
      done.push_back(std::move(parsed.level));
    }
  }
  if (errors > 0) {
    std::cerr << errors << (errors == 1 ? " error" : " errors") << " in the level sources; no stage file written\n";
    return 1;
  }
  if (checkOnly) return 0;

  std::error_code ec;
  fs::create_directories(outDir, ec);
  std::string list;
  for (const levels::Level& level : done) {
    const fs::path out = outDir / (level.name + ".csv");
    if (!writeFile(out, levels::csvText(level))) {
      std::cerr << out.string() << ": error: cannot write the stage file\n";
      return 1;
    }
    list += level.name + ".csv\n";
  }
  if (!stamp.empty()) {
    std::ofstream s(stamp, std::ios::binary | std::ios::trunc);
    s << list;
    if (!s) {
      std::cerr << stamp.string() << ": error: cannot write the stamp\n";
      return 1;
    }
  }
  return 0;
}
