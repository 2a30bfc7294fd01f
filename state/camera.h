// The camera: the world position of the screen's top-left pixel, and the screen shake.
#pragma once

extern double scrollX;
extern double scrollY;
extern double shake;  // vertical shake amplitude; 0 when still
