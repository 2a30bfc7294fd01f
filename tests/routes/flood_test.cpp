// The route finder's distance field: distances along the ways she can move, not straight lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flood.h"

namespace {

// A small map drawn as text: '#' ground, '=' a one-way ledge, '^' spikes, '.' air, 'E' the
// exit's foot cell (air). Row 0 is the top.
struct Drawn {
  TileGrid grid;
  std::vector<std::pair<int, int>> goals;
};

Drawn draw(const std::vector<std::string>& rows) {
  Drawn d;
  d.grid.rows = int(rows.size());
  d.grid.cols = int(rows[0].size());
  for (int r = 0; r < d.grid.rows; ++r)
    for (int c = 0; c < d.grid.cols; ++c) {
      const char ch = rows[size_t(r)][size_t(c)];
      d.grid.tiles.push_back(ch == '#' ? 0 : ch == '=' ? 720 : ch == '^' ? 480 : -1);
      if (ch == 'E') d.goals.emplace_back(c, r);
    }
  return d;
}

DistanceField fill(const Drawn& d, const std::vector<ExtraFooting>& extra = {}) {
  DistanceField f;
  f.build(d.grid, d.goals, extra);
  return f;
}

}  // namespace

TEST(DistanceField, ADetourCountsAlongTheWayNotStraight) {
  // The exit sits on a high shelf to the right, too high to jump to from the floor; the way up
  // is the step on the left. From the start (column 4), left is nearer the exit than right.
  const Drawn d = draw({
      "..............",
      "..............",
      ".............E",
      "......########",
      "......########",
      "......########",
      "......########",
      "##....########",
      "##....########",
      "##....########",
      "##############",
  });
  const DistanceField f = fill(d);
  const double start = f.cell(4, 9, 4);
  ASSERT_LT(start, DistanceField::kUnreachable);
  EXPECT_LT(f.cell(3, 9, 4), start);
  EXPECT_GT(f.cell(5, 9, 4), start);
}

TEST(DistanceField, FallingIntoAPitIsADeadEnd) {
  const Drawn d = draw({
      "..........",
      "..........",
      "..........",
      "..........",
      ".........E",
      "###....###",
      "###....###",
      "..........",
  });
  const DistanceField f = fill(d);
  EXPECT_LT(f.cell(1, 4, 4), DistanceField::kUnreachable);  // on the near edge: jump it
  EXPECT_EQ(f.cell(4, 6, 0), DistanceField::kUnreachable);  // below the rim, falling
  // The heroine (centre 33 pixels above her feet) is scored the same way: rising over the pit
  // with speed left she can still make it; falling in it she cannot.
  EXPECT_LT(f.at(4 * 32 + 16, 4 * 32 + 31 - 33, -8.0), DistanceField::kUnreachable);
  EXPECT_EQ(f.at(4 * 32 + 16, 6 * 32 + 31 - 33, 6.0), DistanceField::kUnreachable);
}

TEST(DistanceField, APitWiderThanAnyJumpIsADeadEndWhateverIsAbove) {
  // Flat ground on both sides of a pit `width` columns wide, and open sky: she may rise and
  // come down, but crosses at most eleven columns in the air.
  auto pit = [](int width) {
    std::vector<std::string> rows(8, std::string(size_t(width) + 6, '.'));
    for (int c = 0; c < width + 6; ++c) rows[7][size_t(c)] = c >= 3 && c < 3 + width ? '.' : '#';
    rows[6][size_t(width) + 5] = 'E';
    return draw(rows);
  };
  EXPECT_LT(fill(pit(11)).cell(1, 6, 4), DistanceField::kUnreachable);
  EXPECT_EQ(fill(pit(12)).cell(1, 6, 4), DistanceField::kUnreachable);
}

TEST(DistanceField, AJumpClimbsFourRowsAndASpringboardEight) {
  // A wall in front of her of `height` rows, closed above so there is no other way.
  auto wall = [](int height) {
    std::vector<std::string> rows(12, std::string(8, '.'));
    rows[11] = "########";
    for (int h = 1; h <= height; ++h) rows[size_t(11 - h)][4] = rows[size_t(11 - h)][5] = rows[size_t(11 - h)][6] = '#';
    rows[size_t(10 - height)][6] = 'E';
    return draw(rows);
  };
  EXPECT_LT(fill(wall(4)).cell(1, 10, 4), DistanceField::kUnreachable);
  EXPECT_EQ(fill(wall(5)).cell(1, 10, 4), DistanceField::kUnreachable);
  EXPECT_LT(fill(wall(8), {{2, 10, 8}}).cell(1, 10, 4), DistanceField::kUnreachable);
}

TEST(DistanceField, SheNeverStandsOnSpikesButJumpsOverThemAndUpThroughLedges) {
  const Drawn d = draw({
      "........",
      "...==..E",
      "........",
      "........",
      "........",
      "#^^^####",
  });
  const DistanceField f = fill(d);
  EXPECT_EQ(f.footing(2, 4), -1);
  EXPECT_EQ(f.cell(2, 4, 4), DistanceField::kUnreachable);
  EXPECT_EQ(f.footing(3, 0), 4);  // on the ledge, reached from below through it
  EXPECT_LT(f.cell(0, 4, 4), DistanceField::kUnreachable);
}

TEST(DistanceField, ALiftTopHighInItsCellReachesAFifthRow) {
  // A lift's track runs across the shaft three rows above the floor; the exit stands on a girder
  // five rows above the track's cells. Her jump lifts her feet 144 pixels, so she makes the girder
  // only from a top at least 16 pixels above the bottom line of its cell (the tower's shuttles
  // ride 24 pixels up theirs).
  const Drawn d = draw({
      "......",
      "...E..",
      "..===.",
      "......",
      "......",
      "......",
      "......",
      "......",
      "......",
      "......",
      "######",
  });
  struct Case {
    double aboveLine;
    bool reached;
  };
  for (const Case k : {Case{0, false}, Case{15, false}, Case{16, true}, Case{24, true}}) {
    const FootingRise lift = footingAt(7 * 32 - k.aboveLine, kJumpHeight);
    ASSERT_EQ(lift.row, 6);
    std::vector<ExtraFooting> track;
    for (int c = 0; c < 6; ++c) track.push_back({c, lift.row, lift.rise});
    EXPECT_EQ(fill(d, track).cell(1, 9, 4) < DistanceField::kUnreachable, k.reached) << k.aboveLine << " px up";
  }
}
