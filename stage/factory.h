// The factory: turns the word of a stage-file object cell into objects.
#pragma once

#include <string>
#include <string_view>

// Creates the objects of `name` at the centre (x, y) of its cell's tile; a word the factory
// does not know creates nothing.
void createObjects(const std::string& name, double x, double y);
// True when `word` is one of the factory's words (built or not yet).
bool factoryBinds(std::string_view word);
