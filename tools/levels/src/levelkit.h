// The level kit: reads a map source (tools/levels/maps/NAME.txt), checks it, and writes the
// stage file the game loads ("csv/NAME.csv"). It is header-only so that the converter, the
// overview renderer and the game's tests all use the very same rules.
//
// The source format in brief (docs/levels.md has the whole of it):
//
//   scene stage1-1 256 32          name and size of the map (checked against the scene table)
//   use meadow                     pull in the legend file legends/meadow.legend
//   tile   . -1                    a character that stands for one tile code
//   ground # 0                     a 3 x 3 ground set: codes 0..9, edges picked from the neighbours
//   row    = 720 721 722 723       a strip: left end, middle, right end, a lone piece
//   object K kikuo                 an object word over empty space (tile -1)
//   object P pink:-1               an object word with the tile under it
//   section 0                      a block of map rows starting at column 0
//   |......K.........|             one map row: every character between the bars is one cell
//
// Lines that start with "#" are comments; a directive may end in a "# comment" too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "player/camera_rules.h"
#include "stage/factory_words.h"

namespace levels {

// ---------------------------------------------------------------------------------------------
// Scenes

struct SceneSize {
  std::string_view name;
  int cols;
  int rows;
};

// Every scene row of the game with the size of its map, in scene-table order. The game's table
// (state/scene_table.cpp) is the authority; a test keeps the two in step.
inline constexpr SceneSize kScenes[] = {
    {"title", 16, 12},     {"move1", 16, 12},     {"kconfig", 16, 12},   {"entora", 16, 12},    {"stage1-1", 256, 32},
    {"stage1-2", 256, 32}, {"stage1-3", 256, 32}, {"stage2-1", 256, 32}, {"stage2-2", 256, 32}, {"stage2-3", 256, 32},
    {"stage3-1", 256, 32}, {"stage3-2", 256, 32}, {"stage3-3", 512, 96}, {"stage4-1", 16, 192}, {"stage4-2", 256, 32},
    {"stage4-3", 16, 192}, {"stage5-1", 320, 32}, {"stage5-2", 256, 32}, {"stage5-3", 512, 32}, {"move2", 16, 12},
    {"move3", 16, 12},     {"move4", 16, 12},     {"move5", 16, 12},     {"move6", 16, 12},     {"ending", 16, 12},
    {"gameover", 16, 12},  {"cong", 16, 12},
};
inline constexpr int kSceneCount = int(sizeof(kScenes) / sizeof(kScenes[0]));
inline constexpr int kFirstPlayScene = 4;
inline constexpr int kLastPlayScene = 18;
inline constexpr int kTile = 32;
inline constexpr int kCellChars = 15;  // the loader keeps at most 15 characters of a cell

inline int sceneIndex(std::string_view name) {
  for (int i = 0; i < kSceneCount; ++i)
    if (kScenes[i].name == name) return i;
  return -1;
}

inline bool isPlayScene(int scene) { return scene >= kFirstPlayScene && scene <= kLastPlayScene; }

// The heroine holds the camera at a fixed height on most wide maps; this is the top of the view
// in world pixels there, or -1 where the camera follows her up and down.
inline int fixedCameraTop(int scene) {
  const CameraRule rule = cameraRule(scene);
  return rule.vertical == CameraVertical::Fixed ? int(rule.fixedY) : -1;
}

// ---------------------------------------------------------------------------------------------
// Tiles

enum class TileClass { Empty, Solid, OneWay, Slope, Decoration };

// Codes the tile sheet has (60 x 60 cells), plus the empty tile and the hidden steep ramp.
inline bool tileCodeInRange(int code) { return (code >= 0 && code < 3600) || code == -1 || code == -999; }

inline TileClass tileClass(int code) {
  if (code == -999) return TileClass::Slope;
  if (code < 0) return TileClass::Empty;
  if (code < 720) return TileClass::Solid;
  if (code < 780) return TileClass::OneWay;
  for (int first : {900, 960, 1020, 1080, 1140, 1200})
    if (code >= first && code <= first + 25) return TileClass::Slope;
  return TileClass::Decoration;
}

// Code 0 is the invisible solid block that stage files keep under placed objects, so the tile
// sheet leaves its cell empty; a ground set never writes it. Cell 15 is drawn as the meadow
// grass set's top-left corner, the piece that would have been code 0.
inline constexpr int kInvisibleBlock = 0;
inline constexpr int kGrassTopLeftStandIn = 15;

inline bool standsOn(TileClass c) { return c == TileClass::Solid || c == TileClass::OneWay || c == TileClass::Slope; }

inline std::optional<Placement> placementOf(std::string_view word) {
  for (const FactoryWord& w : kFactoryWords)
    if (w.word == word) return w.placement;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Levels and messages

struct Cell {
  int tile = -1;
  std::string word;  // empty for a plain tile
  bool operator==(const Cell&) const = default;
};

struct Diagnostic {
  std::string file;
  int line = 0;
  int column = 0;  // 0 when the message is about a whole line
  std::string message;
  std::string text() const {
    std::string s = file + ":" + std::to_string(line);
    if (column > 0) s += ":" + std::to_string(column);
    return s + ": error: " + message;
  }
};

struct Level {
  std::string file;
  int headerLine = 0;
  std::string name;
  int scene = -1;
  int cols = 0;
  int rows = 0;
  std::vector<Cell> cells;  // row-major, cols x rows
  struct Where {
    int line = 0;
    int column = 0;
  };
  std::vector<Where> where;  // the source position of every cell

  const Cell& at(int row, int col) const {
    row = ((row % rows) + rows) % rows;  // the map repeats in both directions
    col = ((col % cols) + cols) % cols;
    return cells[size_t(row) * size_t(cols) + size_t(col)];
  }
};

// Finds a legend file by name: fills `path` (for messages) and `text`; false when there is none.
using LegendLoader = std::function<bool(const std::string& name, std::string& path, std::string& text)>;

struct ParseResult {
  Level level;
  std::vector<Diagnostic> errors;
  bool ok() const { return errors.empty(); }
};

namespace detail {

inline std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

inline std::vector<std::string_view> tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// A whole decimal integer, with an optional minus sign.
inline std::optional<int> toInt(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  int v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return s[0] == '-' ? -v : v;
}

enum class KeyKind { Tile, Object, Ground, Row };

struct Key {
  KeyKind kind = KeyKind::Tile;
  int codes[4] = {-1, -1, -1, -1};  // Tile/Object: [0]; Ground: base; Row: left, middle, right, lone
  std::string word;
  std::string file;
  int line = 0;

  TileClass cls() const {
    switch (kind) {
      case KeyKind::Ground:
        return TileClass::Solid;
      case KeyKind::Row:
        return tileClass(codes[1]);
      default:
        return tileClass(codes[0]);
    }
  }
};

// Piece of a 3 x 3 ground set (0 top-left, 1 top, 2 top-right, 3 left, 4 inside, 5 right,
// 6 bottom-left, 7 bottom, 8 bottom-right, 9 a lone block) for the edges that lie open.
inline int groundPiece(bool top, bool left, bool right, bool bottom) {
  if (top) return left && right ? 9 : left ? 0 : right ? 2 : 1;
  if (bottom && !(left && right)) return left ? 6 : right ? 8 : 7;
  if (left != right) return left ? 3 : 5;
  return 4;
}

// The meadow grass set starts at code 0, and its top-left corner (the first step of every
// raised block, the far bank of every pit) would be solid but unseen; it is written as its
// stand-in. Both are plain solid blocks, so nothing collides differently.
inline int groundCode(int base, int piece) {
  const int code = base + piece;
  return code == kInvisibleBlock ? kGrassTopLeftStandIn : code;
}

struct Section {
  int declaredColumn = 0;
  int line = 0;
  struct Row {
    std::string_view text;
    int line;
    int firstColumn;  // 1-based column of the first cell character in the source line
  };
  std::vector<Row> rows;
};

}  // namespace detail

// Reads a map source. Every problem is reported with its file and line; the level is complete
// only when there are no errors.
inline ParseResult parseLevel(std::string_view text, const std::string& file, const LegendLoader& loadLegend) {
  using namespace detail;
  ParseResult result;
  Level& level = result.level;
  level.file = file;
  auto error = [&](const std::string& f, int line, int column, std::string msg) {
    result.errors.push_back({f, line, column, std::move(msg)});
  };

  std::map<char, Key> legend;
  std::vector<Section> sections;
  bool haveScene = false;
  std::list<std::string> legendTexts;  // keeps included legend text alive for the views below
  int depth = 0;
  std::set<std::string> usedLegends;

  // Legend and directive lines share one reader; `inLegendFile` forbids what a legend file
  // cannot hold.
  std::function<void(std::string_view, const std::string&, bool)> readLines;
  readLines = [&](std::string_view body, const std::string& f, bool inLegendFile) {
    const std::vector<std::string_view> lines = splitLines(body);
    for (size_t n = 0; n < lines.size(); ++n) {
      const int lineNo = int(n) + 1;
      std::string_view line = lines[n];
      size_t lead = line.find_first_not_of(" \t");
      if (lead == std::string_view::npos || line[lead] == '#') continue;
      // A map row may carry its row number in front: "23 |....|". The number must be right.
      int label = -1;
      if (line[lead] >= '0' && line[lead] <= '9') {
        size_t d = lead;
        while (d < line.size() && line[d] >= '0' && line[d] <= '9') ++d;
        size_t bar = line.find_first_not_of(" \t", d);
        if (bar != std::string_view::npos && line[bar] == '|' && d - lead <= 3) {
          label = *toInt(line.substr(lead, d - lead));
          lead = bar;
        }
      }
      if (line[lead] == '|') {
        if (inLegendFile) {
          error(f, lineNo, 0, "a legend file holds no map rows");
          continue;
        }
        size_t close = line.find_last_of('|');
        if (close == lead || line.find_first_not_of(" \t", close + 1) != std::string_view::npos) {
          error(f, lineNo, 0, "a map row is written between two bars: |...|");
          continue;
        }
        if (sections.empty()) {
          error(f, lineNo, 0, "a map row before the first \"section\" line");
          continue;
        }
        if (label >= 0 && label != int(sections.back().rows.size())) {
          error(f, lineNo, 0,
                "this row is numbered " + std::to_string(label) + " but is row " +
                    std::to_string(sections.back().rows.size()) + " of its section");
        }
        sections.back().rows.push_back({line.substr(lead + 1, close - lead - 1), lineNo, int(lead) + 2});
        continue;
      }
      std::vector<std::string_view> t = tokens(line);
      const std::string_view what = t[0];
      auto expect = [&](size_t count, const char* usage) {
        bool ok = t.size() >= count;
        for (size_t i = count; ok && i < t.size(); ++i)
          if (t[i][0] == '#')
            break;
          else
            ok = false;
        if (!ok) error(f, lineNo, 0, std::string("expected: ") + usage);
        return ok;
      };
      auto keyChar = [&](std::string_view k) -> std::optional<char> {
        if (k.size() != 1 || k[0] == '|' || k[0] < '!' || k[0] > '~') {
          error(f, lineNo, 0, "a legend key is one printable character other than '|'");
          return std::nullopt;
        }
        if (auto it = legend.find(k[0]); it != legend.end()) {
          error(f, lineNo, 0,
                std::string("'") + k[0] + "' is already defined at " + it->second.file + ":" +
                    std::to_string(it->second.line));
          return std::nullopt;
        }
        return k[0];
      };
      auto code = [&](std::string_view s) -> std::optional<int> {
        std::optional<int> v = toInt(s);
        if (!v)
          error(f, lineNo, 0, "\"" + std::string(s) + "\" is not a tile code");
        else if (!tileCodeInRange(*v)) {
          error(f, lineNo, 0, "tile code " + std::string(s) + " is outside the tile sheet (0..3599, -1 or -999)");
          return std::nullopt;
        }
        return v;
      };

      if (what == "scene") {
        if (inLegendFile) {
          error(f, lineNo, 0, "\"scene\" belongs in the map file");
          continue;
        }
        if (!expect(4, "scene NAME COLS ROWS")) continue;
        if (haveScene) {
          error(f, lineNo, 0, "a second \"scene\" line");
          continue;
        }
        std::optional<int> cols = toInt(t[2]), rows = toInt(t[3]);
        if (!cols || !rows || *cols <= 0 || *rows <= 0 || *cols > 512 || *rows > 256) {
          error(f, lineNo, 0, "the map size must be 1..512 columns by 1..256 rows");
          continue;
        }
        haveScene = true;
        level.headerLine = lineNo;
        level.name = std::string(t[1]);
        level.scene = sceneIndex(level.name);
        level.cols = *cols;
        level.rows = *rows;
      } else if (what == "use") {
        if (!expect(2, "use LEGEND")) continue;
        std::string path, body2;
        if (!loadLegend || !loadLegend(std::string(t[1]), path, body2)) {
          error(f, lineNo, 0, "no legend named \"" + std::string(t[1]) + "\"");
          continue;
        }
        if (depth >= 8) {
          error(f, lineNo, 0, "legends use each other too deeply");
          continue;
        }
        // Each legend is read once a map: its keys could only clash with themselves a second
        // time, and legends using each other over and over would take exponential time.
        if (!usedLegends.insert(path).second) {
          error(f, lineNo, 0, "the legend \"" + std::string(t[1]) + "\" is already in use");
          continue;
        }
        legendTexts.push_back(std::move(body2));
        ++depth;
        readLines(legendTexts.back(), path, true);
        --depth;
      } else if (what == "tile") {
        if (!expect(3, "tile KEY CODE")) continue;
        std::optional<char> k = keyChar(t[1]);
        std::optional<int> c = code(t[2]);
        if (k && c) {
          Key key{KeyKind::Tile, {*c, -1, -1, -1}, "", f, lineNo};
          legend[*k] = key;
        }
      } else if (what == "object") {
        if (!expect(3, "object KEY WORD or object KEY WORD:TILE")) continue;
        std::optional<char> k = keyChar(t[1]);
        std::string_view cellText = t[2];
        size_t colon = cellText.find(':');
        std::string_view word = cellText.substr(0, colon);
        std::optional<int> c = colon == std::string_view::npos ? std::optional<int>(-1) : code(cellText.substr(colon + 1));
        if (word.empty() || word.find_first_of(",:") != std::string_view::npos) {
          error(f, lineNo, 0, "an object needs a word without ',' or ':'");
          continue;
        }
        if (k && c) {
          Key key{KeyKind::Object, {*c, -1, -1, -1}, std::string(word), f, lineNo};
          legend[*k] = key;
        }
      } else if (what == "ground") {
        if (!expect(3, "ground KEY BASE")) continue;
        std::optional<char> k = keyChar(t[1]);
        std::optional<int> base = code(t[2]);
        if (base && (*base < 0 || !tileCodeInRange(*base + 9) || tileClass(*base) != TileClass::Solid ||
                     tileClass(*base + 9) != TileClass::Solid)) {
          error(f, lineNo, 0, "a ground set needs ten solid codes BASE..BASE+9");
          continue;
        }
        if (k && base) {
          Key key{KeyKind::Ground, {*base, -1, -1, -1}, "", f, lineNo};
          legend[*k] = key;
        }
      } else if (what == "row") {
        if (!expect(6, "row KEY LEFT MIDDLE RIGHT LONE")) continue;
        std::optional<char> k = keyChar(t[1]);
        Key key{KeyKind::Row, {}, "", f, lineNo};
        bool ok = true;
        for (int i = 0; i < 4; ++i) {
          std::optional<int> c = code(t[size_t(i) + 2]);
          ok = ok && c.has_value();
          if (c) key.codes[i] = *c;
        }
        if (k && ok) legend[*k] = key;
      } else if (what == "section") {
        if (inLegendFile) {
          error(f, lineNo, 0, "\"section\" belongs in the map file");
          continue;
        }
        if (!expect(2, "section COLUMN")) continue;
        std::optional<int> c = toInt(t[1]);
        if (!c || *c < 0) {
          error(f, lineNo, 0, "a section starts at a column number");
          continue;
        }
        sections.push_back({*c, lineNo, {}});
      } else {
        error(f, lineNo, 0,
              "unknown line \"" + std::string(what) + "\" (scene, use, tile, object, ground, row, section)");
      }
    }
  };
  readLines(text, file, false);

  if (!haveScene) {
    error(file, 1, 0, "the map has no \"scene NAME COLS ROWS\" line");
    return result;
  }
  if (sections.empty()) {
    error(file, level.headerLine, 0, "the map has no sections");
    return result;
  }

  // Lay the sections side by side and check that they fill the map exactly.
  std::vector<const Section::Row*> grid(size_t(level.cols) * size_t(level.rows), nullptr);
  std::vector<int> gridIndex(grid.size(), 0);
  int column = 0;
  bool shapeOk = true;
  for (const Section& s : sections) {
    if (s.declaredColumn != column) {
      error(file, s.line, 0,
            "this section starts at column " + std::to_string(column) + ", not " + std::to_string(s.declaredColumn));
      shapeOk = false;
    }
    if (int(s.rows.size()) != level.rows) {
      error(file, s.line, 0,
            "the section has " + std::to_string(s.rows.size()) + " rows; the map has " + std::to_string(level.rows));
      shapeOk = false;
      continue;
    }
    const size_t width = s.rows[0].text.size();
    bool ragged = false;
    for (const Section::Row& r : s.rows)
      if (r.text.size() != width) {
        error(file, r.line, 0,
              "the row is " + std::to_string(r.text.size()) + " cells wide; the first row of its section is " +
                  std::to_string(width));
        ragged = true;
      }
    if (width == 0) error(file, s.line, 0, "the section's rows are empty");
    if (ragged || width == 0) {
      shapeOk = false;
      continue;
    }
    if (column + int(width) > level.cols) {
      error(file, s.line, 0, "the sections are wider than the map's " + std::to_string(level.cols) + " columns");
      return result;
    }
    for (int r = 0; r < level.rows; ++r)
      for (int c = 0; c < int(width); ++c) {
        grid[size_t(r) * size_t(level.cols) + size_t(column + c)] = &s.rows[size_t(r)];
        gridIndex[size_t(r) * size_t(level.cols) + size_t(column + c)] = c;
      }
    column += int(width);
  }
  if (!shapeOk) return result;
  if (column != level.cols) {
    error(file, sections.back().line, 0,
          "the sections are " + std::to_string(column) + " columns wide; the map has " + std::to_string(level.cols));
    return result;
  }

  // Resolve every character through the legend.
  const size_t n = grid.size();
  std::vector<const Key*> keys(n, nullptr);
  std::vector<char> chars(n, ' ');
  level.where.resize(n);
  std::map<char, bool> reported;
  for (size_t i = 0; i < n; ++i) {
    const Section::Row* row = grid[i];
    const int c = gridIndex[i];
    chars[i] = row->text[size_t(c)];
    level.where[i] = {row->line, row->firstColumn + c};
    auto it = legend.find(chars[i]);
    if (it == legend.end()) {
      if (!reported[chars[i]])
        error(file, row->line, row->firstColumn + c, std::string("'") + chars[i] + "' is not in the legend");
      reported[chars[i]] = true;
      continue;
    }
    keys[i] = &it->second;
  }
  if (!result.errors.empty()) return result;

  const int R = level.rows, C = level.cols;
  auto solidOrSlope = [&](int r, int c) {
    if (r < 0 || r >= R || c < 0 || c >= C) return true;  // ground runs on past the map's edges
    TileClass k = keys[size_t(r) * size_t(C) + size_t(c)]->cls();
    return k == TileClass::Solid || k == TileClass::Slope;
  };
  level.cells.resize(n);
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) {
      const size_t i = size_t(r) * size_t(C) + size_t(c);
      const Key& k = *keys[i];
      Cell& cell = level.cells[i];
      switch (k.kind) {
        case KeyKind::Tile:
          cell.tile = k.codes[0];
          break;
        case KeyKind::Object:
          cell.tile = k.codes[0];
          cell.word = k.word;
          break;
        case KeyKind::Ground:
          cell.tile = groundCode(k.codes[0], groundPiece(!solidOrSlope(r - 1, c), !solidOrSlope(r, c - 1),
                                                         !solidOrSlope(r, c + 1), !solidOrSlope(r + 1, c)));
          break;
        case KeyKind::Row: {
          const bool left = c == 0 || chars[i - 1] != chars[i];
          const bool right = c == C - 1 || chars[i + 1] != chars[i];
          cell.tile = k.codes[left && right ? 3 : left ? 0 : right ? 2 : 1];
          break;
        }
      }
    }
  return result;
}

// ---------------------------------------------------------------------------------------------
// Checks

// A shuttle lift's word: its velocity, the steps of one leg and the factory's shift of its cell.
struct Shuttle {
  std::string_view word;
  int vx, vy, steps, dx, dy;
};
inline constexpr Shuttle kShuttles[] = {
    {"liftu", 0, -2, 127, 0, 0},  {"lifts", 0, 2, 127, 0, 0},   {"liftm", 2, 0, 127, 0, 0},
    {"lifth", -2, 0, 127, 0, 0},  {"mliftu", 0, -2, 127, 0, 0}, {"mlifts", 0, 2, 127, 0, 0},
    {"mliftm", 2, 0, 127, 0, 0},  {"mlifth", -2, 0, 127, 0, 0}, {"hliftm", 2, 0, 143, -16, -16},
    {"hlifth", -2, 0, 143, 16, -16},
};

// The first solid tile the platform (96 x 16) of a shuttle placed at cell (r, c) sweeps over on
// its way, from one step behind its start to the end of its first leg; false if none.
inline bool shuttleHitsSolid(const Level& level, const Shuttle& s, int r, int c, int& hitRow, int& hitCol) {
  const double x0 = (c + 0.5) * kTile + s.dx, y0 = (r + 0.5) * kTile + s.dy;
  const double xa = x0 - s.vx, xb = x0 + s.vx * s.steps, ya = y0 - s.vy, yb = y0 + s.vy * s.steps;
  const double left = std::min(xa, xb) - 48, right = std::max(xa, xb) + 48;
  const double top = std::min(ya, yb) - 8, bottom = std::max(ya, yb) + 8;
  for (int row = int(std::floor(top / kTile)); row <= int(std::ceil(bottom / kTile)) - 1; ++row)
    for (int col = int(std::floor(left / kTile)); col <= int(std::ceil(right / kTile)) - 1; ++col) {
      if (row < 0 || row >= level.rows || col < 0 || col >= level.cols) continue;
      if (tileClass(level.at(row, col).tile) == TileClass::Solid) {
        hitRow = row, hitCol = col;
        return true;
      }
    }
  return false;
}

inline std::vector<Diagnostic> validateLevel(const Level& level) {
  std::vector<Diagnostic> out;
  auto atHeader = [&](std::string msg) { out.push_back({level.file, level.headerLine, 0, std::move(msg)}); };
  auto atCell = [&](int r, int c, std::string msg) {
    const Level::Where& w = level.where[size_t(r) * size_t(level.cols) + size_t(c)];
    out.push_back({level.file, w.line, w.column, std::move(msg)});
  };

  if (level.scene < 0) {
    atHeader("\"" + level.name + "\" is not a scene of the game");
    return out;
  }
  const SceneSize& s = kScenes[level.scene];
  if (s.cols != level.cols || s.rows != level.rows) {
    atHeader("the map is " + std::to_string(level.cols) + " x " + std::to_string(level.rows) +
             "; the scene table gives " + std::string(s.name) + " " + std::to_string(s.cols) + " x " +
             std::to_string(s.rows));
    return out;
  }
  if (level.cells.size() != size_t(level.cols) * size_t(level.rows)) {
    atHeader("the map is incomplete");
    return out;
  }

  const bool play = isPlayScene(level.scene);
  const int camTop = fixedCameraTop(level.scene);
  std::vector<std::pair<int, int>> heroines, floats;
  std::map<std::string, std::pair<int, int>> firstOfOnce;  // the first cell of each word a map holds once
  int exits = 0;
  for (int r = 0; r < level.rows; ++r)
    for (int c = 0; c < level.cols; ++c) {
      const Cell& cell = level.at(r, c);
      if (!tileCodeInRange(cell.tile))
        atCell(r, c, "tile code " + std::to_string(cell.tile) + " is outside the tile sheet");
      if (cell.word.empty()) continue;
      const std::string text = cell.word + ":" + std::to_string(cell.tile);
      if (text.size() > size_t(kCellChars))
        atCell(r, c, "\"" + text + "\" is longer than the " + std::to_string(kCellChars) + " characters a cell holds");
      const std::optional<Placement> p = placementOf(cell.word);
      if (!p) {
        atCell(r, c, "\"" + cell.word + "\" is not an object word of the game");
        continue;
      }
      if (std::find(std::begin(kOncePerMapWords), std::end(kOncePerMapWords), cell.word) != std::end(kOncePerMapWords) &&
          cell.word != "kikuo") {
        if (auto [it, first] = firstOfOnce.try_emplace(cell.word, r, c); !first) {
          const Level::Where& w = level.where[size_t(it->second.first) * size_t(level.cols) + size_t(it->second.second)];
          atCell(r, c, "a second \"" + cell.word + "\" (a map holds one; the game skips it); the first is at line " +
                           std::to_string(w.line) + ", column " + std::to_string(w.column));
        }
      }
      const bool screenThing = *p == Placement::Screen || *p == Placement::Story;
      if (play && screenThing) atCell(r, c, "\"" + cell.word + "\" belongs on a one-screen scene, not on a play map");
      if (!play && !screenThing) atCell(r, c, "\"" + cell.word + "\" belongs on a play map");
      const TileClass own = tileClass(cell.tile);
      switch (*p) {
        case Placement::Heroine:
          heroines.push_back({r, c});
          if (own == TileClass::Solid || tileClass(level.at(r - 1, c).tile) == TileClass::Solid)
            atCell(r, c, "the heroine starts inside a solid tile (she stands in this cell and the one above)");
          if (camTop >= 0) {
            const int feet = (r + 1) * kTile, head = feet - 66;
            if (head < camTop || feet > camTop + 384)
              atCell(r, c,
                     "the heroine starts outside the band the fixed camera shows (y " + std::to_string(camTop) + ".." +
                         std::to_string(camTop + 384) + ")");
          }
          break;
        case Placement::GroundEnemy:
          if (own == TileClass::Solid)
            atCell(r, c, "\"" + cell.word + "\" is inside a solid tile");
          else if (!standsOn(tileClass(level.at(r + 1, c).tile)))
            atCell(r, c, "\"" + cell.word + "\" walks on the ground, but the tile below it is not ground");
          break;
        case Placement::Item:
          if (own == TileClass::Solid) atCell(r, c, "the item \"" + cell.word + "\" is inside a solid tile");
          break;
        case Placement::Lift:
          if (cell.word == "jandai" && !standsOn(tileClass(level.at(r + 1, c).tile)))
            atCell(r, c, "the springboard \"jandai\" needs ground in the tile below it");
          for (const Shuttle& s : kShuttles) {
            int hr = 0, hc = 0;
            if (s.word == cell.word && shuttleHitsSolid(level, s, r, c, hr, hc)) {
              const Level::Where& w = level.where[size_t(hr) * size_t(level.cols) + size_t(hc)];
              atCell(r, c, "the path of \"" + cell.word + "\" runs into the solid tile at line " + std::to_string(w.line) +
                               ", column " + std::to_string(w.column));
            }
          }
          break;
        case Placement::Exit:
        case Placement::Door:
          ++exits;
          break;
        default:
          break;
      }
      if (cell.word == "omatu") {
        floats.push_back({r, c});
        if (!standsOn(tileClass(level.at(r + 1, c).tile)))
          atCell(r, c, "the float \"omatu\" needs ground in the tile below it");
      }
    }
  if (play) {
    if (heroines.empty()) atHeader("a play map needs the heroine \"kikuo\"");
    // The float starts 96 pixels left of its cell and chases her rightwards: it must start
    // behind her.
    for (const auto& [r, c] : floats)
      for (const auto& [hr, hc] : heroines)
        if ((c + 0.5) * kTile - 96 >= (hc + 0.5) * kTile)
          atCell(r, c, "the float \"omatu\" starts right of the heroine; it must start behind her");
    for (size_t i = 1; i < heroines.size(); ++i) {
      const Level::Where& first =
          level.where[size_t(heroines[0].first) * size_t(level.cols) + size_t(heroines[0].second)];
      atCell(heroines[i].first, heroines[i].second,
             "a second heroine; the first is at line " + std::to_string(first.line) + ", column " + std::to_string(first.column));
    }
    if (exits == 0) atHeader("a play map needs its exit \"goar\" or a door \"goal1\"..\"goal5\"");
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Stage files

// The stage file: one map row a line, cells separated by commas, no trailing comma.
inline std::string csvText(const Level& level) {
  std::string out;
  out.reserve(level.cells.size() * 4);
  for (int r = 0; r < level.rows; ++r) {
    for (int c = 0; c < level.cols; ++c) {
      const Cell& cell = level.cells[size_t(r) * size_t(level.cols) + size_t(c)];
      if (c > 0) out += ',';
      if (!cell.word.empty()) out += cell.word + ':';
      out += std::to_string(cell.tile);
    }
    out += '\n';
  }
  return out;
}

// Reads a stage file by the game's rules: cells end at ',' or a line feed and keep at most 15
// characters; a number is a tile; other text is word:tile. Missing cells are tile 0.
inline std::vector<Cell> readCsv(std::string_view text, int cols, int rows) {
  std::vector<Cell> cells(size_t(cols) * size_t(rows), Cell{0, ""});
  size_t pos = 0;
  for (Cell& cell : cells) {
    if (pos >= text.size()) break;
    std::string raw;
    while (pos < text.size()) {
      const char ch = text[pos++];
      if (ch == ',' || ch == '\n') break;
      if (raw.size() < size_t(kCellChars)) raw += ch;
    }
    const long v = std::strtol(raw.c_str(), nullptr, 10);
    if (v != 0 || raw == "0") {
      cell.tile = int(v);
      continue;
    }
    const size_t colon = raw.find(':');
    cell.word = raw.substr(0, colon);
    cell.tile = colon == std::string::npos ? 0 : int(std::strtol(raw.c_str() + colon + 1, nullptr, 10));
  }
  return cells;
}

}  // namespace levels
