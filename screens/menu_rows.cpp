#include "screens/menu_rows.h"

namespace {
constexpr double kCellW = 256, kCellH = 128;
constexpr double kRowLeft = 20, kRowWidth = 216;  // the highlight's span in the cell
}  // namespace

TapArea menuPictureRow(int rows, int row, double cx, double cy) {
  const double rowH = rows >= 6 ? 18 : rows == 5 ? 22 : rows == 4 ? 27 : rows == 3 ? 32 : 40;
  const double top = (kCellH - (rowH * rows + 12)) / 2 + 6;
  return TapArea{cx - kCellW / 2 + kRowLeft, cy - kCellH / 2 + top + rowH * row, kRowWidth, rowH};
}

bool menuRowTapped(int rows, double cx, double cy, int& cursor) {
  TapArea areas[6];
  if (rows < 1 || rows > 6) return false;
  for (int i = 0; i < rows; ++i) areas[i] = menuPictureRow(rows, i, cx, cy);
  const int row = tappedArea(areas, rows);
  if (row < 0) return false;
  cursor = row;
  return true;
}
