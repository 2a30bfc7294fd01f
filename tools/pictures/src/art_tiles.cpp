// マップ.png: the tile sheet. The cell of a tile is its code, and the physics reads the code's
// class from its place in the sheet, so each class gets a look of its own: ground in many
// materials, thin one-way ledges, slopes drawn exactly on their floor lines, spikes, deadly floors,
// conveyors with arrows for direction and speed, breakable blocks, the forced-run blocks and
// passable decorations.
#include <cmath>
#include <functional>
#include <vector>

#include "art.h"

namespace pic {

namespace {

// The kind picks the pattern in textureSquare() and the depth, colour and waviness of the strip in
// surface(). A new kind needs a case in that switch, since the switch has no default and would
// leave the square unpainted.
enum class Kind { Grass, Soil, Brick, Stone, Rock, Wood, Sand, Snow, Metal, Roof, Lacquer, Cobble };

// A kind with two colours; the lighter and darker tones are derived from base with shade(). The
// cap colour reaches the picture through surface() for grass, snow and sand, through the corner
// curls of solidTile() for grass, and through the two bands of lacquer.
struct Mat {
  Kind kind;
  Col base;
  Col cap;  // surface colour for grass, sand and snow; highlight for the rest
};

const Col kInk(44, 30, 40);
// By its number, code 15 would be row 0, group 1, piece 5, the right edge of the first brick set.
// drawTiles() gives that cell up for the grass corner.
constexpr int kGrassTopLeftStandIn = 15;

// Materials of the solid rows: row r, group g (codes r*60 + g*10 .. +9).
Mat material(int row, int group) {
  // The table is static, so it is built once, on the first call. Slopes and the mud tiles look
  // materials up here too, so changing an entry can recolour more than the solid rows.
  static const Mat table[12][6] = {
      // meadow
      {{Kind::Grass, hex(0x9a6a3c), hex(0x5cc24a)}, {Kind::Brick, hex(0xc0583c), hex(0xe88a64)},
       {Kind::Soil, hex(0xa07040), hex(0xc49060)}, {Kind::Stone, hex(0x9aa0a8), hex(0xc8ccd4)},
       {Kind::Wood, hex(0xc08848), hex(0xe0b070)}, {Kind::Cobble, hex(0x8c8c80), hex(0xb8b8a8)}},
      {{Kind::Grass, hex(0x8c6440), hex(0x88d858)}, {Kind::Brick, hex(0xd07a3a), hex(0xf0a868)},
       {Kind::Rock, hex(0x7c7468), hex(0xa49c90)}, {Kind::Stone, hex(0xc8b890), hex(0xe8dcb8)},
       {Kind::Wood, hex(0x8a5a30), hex(0xb07c48)}, {Kind::Snow, hex(0xa8c8e8), hex(0xffffff)}},
      // seaside
      {{Kind::Sand, hex(0xd8b070), hex(0xf4dca0)}, {Kind::Rock, hex(0x6e7e90), hex(0x98a8b8)},
       {Kind::Wood, hex(0xb08a60), hex(0xd8b488)}, {Kind::Stone, hex(0xe0e4e8), hex(0xffffff)},
       {Kind::Grass, hex(0xc8a060), hex(0x3cb878)}, {Kind::Cobble, hex(0xe08878), hex(0xf8b8a8)}},
      {{Kind::Sand, hex(0xb89058), hex(0xd8b880)}, {Kind::Rock, hex(0x4c5868), hex(0x748498)},
       {Kind::Brick, hex(0x3c9ca0), hex(0x70c8c8)}, {Kind::Stone, hex(0xa8b4c0), hex(0xd0d8e0)},
       {Kind::Metal, hex(0x7890a8), hex(0xb0c4d8)}, {Kind::Grass, hex(0xa08858), hex(0x2ca064)}},
      // shrine and graves
      {{Kind::Stone, hex(0x8c9090), hex(0xb4b8b8)}, {Kind::Grass, hex(0x6c5038), hex(0x3c8c40)},
       {Kind::Rock, hex(0x5c6c58), hex(0x84a070)}, {Kind::Lacquer, hex(0xc83428), hex(0xf0c040)},
       {Kind::Cobble, hex(0x7c7870), hex(0xa8a498)}, {Kind::Soil, hex(0x5c4430), hex(0x7c6048)}},
      {{Kind::Stone, hex(0x6c7070), hex(0x949898)}, {Kind::Brick, hex(0x8c8c94), hex(0xb4b4bc)},
       {Kind::Roof, hex(0x3c4c6c), hex(0x6c7c9c)}, {Kind::Lacquer, hex(0x9c2030), hex(0xe0b040)},
       {Kind::Grass, hex(0x584030), hex(0x4ca050)}, {Kind::Snow, hex(0x98b0d0), hex(0xffffff)}},
      // castle
      {{Kind::Stone, hex(0xe4e0d4), hex(0xfffcf0)}, {Kind::Stone, hex(0x8c8478), hex(0xb4ac9c)},
       {Kind::Brick, hex(0x6c5c58), hex(0x948480)}, {Kind::Roof, hex(0x5c6470), hex(0x8c94a0)},
       {Kind::Wood, hex(0x6c4428), hex(0x946844)}, {Kind::Metal, hex(0x8c8c9c), hex(0xc0c0cc)}},
      {{Kind::Stone, hex(0xb8b0a0), hex(0xdcd4c4)}, {Kind::Brick, hex(0x9c6c5c), hex(0xc4948c)},
       {Kind::Metal, hex(0x607080), hex(0x98a8b8)}, {Kind::Wood, hex(0x9c7048), hex(0xc49870)},
       {Kind::Rock, hex(0x686058), hex(0x908880)}, {Kind::Cobble, hex(0x847c74), hex(0xaca49c)}},
      // festival town
      {{Kind::Lacquer, hex(0xd03c2c), hex(0xf8d050)}, {Kind::Wood, hex(0xb47c4c), hex(0xdca474)},
       {Kind::Cobble, hex(0x9c9488), hex(0xc4bcb0)}, {Kind::Stone, hex(0xa8a49c), hex(0xd0ccc4)},
       {Kind::Roof, hex(0x44506c), hex(0x74809c)}, {Kind::Grass, hex(0x8c6440), hex(0x68c050)}},
      {{Kind::Wood, hex(0x7c4c2c), hex(0xa47450)}, {Kind::Lacquer, hex(0x2c2c38), hex(0xd8a838)},
       {Kind::Brick, hex(0xb0684c), hex(0xd89474)}, {Kind::Stone, hex(0x909498), hex(0xbcc0c4)},
       {Kind::Metal, hex(0x6c7c8c), hex(0xa4b4c4)}, {Kind::Sand, hex(0xc8a878), hex(0xe8d0a0)}},
      {{Kind::Lacquer, hex(0xe0604c), hex(0xffe078)}, {Kind::Roof, hex(0x6c3c3c), hex(0x9c6c6c)},
       {Kind::Cobble, hex(0x807468), hex(0xa89c90)}, {Kind::Wood, hex(0xd09860), hex(0xf0c088)},
       {Kind::Grass, hex(0x7c5838), hex(0x50b048)}, {Kind::Stone, hex(0xc0bcb4), hex(0xe4e0d8)}},
      {{Kind::Brick, hex(0xa04c3c), hex(0xcc7868)}, {Kind::Stone, hex(0x747c84), hex(0xa0a8b0)},
       {Kind::Wood, hex(0x5c3c24), hex(0x845c40)}, {Kind::Snow, hex(0xb0c8e0), hex(0xffffff)},
       {Kind::Metal, hex(0x9c8c5c), hex(0xd4c48c)}, {Kind::Rock, hex(0x8c7c6c), hex(0xb4a494)}},
  };
  // The remainders keep non-negative arguments inside the table. Codes 1 to 719 give rows 0 to 11
  // and groups 0 to 5, so for solid tiles they change nothing.
  return table[row % 12][group % 6];
}

// The inside of a material, for a 32 x 32 square; `seed` varies the speckles only. Everything is
// drawn on the whole square and then cut to `clip`.
void textureSquare(Canvas& c, const Mat& m, uint32_t seed);
// Paints the pattern on a scratch square, paints the clip shape in opaque white on a second one,
// and multiplies the two alphas before the blit. The patterns can thus ignore the shape, which
// slopeTile() relies on for its cut squares.
void texture(Canvas& c, const Mat& m, uint32_t seed, const Poly& clip) {
  Canvas sq(32, 32), mask(32, 32);
  textureSquare(sq, m, seed);
  fillPoly(mask, clip, Col(255, 255, 255));
  for (size_t i = 0; i < sq.px.size(); ++i) {
    // Alpha sits in the top byte. Dividing the product by 255 keeps it in 0 to 255: an opaque
    // pixel under a half-covered edge of 128 gives 255 * 128 / 255 = 128, so the smooth edge of
    // the clip survives.
    uint32_t a = (sq.px[i] >> 24) * (mask.px[i] >> 24) / 255u;
    // The colour bits stay as they were and just the alpha is replaced.
    sq.px[i] = (sq.px[i] & 0x00ffffffu) | (a << 24);
  }
  blit(c, sq, 0, 0);
}
// The pattern comes from the pixel position alone, and the random numbers are drawn for the
// speckles near the end, so two tiles of one material differ in nothing but those. For kinds
// without speckles the seed has no effect.
void textureSquare(Canvas& c, const Mat& m, uint32_t seed) {
  Rng rng(seed);
  std::vector<Poly> area{rect(0, 0, 32, 32)};
  auto inside = [&](Paint p) { fillPolys(c, area, p); };
  Col b = m.base, d = shade(m.base, 0.72f), l = shade(m.base, 1.18f);
  switch (m.kind) {
    case Kind::Grass:
    case Kind::Soil:
    case Kind::Sand:
      inside([=](float, float y) { return mix(b, shade(b, 0.85f), y / 32.0f); });
      break;
    case Kind::Snow:
      inside([=](float, float y) { return mix(shade(b, 1.3f), b, y / 32.0f); });
      break;
    case Kind::Brick:
      inside([=](float x, float y) {
        // Courses are 8 high and bricks 16 wide, with odd courses shifted by 8. The upright joint
        // falls at x = 15 and 31 in even courses and, since (7 + 8) % 16 = 15, at x = 7 and 23 in
        // odd ones. Four courses fill a tile, so the bond carries on into the tile beside or
        // below.
        int row = int(y) / 8;
        int xo = (int(x) + (row % 2) * 8) % 16;
        bool mortar = int(y) % 8 == 7 || xo == 15;
        if (mortar) return shade(b, 0.6f);
        return (int(y) % 8 == 0 || xo == 0) ? l : b;
      });
      break;
    case Kind::Stone:
      inside([=](float x, float y) {
        // Blocks of 16 x 16, so four fill the square and the joints line up between tiles. The
        // dark test comes first, so it wins where a dark side meets a light one.
        int xo = int(x) % 16, yo = int(y) % 16;
        if (xo == 15 || yo == 15) return d;
        if (xo == 0 || yo == 0) return l;
        return b;
      });
      break;
    case Kind::Rock:
      inside([=](float x, float y) {
        // The sum of two sines lies between -2 and 2. Cutting it at 0.9 and -0.9 leaves irregular
        // light and dark patches with the base colour between them.
        float n = std::sin(x * 0.45f + y * 0.2f) + std::sin(y * 0.55f - x * 0.15f);
        return n > 0.9f ? l : n < -0.9f ? d : b;
      });
      break;
    case Kind::Wood:
      inside([=](float x, float y) {
        int yo = int(y) % 8;
        if (yo == 7) return shade(b, 0.55f);
        if (yo == 0) return l;
        // Each 8-pixel plank shifts the phase by 2 radians, so the grain marks of neighbouring
        // planks do not line up.
        float grain = std::sin(x * 0.5f + float(int(y) / 8) * 2.0f);
        return grain > 0.85f ? shade(b, 0.88f) : b;
      });
      break;
    case Kind::Metal:
      inside([=](float x, float y) {
        // A diagonal gleam where x + y, taken modulo 32, lies between 11.2 and 14.4. The period
        // equals the tile size, so the gleam runs on unbroken into the neighbours.
        float t = std::fmod(x + y, 32.0f) / 32.0f;
        return (t > 0.35f && t < 0.45f) ? l : b;
      });
      break;
    case Kind::Roof:
      inside([=](float x, float y) {
        int xo = int(x) % 8, yo = int(y) % 10;
        if (xo == 0) return shade(b, 0.6f);
        if (yo == 9) return d;
        return xo < 3 ? l : b;
      });
      break;
    case Kind::Lacquer:
      inside([=](float, float y) {
        int yo = int(y);
        // The bands lie the same distance from the top and the bottom, rows 5 and 6 against 25 and
        // 26, and span the full width so that they join up along a row of tiles.
        if (yo == 5 || yo == 6 || yo == 25 || yo == 26) return m.cap;
        return mix(shade(b, 1.1f), b, y / 32.0f);
      });
      break;
    case Kind::Cobble:
      // The dark fill is what shows as the joints between the sixteen stones drawn over it.
      inside([=](float, float) { return shade(b, 0.6f); });
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
          // Stones sit on an 8-pixel grid with odd rows moved by half a stone, so the last stone
          // of an odd row has its centre at x = 32 and is cut by the tile's edge.
          float cx = 4 + 8 * i + ((j % 2) ? 4 : 0), cy = 4 + 8 * j;
          std::vector<Poly> st{ellipse(cx, cy, 3.6f, 3.2f)};
          // keep the stones inside the clip: only draw those whose centre is inside
          fillPolys(c, st, [=](float, float yy) { return mix(l, b, (yy - cy + 3) / 6.0f); });
        }
      break;
  }
  if (m.kind == Kind::Soil || m.kind == Kind::Grass || m.kind == Kind::Sand || m.kind == Kind::Rock) {
    // The ranges keep each speckle whole inside the square: centres run from 3 to 29 and the
    // radius stays at or below 1.6. Starting at y = 10 keeps the centres below the surface strip
    // of a flat tile, which reaches 8.5 at its deepest.
    for (int i = 0; i < 7; ++i) {
      float x = rng.range(3, 29), y = rng.range(10, 29);
      disc(c, x, y, rng.range(0.8f, 1.6f), (i % 2) ? d : l);
    }
  }
  if (m.kind == Kind::Metal) {
    // Four rivets, each a dark disc with a smaller light one moved up and to the left, so they
    // look lit from that side.
    for (float x : {4.0f, 28.0f})
      for (float y : {4.0f, 28.0f}) { disc(c, x, y, 1.6f, d); disc(c, x - 0.4f, y - 0.4f, 0.8f, l); }
  }
}

// Piece p of a 3 x 3 ground set: which sides are edges.
struct Edges {
  // True means the side is open to the air: the top then gets the surface strip and the other
  // sides a dark rim.
  bool top, left, right, bottom;
};
// Pieces 0 to 8 run left to right and top to bottom, so 0 is the top-left corner, 4 the inside and
// 8 the bottom-right corner. Piece 9 falls to the default and is a block standing alone, open on
// all four sides.
Edges edgesOf(int piece) {
  switch (piece) {
    case 0: return {true, true, false, false};
    case 1: return {true, false, false, false};
    case 2: return {true, false, true, false};
    case 3: return {false, true, false, false};
    case 4: return {false, false, false, false};
    case 5: return {false, false, true, false};
    case 6: return {false, true, false, true};
    case 7: return {false, false, false, true};
    case 8: return {false, false, true, true};
    default: return {true, true, true, true};
  }
}

// The surface strip of a material along a floor line y = f(x) (grass, sand, snow or a rim).
void surface(Canvas& c, const Mat& m, const std::function<float(float)>& f, float x0, float x1, uint32_t seed) {
  // The outline goes along the floor line from x0 to x1 and back along the lower side, which
  // closes the shape. With points one pixel apart it follows any f, so flat tops and slopes share
  // this code. The slack of 0.01 in the loops makes sure both end points are included.
  Poly band;
  float depth = (m.kind == Kind::Grass) ? 7.0f : (m.kind == Kind::Snow || m.kind == Kind::Sand) ? 6.0f : 3.0f;
  for (float x = x0; x <= x1 + 0.01f; x += 1.0f) band.push_back({x, f(x) - 0.01f});
  for (float x = x1; x >= x0 - 0.01f; x -= 1.0f) {
    // Grass and snow get a ragged lower side, up to 1.5 above or below the depth, so grass hangs
    // between 5.5 and 8.5 deep. The seed shifts the wave, giving seven different phases.
    float wave = (m.kind == Kind::Grass || m.kind == Kind::Snow) ? 1.5f * std::sin(x * 0.9f + float(seed % 7)) : 0.0f;
    band.push_back({x, f(x) + depth + wave});
  }
  // Kinds without a cover of their own get a thin rim in a lighter tone of the base instead of the
  // cap colour.
  Col capCol = (m.kind == Kind::Grass || m.kind == Kind::Snow || m.kind == Kind::Sand) ? m.cap : shade(m.base, 1.25f);
  fillPoly(c, band, capCol);
  // a bright lip on the very top
  Poly lip;
  for (float x = x0; x <= x1 + 0.01f; x += 1.0f) lip.push_back({x, f(x)});
  for (float x = x1; x >= x0 - 0.01f; x -= 1.0f) lip.push_back({x, f(x) + 1.5f});
  // Drawn after the band, since it covers the band's top 1.5 pixels.
  fillPoly(c, lip, shade(capCol, 1.3f));
  if (m.kind == Kind::Grass) {
    Rng rng(seed);
    for (int i = 0; i < 5; ++i) {
      // Staying 2 pixels off both ends keeps the whole blade, 1.2 to each side, within the strip.
      // The tip stands 2.5 above the floor line, so on a flat tile, where the line is y = 0, it
      // lies outside the canvas and shows on slopes alone.
      float x = rng.range(x0 + 2, x1 - 2);
      float y = f(x);
      fillPoly(c, {{x - 1.2f, y + 1}, {x + 0.3f, y - 2.5f}, {x + 1.2f, y + 1}}, shade(m.cap, 1.15f));
    }
  }
}

// The layers go from the inside outwards: pattern, dark rims, then the surface strip, which has to
// come last so that it covers the upper ends of the side rims.
Canvas solidTile(const Mat& m, int piece, uint32_t seed) {
  Canvas c(32, 32);
  texture(c, m, seed, rect(0, 0, 32, 32));
  Edges e = edgesOf(piece);
  Col rim = shade(m.base, 0.55f);
  if (e.left) fillRect(c, 0, 0, 2, 32, rim);
  if (e.right) fillRect(c, 30, 0, 2, 32, rim);
  if (e.bottom) fillRect(c, 0, 30, 32, 2, rim);
  if (e.top) {
    surface(c, m, [](float) { return 0.0f; }, 0, 32, seed);
    // The curl is 3 wide, enough to hide the 2-pixel rim, and hangs to y = 12 on the outer side
    // and 10 on the inner one.
    if (m.kind == Kind::Grass && (e.left || e.right)) {  // grass curls over the corner
      if (e.left) fillPoly(c, {{0, 0}, {3, 0}, {3, 10}, {0, 12}}, m.cap);
      if (e.right) fillPoly(c, {{29, 0}, {32, 0}, {32, 12}, {29, 10}}, m.cap);
    }
  }
  return c;
}

// Diagonal stripes, each 6 wide in x + y. At x + y = 0 the sum 64 / 6 gives 10, which is even, so
// b; from 2 to just under 8 it gives 11, so a. The 64 keeps slightly negative positions from
// rounding towards zero and widening a stripe.
Col hazardStripe(float x, float y, Col a, Col b) { return (int(x + y + 64) / 6) % 2 ? a : b; }

// Each branch returns its own tile, and whatever code is left at the end is drawn as a conveyor. A
// code added to the special list in drawTiles() therefore needs its branch here, before the
// conveyor part.
Canvas specialTile(int code) {
  Canvas c(32, 32);
  if (code >= 10 && code <= 14) {
    // The forced run ends here: a soft, puddled patch of the meadow's ground where her feet bog
    // down, with the footprints of her skid to a stop sunk in it. The soil below is the grass
    // set's, and the mud meets the next tile's at the same height, so a row of them reads as one
    // patch of ground.
    const int v = code - 10;
    // This uses the pattern alone, without surface(), so no grass strip lies under the mud.
    texture(c, material(0, 0), uint32_t(code), rect(0, 0, 32, 32));
    // the mud, its underside lumpy where it has soaked into the soil
    std::vector<Poly> mud{rect(0, 0, 32, 9)};
    // The lumps are centred on the mud's lower line, and the remainder gives them three heights.
    // With v = 1 the centres 4, 12, 20 and 28 give remainders 1, 0, 2 and 1, so heights 3.1, 2.5,
    // 3.7 and 3.1. The five variants thus have different undersides while the upper side stays
    // level.
    for (float x : {3.0f, 11.0f, 19.0f, 27.0f})
      mud.push_back(ellipse(x + float(v), 9, 4.5f, 2.5f + float(int(x + float(v)) % 3) * 0.6f));
    fillPolys(c, mud, vgrad(0, 12, hex(0x5e4026), hex(0x442c1a)));
    // a shallow film of water over it, mirroring the sky, with glints
    fillRect(c, 0, 0, 32, 3.5f, vgrad(0, 3.5f, hex(0xa8cce0), hex(0x7c9cac)));
    fillRect(c, 0, 3.5f, 32, 0.8f, hex(0x3a2616));
    // Both glints move with the variant and stay inside the tile: this one starts at 2 to 14 and
    // is 7 long, the next starts at 18 to 26 and is 4 long.
    fillRect(c, float(2 + 3 * v), 1, 7, 0.9f, hex(0xffffff, 220));
    fillRect(c, float(18 + 2 * v % 9), 2, 4, 0.8f, hex(0xffffff, 160));
    // her footprints, sunk in where she skidded to a stop
    for (float fx : {6.0f, 21.0f}) {
      // The shift is 0, 5, 3, 1 or 6 for v = 0 to 4, so prints in neighbouring variants are not
      // evenly spaced. The right print's centre reaches 27 at most, which keeps its 3.2 half-width
      // on the tile.
      const float x = fx + float((v * 5) % 7);
      oval(c, x, 6.6f, 3.2f, 1.3f, hex(0x2c1c10), -8);
      // A lighter sliver low in the print reads as its raised edge and gives it depth.
      oval(c, x + 0.5f, 7.4f, 2.4f, 0.6f, hex(0x7a5636), -8);
    }
    Rng rng(uint32_t(code) * 31u);  // clods pressed into the soil under it
    for (int k = 0; k < 3; ++k) disc(c, rng.range(3, 29), rng.range(14, 18), rng.range(1.0f, 1.6f), hex(0x4c3220));
    return c;
  }
  if ((code >= 54 && code <= 58) || code == 114 || code == 115) {  // forced run starts here
    // The remainder is 4 for codes 54 and 114 and 0 for 55 and 115, so those pairs look the same.
    // Codes 56 and 58 give odd values and get the deeper yellow.
    int v = code % 5;
    Col base = v % 2 ? hex(0xffc830) : hex(0xffe040);
    fillRect(c, 0, 0, 32, 32, vgrad(0, 32, shade(base, 1.2f), shade(base, 0.85f)));
    for (float x0 : {4.0f, 15.0f})
      fillPoly(c, {{x0, 6}, {x0 + 6, 6}, {x0 + 14, 16}, {x0 + 6, 26}, {x0, 26}, {x0 + 8, 16}}, hex(0xe02828));
    fillRect(c, 0, 0, 32, 2, hex(0xfff4b0));
    fillRect(c, 0, 30, 32, 2, hex(0xb08010));
    return c;
  }
  if (code == 444) {  // large breakable stone block
    fillRect(c, 0, 0, 32, 32, vgrad(0, 32, hex(0xc4c4cc), hex(0x8c8c98)));
    fillRect(c, 0, 0, 32, 2, hex(0xe8e8f0));
    fillRect(c, 0, 30, 32, 2, hex(0x5c5c68));
    fillPoly(c, star(16, 16, 4, 9, 5), hex(0xffd84a));
    // The cracks come after the star so that they run across it.
    polyline(c, {{3, 4}, {9, 12}, {7, 19}, {13, 27}}, 1.4f, hex(0x4c4c58));
    polyline(c, {{29, 6}, {23, 11}, {26, 18}, {21, 29}}, 1.4f, hex(0x4c4c58));
    return c;
  }
  if (code == 445) {  // small breakable crate
    fillRect(c, 0, 0, 32, 32, hex(0xc89050));
    fillRect(c, 0, 0, 32, 32, [](float, float y) { return int(y) % 8 == 7 ? hex(0x8c5c28) : hex(0xd49c5c); });
    line(c, {3, 3}, {29, 29}, 3, hex(0x9c6830));
    line(c, {29, 3}, {3, 29}, 3, hex(0x9c6830));
    // The frame is drawn over the two crossed braces and hides their ends. The crack follows last.
    fillRect(c, 0, 0, 32, 3, hex(0x8c5c28));
    fillRect(c, 0, 29, 32, 3, hex(0x8c5c28));
    fillRect(c, 0, 0, 3, 32, hex(0x8c5c28));
    fillRect(c, 29, 0, 3, 32, hex(0x8c5c28));
    polyline(c, {{18, 4}, {15, 10}, {19, 14}}, 1.2f, hex(0x4c3010));
    return c;
  }
  if (code >= 480 && code <= 490) {  // spikes
    int v = code - 480;
    static const uint32_t steel[] = {0xd0d4dc, 0xf0c840, 0xe05050, 0x9098a8, 0xc0e0f0};
    // Three remainders and limits mix the looks. Code 487 has v = 7: steel[2], the red; the brown
    // base, as 7 is below 8; and 3 + 1 = 4 spikes, each 8 wide.
    Col sp = hex(steel[v % 5]);
    Col base = v < 5 ? hex(0x505868) : v < 8 ? hex(0x6c4c38) : hex(0x404048);
    int n = 3 + v % 3;
    fillRect(c, 0, 22, 32, 10, vgrad(22, 32, shade(base, 1.2f), shade(base, 0.8f)));
    float wdt = 32.0f / float(n);
    for (int i = 0; i < n; ++i) {
      float x0 = i * wdt;
      // The spikes end at y = 23, one pixel into the base that starts at 22, so no gap opens
      // between them. The second, darker triangle covers the right side of each as its shaded
      // face.
      fillPoly(c, {{x0 + 0.5f, 23}, {x0 + wdt * 0.5f, 3}, {x0 + wdt - 0.5f, 23}}, sp);
      fillPoly(c, {{x0 + wdt * 0.5f, 3}, {x0 + wdt * 0.5f + 1.5f, 23}, {x0 + wdt - 0.5f, 23}}, shade(sp, 0.75f));
    }
    return c;
  }
  if (code >= 491 && code <= 497) {  // deadly floors
    int v = code - 491;
    // Variants 0 to 2 are codes 491 to 493, 3 and 4 are 494 and 495, and the last branch takes 496
    // and 497, which come out alike because it does not use v.
    if (v < 3) {  // lava
      fillRect(c, 0, 0, 32, 32, vgrad(0, 32, hex(0xffd040), hex(0xc02010)));
      for (int i = 0; i < 3; ++i) disc(c, 6.0f + 10 * i + v * 2, 10.0f + 6 * ((i + v) % 2), 2.5f, hex(0xfff0a0));
      fillPoly(c, {{0, 0}, {32, 0}, {32, 4}, {24, 6}, {16, 3}, {8, 6}, {0, 4}}, hex(0xfff4b0));
    } else if (v < 5) {  // poison bog
      fillRect(c, 0, 0, 32, 32, vgrad(0, 32, hex(0xb050d0), hex(0x502070)));
      for (int i = 0; i < 3; ++i) ring(c, 7.0f + 9 * i, 9.0f + 7 * ((i + v) % 2), 2.5f, 1.2f, hex(0xe8a0ff));
      fillRect(c, 0, 0, 32, 3, hex(0xe0a0f0));
    } else {  // electric plate
      fillRect(c, 0, 0, 32, 32, [](float x, float y) { return hazardStripe(x, y, hex(0xffd820), hex(0x202028)); });
      // The plate leaves 4 pixels of the striped ground showing as a warning border.
      fillRect(c, 4, 4, 24, 24, hex(0x303048));
      fillPoly(c, {{18, 6}, {10, 17}, {15, 17}, {12, 27}, {22, 14}, {17, 14}}, hex(0xfff060));
    }
    return c;
  }
  // conveyors: 540-548 left 2, 549-557 right 2, 600-608 left 3, 609-617 right 3
  int first = code < 600 ? (code <= 548 ? 540 : 549) : (code <= 608 ? 600 : 609);
  // Direction and speed both follow from the first code of the run. Code 615 lies in the run that
  // starts at 609, so it points right, is fast, and has i = 6, a middle piece.
  bool right = first == 549 || first == 609, fast = first >= 600;
  int i = code - first;
  Col body = fast ? hex(0x54506c) : hex(0x4c5c6c);
  if (i == 0 || i == 8) {
    // An end piece: the steel end frame fills the square behind the belt's rounded end, so the
    // block stays solid to the eye as it is to her, whatever lies behind it.
    const Col frame = shade(body, 0.62f);
    fillRect(c, 0, 0, 32, 32, vgrad(0, 32, shade(frame, 1.12f), shade(frame, 0.85f)));
    const float outer = i == 0 ? 0.5f : 29.5f;
    fillRect(c, outer, 0, 2, 32, shade(frame, 1.3f));
    for (float y : {12.0f, 27.0f}) {
      // The bolts mirror each other around x = 16, but the highlight sits 0.4 to the left on both
      // ends, so the light comes from the same side everywhere.
      disc(c, i == 0 ? 4.5f : 27.5f, y, 1.6f, shade(frame, 0.7f));
      disc(c, i == 0 ? 4.1f : 27.1f, y - 0.4f, 0.8f, shade(frame, 1.4f));
    }
    // The rounded shape is wider than the tile and is pushed past the inner side: it spans 4 to 40
    // at the left end and -8 to 28 at the right. The far corners fall off the canvas, so just the
    // outer end looks round and the inner side meets the next piece flush.
    fillPolys(c, {roundRect(i == 0 ? 4 : -8, 0, 36, 32, 12)}, body);
  } else {
    fillRect(c, 0, 0, 32, 32, body);
  }
  // The belt is painted after the body and over the full width, so the top is flat and solid even
  // at the rounded ends.
  fillRect(c, 0, 0, 32, 8, hex(0x2c2c34));
  fillRect(c, 0, 1, 32, 1, hex(0x6c6c7c));
  // Rollers 16 apart, 8 from each side, keep the same spacing from tile to tile.
  for (float x : {8.0f, 24.0f}) {
    disc(c, x, 20, 6, hex(0x9ca4b0));
    disc(c, x, 20, 2, hex(0x404450));
  }
  Col arrow = fast ? hex(0xff8c20) : hex(0xffd820);
  auto chevron = [&](float x) {
    // The sign mirrors the arrow's points around x, so one shape serves both directions. It stays
    // between y = 1.5 and 6.5, inside the 8-pixel belt.
    float d = right ? 1.0f : -1.0f;
    fillPoly(c, {{x - 3 * d, 1.5f}, {x + 1 * d, 1.5f}, {x + 4 * d, 4}, {x + 1 * d, 6.5f}, {x - 3 * d, 6.5f}, {x, 4}}, arrow);
  };
  // The number of arrows matches the speed: three for speed 3 and two for speed 2.
  if (fast) { chevron(10); chevron(17); chevron(24); }
  else { chevron(12); chevron(24); }
  return c;
}

// --- one-way ledges ------------------------------------------------------------------------
Canvas ledgeTile(int group, int piece) {
  // Piece 0 is the left end, 2 the right end and 3 a ledge one tile long with both ends. The
  // others, 1 and 4 to 9, are middle pieces that reach both sides of the tile. An end is pulled in
  // by 2 pixels. The walking surface is at y = 0 in each group.
  Canvas c(32, 32);
  bool leftEnd = piece == 0 || piece == 3, rightEnd = piece == 2 || piece == 3;
  float x0 = leftEnd ? 2.0f : 0.0f, x1 = rightEnd ? 30.0f : 32.0f;
  switch (group) {
    case 0:  // wooden bridge on ropes
      fillRect(c, x0, 0, x1 - x0, 9, hex(0xc89058));
      // The joints come every 8 pixels, at 7, 15, 23 and 31, so the planks keep their width across
      // tile borders.
      for (float x = 0; x < 32; x += 8) fillRect(c, x + 7, 0, 1, 9, hex(0x7c5028));
      fillRect(c, x0, 0, x1 - x0, 2, hex(0xf0c088));
      line(c, {0, 11}, {32, 11}, 2, hex(0x8c6c3c));
      break;
    case 1:  // cloud
      // On an open side the puffs begin at 8 or stop by 24 so that they stay on the tile. On a
      // joined side they start at -2 or run to 34, so the cloud spills over the border without a
      // notch.
      for (float x = leftEnd ? 8.0f : -2.0f; x <= (rightEnd ? 24.0f : 34.0f); x += 9.0f) disc(c, x, 7, 7, hex(0xffffff));
      fillRect(c, x0 + (leftEnd ? 4 : 0), 0, x1 - x0 - (leftEnd ? 4 : 0) - (rightEnd ? 4 : 0), 10, hex(0xffffff));
      fillRect(c, x0 + 2, 10, x1 - x0 - 4, 3, hex(0xd8e8f8));
      break;
    case 2:  // steel girder truss
      fillRect(c, x0, 0, x1 - x0, 5, hex(0xe04030));
      fillRect(c, x0, 9, x1 - x0, 3, hex(0xb02820));
      for (float x = 0; x < 32; x += 16) {
        line(c, {x, 3}, {x + 8, 9}, 2, hex(0xc83828));
        line(c, {x + 8, 9}, {x + 16, 3}, 2, hex(0xc83828));
      }
      fillRect(c, x0, 0, x1 - x0, 1, hex(0xff8870));
      break;
    case 3:  // bamboo
      // Two canes, each 5 thick, centred at 2.5 and 7.5, together fill the ledge from 0 to 10.
      for (float y : {2.5f, 7.5f}) {
        line(c, {x0 + 2, y}, {x1 - 2, y}, 5, hex(0x58b040));
        line(c, {x0 + 2, y - 1.2f}, {x1 - 2, y - 1.2f}, 1.2f, hex(0xa8e078));
      }
      for (float x : {10.0f, 26.0f}) fillRect(c, x, 0, 2, 10, hex(0x2c7828));
      break;
    case 4:  // stone ledge
      fillPolys(c, {roundRect(x0, 0, x1 - x0, 10, leftEnd || rightEnd ? 3 : 0)}, hex(0xa0a4ac));
      fillRect(c, x0, 0, x1 - x0, 2, hex(0xd0d4dc));
      fillRect(c, x0, 8, x1 - x0, 2, hex(0x6c7078));
      // Pieces 4, 6 and 8 carry a bracket. The first test is needed because 0 and 2 are even as
      // well, and those are the ends.
      if (piece >= 4 && piece % 2 == 0) fillPoly(c, {{12, 10}, {20, 10}, {16, 16}}, hex(0x7c8088));
      break;
    default:  // lantern board
      fillRect(c, x0, 0, x1 - x0, 8, hex(0xc83828));
      fillRect(c, x0, 0, x1 - x0, 2, hex(0xf8d050));
      fillRect(c, x0, 6, x1 - x0, 2, hex(0x8c1c14));
      if (piece != 3) {
        line(c, {16, 8}, {16, 11}, 1, hex(0x302020));
        oval(c, 16, 15, 4, 4.5f, hex(0xff7040));
        fillRect(c, 12.5f, 12.5f, 7, 1, hex(0xfff0a0));
      }
      break;
  }
  if (piece >= 4 && group != 5) {  // small variations along long ledges
    // The seed equals the code minus 720, so each of these pieces places its speck from a seed of
    // its own.
    Rng rng(uint32_t(group * 10 + piece));
    disc(c, rng.range(6, 26), 4, 1.0f, group == 1 ? hex(0xe0ecff) : shade(hex(0x808080), 1.4f));
  }
  return c;
}

// --- slopes -----------------------------------------------------------------------------------
Canvas slopeTile(int family, int column) {
  // Each function gives the floor's height, counted down from the top, at m pixels from the left.
  // Families 0 and 1 cross the whole tile. The gentle slopes take two tiles: going right, 2 then 3
  // climb from 32 to 16 to 0, while the descent is 5 first, from 0 to 16, and then 4, from 16 to
  // 32.
  static const std::function<float(float)> floors[6] = {
      [](float m) { return 32 - m; },        [](float m) { return m; },
      [](float m) { return 32 - 0.5f * m; }, [](float m) { return 16 - 0.5f * m; },
      [](float m) { return 16 + 0.5f * m; }, [](float m) { return 0.5f * m; }};
  // The material row and starting group for each block of five columns. With 26 columns the last
  // entry serves column 25 alone, which gets the snow of row 1, group 5.
  static const int themeRows[6][2] = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 2}, {1, 5}};
  const auto& f = floors[family];
  int theme = std::min(column / 5, 5);
  Mat m = material(themeRows[theme][0], (themeRows[theme][1] + column % 5) % 6);
  // From the third column of a theme on, a material that is not grass falls back to the theme's
  // first. Column 2 would be soil and becomes the meadow grass, while column 9 finds grass in row
  // 2, group 4 and keeps it.
  if (column % 5 >= 2 && m.kind != Kind::Grass) m = material(themeRows[theme][0], themeRows[theme][1]);
  Canvas c(32, 32);
  Poly area;
  // The ground is everything below the floor line: its points from left to right, then the two
  // lower corners. What lies above stays clear, so the background shows there.
  for (float x = 0; x <= 32.01f; x += 1.0f) area.push_back({x, f(x)});
  area.push_back({32, 32});
  area.push_back({0, 32});
  // The factor 40 is larger than the number of columns, so no two slope tiles share this seed. The
  // surface strip is seeded by the column alone and so has the same wave phase in all six
  // families.
  texture(c, m, uint32_t(family * 40 + column), area);
  surface(c, m, f, 0, 32, uint32_t(column));
  if (column == 2) {  // these slopes also start the forced run
    for (float x : {7.0f, 19.0f}) {
      // The height is read at x + 4, the middle of the arrow, so the two arrows step along with
      // the floor. In family 3 the left one gets 16 - 5.5 + 11 = 21.5 and the right one 16 - 11.5
      // + 11 = 15.5.
      float y = f(x + 4) + 11;
      fillPoly(c, {{x, y - 4}, {x + 4, y - 4}, {x + 8, y}, {x + 4, y + 4}, {x, y + 4}, {x + 4, y}}, hex(0xe02828));
    }
  }
  return c;
}

