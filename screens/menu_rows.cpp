/*
 * Computes tap rectangles in screen coordinates from a menu's row count and centre.
 */
#include "screens/menu_rows.h"

namespace {
constexpr double kCellW = 256, kCellH = 128;
constexpr double kRowLeft = 20, kRowWidth = 216;  // the highlight's span in the cell
}  // namespace

TapArea menuPictureRow(int rows, int row, double cx, double cy) {
  const double rowH = rows >= 6 ? 18 : rows == 5 ? 22 : rows == 4 ? 27 : rows == 3 ? 32 : 40;
  // Centres the rows plus 6 pixels above and below: four rows of 27 take 120 of 128, so top is 10.
  const double top = (kCellH - (rowH * rows + 12)) / 2 + 6;
  return TapArea{cx - kCellW / 2 + kRowLeft, cy - kCellH / 2 + top + rowH * row, kRowWidth, rowH};
}

std::vector<TapArea> menuPictureRows(int rows, double cx, double cy) {
  std::vector<TapArea> out;
  for (int i = 0; i < rows; ++i) out.push_back(menuPictureRow(rows, i, cx, cy));
  return out;
}
