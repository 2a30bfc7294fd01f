// The kit's pictures: files loaded at start-up as their bytes, cut into handles, and decoded only
// when the game names what a scene will draw (PrepareGraphs) or, failing that, when a handle is
// first drawn. A decoded cell keeps only its visible part.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/platform/png_rows.h"
#include "kit/platform/regular_file.h"

using kit::state;

namespace {

// One line on stderr for each problem with a picture, however often its file is cut (one sheet
// is cut up to three times: the cells, their mirror images, a second table).
void reportPicture(const std::string& file, const std::string& why) {
  if (!state().pictureProblems.insert(file + '\n' + why).second) return;
  std::fprintf(stderr, "velmora: picture %s: %s\n", kitPrintable(file).c_str(), kitPrintable(why).c_str());
}

// What a cutting needs of its sheet: at least its cells, columns x rows of cellW x cellH.
struct SheetNeed {
  int columns = 0, rows = 0, cellW = 0, cellH = 0;
};

// Reads a picture file whole into memory that is written once, by the read (memory first touched
// is the dearest part of start-up), with the care of the one file reader.
plat::FileRead readPictureFile(const std::string& path, kit::PictureFile& out, std::string& error) {
  plat::RegularFile file;
  const plat::FileRead opened = file.open(path, plat::kMaxPictureFileBytes, error);
  if (opened != plat::FileRead::Read) return opened;
  // One byte more than its size tells a file that grew while it was read.
  const size_t room = size_t(file.size()) + 1;
  out.data.reset(new uint8_t[room]);
  size_t got = 0;
  while (got < room) {
    const long long n = file.read(out.data.get() + got, room - got, error);
    if (n < 0) return plat::FileRead::Unusable;
    if (n == 0) break;
    got += size_t(n);
  }
  if (got == room) {
    // It grew: the reader of every other file reads on in steps, up to its limit.
    file.close();
    std::vector<uint8_t> bytes;
    const plat::FileRead again = plat::readWholeFile(path, plat::kMaxPictureFileBytes, bytes, error);
    if (again != plat::FileRead::Read) return again;
    out.data.reset(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), out.data.get());
    got = bytes.size();
  }
  out.size = got;
  return plat::FileRead::Read;
}

// The file's index in the picture files, read once: later cuttings of the same file share it, and
// a file refused once is refused again at once. Its size is checked against the bounds of any
// picture and against what this cutting needs from its header: a small file may claim a huge
// picture. Nothing is decoded here.
int loadFile(const char* gamePath, const SheetNeed& need) {
  auto& s = state();
  const std::string full = kitResolvePath(gamePath);
  int index = -1;
  if (auto it = s.pictureFileIndex.find(full); it != s.pictureFileIndex.end()) {
    index = it->second;
    if (index < 0) return -1;
  } else {
    kit::PictureFile file;
    std::string error;
    switch (readPictureFile(full, file, error)) {
      case plat::FileRead::Missing: return -1;  // counted by whoever loads it
      case plat::FileRead::Unusable: break;
      case plat::FileRead::Read: plat::pngSize(file.bytes(), file.w, file.h, error); break;
    }
    if (file.w == 0) {
      s.pictureFileIndex[full] = -1;
      reportPicture(full, error);
      return -1;
    }
    file.gamePath = gamePath;
    file.path = full;
    index = int(s.pictureFiles.size());
    s.pictureFiles.push_back(std::move(file));
    s.pictureFileIndex[full] = index;
  }
  const kit::PictureFile& file = s.pictureFiles[size_t(index)];
  if (file.w < (long long)need.columns * need.cellW || file.h < (long long)need.rows * need.cellH) {
    reportPicture(full, std::to_string(file.w) + " x " + std::to_string(file.h) + " pixels, smaller than its " +
                            std::to_string(need.columns) + " x " + std::to_string(need.rows) + " cells of " +
                            std::to_string(need.cellW) + " x " + std::to_string(need.cellH));
    return -1;
  }
  return index;
}

// Cuts `count` cells of columns x rows cells of cellW x cellH from a file and gives each a handle.
// A file cut the same way before (the cells and their mirror images, two tables over one sheet)
// shares that cutting's cells, and so their pixels.
void cutCells(int file, int count, int columns, int cellW, int cellH, bool mirrored, int* handles) {
  auto& s = state();
  kit::PictureFile& f = s.pictureFiles[size_t(file)];
  int first = -1;
  for (const kit::Cutting& c : f.cuttings)
    if (c.columns == columns && c.cellW == cellW && c.cellH == cellH && c.count >= count) first = c.firstCell;
  if (first < 0) {
    first = int(s.cells.size());
    f.cuttings.push_back(kit::Cutting{columns, cellW, cellH, first, count});
    for (int i = 0; i < count; ++i) {
      kit::CellPixels& cell = s.cells.emplace_back();
      cell.file = file;
      cell.x = (i % columns) * cellW;
      cell.y = (i / columns) * cellH;
      cell.w = cellW;
      cell.h = cellH;
    }
  }
  for (int i = 0; i < count; ++i) {
    s.images.push_back(kit::ImageEntry{first + i, cellW, cellH, mirrored});
    handles[i] = int(s.images.size());
  }
}

