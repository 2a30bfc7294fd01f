#include "map_view.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>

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

// The cells a lift's top holds up, as her foot cells, with the rows of jump each gives: the most
// of all the heights the top passed that cell at.
using LiftCells = std::map<std::pair<int, int>, int>;
void addLiftTop(LiftCells& cells, const C_obj& lift) {
  const FootingRise at = footingAt(lift.y - lift.hh, kJumpHeight);
  for (int c = cellOf(lift.x - lift.hw); c <= cellOf(lift.x + lift.hw); ++c) {
    int& rise = cells[{c, at.row}];
    rise = std::max(rise, at.rise);
  }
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

  LiftCells liftCells;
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
      const FootingRise at = footingAt(o->y - 17, kSpringboardHeight);
      for (int c = cellOf(o->x - 13); c <= cellOf(o->x + 13); ++c) m.footings.push_back({c, at.row, at.rise});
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
        LiftCells seen;
        for (int i = 0; i < sampleFrames && playState == PlayState::Play; ++i) {
          if (!session.step()) break;
          objList.forEach([&](C_obj* o) {
            if (o->name == "lift" && o->live()) addLiftTop(seen, *o);
          });
        }
        for (const auto& [cell, rise] : seen) {
          const int entry[3] = {cell.first, cell.second, rise};
          if (::write(fds[1], entry, sizeof entry) != ssize_t(sizeof entry)) break;
        }
        ::_exit(0);
      }
      ::close(fds[1]);
      int entry[3];
      while (pid > 0 && ::read(fds[0], entry, sizeof entry) == ssize_t(sizeof entry)) {
        int& rise = liftCells[{entry[0], entry[1]}];
        rise = std::max(rise, entry[2]);
      }
      ::close(fds[0]);
      if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
  }
  for (const auto& [cell, rise] : liftCells) m.footings.push_back({cell.first, cell.second, rise});
  return m;
}

DistanceField buildField(const MapLayout& layout) {
  DistanceField field;
  field.build(layout.grid, layout.goals, layout.footings);
  return field;
}
