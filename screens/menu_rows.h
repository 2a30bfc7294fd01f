// Where the rows of the menu pictures (the title's menus, the difficulty, the game over) lie on
// the screen, so a tap or a click can choose one. The pictures are 256 x 128 cells with their
// rows spaced by how many there are (the picture generator lays them out the same way).
#pragma once

#include <vector>

#include "state/input.h"

// Row `row` of a menu picture of `rows` rows drawn centred on (cx, cy).
TapArea menuPictureRow(int rows, int row, double cx, double cy);
// All `rows` rows of that picture, top to bottom.
std::vector<TapArea> menuPictureRows(int rows, double cx, double cy);
