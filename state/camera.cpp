/*
 * Starts the view at the world's origin, without shake.
 */
#include "state/camera.h"

double scrollX = 0;
double scrollY = 0;
double shake = 0;
