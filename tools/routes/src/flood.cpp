/*
 * Builds a graph of states (foot cell, rows of rise left, columns of air left) and fills it
 * breadth-first from the goals backwards, so one fill gives the steps to the exit from wherever a
 * way exists. build must run before any lookup: it marks blocked cells and footings, lists the
 * moves and fills steps_, which cell and at then only read. enter and movesFrom hold the movement
 * rules, and lookups go through enter too, so a query lands on the same state the fill numbered.
 */
#include "flood.h"

#include <algorithm>
#include <cmath>

#include "world/physics.h"

namespace {

constexpr double kTile = 32;
constexpr double kHeroHalfHeight = 33;

bool hazard(int t) { return t >= 480 && t <= 497; }
bool floorTile(int t) { return isSolid(t) || isOneWay(t) || isSlope(t); }

}  // namespace

// The minus one keeps a top lying exactly on a tile line in the row above that line: top 320 gives
// row 9 and 144 / 32 = 4 rows. Top 304 lies 16 pixels up the same cell, and 160 / 32 gives 5.
FootingRise footingAt(double top, double height) {
  const int row = int(std::floor((top - 1) / kTile));
  const double aboveLine = (row + 1) * kTile - top;
  const int rise = int(std::floor((height + aboveLine) / kTile));
  return {row, std::clamp(rise, 0, int(DistanceField::kMaxRise))};
}

bool DistanceField::free(int c, int r) const {
  if (c < 0 || c >= grid_.cols || r < 0 || r >= grid_.rows) return false;
  // Her body is two tiles tall: the foot cell and the one above it.
  return !isSolid(grid_.at(c, r)) && (r == 0 || !isSolid(grid_.at(c, r - 1)));
}

int DistanceField::footing(int c, int r) const {
  if (c < 0 || c >= grid_.cols || r < 0 || r >= grid_.rows) return -1;
  return footing_[size_t(r) * size_t(grid_.cols) + size_t(c)];
}

// Arriving on a footing ends in the one state with that footing's rise and full air, whatever was
// left of the jump; elsewhere k and a pass through unchanged.
int DistanceField::enter(int c, int r, int k, int a) const {
  if (c < 0 || c >= grid_.cols || r < 0 || r >= grid_.rows) return -1;
  if (blocked_[size_t(r) * size_t(grid_.cols) + size_t(c)]) return -1;
  const int stand = footing(c, r);
  return stand >= 0 ? index(c, r, stand, kMaxAir) : index(c, r, k, a);
}

template <class Add>
void DistanceField::movesFrom(int c, int r, int k, int a, Add add) const {
  // A sideways step in the air costs one column, while stepping off a footing costs none. Climbing
  // spends a row, and falling sets the rise to 0 so she cannot climb again before she lands.
  const bool standing = footing(c, r) >= 0;
  if (standing || a > 0) {
    const int left = standing ? a : a - 1;
    add(enter(c - 1, r, k, left));
    add(enter(c + 1, r, k, left));
  }
  if (k > 0 && free(c, r - 1)) add(enter(c, r - 1, k - 1, a));
  if (!standing) add(enter(c, r + 1, 0, a));
}