int loadCells(const char* path, int count, int columns, int rows, int cellW, int cellH, int* handles, bool mirrored) {
  if (!handles || count <= 0) return -1;
  for (int i = 0; i < count; ++i) handles[i] = -1;
  if (columns <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0 || count > columns * rows) return -1;
  const int file = loadFile(path, SheetNeed{columns, rows, cellW, cellH});
  if (file < 0) return -1;
  cutCells(file, count, columns, cellW, cellH, mirrored, handles);
  return 0;
}

// Keeps the visible box of a decoded cell (`pixels`, w x h), or all of it when the pixels around
// the box are not all one colour (a cell drawn opaque shows them).
void keep(kit::CellPixels& c, const uint32_t* pixels) {
  const auto at = [&](int u, int v) { return pixels[size_t(v) * size_t(c.w) + size_t(u)]; };
  plat::Cell::Box box{c.w, c.h, 0, 0};
  for (int v = 0; v < c.h; ++v)
    for (int u = 0; u < c.w; ++u) {
      if (plat::alphaOf(at(u, v)) == 0) continue;
      box.x0 = std::min(box.x0, u);
      box.x1 = std::max(box.x1, u + 1);
      box.y0 = std::min(box.y0, v);
      box.y1 = std::max(box.y1, v + 1);
    }
  if (box.x1 <= box.x0) box = plat::Cell::Box{0, 0, 0, 0};
  const auto inBox = [&](int u, int v) { return u >= box.x0 && u < box.x1 && v >= box.y0 && v < box.y1; };
  // The colour of the rest of the cell, if it is one colour.
  uint32_t rest = 0;
  bool found = false, uniform = true;
  for (int v = 0; v < c.h && uniform; ++v)
    for (int u = 0; u < c.w; ++u) {
      if (inBox(u, v)) {
        u = box.x1 - 1;
        continue;
      }
      if (!found) rest = at(u, v), found = true;
      if (at(u, v) != rest) {
        uniform = false;
        break;
      }
    }
  const plat::Cell::Box part = uniform ? box : plat::Cell::Box{0, 0, c.w, c.h};
  c.opaque = box;
  c.outside = rest;
  c.keptX = part.x0;
  c.keptY = part.y0;
  c.kept.w = part.x1 - part.x0;
  c.kept.h = part.y1 - part.y0;
  c.kept.px.clear();
  c.kept.px.reserve(size_t(c.kept.w) * size_t(c.kept.h));
  for (int v = part.y0; v < part.y1; ++v) {
    const uint32_t* row = pixels + size_t(v) * size_t(c.w);
    c.kept.px.insert(c.kept.px.end(), row + part.x0, row + part.x1);
  }
  c.ready = true;
}

// The scratch area serves the files of one preparation; it goes when they are decoded.
void releaseScratch() {
  state().decodeScratch.reset();
  state().decodeScratchSize = 0;
}

// A cell that can never be drawn: its file broke at or above its last row.
bool cellBroken(const kit::CellPixels& c) {
  return state().pictureFiles[size_t(c.file)].brokenAt(c.y + c.h - 1);
}

