#include "flood.h"

#include <cmath>

#include "world/physics.h"

namespace {

constexpr double kTile = 32;
constexpr double kHeroHalfHeight = 33;

bool hazard(int t) { return t >= 480 && t <= 497; }
bool floorTile(int t) { return isSolid(t) || isOneWay(t) || isSlope(t); }

}  // namespace

bool DistanceField::free(int c, int r) const {
  if (c < 0 || c >= grid_.cols || r < 0 || r >= grid_.rows) return false;
  // Her body is two tiles tall: the foot cell and the one above it.
  return !isSolid(grid_.at(c, r)) && (r == 0 || !isSolid(grid_.at(c, r - 1)));
}

int DistanceField::footing(int c, int r) const {
  if (c < 0 || c >= grid_.cols || r < 0 || r >= grid_.rows) return -1;
  return footing_[size_t(r) * size_t(grid_.cols) + size_t(c)];
}

int DistanceField::enter(int c, int r, int k) const {
  if (c < 0 || c >= grid_.cols || r < 0 || r >= grid_.rows) return -1;
  if (blocked_[size_t(r) * size_t(grid_.cols) + size_t(c)]) return -1;
  const int stand = footing(c, r);
  return index(c, r, stand >= 0 ? stand : k);
}

void DistanceField::build(const TileGrid& grid, const std::vector<std::pair<int, int>>& goals,
                          const std::vector<ExtraFooting>& extra) {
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
    if (blocked_[i]) continue;
    if (e.rise > footing_[i]) footing_[i] = int8_t(e.rise);
  }

  // Forward moves of every state, turned around: the fill runs from the exit backwards.
  const int states = int(cells) * (kMaxRise + 1);
  std::vector<int32_t> predCount(size_t(states) + 1, 0);
  std::vector<std::pair<int32_t, int32_t>> edges;
  edges.reserve(size_t(states) * 2);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (blocked_[size_t(r) * size_t(cols) + size_t(c)]) continue;
      const int stand = footing(c, r);
      for (int k = 0; k <= kMaxRise; ++k) {
        if (stand >= 0 && k != stand) continue;  // standing has one state
        const int from = index(c, r, k);
        auto add = [&](int to) {
          if (to >= 0) edges.emplace_back(from, to);
        };
        add(enter(c - 1, r, k));
        add(enter(c + 1, r, k));
        if (k > 0 && free(c, r - 1)) add(enter(c, r - 1, k - 1));
        if (stand < 0) add(enter(c, r + 1, 0));
      }
    }
  for (const auto& e : edges) ++predCount[size_t(e.second) + 1];
  for (int s = 0; s < states; ++s) predCount[size_t(s) + 1] += predCount[size_t(s)];
  std::vector<int32_t> pred(edges.size());
  std::vector<int32_t> fill(predCount.begin(), predCount.end() - 1);
  for (const auto& e : edges) pred[size_t(fill[size_t(e.second)]++)] = e.first;

  steps_.assign(size_t(states), -1);
  std::vector<int32_t> queue;
  for (const auto& [c, r] : goals) {
    if (c < 0 || c >= cols || r < 0 || r >= rows || blocked_[size_t(r) * size_t(cols) + size_t(c)]) continue;
    for (int k = 0; k <= kMaxRise; ++k) {
      const int s = index(c, r, k);
      if (steps_[size_t(s)] < 0) {
        steps_[size_t(s)] = 0;
        queue.push_back(s);
      }
    }
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    const int s = queue[head];
    for (int32_t p = predCount[size_t(s)]; p < predCount[size_t(s) + 1]; ++p) {
      const int from = pred[size_t(p)];
      if (steps_[size_t(from)] >= 0) continue;
      steps_[size_t(from)] = steps_[size_t(s)] + 1;
      queue.push_back(from);
    }
  }
}

double DistanceField::cell(int col, int row, int rise) const {
  if (col < 0 || col >= grid_.cols || row < 0 || row >= grid_.rows) return kUnreachable;
  if (rise < 0) rise = 0;
  if (rise > kMaxRise) rise = kMaxRise;
  const int s = enter(col, row, rise);
  if (s < 0 || steps_[size_t(s)] < 0) return kUnreachable;
  return steps_[size_t(s)] * kTile;
}

double DistanceField::at(double x, double y, double vy) const {
  if (grid_.cols == 0) return kUnreachable;
  const int c = int(std::floor(x / kTile));
  int r = int(std::floor((y + kHeroHalfHeight - 1) / kTile));
  if (r < 0) r = 0;
  // Rising at vy she climbs vy * vy pixels more (gravity 0.5 a frame); falling she climbs none.
  int rise = 0;
  if (vy < 0) rise = int(vy * vy / kTile);
  else if (vy == 0) rise = 4;  // standing, or at the top of a jump
  const double here = cell(c, r, rise);
  if (here >= kUnreachable) return kUnreachable;
  // Between cell centres the score slides toward the neighbour that is nearer the exit, so
  // every pixel of real progress counts.
  const double fx = x / kTile - (c + 0.5);
  const double left = cell(c - 1, r, rise), right = cell(c + 1, r, rise);
  double d = here;
  if (fx > 0 && right < here) d -= fx * (here - right);
  else if (fx < 0 && left < here) d -= -fx * (here - left);
  const double feet = (y + kHeroHalfHeight - 1) / kTile;
  const double fy = feet - (r + 0.5);
  const double up = cell(c, r - 1, rise), down = cell(c, r + 1, 0);
  if (fy < 0 && up < here) d -= -fy * (here - up);
  else if (fy > 0 && down < here) d -= fy * (here - down);
  return d;
}