void DistanceField::build(const TileGrid& grid, const std::vector<std::pair<int, int>>& goals,
                          const std::vector<ExtraFooting>& extra) {
  // free, footing and index read grid_, so it has to be set before the loops below.
  grid_ = grid;
  const int cols = grid.cols, rows = grid.rows;
  const size_t cells = size_t(cols) * size_t(rows);
  footing_.assign(cells, -1);
  blocked_.assign(cells, 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const size_t i = size_t(r) * size_t(cols) + size_t(c);
      const int here = grid.at(c, r);
      const int below = r + 1 < rows ? grid.at(c, r + 1) : -1;
      if (!free(c, r) || hazard(here) || hazard(below)) {
        blocked_[i] = 1;
        continue;
      }
      if (floorTile(below) || isSlope(here)) footing_[i] = 4;
    }
  for (const ExtraFooting& e : extra) {
    if (e.col < 0 || e.col >= cols || e.row < 0 || e.row >= rows) continue;
    const size_t i = size_t(e.row) * size_t(cols) + size_t(e.col);
    // An extra footing never opens a blocked cell, and where several share a cell the highest rise
    // wins.
    if (blocked_[i]) continue;
    if (e.rise > footing_[i]) footing_[i] = int8_t(e.rise);
  }

  // Every state's moves, turned around (the fill runs from the exit backwards), in two passes so
  // that no list of pairs is held: count the moves into each state, then place them.
  const size_t states = cells * size_t(kMaxRise + 1) * size_t(kMaxAir + 1);
  // After the running sum, the predecessors of state s lie in pred from first[s] up to first[s +
  // 1]: counts 2, 0, 3 become 0, 2, 2, 5. Each cell takes 9 * 12 = 108 states.
  std::vector<uint32_t> first(states + 1, 0);
  auto eachMove = [&](auto&& visit) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        if (blocked_[size_t(r) * size_t(cols) + size_t(c)]) continue;
        const int stand = footing(c, r);
        for (int k = 0; k <= kMaxRise; ++k)
          for (int a = 0; a <= kMaxAir; ++a) {
            if (stand >= 0 && (k != stand || a != kMaxAir)) continue;  // standing is one state
            const int from = index(c, r, k, a);
            movesFrom(c, r, k, a, [&](int to) {
              if (to >= 0) visit(from, to);
            });
          }
      }
  };
  eachMove([&](int, int to) { ++first[size_t(to) + 1]; });
  for (size_t s = 0; s < states; ++s) first[s + 1] += first[s];
  std::vector<uint32_t> pred(first[states]);
  {
    // Write cursors, kept apart from first because the fill still needs the range starts. Both
    // passes must visit the same moves, or entries would spill into the next state's range.
    std::vector<uint32_t> next(first.begin(), first.end() - 1);
    eachMove([&](int from, int to) { pred[next[size_t(to)]++] = uint32_t(from); });
  }

  steps_.assign(states, -1);
  std::vector<uint32_t> queue;
  for (const auto& [c, r] : goals) {
    if (c < 0 || c >= cols || r < 0 || r >= rows || blocked_[size_t(r) * size_t(cols) + size_t(c)]) continue;
    // A goal counts however much rise or air she arrives with, so all its states start at 0. A
    // goal listed twice is queued once.
    for (int k = 0; k <= kMaxRise; ++k)
      for (int a = 0; a <= kMaxAir; ++a) {
        const int s = index(c, r, k, a);
        if (steps_[size_t(s)] < 0) {
          steps_[size_t(s)] = 0;
          queue.push_back(uint32_t(s));
        }
      }
  }
  // Every move costs one step, so the first visit to a state is by a shortest way and is never
  // revised.
  for (size_t head = 0; head < queue.size(); ++head) {
    const uint32_t s = queue[head];
    for (uint32_t p = first[s]; p < first[s + 1]; ++p) {
      const uint32_t from = pred[p];
      if (steps_[from] >= 0) continue;
      steps_[from] = steps_[s] + 1;
      queue.push_back(from);
    }
  }
}

double DistanceField::cell(int col, int row, int rise, int air) const {
  if (col < 0 || col >= grid_.cols || row < 0 || row >= grid_.rows) return kUnreachable;
  rise = std::clamp(rise, 0, int(kMaxRise));
  air = std::clamp(air, 0, int(kMaxAir));
  const int s = enter(col, row, rise, air);
  if (s < 0 || steps_[size_t(s)] < 0) return kUnreachable;
  return steps_[size_t(s)] * kTile;
}

double DistanceField::at(double x, double y, double vy) const {
  if (grid_.cols == 0) return kUnreachable;
  const int c = int(std::floor(x / kTile));
  int r = int(std::floor((y + kHeroHalfHeight - 1) / kTile));
  if (r < 0) r = 0;
  // Rising at vy she climbs vy * vy pixels more (gravity 0.5 a frame); at the top of a jump or
  // falling she climbs none. Standing, her foot cell is a footing and gives its own rise.
  const int rise = vy < 0 ? int(vy * vy / kTile) : 0;
  const double here = cell(c, r, rise);
  if (here >= kUnreachable) return kUnreachable;
  // Between cell centres the score slides toward the neighbour that is nearer the exit, so
  // every pixel of real progress counts.
  const double fx = x / kTile - (c + 0.5);
  // An unreachable neighbour scores 1e9 and so never pulls. With here 320, right 288 and fx 0.25
  // the result is 312.
  const double left = cell(c - 1, r, rise), right = cell(c + 1, r, rise);
  double d = here;
  if (fx > 0 && right < here) d -= fx * (here - right);
  else if (fx < 0 && left < here) d -= -fx * (here - left);
  const double feet = (y + kHeroHalfHeight - 1) / kTile;
  const double fy = feet - (r + 0.5);
  // The cell below is asked with no rise, since falling spends it. Lookups here use the default
  // air, so a score in mid-air assumes all eleven columns.
  const double up = cell(c, r - 1, rise), down = cell(c, r + 1, 0);
  if (fy < 0 && up < here) d -= -fy * (here - up);
  else if (fy > 0 && down < here) d -= fy * (here - down);
  return d;
}