// Decodes the cells `ids` of one file in a single pass down its rows, keeping each cell's
// pixels only from its first row to its last: no buffer the size of the file's picture is made.
void decodeCells(int fileIndex, std::vector<int> ids) {
  auto& s = state();
  kit::PictureFile& file = s.pictureFiles[size_t(fileIndex)];
  std::erase_if(ids, [&](int id) { return cellBroken(s.cells[size_t(id)]); });
  if (ids.empty()) return;
  std::sort(ids.begin(), ids.end(), [&](int a, int b) { return s.cells[size_t(a)].y < s.cells[size_t(b)].y; });
  int lastRow = 0;
  for (int id : ids) lastRow = std::max(lastRow, s.cells[size_t(id)].y + s.cells[size_t(id)].h - 1);
  // Each cell's rows are gathered in a slice of one scratch area, from its first row to its last;
  // the slices of the cells open together are laid one after another, and the area starts over
  // when none is open (a sheet's row of cells ends). Its size is found first, so it is made once
  // and nothing in it moves; it serves every file of a preparation (memory first touched costs
  // more than the copying).
  size_t need = 0;
  {
    size_t used = 0;
    std::vector<int> lastRows;  // of the cells open when the next one opens
    for (int id : ids) {
      const kit::CellPixels& c = s.cells[size_t(id)];
      std::erase_if(lastRows, [&](int last) { return last < c.y; });
      if (lastRows.empty()) used = 0;
      used += size_t(c.w) * size_t(c.h);
      lastRows.push_back(c.y + c.h - 1);
      need = std::max(need, used);
    }
  }
  if (s.decodeScratchSize < need) {
    s.decodeScratch.reset(new uint32_t[need]);  // filled row by row before anything reads it
    s.decodeScratchSize = need;
  }
  struct Open {
    int id;
    uint32_t* pixels;
  };
  std::vector<Open> open;
  size_t next = 0, used = 0;
  int rowsDecoded = 0;
  auto sink = [&](int y, const uint32_t* row, int width) {
    rowsDecoded = y + 1;
    while (next < ids.size() && s.cells[size_t(ids[next])].y <= y) {
      const kit::CellPixels& c = s.cells[size_t(ids[next])];
      if (open.empty()) used = 0;
      open.push_back(Open{ids[next], s.decodeScratch.get() + used});
      used += size_t(c.w) * size_t(c.h);
      ++next;
    }
    for (size_t i = 0; i < open.size();) {
      kit::CellPixels& c = s.cells[size_t(open[i].id)];
      if (c.x + c.w <= width) std::copy(row + c.x, row + c.x + c.w, open[i].pixels + size_t(y - c.y) * size_t(c.w));
      if (y == c.y + c.h - 1) {
        keep(c, open[i].pixels);
        open.erase(open.begin() + long(i));
      } else {
        ++i;
      }
    }
    return true;
  };
  std::string error;
  if (!plat::decodePngRows(file.bytes(), lastRow, sink, error)) {
    // The rows before the damage decoded: the cells that lie wholly in them draw.
    file.brokenFrom = rowsDecoded;
    const bool someDraw = std::any_of(ids.begin(), ids.end(), [&](int id) { return s.cells[size_t(id)].ready; });
    reportPicture(file.path, someDraw ? error + " from row " + std::to_string(rowsDecoded) +
                                            ": the pictures above it draw, those reaching it cannot"
                                      : error);
    kitReportMissingFiles("pictures", 1, file.gamePath);
  }
}

}  // namespace

namespace kit {

void noteUnnamed(CellPixels& c) {
  auto& s = state();
  if (s.lateDecodes++ == 0) {
    s.firstLateDecode = s.pictureFiles[size_t(c.file)].gamePath + " (" + std::to_string(c.x) + ", " +
                        std::to_string(c.y) + ") on pass " + std::to_string(s.pass);
  }
  c.wanted = s.preparation;  // counted once a scene
}

void checkNamed(const ImageEntry& entry) {
  auto& s = state();
  if (entry.cell < 0) return;
  CellPixels& c = s.cells[size_t(entry.cell)];
  if (c.wanted != s.preparation) noteUnnamed(c);
}

const CellPixels* pixelsOf(const ImageEntry& entry) {
  auto& s = state();
  if (entry.cell < 0) return nullptr;
  CellPixels& c = s.cells[size_t(entry.cell)];
  if (!c.ready) {
    // Not named for this scene: every cell of its file not yet decoded is decoded now, in one
    // pass, since a scene that draws one cell of a sheet it did not name draws more of them.
    if (cellBroken(c)) return nullptr;
    noteUnnamed(c);
    std::vector<int> ids;
    for (size_t i = 0; i < s.cells.size(); ++i)
      if (s.cells[i].file == c.file && !s.cells[i].ready) ids.push_back(int(i)), s.cells[i].wanted = s.preparation;
    decodeCells(c.file, std::move(ids));
    releaseScratch();
  }
  return c.ready ? &c : nullptr;
}

void forgetPictures() {
  auto& s = state();
  s.images.clear();
  s.pictureFiles.clear();
  s.pictureFileIndex.clear();
  s.cells.clear();
  s.pictureProblems.clear();
  s.lateDecodes = 0;
  s.firstLateDecode.clear();
}

}  // namespace kit

size_t kitImageBytes() {
  size_t bytes = 0;
  for (const kit::CellPixels& c : state().cells)
    if (c.ready) bytes += c.kept.px.capacity() * sizeof(uint32_t);
  return bytes;
}

int kitLateDecodes() { return state().lateDecodes; }

