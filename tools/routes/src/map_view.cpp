#include "map_view.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <set>

#include "objects/obj_list.h"
#include "play.h"
#include "state/play_state.h"
#include "state/scene_table.h"
#include "world/tile_map.h"

namespace {

constexpr double kHeroHalfWidth = 10, kHeroHalfHeight = 33;

int cellOf(double v) { return int(std::floor(v / 32)); }

// Foot cells from which her body box overlaps the box [left, right] x [top, bottom].
void addGoalCells(MapLayout& m, double left, double right, double top, double bottom) {
  for (int c = cellOf(left - kHeroHalfWidth); c <= cellOf(right + kHeroHalfWidth); ++c)
    for (int r = cellOf(top); r <= cellOf(bottom + 2 * kHeroHalfHeight); ++r)
      if (c >= 0 && c < m.grid.cols && r >= 0 && r < m.grid.rows) m.goals.emplace_back(c, r);
}

// The cells a lift's top holds up, as her foot cells.
void addLiftTop(std::set<std::pair<int, int>>& cells, const C_obj& lift) {
  const double top = lift.y - lift.hh;
  const int row = cellOf(top - 1);
  for (int c = cellOf(lift.x - lift.hw); c <= cellOf(lift.x + lift.hw); ++c) cells.emplace(c, row);
}

}  // namespace

MapLayout readMapLayout(GameSession& session, bool sampleLifts, int sampleFrames) {
  MapLayout m;
  const SceneInfo& scene = currentScene();
  m.grid.cols = scene.cols;
  m.grid.rows = scene.rows;
  m.grid.tiles.resize(size_t(scene.cols) * size_t(scene.rows));
  for (int r = 0; r < scene.rows; ++r)
    for (int c = 0; c < scene.cols; ++c)
      m.grid.tiles[size_t(r) * size_t(scene.cols) + size_t(c)] = tileMapObject().mapData[r][c];

  std::set<std::pair<int, int>> liftCells;
  objList.forEach([&](C_obj* o) {
    if (o->name == "doa" && o->hitBoxCount > 0) {
      const HitBox& b = o->hitBox[0];
      addGoalCells(m, o->boxLeft(b), o->boxRight(b), o->y + b.top, o->y + b.bottom);
      // A door's box lies on the floor in front of it; the exit marker's beside it.
      m.door = o->hw > 8;
      m.exitX = o->x;
      m.exitY = o->y;
    } else if (o->name == "janpdai") {
      // She lands on its pad, 17 pixels above its centre, and is thrown 256 pixels up.
      const int row = cellOf(o->y - 17 - 1);
      for (int c = cellOf(o->x - 13); c <= cellOf(o->x + 13); ++c) m.footings.push_back({c, row, 8});
    } else if (o->name == "lift") {
      addLiftTop(liftCells, *o);
    }
  });

  if (sampleLifts && !liftCells.empty()) {
    // Lifts move on their own: a copy of the game stands idle and notes where their tops go.
    int fds[2];
    if (::pipe(fds) == 0) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[0]);
        session.holdInput(inputOfKeys(0));
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < sampleFrames && playState == 0; ++i) {
          if (!session.step()) break;
          objList.forEach([&](C_obj* o) {
            if (o->name == "lift" && o->live()) addLiftTop(seen, *o);
          });
        }
        for (const auto& cell : seen) {
          const int pair[2] = {cell.first, cell.second};
          if (::write(fds[1], pair, sizeof pair) != ssize_t(sizeof pair)) break;
        }
        ::_exit(0);
      }
      ::close(fds[1]);
      int pair[2];
      while (pid > 0 && ::read(fds[0], pair, sizeof pair) == ssize_t(sizeof pair)) liftCells.emplace(pair[0], pair[1]);
      ::close(fds[0]);
      if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
  }
  for (const auto& [c, r] : liftCells) m.footings.push_back({c, r, 4});
  return m;
}

DistanceField buildField(const MapLayout& layout) {
  DistanceField field;
  field.build(layout.grid, layout.goals, layout.footings);
  return field;
}