// --- decorations ------------------------------------------------------------------------------
using Deco = std::function<void(Canvas&, Col)>;

// Each entry pairs a drawing function with the colours it comes in. The order fixes the codes:
// decoTile() counts through the pairs, so an entry or colour added, removed or moved shifts the
// later decorations to other cells, and stage files that use those codes would show something
// else.
const std::vector<std::pair<Deco, std::vector<uint32_t>>>& decorations() {
  static const std::vector<std::pair<Deco, std::vector<uint32_t>>> list = {
      {[](Canvas& c, Col k) {  // flower
         line(c, {16, 31}, {16, 16}, 2, hex(0x3c9c3c));
         oval(c, 12, 24, 4, 2, hex(0x4cb04c), -30);
         // Five petals, 72 degrees apart, made by turning one offset around the flower's centre at
         // (16, 13). The yellow middle covers where they meet.
         for (int i = 0; i < 5; ++i) { V2 p = rot({0, -4.5f}, 72.0f * i); disc(c, 16 + p.x, 13 + p.y, 3.2f, k); }
         disc(c, 16, 13, 2.4f, hex(0xffe050));
       }, {0xff6080, 0xffffff, 0xffd040, 0x80a0ff, 0xff9040}},
      {[](Canvas& c, Col k) {  // tulip
         line(c, {16, 31}, {16, 18}, 2, hex(0x3c9c3c));
         oval(c, 19, 26, 4, 1.6f, hex(0x4cb04c), -40);
         fillPoly(c, {{11, 12}, {13.5f, 15}, {16, 11}, {18.5f, 15}, {21, 12}, {20, 19}, {12, 19}}, k);
       }, {0xff4040, 0xffd0e0, 0xffe040}},
      {[](Canvas& c, Col k) {  // grass tuft
         for (int i = 0; i < 7; ++i) {
           float x = 6 + i * 3.3f;
           fillPoly(c, {{x - 2, 32}, {x + (i % 2 ? 2.0f : -1.0f), 20.0f + (i % 3) * 2.0f}, {x + 2, 32}}, i % 2 ? k : shade(k, 0.8f));
         }
       }, {0x5cc24a, 0x3ca050, 0x9ccc50}},
      {[](Canvas& c, Col k) {  // bush
         disc(c, 9, 22, 9, shade(k, 0.85f)); disc(c, 23, 22, 9, shade(k, 0.85f)); disc(c, 16, 17, 10, k);
         disc(c, 13, 14, 3, shade(k, 1.3f));
         fillRect(c, 1, 24, 30, 8, shade(k, 0.85f));
       }, {0x4cb050, 0x389048}},
      {[](Canvas& c, Col k) {  // fence
         fillRect(c, 0, 14, 32, 4, k); fillRect(c, 0, 24, 32, 4, k);
         // Pickets 16 apart and rails over the full width let fence tiles join without a visible
         // break.
         for (float x : {5.0f, 21.0f}) fillPoly(c, {{x, 32}, {x, 9}, {x + 3, 6}, {x + 6, 9}, {x + 6, 32}}, shade(k, 1.1f));
       }, {0xffffff, 0xc89058}},
      {[](Canvas& c, Col k) {  // sign post with an arrow
         fillRect(c, 14, 14, 4, 18, hex(0x8c5c30));
         fillPoly(c, {{4, 5}, {22, 5}, {28, 11}, {22, 17}, {4, 17}}, k);
         fillRect(c, 7, 10, 12, 2, shade(k, 0.6f));
       }, {0xe8c890, 0x90d0f0}},
      {[](Canvas& c, Col k) {  // mushroom
         fillRect(c, 13, 18, 6, 14, hex(0xf8ecd8));
         fillPoly(c, arcBand(16, 19, 0, 11, 180, 360), k);
         disc(c, 12, 13, 2, hex(0xffffff)); disc(c, 20, 12, 1.6f, hex(0xffffff));
       }, {0xe04040, 0xb07840}},
      {[](Canvas& c, Col k) {  // rocks
         oval(c, 12, 26, 9, 6, k); oval(c, 22, 27, 7, 5, shade(k, 0.85f)); oval(c, 10, 24, 3, 1.5f, shade(k, 1.3f));
       }, {0x9ca0a8, 0xb0a080}},
      {[](Canvas& c, Col k) {  // lamp post
         fillRect(c, 14, 10, 4, 22, hex(0x383c48));
         fillRect(c, 10, 2, 12, 9, hex(0x383c48));
         fillRect(c, 12, 3, 8, 7, k);
       }, {0xfff0a0, 0xffc070}},
      {[](Canvas& c, Col k) {  // shell
         fillPoly(c, arcBand(16, 26, 0, 9, 180, 360), k);
         for (int i = 0; i < 5; ++i) { V2 p = rot({0, -9}, -60.0f + 30.0f * i); line(c, {16, 26}, {16 + p.x, 26 + p.y}, 1, shade(k, 0.7f)); }
       }, {0xffc0b0, 0xfff0d0}},
      {[](Canvas& c, Col k) {  // starfish
         fillPoly(c, star(16, 24, 3, 8, 5, 10), k); disc(c, 16, 24, 1.2f, shade(k, 1.3f));
       }, {0xff8050, 0xffb040}},
      {[](Canvas& c, Col k) {  // seaweed
         polyline(c, {{12, 32}, {9, 24}, {13, 16}, {10, 8}}, 3, k);
         polyline(c, {{20, 32}, {23, 23}, {19, 15}}, 3, shade(k, 0.8f));
       }, {0x30a060, 0x508c30}},
      {[](Canvas& c, Col k) {  // barrel
         fillPolys(c, {roundRect(7, 8, 18, 24, 4)}, k);
         fillRect(c, 7, 12, 18, 2, hex(0x505050)); fillRect(c, 7, 26, 18, 2, hex(0x505050));
         fillRect(c, 10, 8, 2, 24, shade(k, 1.2f));
       }, {0xb07840, 0x4c80c0}},
      {[](Canvas& c, Col k) {  // tree crown, left half
         // The two halves make one crown when placed side by side, each disc being cut at the
         // shared border. Both entries must list the same colours in the same order; with three
         // colours each, the matching right half is three codes after the left one.
         disc(c, 28, 18, 14, k); disc(c, 22, 10, 8, shade(k, 1.15f));
       }, {0x4cb050, 0xf0a0c0, 0xe08030}},
      {[](Canvas& c, Col k) {  // tree crown, right half
         disc(c, 4, 18, 14, k); disc(c, 8, 10, 6, shade(k, 1.15f));
       }, {0x4cb050, 0xf0a0c0, 0xe08030}},
      {[](Canvas& c, Col k) {  // tree trunk
         fillPoly(c, {{11, 0}, {21, 0}, {22, 28}, {27, 32}, {5, 32}, {10, 28}}, k);
         fillRect(c, 13, 4, 2, 20, shade(k, 1.2f));
       }, {0x8c5c30, 0x6c4828}},
      {[](Canvas& c, Col k) {  // house window
         fillRect(c, 0, 0, 32, 32, shade(k, 1.1f));
         fillRect(c, 6, 6, 20, 20, hex(0x6c4828));
         fillRect(c, 8, 8, 16, 16, hex(0xa8d8f8));
         fillRect(c, 15, 8, 2, 16, hex(0x6c4828)); fillRect(c, 8, 15, 16, 2, hex(0x6c4828));
       }, {0xf0e0c0, 0xd8e8f0, 0xf0c8c0}},
      {[](Canvas& c, Col k) {  // cloud
         disc(c, 10, 18, 8, k); disc(c, 20, 15, 10, k); disc(c, 27, 20, 5, k);
         fillRect(c, 6, 20, 22, 6, k);
       }, {0xffffff, 0xf0f4ff}},
      {[](Canvas& c, Col k) {  // stone lantern
         fillRect(c, 12, 20, 8, 12, k); fillRect(c, 8, 16, 16, 4, shade(k, 0.9f));
         fillRect(c, 11, 9, 10, 7, k); fillRect(c, 13, 11, 6, 3, hex(0xfff0a0));
         fillPoly(c, {{6, 9}, {16, 2}, {26, 9}}, shade(k, 0.85f));
       }, {0xa8a8a0, 0x8c9090}},
      {[](Canvas& c, Col k) {  // grave stone
         fillPolys(c, {roundRect(9, 6, 14, 26, 3)}, k);
         fillRect(c, 6, 28, 20, 4, shade(k, 0.8f));
         fillRect(c, 14, 10, 4, 12, shade(k, 0.7f));
       }, {0xa0a4a8, 0x8c948c, 0xb8b4a8}},
      {[](Canvas& c, Col k) {  // jizo statue with a bib
         fillPolys(c, {roundRect(9, 12, 14, 20, 6)}, hex(0xa8a8a0));
         disc(c, 16, 10, 6, hex(0xb4b4ac));
         fillPoly(c, {{9, 16}, {23, 16}, {16, 24}}, k);
         line(c, {13.5f, 10}, {15, 10}, 1, hex(0x505050)); line(c, {17, 10}, {18.5f, 10}, 1, hex(0x505050));
       }, {0xe02828, 0xf06040}},
      {[](Canvas& c, Col k) {  // paper lantern
         line(c, {16, 0}, {16, 5}, 1, hex(0x302020));
         oval(c, 16, 16, 9, 11, k);
         // The glow fades to the same colour with zero alpha, so it melts into the lantern's body
         // without a hard rim.
         fillPolys(c, {ellipse(16, 16, 7, 9)}, rgrad(16, 16, 9, shade(k, 1.6f), k.withA(0)));  // lit from inside
         fillRect(c, 10, 4, 12, 3, hex(0x302020)); fillRect(c, 10, 25, 12, 3, hex(0x302020));
         for (float y : {11.0f, 16.0f, 21.0f}) fillRect(c, 8, y, 16, 1, shade(k, 0.7f));
       }, {0xff5040, 0xfff0d0, 0xffb040}},
      {[](Canvas& c, Col k) {  // bunting
         line(c, {0, 4}, {32, 4}, 1, hex(0x404040));
         // Pennants 12 wide with 2 pixels free at each side leave the same gap of 4 inside a tile
         // and across a border.
         fillPoly(c, {{2, 4}, {14, 4}, {8, 16}}, k);
         fillPoly(c, {{18, 4}, {30, 4}, {24, 16}}, shade(k, 1.3f));
       }, {0xe04040, 0x4080e0, 0x40b060}},
      {[](Canvas& c, Col k) {  // festival banner
         fillRect(c, 6, 0, 2, 32, hex(0x404040));
         fillRect(c, 9, 2, 16, 28, k);
         fillRect(c, 9, 2, 16, 3, shade(k, 0.7f));
         for (float y : {10.0f, 17.0f, 24.0f}) fillRect(c, 14, y, 6, 3, hex(0xffffff));
       }, {0xe03030, 0x3050c0, 0xf0a020}},
      {[](Canvas& c, Col k) {  // bamboo stalk
         fillRect(c, 12, 0, 8, 32, k);
         fillRect(c, 12, 0, 2, 32, shade(k, 1.3f));
         for (float y : {8.0f, 24.0f}) fillRect(c, 11, y, 10, 2, shade(k, 0.7f));
       }, {0x58b040, 0x88c050}},
      {[](Canvas& c, Col k) {  // water surface
         // An alpha of 170 lets what lies behind show through. The surface starts at y = 8 and the
         // water body fills its whole square in the same two colours, so they can be stacked.
         fillRect(c, 0, 8, 32, 24, k.withA(170));
         for (float x = 0; x < 32; x += 16) fillPoly(c, arcBand(x + 8, 12, 4, 6, 180, 360), hex(0xffffff, 200));
       }, {0x3c8ce0, 0x28a0c0}},
      {[](Canvas& c, Col k) {  // water body
         fillRect(c, 0, 0, 32, 32, k.withA(170));
         fillRect(c, 6, 10, 8, 1, hex(0xffffff, 120)); fillRect(c, 18, 22, 8, 1, hex(0xffffff, 120));
       }, {0x3c8ce0, 0x28a0c0}},
      {[](Canvas& c, Col k) {  // castle window
         fillRect(c, 0, 0, 32, 32, k);
         fillPolys(c, {roundRect(10, 6, 12, 22, 6)}, hex(0x302838));
         fillRect(c, 15, 6, 2, 22, shade(k, 0.8f));
       }, {0xe4e0d4, 0xb8b0a0}},
      {[](Canvas& c, Col k) {  // flag on a pole
         fillRect(c, 8, 2, 2, 30, hex(0x606060));
         fillPoly(c, {{10, 3}, {28, 8}, {10, 14}}, k);
       }, {0xe03030, 0x3060e0, 0xf0c020}},
      {[](Canvas& c, Col k) {  // candle
         fillRect(c, 13, 14, 6, 18, k);
         oval(c, 16, 10, 2.5f, 4, hex(0xffb030)); oval(c, 16, 11, 1.2f, 2, hex(0xfff0a0));
       }, {0xfff8e8, 0xe04040}},
      {[](Canvas& c, Col k) {  // torii post
         fillRect(c, 11, 0, 10, 32, k);
         fillRect(c, 11, 0, 3, 32, shade(k, 1.2f));
         fillRect(c, 9, 28, 14, 4, hex(0x303030));
       }, {0xd83c28, 0x303030}},
      {[](Canvas& c, Col k) {  // crate stack (background)
         fillRect(c, 2, 8, 28, 24, k);
         line(c, {4, 10}, {28, 30}, 2, shade(k, 0.7f)); line(c, {28, 10}, {4, 30}, 2, shade(k, 0.7f));
       }, {0xc89050, 0xa0784c}},
  };
  return list;
}

