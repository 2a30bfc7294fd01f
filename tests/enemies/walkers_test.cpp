// The ground walkers: speeds, turning at walls, ledges and marker tiles, pursuit and pit leaps.
#include "enemies/walkers.h"

#include "enemy_world.h"

namespace {

using Walkers = EnemyWorld;

struct WalkCase {
  const char* word;
  const char* name;
  double speed;     // pixels a frame on flat ground
  double startDir;
  double feetY;     // feet on the bottom of the placement row 19: y + hh = 640
};

// Names the case in test listings.
inline std::ostream& operator<<(std::ostream& out, const WalkCase& c) { return out << c.word; }

class WalkerSpeed : public EnemyWorld, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkerSpeed, WalksItsSpeedWithFeetOnTheRow) {
  const WalkCase& c = GetParam();
  floorAt(20);
  heroineAt(5, 19);  // far to the left: none of them reaches her in 30 frames
  C_enemy& e = place(c.word, 120, 19);
  scrollX = 120 * 32 - 256;
  EXPECT_EQ(e.name, c.name);
  EXPECT_DOUBLE_EQ(e.y + e.hh, c.feetY);
  EXPECT_EQ(e.dir, c.startDir);
  const double x0 = e.x;
  step(30);
  EXPECT_NEAR(e.x - x0, 30 * c.speed * c.startDir, 1e-9) << c.word;
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerSpeed,
                         ::testing::Values(WalkCase{"pink", "pink", 1, -1, 640}, WalkCase{"pink2", "pink", 1, -1, 640},
                                           WalkCase{"goreo", "goreo", 0.5, -1, 640},
                                           WalkCase{"burihu", "burihu", 3, -1, 640},
                                           WalkCase{"burihu2", "burihu", 3, 1, 640},
                                           WalkCase{"rizen", "mohikan", 1, -1, 640}));

TEST_F(Walkers, PinkWalksOffALedgeWhilePink2TurnsBackBeforeIt) {
  // Ground from column 0 to 9 only; both start at column 8 walking right.
  for (int c = 0; c < 10; ++c) tileMapObject().mapData[20][c] = 1;
  heroineAt(100, 19);
  C_enemy& careless = place("pink", 8, 19);
  C_enemy& careful = place("pink2", 8, 19);
  careless.dir = careful.dir = 1;
  step(120);
  EXPECT_GT(careless.y, 700) << "fell off the ledge";
  EXPECT_DOUBLE_EQ(careful.y + careful.hh, 640);
  // It turns when the cell 16 pixels ahead of its centre, half a tile below its feet, is a gap:
  // its centre never passes x 320 - 16.
  EXPECT_LE(careful.x, 304 + 1);
}

TEST_F(Walkers, MarkerTilesTurnOnlyTheCarefulWalker) {
  floorAt(20);
  tileMapObject().mapData[20][14] = 1475;  // markers are passable: a gap only the careful walker sees
  heroineAt(100, 19);
  C_enemy& careful = place("pink2", 20, 19);
  C_enemy& careless = place("pink", 20, 19);
  scrollX = 160;
  step(250);
  EXPECT_GT(careful.x, 14 * 32) << "turned back at the marker";
  EXPECT_LT(careless.x, 15 * 32) << "walked on into it";
}

TEST_F(Walkers, WallsTurnWalkersWithAGuardAndGoreoTurnsWithoutSteppingOut) {
  floorAt(20);
  tileMapObject().mapData[19][10] = 1;  // a one-tile wall left of them
  heroineAt(100, 19);
  C_enemy& walker = place("pink", 12, 19);
  const double start = walker.x;
  step(100);
  EXPECT_EQ(walker.dir, 1);
  EXPECT_GT(walker.x, start) << "came back from the wall";
  EXPECT_GE(walker.x - walker.hw, 11 * 32) << "never inside the wall";

  C_enemy& heavy = place("goreo", 13, 19);
  step(200);
  EXPECT_EQ(heavy.dir, 1);
  EXPECT_GE(heavy.x - heavy.hw, 11 * 32 - 1);
}

TEST_F(Walkers, MohikanFollowsHerAndWaitsAtAWall) {
  floorAt(20);
  C_kikuo& her = heroineAt(30, 19);
  C_enemy& e = place("rizen", 20, 19);
  scrollX = 160;
  step(1);
  EXPECT_EQ(e.dir, 1) << "turned to her";
  // Within 16 pixels either side it keeps its facing.
  her.x = e.x - 10;
  step(1);
  EXPECT_EQ(e.dir, 1);
  her.x = e.x - 20;
  step(1);
  EXPECT_EQ(e.dir, -1);
  // A wall between them: it stands pressed against it, facing her.
  tileMapObject().mapData[19][17] = 1;
  her.x = 5 * 32;
  step(200);
  EXPECT_EQ(e.dir, -1);
  EXPECT_NEAR(e.x - e.hw, 18 * 32, 1.0);
}

TEST_F(Walkers, BurihuLeapsAPitFromTheGroundOnly) {
  floorAt(20);
  for (int c = 14; c <= 16; ++c) tileMapObject().mapData[20][c] = -1;  // a three-tile pit
  heroineAt(200, 19);
  C_enemy& runner = place("burihu", 22, 19);
  scrollX = 300;
  bool jumped = false;
  for (int f = 0; f < 130; ++f) {
    step(1);
    jumped = jumped || runner.vy == -12;
  }
  EXPECT_TRUE(jumped);
  EXPECT_LT(runner.x, 14 * 32) << "over the pit";
  EXPECT_DOUBLE_EQ(runner.y + runner.hh, 640) << "and on the ground beyond it";
}

}  // namespace
