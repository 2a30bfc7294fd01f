// A line of the game's lettering on a dark plate with cut corners, centred across the screen: the
// title's "press start" prompt and the help lines under the menus, which say what the selected
// entry does. The plate keeps white letters readable on the pale sky and the grass.
#pragma once

#include <string>

// Draws `utf8` centred on x 256 with its middle at y `cy`, at letter size `size`.
void drawPlatedLine(const std::string& utf8, double cy, double size);
