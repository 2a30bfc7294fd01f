// The software rasteriser that draws every frame into the 512 x 384 framebuffer. It is plain
// C++ so that windowed and headless runs draw the same pixels.
#pragma once

#include <limits>

#include "kit/platform/image.h"

namespace plat {

enum class Filter { Nearest, Bilinear };

// How a picture is laid onto the framebuffer.
struct Paint {
  int alpha = 255;          // overall opacity 0..255 (the blend mode's parameter)
  int tintR = 255;          // colour multipliers 0..255 (255 leaves a channel unchanged)
  int tintG = 255;
  int tintB = 255;
  bool useSourceAlpha = true;  // false draws the picture opaque, ignoring its own alpha
  Filter filter = Filter::Nearest;
};

// The part of the target a drawing may change: x0 <= x < x1, y0 <= y < y1. The default is the
// whole target; an area reaching past the target's edges is cut to them, and an empty one lets
// nothing be drawn.
struct Area {
  int x0 = std::numeric_limits<int>::min();
  int y0 = std::numeric_limits<int>::min();
  int x1 = std::numeric_limits<int>::max();
  int y1 = std::numeric_limits<int>::max();
};

// A rectangle of a source picture, optionally mirrored left to right within itself: its pixel
// (u, v) is the sheet's pixel (x + u, y + v). `opaque` is the part of the cell (in its own
// unmirrored coordinates) outside which every pixel is fully transparent: drawing skips the rest.
// Left empty (w 0) it is the whole cell.
//
// The sheet need not hold the whole cell: a cell kept as only its visible part has a sheet of
// that part's size and a negative x or y, and every pixel of the cell beyond the sheet's edges
// is `outside` (the one colour the rest of the cell had).
struct Cell {
  const Image* sheet = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  bool mirrored = false;
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  } opaque;
  uint32_t outside = 0;
};

// The smallest box of the cell (x, y, w, h) of `sheet` that holds every pixel with any opacity,
// in the cell's own coordinates; an empty box (x0 == x1) when all are transparent.
Cell::Box opaqueBounds(const Image& sheet, int x, int y, int w, int h);

// Each drawing below changes only the pixels inside `area`.
//
// Draws `cell` with its centre at (cx, cy), scaled by `scale` and rotated clockwise on screen
// by `angle` radians. Pixel centres of the target are sampled from the source (inverse mapping),
// so a cell drawn at scale 1 and angle 0 at an integer-plus-half-size centre lands exactly.
void drawCell(Image& target, const Cell& cell, double cx, double cy, double scale, double angle, const Paint& paint,
              const Area& area = {});

// Fills x1 <= x < x2, y1 <= y < y2 with colour 0xRRGGBB at opacity `alpha`.
void fillRect(Image& target, int x1, int y1, int x2, int y2, uint32_t rgb, int alpha, const Area& area = {});

// Draws a coverage mask (white pixels whose alpha is the coverage, as text comes from the font)
// with its top-left corner at (x, y), in colour 0xRRGGBB at opacity `alpha`.
void drawMask(Image& target, const Image& mask, int x, int y, uint32_t rgb, int alpha, const Area& area = {});

}  // namespace plat
