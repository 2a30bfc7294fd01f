// The picture manifest (tools/pictures/manifest.txt): which files exist, how they are cut and
// what every used cell shows. Header-only so that the generator, the contact-sheet command and
// the picture tests read it with the same code.
#pragma once

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pic {

// Cells are counted from 0, row by row, so cell k sits in column k % cols and row k / cols. The
// list keeps the written order and any duplicates.
struct CellNote {
  std::vector<int> cells;
  std::string what;
};

struct TwinNote {
  std::vector<int> cells;    // drawn as mirrors ...
  // Entry i of cells is the mirror of entry i here, so both lists must have the same length; the
  // parser refuses a twin line where they differ.
  std::vector<int> sources;  // ... of these, pairwise
  std::string what;
};

struct SheetSpec {
  std::string id, path;
  int cols = 0, rows = 0, cellW = 0, cellH = 0;
  bool mirroredTwin = false;
  std::vector<CellNote> named, blank;
  std::vector<TwinNote> twins;
  std::vector<std::string> copies;  // further files with the same cells
  int width() const { return cols * cellW; }
  int height() const { return rows * cellH; }
  int cellCount() const { return cols * rows; }
  // Twin targets count as named, their sources do not. A cell listed twice appears once.
  std::set<int> namedSet() const {
    std::set<int> s;
    for (const auto& n : named) s.insert(n.cells.begin(), n.cells.end());
    for (const auto& t : twins) s.insert(t.cells.begin(), t.cells.end());
    return s;
  }
  // The generator clears these cells after drawing and mirroring, so a cell that is both named and
  // blank ends up empty.
  std::set<int> blankSet() const {
    std::set<int> s;
    for (const auto& n : blank) s.insert(n.cells.begin(), n.cells.end());
    return s;
  }
};

struct ImageSpec {
  std::string id, path, what;
  int w = 0, h = 0;
};

struct Manifest {
  std::vector<SheetSpec> sheets;
  std::vector<ImageSpec> images;
  std::vector<std::string> errors;

  // The pointer leads into sheets and goes stale when that vector grows.
  const SheetSpec* sheet(const std::string& id) const {
    for (const auto& s : sheets)
      if (s.id == id) return &s;
    return nullptr;
  }
  // Finds the sheet stored in a file, given its manifest path or any path ending in it.
  const SheetSpec* sheetForFile(const std::string& file) const {
    // The longer path must end in the shorter one, whichever side it is on, so both
    // "data/img/a.png" and plain "a.png" find "img/a.png".
    auto same = [&](const std::string& p) {
      const std::string& a = file.size() >= p.size() ? file : p;
      const std::string& b = file.size() >= p.size() ? p : file;
      if (a.compare(a.size() - b.size(), b.size(), b) != 0) return false;
      // The tail has to begin at a folder boundary: "a.png" must not match "img/extra.png".
      return a.size() == b.size() || a[a.size() - b.size() - 1] == '/';
    };
    for (const auto& s : sheets) {
      if (same(s.path)) return &s;
      for (const auto& c : s.copies)
        if (same(c)) return &s;
    }
    return nullptr;
  }
};

// "1-3,9" -> {1,2,3,9}; returns false on anything else.
inline bool parseCells(const std::string& text, std::vector<int>& out) {
  // Numbers are appended to out as they are read, so after a false return it may hold the parts
  // before the bad one.
  std::stringstream ss(text);
  std::string part;
  while (std::getline(ss, part, ',')) {
    if (part.empty()) return false;
    size_t dash = part.find('-');
    // stoi throws when there are no digits or the number does not fit an int. "-3" lands there
    // too, because the text before its dash is empty.
    try {
      size_t used = 0;
      if (dash == std::string::npos) {
        int v = std::stoi(part, &used);
        if (used != part.size() || v < 0) return false;
        out.push_back(v);
      } else {
        std::string a = part.substr(0, dash), b = part.substr(dash + 1);
        size_t ua = 0, ub = 0;
        int va = std::stoi(a, &ua), vb = std::stoi(b, &ub);
        // Trailing characters and backward ranges are refused, and the span is capped so that a
        // mistyped number cannot fill the memory.
        if (ua != a.size() || ub != b.size() || va < 0 || vb < va || vb - va > 100000) return false;
        for (int v = va; v <= vb; ++v) out.push_back(v);
      }
    } catch (...) {
      return false;
    }
  }
  return !out.empty();
}

inline Manifest parseManifest(std::istream& in) {
  Manifest m;
  std::string lineText;
  int lineNo = 0;
  // The sheet that the following lines belong to. It is null before the first sheet and after a
  // bad sheet line, so that stray cells are reported and not added to the sheet before.
  SheetSpec* cur = nullptr;
  auto err = [&](const std::string& e) { m.errors.push_back("line " + std::to_string(lineNo) + ": " + e); };
  while (std::getline(in, lineText)) {
    ++lineNo;
    if (!lineText.empty() && lineText.back() == '\r') lineText.pop_back();
    std::stringstream ss(lineText);
    std::string word;
    if (!(ss >> word) || word[0] == '#') continue;
    std::string rest;
    // Takes what the earlier reads have left of the line, so call it after the cell lists are
    // extracted.
    auto restOf = [&]() {
      std::string r;
      std::getline(ss, r);
      size_t p = r.find_first_not_of(" \t");
      return p == std::string::npos ? std::string() : r.substr(p);
    };
    if (word == "sheet") {
      SheetSpec s;
      std::string flag;
      if (!(ss >> s.id >> s.path >> s.cols >> s.rows >> s.cellW >> s.cellH) || s.cols <= 0 || s.rows <= 0 ||
          s.cellW <= 0 || s.cellH <= 0) {
        err("bad sheet line");
        cur = nullptr;
        continue;
      }
      if (ss >> flag) s.mirroredTwin = (flag == "mirrored");
      m.sheets.push_back(s);
      // Set again after each push_back, since growing the vector may move the sheets.
      cur = &m.sheets.back();
    } else if (word == "cell" || word == "blank") {
      CellNote n;
      std::string cells;
      if (!cur || !(ss >> cells) || !parseCells(cells, n.cells)) { err("bad " + word + " line"); continue; }
      n.what = restOf();
      // In a sheet of 6 by 4 the last cell is 23, so 24 is reported; the note is stored all the
      // same.
      for (int c : n.cells)
        if (c >= cur->cellCount()) err("cell " + std::to_string(c) + " outside " + cur->id);
      (word == "cell" ? cur->named : cur->blank).push_back(n);
    } else if (word == "twin") {
      TwinNote t;
      std::string a, b;
      // "twin 1-3 7-9" makes 1 the mirror of 7, 2 of 8 and 3 of 9.
      if (!cur || !(ss >> a >> b) || !parseCells(a, t.cells) || !parseCells(b, t.sources) ||
          t.cells.size() != t.sources.size()) {
        err("bad twin line");
        continue;
      }
      t.what = restOf();
      cur->twins.push_back(t);
    } else if (word == "cells-like") {
      std::string id;
      ss >> id;
      const SheetSpec* src = nullptr;
      // Only sheets declared further up can be found, and they give the notes they have at this
      // point; lines added to them later are not carried over.
      for (const auto& s : m.sheets)
        if (s.id == id) src = &s;
      if (!cur || !src || src == cur) { err("bad cells-like line"); continue; }
      SheetSpec copy = *src;  // src may move when sheets grows; cur points into the same vector
      cur->named.insert(cur->named.end(), copy.named.begin(), copy.named.end());
      cur->blank.insert(cur->blank.end(), copy.blank.begin(), copy.blank.end());
      cur->twins.insert(cur->twins.end(), copy.twins.begin(), copy.twins.end());
    } else if (word == "copy") {
      std::string id, path, of;
      // The sheet is found by its id, not through cur, so cell lines after a copy line still go to
      // the sheet opened last.
      if (!(ss >> id >> path >> of)) { err("bad copy line"); continue; }
      bool found = false;
      for (auto& s : m.sheets)
        if (s.id == of) { s.copies.push_back(path); found = true; }
      if (!found) err("copy of unknown sheet " + of);
    } else if (word == "image") {
      ImageSpec im;
      if (!(ss >> im.id >> im.path >> im.w >> im.h) || im.w <= 0 || im.h <= 0) { err("bad image line"); continue; }
      im.what = restOf();
      m.images.push_back(im);
    } else {
      err("unknown word " + word);
    }
  }
  return m;
}

// A file that cannot be opened becomes an entry in errors, so callers have one list to look at.
inline Manifest loadManifest(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Manifest m;
    m.errors.push_back("cannot open " + path);
    return m;
  }
  return parseManifest(in);
}

}  // namespace pic
