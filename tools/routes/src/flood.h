// How far the heroine is from a map's exit, measured along the ways she can move through the
// tiles rather than in a straight line: a flood fill from the exit over her foot cell and how many
// rows she can still rise. A tower that must be climbed on the left, or a dead end beyond a pit,
// are scored for what they are.
//
// Her moves, one tile at a time: left or right through free cells; up while her jump lasts (four
// rows from ground or a ledge, four or five from a lift as high as its top sits in the cell,
// eight from a springboard); down when nothing holds her.
// In the air she crosses at most eleven columns (a dashing jump covers seven and a half, a
// springboard's more). Standing resets both. A free cell has no solid tile where her feet or
// her body are; cells just above spikes are never entered. The fill is generous: it should never
// call a place she can reach unreachable, it only ranks places; the game itself decides what
// works.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct TileGrid {
  int cols = 0, rows = 0;
  std::vector<int32_t> tiles;  // row-major, rows x cols
  int at(int c, int r) const { return tiles[std::size_t(r) * std::size_t(cols) + std::size_t(c)]; }
};

// A cell she can stand on besides the tiles: the track of a lift, a springboard.
struct ExtraFooting {
  int col, row;   // her foot cell
  int rise;       // rows of jump it gives (see footingAt)
};

// Her jumps lift her feet this many pixels: 144 from the ground or a lift, 256 from a springboard.
inline constexpr double kJumpHeight = 144;
inline constexpr double kSpringboardHeight = 256;

// The foot cell row of a footing whose top is `top` pixels down the map, and the rows of jump it
// gives when it throws her `height` pixels up. A tile's top is the bottom line of her foot cell
// and gives four rows of a jump; a lift's top part-way up the cell is that much higher, and a
// top 16 pixels or more above the line gives five: from a shuttle whose top is 24 pixels up its
// cell she lands on a girder five rows above (136 pixels of her 144).
struct FootingRise {
  int row;
  int rise;
};
FootingRise footingAt(double top, double height);

class DistanceField {
 public:
  static constexpr double kUnreachable = 1e9;
  static constexpr int kMaxRise = 8;
  static constexpr int kMaxAir = 11;

  // `goals`: foot cells (col, row) from which she is through the exit.
  void build(const TileGrid& grid, const std::vector<std::pair<int, int>>& goals,
             const std::vector<ExtraFooting>& extra);

  // Pixels to the exit from the heroine at (x, y) (her centre) with vertical speed vy;
  // kUnreachable when no way leads there.
  double at(double x, double y, double vy) const;
  // The same for a foot cell, rows of rise and columns of air left (tests).
  double cell(int col, int row, int rise, int air = kMaxAir) const;

  bool free(int c, int r) const;
  int footing(int c, int r) const;  // rows of rise standing here gives, -1 when she cannot stand

 private:
  int index(int c, int r, int k, int a) const {
    return ((r * grid_.cols + c) * (kMaxRise + 1) + k) * (kMaxAir + 1) + a;
  }
  // The state a move into (c, r) with k rows of rise and a columns of air left ends in
  // (standing resets both); -1 when she cannot be there.
  int enter(int c, int r, int k, int a) const;
  // Calls add(to) for every move out of (c, r, k, a).
  template <class Add>
  void movesFrom(int c, int r, int k, int a, Add add) const;

  TileGrid grid_;
  std::vector<int8_t> footing_;
  std::vector<uint8_t> blocked_;
  std::vector<int32_t> steps_;  // per state, -1 unreachable
};
