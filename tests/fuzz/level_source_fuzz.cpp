// Fuzz target for the map sources of the level tools: any bytes, cut at every line "%%" into a
// map source and the legend files "a", "b", "c"... that its "use" lines may pull in. The parser
// must report or accept it; an accepted map is validated, and one the validator passes becomes a
// stage file that the game's reading rules turn back into the very same cells.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "levelkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t cut = all.find("\n%%\n", start);
    parts.emplace_back(all.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
    if (cut == std::string_view::npos) break;
    start = cut + 4;
  }
  const levels::LegendLoader legends = [&](const std::string& name, std::string& path, std::string& text) {
    if (name.size() != 1 || name[0] < 'a' || size_t(name[0] - 'a') + 1 >= parts.size()) return false;
    path = "legends/" + name + ".legend";
    text = parts[size_t(name[0] - 'a') + 1];
    return true;
  };
  levels::ParseResult parsed = levels::parseLevel(parts[0], "fuzz.txt", legends);
  for (const levels::Diagnostic& d : parsed.errors)
    if (d.message.empty() || d.text().empty()) std::abort();
  if (!parsed.ok()) return 0;
  const levels::Level& level = parsed.level;
  if (level.cells.size() != size_t(level.cols) * size_t(level.rows)) std::abort();
  if (!levels::validateLevel(level).empty()) return 0;
  if (levels::readCsv(levels::csvText(level), level.cols, level.rows) != level.cells) std::abort();
  return 0;
}