// Turns a running number into one pair of the list. The list must hold at least one colour, as the
// total is used as a divisor, and the index must not be negative.
Canvas decoTile(int index) {
  const auto& list = decorations();
  // walk the list, one cell per (decoration, colour) pair, round and round
  int total = 0;
  // The colour lists add up to 77, so index 77 shows the first flower again.
  for (const auto& d : list) total += int(d.second.size());
  int k = index % total;
  for (const auto& d : list) {
    // The number is used up entry by entry. Index 6 passes the flower's five colours, leaving 1,
    // which is the tulip's second colour.
    if (k < int(d.second.size())) {
      Canvas c(32, 32);
      d.first(c, hex(d.second[size_t(k)]));
      return c;
    }
    k -= int(d.second.size());
  }
  // The remainder is smaller than the total, so an entry above has already returned; this line
  // just gives the function a result on every path.
  return Canvas(32, 32);
}

Canvas markerTile(int code) {
  Canvas c(32, 32);
  // Any code other than 1475 and 1477 gets blue; drawTiles() sends 1478 here as the third.
  Col band = code == 1475 ? hex(0xe03030) : code == 1477 ? hex(0xff8020) : hex(0x3070e0);
  fillRect(c, 13, 10, 6, 22, hex(0xffffff));
  for (float y : {12.0f, 20.0f}) fillRect(c, 13, y, 6, 4, band);
  disc(c, 16, 9, 4, band);
  fillRect(c, 9, 29, 14, 3, hex(0x505050));
  return c;
}

}  // namespace