void kitSetPictureBudget(size_t bytes) { state().pictureBudget = bytes; }

void kitReportMissingFiles(const char* what, int count, const std::string& first) {
  if (count > 0) printfDx("%s: %d missing or unreadable (first: %s)\n", what, count, first.c_str());
}

namespace {

// What the current preparation does not name is let go, the longest unnamed first, until what
// stays decoded fits the budget.
void releaseUnnamed() {
  auto& s = state();
  std::vector<int> unnamed;
  size_t held = 0;
  for (size_t i = 0; i < s.cells.size(); ++i) {
    const kit::CellPixels& c = s.cells[i];
    if (!c.ready) continue;
    held += c.kept.px.capacity() * sizeof(uint32_t);
    if (c.wanted != s.preparation) unnamed.push_back(int(i));
  }
  std::stable_sort(unnamed.begin(), unnamed.end(),
                   [&](int a, int b) { return s.cells[size_t(a)].wanted < s.cells[size_t(b)].wanted; });
  for (int id : unnamed) {
    if (held <= s.pictureBudget) break;
    kit::CellPixels& c = s.cells[size_t(id)];
    held -= c.kept.px.capacity() * sizeof(uint32_t);
    c.kept = plat::Image();
    c.ready = false;
  }
}

// Names `handles` to the current preparation and decodes those not decoded yet, each file in one
// pass. A run that never draws (the route finder, a test without pictures) decodes nothing.
void decodeNamed(const int* handles, int count) {
  auto& s = state();
  std::map<int, std::vector<int>> toDecode;  // by file
  std::vector<bool> queued(s.cells.size());
  for (int i = 0; handles && i < count; ++i) {
    const int h = handles[i];
    if (h <= 0 || size_t(h) > s.images.size()) continue;
    const int id = s.images[size_t(h) - 1].cell;
    kit::CellPixels& c = s.cells[size_t(id)];
    c.wanted = s.preparation;
    if (c.ready || queued[size_t(id)] || cellBroken(c)) continue;
    queued[size_t(id)] = true;
    toDecode[c.file].push_back(id);
  }
  if (s.setup.render || !s.captures.empty())
    for (auto& [file, ids] : toDecode) decodeCells(file, std::move(ids));
  releaseScratch();
}

}  // namespace

int PrepareGraphs(const int* handles, int count) {
  auto& s = state();
  ++s.preparation;
  // The last scene's pictures go before this one's are decoded, so both are not held at once.
  for (int i = 0; handles && i < count; ++i)
    if (handles[i] > 0 && size_t(handles[i]) <= s.images.size())
      s.cells[size_t(s.images[size_t(handles[i]) - 1].cell)].wanted = s.preparation;
  releaseUnnamed();
  decodeNamed(handles, count);
  return 0;
}

int PrepareMoreGraphs(const int* handles, int count) {
  decodeNamed(handles, count);
  return 0;
}

int GraphNamedForScene(int handle) {
  const auto& s = state();
  if (handle <= 0 || size_t(handle) > s.images.size()) return FALSE;
  const int cell = s.images[size_t(handle) - 1].cell;
  return cell >= 0 && s.cells[size_t(cell)].wanted == s.preparation ? TRUE : FALSE;
}

int LoadGraph(const char* path) {
  const int file = loadFile(path, SheetNeed{});
  if (file < 0) return -1;
  const kit::PictureFile& f = state().pictureFiles[size_t(file)];
  int handle = -1;
  cutCells(file, 1, 1, f.w, f.h, false, &handle);
  return handle;
}

int LoadDivGraph(const char* path, int count, int columns, int rows, int cellW, int cellH, int* handles) {
  return loadCells(path, count, columns, rows, cellW, cellH, handles, false);
}

int LoadReverseDivGraph(const char* path, int count, int columns, int rows, int cellW, int cellH, int* handles) {
  return loadCells(path, count, columns, rows, cellW, cellH, handles, true);
}

int GetGraphBroken(int handle) {
  const auto& s = state();
  if (handle <= 0 || size_t(handle) > s.images.size()) return FALSE;
  const int cell = s.images[size_t(handle) - 1].cell;
  if (cell < 0) return FALSE;
  const kit::CellPixels& c = s.cells[size_t(cell)];
  return !c.ready && cellBroken(c) ? TRUE : FALSE;
}

int GetGraphSize(int handle, int* w, int* h) {
  const auto& images = state().images;
  if (handle <= 0 || size_t(handle) > images.size()) return -1;
  const kit::ImageEntry& e = images[size_t(handle) - 1];
  if (w) *w = e.w;
  if (h) *h = e.h;
  return 0;
}
