/*
 * Defines createObjects with an empty body, so calling it changes nothing.
 */
#include "objects/factory.h"

void createObjects(const std::string&, double, double) {}
