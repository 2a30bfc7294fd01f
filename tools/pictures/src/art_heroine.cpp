// The heroine's costume sheets (椿…表.png): 56 cells of 128 x 128, every pose her movement,
// attacks, damage and death use, in eight costumes. The figure faces right and stands with her
// feet on row 97 (her centre is the cell centre and she is 66 px tall).
//
// The left-facing sheets (椿…裏.png) hold the very same right-facing cells: the game cuts them
// with every cell mirrored, which turns them to face left.
#include <cmath>
#include <vector>

#include "art.h"
#include "figure.h"

namespace pic {

namespace {

// Each case writes only what differs from the default Look, so a field left out keeps its default:
// the maid sets no extra, for instance. A number without a case gives the costume 0 look.
Look costumeLook(int costume) {
  Look L;  // costume 0: school uniform, the defaults of Look
  switch (costume) {
    case 1:  // bunny
      L.top = hex(0x24202c); L.top_style = 2; L.ribbon = hex(0xe02838);
      L.skirt_style = 0; L.thigh = hex(0xe8b890); L.shin = hex(0xe8b890); L.shoe = hex(0x24202c);
      // The sleeve takes the skin colour, which leaves the arms bare. No case changes L.skin, so
      // this is the default skin.
      L.sleeve = L.skin; L.headwear = 2; L.extra = hex(0x24202c);
      break;
    case 2:  // china dress
      L.top = hex(0xd8283c); L.top_style = 3; L.collar = hex(0xf8c838);
      L.skirt = hex(0xd8283c); L.skirt_style = 2; L.thigh = L.skin; L.shin = L.skin; L.shoe = hex(0x301c20);
      L.sleeve = L.skin; L.headwear = 3; L.extra = hex(0xf8c838);
      break;
    case 3:  // shrine maiden
      L.top = hex(0xffffff); L.top_style = 4; L.collar = hex(0xd82830);
      L.skirt = hex(0xd82830); L.skirt_style = 3; L.shoe = hex(0xfff4e8);
      L.sleeve = hex(0xffffff); L.sleeve_wide = true; L.headwear = 5; L.extra = hex(0xd82830);
      break;
    case 4:  // maid
      L.top = hex(0x202838); L.top_style = 5; L.skirt = hex(0x202838); L.skirt_style = 4;
      L.thigh = hex(0xffffff); L.shin = hex(0xffffff); L.shoe = hex(0x1c1c24);
      L.sleeve = hex(0x202838); L.sleeve_long = true; L.headwear = 4;
      break;
    case 5:  // doctor
      L.top = hex(0xffffff); L.top_style = 6; L.collar = hex(0x4c8cd8); L.ribbon = hex(0x707888);
      L.skirt = hex(0x2c4c88); L.skirt_style = 1; L.thigh = hex(0xd8c0b0); L.shin = hex(0xd8c0b0);
      L.shoe = hex(0x3c3c4c); L.sleeve = hex(0xffffff); L.sleeve_long = true; L.headwear = 6;
      break;
    case 6:  // Anzu's clothes: apricot sweater, beret
      L.top = hex(0xffa040); L.top_style = 7; L.skirt = hex(0x7c5034); L.skirt_style = 1;
      L.shin = hex(0xfff0e0); L.shoe = hex(0xa04c2c); L.sleeve = hex(0xffa040); L.sleeve_long = true;
      L.headwear = 7; L.extra = hex(0xf07028);
      break;
    case 7:  // plain silhouette
      L.top_style = 1; L.skirt_style = 0; L.headwear = 0; L.silhouette = true;
      // The top is set first because the sleeve, thigh, shin and shoe copy it on the same line;
      // changing this one colour recolours them all.
      L.top = hex(0x8080a0); L.sleeve = L.top; L.thigh = L.top; L.shin = L.top; L.shoe = L.top;
      break;
    default:
      break;
  }
  return L;
}

Pose stand() { return Pose(); }

// Limbs come as back leg, front leg, back arm, front arm, each as a pair of angles in degrees.
// About 0 hangs down, 90 points forward (right) and 180 points up; both angles are measured from
// the same direction, so {88, 90} is a straight arm held forward. A positive lean tips her
// forward, a negative one back.
Pose posed(float lean, Limb lb, Limb lf, Limb ab, Limb af, int eyes = 0, int mouth = 0) {
  Pose p;
  p.lean = lean;
  p.legBack = lb;
  p.legFront = lf;
  p.armBack = ab;
  p.armFront = af;
  p.eyes = eyes;
  p.mouth = mouth;
  return p;
}

// Works on a copy and changes only the grounded flag and the hip, so limbs, lean and face survive.
// The hip sits on the cell's centre column, and a smaller hipY lifts her: 66 is six pixels higher
// than the default 72.
Pose airborne(Pose p, float hipY = 72) {
  p.grounded = false;
  p.hip = {64, hipY};
  return p;
}

// --- effects drawn over the figure ----------------------------------------------------------
void glow(Canvas& c, float x, float y, float r, Col col) {
  // The gradient ends in the same colour at alpha 0, so the disc fades out by its rim without a
  // visible edge.
  fillPolys(c, {ellipse(x, y, r, r)}, rgrad(x, y, r, col, col.withA(0)));
}
// Painted from back to front: the soft halo, the coloured star, then a smaller white star as the
// hot core. With r = 10 they reach 14, 10 and 5.5 pixels.
void burst(Canvas& c, float x, float y, float r, Col col) {
  glow(c, x, y, r * 1.4f, col.withA(150));
  fillPoly(c, star(x, y, r * 0.45f, r, 8), col);
  fillPoly(c, star(x, y, r * 0.25f, r * 0.55f, 8, 22), hex(0xffffff));
}
void speedLines(Canvas& c, float x, float y, int n, Col col) {
  // Every second line starts 4 pixels further left, which staggers them. From (46, 58) with n = 3
  // they run x 46 to 30, 42 to 26 and 46 to 30, at y 58, 65 and 72.
  for (int i = 0; i < n; ++i) line(c, {x - 4.0f * float(i % 2), y + 7.0f * float(i)}, {x - 16 - 4.0f * float(i % 2), y + 7.0f * float(i)}, 1.5f, col);
}
void sweat(Canvas& c, float x, float y) {
  fillPoly(c, {{x, y - 4}, {x + 2.5f, y + 1}, {x, y + 3}, {x - 2.5f, y + 1}}, hex(0x9cd8ff));
}
void dust(Canvas& c, float x, float y) {
  // The puffs trail to the left and shrink as they go, with radii 3.5, 2.9 and 2.3.
  for (int i = 0; i < 3; ++i) disc(c, x - 6.0f * float(i), y - 2.0f * float(i % 2), 3.5f - 0.6f * float(i), hex(0xe8e0d0, 220));
}
// The band is 4 pixels thick, from r - 3 to r + 1, and its alpha is always 170 whatever alpha the
// given colour has.
void swoosh(Canvas& c, float cx, float cy, float r, float a0, float a1, Col col) {
  fillPoly(c, arcBand(cx, cy, r - 3, r + 1, a0, a1), col.withA(170));
}
void talisman(Canvas& c, V2 at, float ang) {
  // Paper and red mark are both turned about the same point, so the mark stays in place on the
  // paper at any angle.
  fillPoly(c, transformed(rect(at.x - 2.5f, at.y - 5, 5, 10), at, ang), hex(0xfff8e0));
  fillPoly(c, transformed(rect(at.x - 1, at.y - 3.5f, 2, 6), at, ang), hex(0xd82830));
}
// Three blades fan out from one point at ang - 22, ang and ang + 22 degrees. The dark handle
// covers the first 35 percent of each, so it has to be drawn after the blade.
void scalpels(Canvas& c, V2 at, float ang) {
  for (int i = -1; i <= 1; ++i) {
    V2 d = rot({9, 0}, ang + 22.0f * float(i));
    line(c, at, at + d, 1.6f, hex(0xe0e8f0));
    line(c, at, at + d * 0.35f, 2.0f, hex(0x505868));
  }
}
void parasol(Canvas& c, V2 hand, float tilt) {
  V2 top = hand + rot({0, -22}, tilt);
  line(c, hand, top, 1.4f, hex(0x604030));
  // The canopy is a half disc of radius 19 centred 6 pixels below the stick's end, so its crown
  // stands 13 above that end. It turns about the stick's end and therefore stays attached when
  // tilted.
  fillPoly(c, transformed(arcBand(top.x, top.y + 6, 0, 19, 180, 360), top, tilt), hex(0xffffff));
  for (int i = 0; i < 4; ++i)
    fillPoly(c, transformed(arcBand(top.x, top.y + 6, 15, 19, 180.0f + 45.0f * float(i), 202.0f + 45.0f * float(i)), top, tilt), hex(0xf0a0b8));
  disc(c, top.x, top.y - 12, 1.5f, hex(0x604030));
}

// The heroine's tucked somersault (a spinning figure for double jumps and spins).
Pose tucked(float spin) {
  Pose p = airborne(posed(20, {95, -20}, {105, -10}, {60, 140}, {80, 150}, 3, 0), 66);
  p.spin = spin;
  return p;
}

}  // namespace

// The pose number picks the body first, then the effects painted over it; poses 35 to 38 also
// depend on the costume. A number without a case returns a fully transparent canvas, which
// drawCostume skips.
Canvas heroineSprite(int costume, int pose) {
  Look L = costumeLook(costume);
  Canvas c(128, 128);
  Pose p;
  bool drawn = true;
  switch (pose) {
    case 0: p = posed(0, {-4, -4}, {8, 2}, {165, 185}, {10, 24}, 1, 5); break;               // waving
    case 1: p = posed(4, {-24, -48}, {30, 8}, {28, 50}, {-28, -14}); break;                   // walk
    case 2: p = stand(); break;
    // The same step as pose 1 with the back and front limbs exchanged; poses 6 and 8 pair up the
    // same way. A change to one usually belongs in the other too.
    case 3: p = posed(4, {30, 8}, {-24, -48}, {-28, -14}, {28, 50}); break;
    case 4: p = airborne(posed(6, {-15, -50}, {55, -5}, {-50, -20}, {160, 175}, 0, 1)); break;  // jump
    case 5: p = airborne(posed(25, {65, -25}, {75, -15}, {15, 0}, {20, 5}, 5, 4), 70); break;    // pound
    case 6: p = posed(20, {-40, -80}, {50, 20}, {55, 110}, {-45, -20}, 5, 0); break;           // dash
    case 7: p = posed(22, {15, -40}, {0, -60}, {10, 70}, {5, 60}, 5, 0); break;
    case 8: p = posed(20, {50, 20}, {-40, -80}, {-45, -20}, {55, 110}, 5, 0); break;
    case 9: p = posed(-18, {-15, -30}, {45, 40}, {-60, -30}, {70, 100}, 4, 1); break;         // skid
    case 10: p = airborne(posed(-25, {15, -20}, {35, 60}, {-140, -120}, {150, 120}, 3, 5)); break;
    case 11: p = airborne(posed(-10, {-10, -5}, {10, 15}, {-150, -170}, {160, 175}, 2, 2), 70); break;
    case 12: p = posed(25, {-40, -85}, {50, 15}, {-140, -170}, {160, 200}, 3, 5); break;       // forced run
    case 13: p = posed(25, {50, 15}, {-40, -85}, {160, 200}, {-140, -170}, 3, 5); break;
    case 14: p = airborne(posed(10, {-15, -75}, {20, -55}, {-60, -100}, {-50, -95}, 3, 5), 70); break;
    case 15: { p = posed(18, {75, -15}, {85, -5}, {30, 60}, {45, 75}, 0, 0); break; }          // crouch
    case 17: p = posed(-6, {-25, -20}, {25, 15}, {40, 90}, {-50, -130}, 5, 4); break;          // punch
    case 18: p = posed(8, {-28, -22}, {28, 15}, {-30, -60}, {75, 88}, 5, 1); break;
    case 19: p = posed(14, {-30, -24}, {30, 15}, {-45, -80}, {88, 90}, 5, 5); break;
    case 20: p = posed(6, {-26, -20}, {26, 15}, {-20, -40}, {60, 130}, 5, 0); break;
    case 21: p = posed(-4, {-28, -22}, {28, 15}, {20, 120}, {30, 130}, 5, 4); break;          // charge
    case 22: p = posed(12, {-30, -24}, {32, 15}, {80, 88}, {86, 90}, 5, 5); break;             // shot
    case 23: p = posed(4, {-28, -22}, {28, 15}, {75, 85}, {80, 88}, 5, 1); break;
    case 25:
    // Airborne only in name: the hip drops to 84, well below the usual 72, to bring her close to
    // the ground. Poses 25 and 26 share the body and differ only in the dust added for 26.
    case 26: p = airborne(posed(-42, {40, -30}, {98, 96}, {-80, -85}, {60, 110}, 5, 4), 84); break;  // slide kick
    case 28: p = airborne(posed(16, {-55, -40}, {80, 60}, {-85, -60}, {105, 80}, 5, 1)); break;
    case 35:
    case 36:
    case 37:
    case 38: {
      // f counts the four attack frames from 0 to 3.
      int f = pose - 35;
      // A quarter turn back per frame: 0, -90, -180 and -270 degrees. The swoosh further down uses
      // the same angle, so the two must change together.
      if (costume == 2) { p = airborne(posed(-10, {40, 10}, {100, 100}, {-120, -100}, {130, 110}, 5, 4), 66); p.spin = -90.0f * float(f); }
      else if (costume == 3 || costume == 5) {
        // Even frames wind up and odd frames release. Frames 0 and 1 play on the ground, 2 and 3
        // repeat them in the air.
        bool release = f % 2 == 1;
        p = release ? posed(10, {-28, -22}, {28, 15}, {-40, -70}, {88, 92}, 5, 5)
                    : posed(-8, {-28, -22}, {28, 15}, {30, 60}, {-70, -150}, 5, 4);
        // The legs are replaced after airborne, which leaves the arms and lean of the throw as
        // they were.
        if (f >= 2) { p = airborne(p); p.legBack = {-10, -60}; p.legFront = {60, -10}; }
      } else if (costume == 4) {
        // The lower legs swing against each other: over the four frames the back one goes 5, 11,
        // 17, 23 and the front one 15, 9, 3, -3.
        p = airborne(posed(0, {-5, 5 + 6.0f * float(f)}, {10, 15 - 6.0f * float(f)}, {-20, -10}, {170, 178}, 1, 0), 76);
      } else {
        // Quarter turns starting from an eighth: -45, -135, -225 and -315 degrees.
        p = tucked(-45.0f - 90.0f * float(f));
      }
      break;
    }
    default: drawn = false; break;
  }
  if (!drawn) return c;
  drawFigure(c, L, p);
  // effects in front of the figure
  switch (pose) {
    case 5: speedLines(c, 52, 40, 3, hex(0xffffff, 200)); break;
    case 6: case 7: case 8: speedLines(c, 46, 58, 3, hex(0xffffff, 220)); break;
    case 9: dust(c, 84, 95); break;
    case 11: break;
    case 12: case 13: sweat(c, 80, 36); sweat(c, 47, 40); break;
    case 14: dust(c, 50, 80); fillPoly(c, star(46, 74, 2, 5, 5), hex(0xff8020)); break;
    case 19: burst(c, 96, 58, 10, hex(0xffe060)); break;
    case 21: glow(c, 74, 72, 16, hex(0xfff080, 200)); glow(c, 64, 64, 36, hex(0xffe060, 80)); break;
    case 22: burst(c, 104, 56, 18, hex(0xffe060)); break;
    case 23: burst(c, 100, 57, 11, hex(0xfff0a0)); break;
    case 26: dust(c, 46, 96); break;
    case 28: speedLines(c, 38, 60, 3, hex(0xffffff, 220)); break;
    default: break;
  }
  if (pose >= 35 && pose <= 38) {
    int f = pose - 35;
    // The arc spans 60 degrees either side of the body's spin: -60 to 60 in frame 0, -150 to -30
    // in frame 1.
    if (costume == 2) swoosh(c, 64, 66, 40, -90.0f * float(f) - 60, -90.0f * float(f) + 60, hex(0xfff0a0));
    else if (costume == 3) {
      if (f % 2 == 0) talisman(c, {44, 40}, -20); else { talisman(c, {92, 58}, 90); glow(c, 100, 58, 12, hex(0xff8030, 220)); }
    } else if (costume == 5) {
      if (f % 2 == 0) scalpels(c, {44, 42}, 200); else scalpels(c, {88, 58}, 0);
    } else if (costume == 4) {
      // The parasol gets a canvas of its own so that the dark outline follows its shape alone;
      // outlining c would run around the finished figure as well.
      Canvas top(128, 128);
      parasol(top, {72, 40}, f ? 6.0f : -4.0f);
      outline(top, Col(40, 24, 40), 1.0f);
      blit(c, top, 0, 0);
    } else if (costume == 1) speedLines(c, 40, 56, 3, hex(0xffffff, 220));
  }
  return c;
}

void drawCostume(SheetArt& a, int costume) {
  for (int k = 0; k < 56; ++k) {
    Canvas c = heroineSprite(costume, k);
    // The cell index is the pose number itself. Blank poses are not put, so their cells stay as
    // the sheet had them.
    if (!c.blank()) a.put(k, c);
  }
}

}  // namespace pic
