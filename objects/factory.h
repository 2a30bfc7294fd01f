// The factory: turns the word of a stage-file object cell into objects.
#pragma once

#include <string>

// Creates the objects of `name` at the centre (x, y) of its cell's tile; a word the factory
// does not know creates nothing.
void createObjects(const std::string& name, double x, double y);