// Fills the sheet range by range, with each cell number equal to the tile's code. The ranges do
// not overlap, so their order matters only for the decorations, which share one counter.
void drawTiles(SheetArt& a) {
  for (int code = 1; code < 720; ++code) {
    // This list has to agree with the branches of specialTile(). The codes lie inside the solid
    // rows and replace single pieces there: 54 to 58, for example, take pieces 4 to 8 of the first
    // cobble set.
    bool special = (code >= 10 && code <= 14) || (code >= 54 && code <= 58) || code == 114 || code == 115 ||
                   code == 444 || code == 445 || (code >= 480 && code <= 497) || (code >= 540 && code <= 557) ||
                   (code >= 600 && code <= 617);
    // Code 137 gives row 2 and column 17, so group 1 and piece 7: the seaside rock with an open
    // bottom side.
    int row = code / 60, col = code % 60;
    Canvas t = special ? specialTile(code) : solidTile(material(row, col / 10), col % 10, uint32_t(code));
    // Cell 0 stays empty because stage files keep code 0 under placed objects, so the meadow
    // grass set's top-left corner, which would be code 0, is drawn here instead: the map
    // converter writes 15 for that corner (kGrassTopLeftStandIn in tools/levels/src/levelkit.h).
    if (code == kGrassTopLeftStandIn) t = solidTile(material(0, 0), 0, 0);
    a.put(code, t);
  }
  for (int code = 720; code < 780; ++code) {
    Canvas t = ledgeTile((code - 720) / 10, (code - 720) % 10);
    a.put(code, t);
  }
  for (int fam = 0; fam < 6; ++fam) {
    // The order must match the floor functions in slopeTile(). The families start 60 codes apart
    // but fill 26 cells each, so 926 to 959, for instance, are not drawn here.
    static const int firsts[6] = {900, 960, 1020, 1080, 1140, 1200};
    for (int col = 0; col < 26; ++col) a.put(firsts[fam] + col, slopeTile(fam, col));
  }
  // The counter runs on through both decoration ranges. The first uses 0 to 119, so code 1260
  // starts at 120, which is 43 after taking off 77: the cloud in its second colour.
  int deco = 0;
  for (int code = 780; code < 900; ++code) {
    Canvas t = decoTile(deco++);
    // The ink line goes on after the drawing is complete, around its final shape. Solid tiles,
    // ledges and slopes are stored without one.
    outline(t, kInk, 1.0f);
    a.put(code, t);
  }
  for (int code = 1260; code < 1500; ++code) {
    // A marker does not advance the counter, so the decorations close up around it: code 1474 has
    // number 334 and 1476 has 335. Turning another code into a marker would shift all decorations
    // after it.
    Canvas t = (code == 1475 || code == 1477 || code == 1478) ? markerTile(code) : decoTile(deco++);
    outline(t, kInk, 1.0f);
    a.put(code, t);
  }
}

}  // namespace pic
