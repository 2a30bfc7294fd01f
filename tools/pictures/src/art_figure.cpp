/*
 * Draws one posed person in a few layers of flat shapes. drawFigure turns the angles of a Pose
 * into joint positions around a hip at the origin, spins them, moves them into place and then
 * calls the helpers, which read the joints together with the colours, styles and sizes of a Look.
 * The helpers keep no state of their own: they paint onto one shared canvas, so the order of the
 * calls decides what covers what. Angles run from 0 straight down through 90 forwards to 180
 * straight up.
 */
#include <algorithm>
#include <cmath>

#include "figure.h"

namespace pic {

namespace {

const Col kRim(40, 24, 40);

// Names ending in B belong to the far limbs, painted first and darker, and those ending in F to
// the near ones. Positions are relative to the hip until drawFigure adds the final place; the
// helpers get them after that.
struct Joints {
  V2 hip, shoulder, neck, head;
  V2 hipB, kneeB, ankleB, hipF, kneeF, ankleF;
  V2 elbowB, wristB, elbowF, wristF;
};

V2 spinAround(V2 p, V2 centre, float deg) { return centre + rot(p - centre, deg); }

// The factor k darkens the leg only when back is set. lowerDeg is the angle of the shin and serves
// only to aim the foot.
void drawLeg(Canvas& c, const Look& L, V2 hip, V2 knee, V2 ankle, float lowerDeg, float k, bool back) {
  float s = L.size;
  Col thigh = L.thigh, shin = L.shin, shoe = L.shoe;
  // The maximum keeps slim figures from getting thinner legs: girth 1 would give 0.9 and is held
  // at 1, while girth 1.7 gives 1.53 and a thigh radius of about 5.
  float rThigh = 3.3f * s * std::max(1.0f, L.girth * 0.9f), rShin = 2.7f * s;
  // Clothing replaces the leg colours here, before the shading below, so that the cloth of the far
  // leg is darkened as well.
  if (L.skirt_style == 3 || L.skirt_style == 5) {  // hakama and trousers cover the legs
    thigh = shin = L.skirt;
    if (L.skirt_style == 3) { rThigh = 5.0f * s; rShin = 5.0f * s; }
    else { rThigh = 3.6f * s * L.girth; rShin = 3.2f * s * std::max(1.0f, L.girth * 0.8f); }
  }
  if (L.skirt_style == 6) thigh = L.skirt;
  if (back) { thigh = shade(thigh, k); shin = shade(shin, k); shoe = shade(shoe, k); }
  // The thigh ends with the radius the shin starts with, 0.9 of rThigh, so the knee shows no step.
  fillPoly(c, capsule(hip, knee, rThigh, rThigh * 0.9f), thigh);
  fillPoly(c, capsule(knee, ankle, rThigh * 0.9f, rShin * 0.85f), shin);
  // The foot stands at a right angle to the shin: a shin hanging straight down, angle 0, gets a
  // toe at 90, pointing forwards.
  V2 toe = ankle + polar(5.5f * s, lowerDeg + 90);
  fillPoly(c, capsule(ankle, toe, 2.6f * s, 2.3f * s), shoe);
}

void drawArm(Canvas& c, const Look& L, V2 sh, V2 el, V2 wr, float k, bool back) {
  float s = L.size;
  Col sl = L.sleeve, skin = L.skin;
  if (back) { sl = shade(sl, k); skin = shade(skin, k); }
  float r = 2.6f * s * std::max(1.0f, L.girth * 0.85f);
  // The wide sleeve returns early, so neither sleeve_long nor the cuffs have an effect on it.
  if (L.sleeve_wide) {
    fillPoly(c, capsule(sh, el, r, r), sl);
    V2 d = wr - el;
    // The cloth hangs by plain rows, 6 below the elbow and 7 below the wrist times the size, so it
    // falls downwards whatever the angle of the arm. It also runs 15 percent past the wrist.
    fillPoly(c, {el + V2{-1, -1}, wr + d * 0.15f + V2{0, -1}, wr + d * 0.15f + V2{0, 7 * s}, el + V2{0, 6 * s}}, sl);
    disc(c, wr.x, wr.y, 2.3f * s, skin);
    return;
  }
  fillPoly(c, capsule(sh, el, r, r * 0.9f), sl);
  fillPoly(c, capsule(el, wr, r * 0.9f, r * 0.8f), L.sleeve_long ? sl : skin);
  if (L.top_style == 2) {  // bunny cuffs
    // The cuff covers the last quarter of the forearm, and the hand goes on afterwards so that it
    // stays in front.
    V2 d = (wr - el) * 0.25f;
    fillPoly(c, capsule(wr - d, wr, r * 0.95f, r * 0.95f), hex(0xffffff));
  }
  disc(c, wr.x, wr.y, 2.4f * s, skin);
}

void drawTorso(Canvas& c, const Look& L, const Joints& j) {
  float s = L.size;
  V2 axis = j.shoulder - j.hip;
  float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
  // u runs up the spine and n across it, so trim placed with them follows both lean and spin. The
  // lower limit avoids dividing by zero if hip and shoulder coincide. For an upright body u is (0,
  // -1) and n becomes (-1, 0), which is to the left and so behind.
  V2 u = axis * (1.0f / std::max(len, 0.01f));
  V2 n{u.y, -u.x};  // points backwards for a figure facing right
  float ws = 6.0f * s * L.girth, ww = 5.0f * s * L.girth * (L.girth > 1.2f ? 1.15f : 1.0f);
  // The body runs 1.5 past both joints, which lets it overlap the neck and the legs without a gap.
  V2 top = j.shoulder + u * 1.5f, bot = j.hip - u * 1.5f;
  Poly body{top + n * ws, top - n * ws, bot - n * ww, bot + n * ww};
  // A stout body gets a fifth corner at the front, 8 above the hip and 3 further out than the
  // waist, which forms the belly. The corners must stay in order round the shape.
  if (L.girth > 1.2f) body = {top + n * ws, top - n * ws, j.hip + u * 8 - n * (ww + 3), bot - n * ww, bot + n * ww};
  Col main = L.top;
  fillPoly(c, body, main);
  V2 front = n * -1.0f;
  // A style without a case, such as 1, leaves the plain body in the top colour.
  switch (L.top_style) {
    case 0: {  // sailor collar and ribbon
      fillPoly(c, {top + n * ws, top + n * 1.0f, top + n * 2 - u * 6, top + n * ws - u * 7}, L.collar);
      fillPoly(c, {top + front * 1.0f - u * 3, top + front * 5 - u * 5, top + front * 2 - u * 9}, L.ribbon);
      fillPoly(c, {bot + n * ww, bot - n * ww, bot - n * ww + u * 2, bot + n * ww + u * 2}, shade(main, 0.88f));
      break;
    }
    case 2:  // leotard: bow tie at the neck
      fillPoly(c, {top - u * 0.5f + front * 1, top + front * 4 - u * 2.5f, top + front * 4 + u * 1.5f}, L.ribbon);
      fillPoly(c, {top + n * ws, top - n * ws, top - n * ws - u * 2, top + n * ws - u * 2}, hex(0xffffff));
      break;
    case 3:  // qipao: gold trim on the collar and across the chest
      fillPoly(c, {top + n * ws, top - n * ws, top - n * ws - u * 2, top + n * ws - u * 2}, L.collar);
      line(c, top + front * 1 - u * 2, top + front * 5 - u * 8, 1.4f * s, L.collar);
      break;
    case 4:  // miko: red inner collar
      line(c, top + n * 1 - u * 0.5f, top + front * 4 - u * 7, 1.6f * s, L.collar);
      break;
    case 5:  // maid: apron bib
      fillPoly(c, {top + front * 1 - u * 3, top + front * (ws - 0.5f) - u * 3, bot + front * (ww - 0.5f), bot + front * 0}, hex(0xffffff));
      fillPoly(c, {top + n * ws, top - n * ws, top - n * ws - u * 2, top + n * ws - u * 2}, hex(0xffffff));
      break;
    case 6:  // lab coat over a shirt
      fillPoly(c, {top + front * 0.5f, top + front * (ws - 1), bot + front * (ww - 1), bot + front * 2.5f}, L.collar);
      line(c, top + front * 0.5f, top + front * 3 - u * 8, 1.2f * s, L.ribbon);
      break;
    case 7:  // sweater: ribbed hem and neck
      fillPoly(c, {bot + n * ww, bot - n * ww, bot - n * ww + u * 3, bot + n * ww + u * 3}, shade(main, 0.82f));
      fillPoly(c, {top + n * 2.5f, top - n * 2.5f, top - n * 2.5f - u * 2, top + n * 2.5f - u * 2}, shade(main, 0.82f));
      break;
    case 8:  // happi coat: white band from the neck down the front
      line(c, top - n * 1 - u * 0.5f, bot + front * 3 + u * 1, 2.2f * s, hex(0xffffff));
      fillPoly(c, {bot + n * ww, bot - n * ww, bot - n * ww + u * 2.5f, bot + n * ww + u * 2.5f}, L.collar);
      break;
    case 9:  // vest: number patch
      disc(c, (top.x + bot.x) * 0.5f + front.x * 2, (top.y + bot.y) * 0.5f + front.y * 2, 3.2f * s, hex(0xffffff));
      break;
    default:
      break;
  }
}

void drawSkirt(Canvas& c, const Look& L, const Joints& j, const Pose& P) {
  float s = L.size;
  // These styles have no separate skirt shape; for 5 and 6 drawLeg colours the legs instead. Style
  // 3 appears in both places, with wide legs there and a short flared piece here.
  if (L.skirt_style == 0 || L.skirt_style == 5 || L.skirt_style == 6) return;
  V2 axis = j.shoulder - j.hip;
  float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
  V2 u = axis * (1.0f / std::max(len, 0.01f));
  V2 n{u.y, -u.x};
  V2 w = j.hip + u * 3.0f;
  // The hem widens with the stride so that it covers the parted legs. Upper angles of 30 and -24
  // are 54 apart and add 3.78; the cap of 8 is reached at about 114 degrees.
  float spread = std::min(8.0f, std::fabs(P.legFront.upper - P.legBack.upper) * 0.07f);
  float lenS = 11.0f, hem = 9.0f + spread, topW = 5.5f;
  if (L.skirt_style == 2) { lenS = 19.0f; hem = 6.5f + spread * 0.4f; }
  if (L.skirt_style == 3) { lenS = 6.0f; hem = 7.0f; }
  if (L.skirt_style == 4) { lenS = 15.0f; hem = 10.0f + spread; }
  // Scaling comes after the style has picked its numbers, so those are all written for size 1.
  // Only the waist also grows with girth.
  lenS *= s; hem *= s; topW *= s * L.girth;
  // the hem hangs roughly downwards, pushed a little by the lean
  V2 down = polar(lenS, -P.lean * 0.4f);
  V2 h = w + down;
  // The hem uses the screen's horizontal instead of n, so it stays level when the body tilts. It
  // points forwards while n points backwards, hence the opposite signs in the corners below, which
  // would cross over if both used the same one.
  V2 hn{1, 0};
  Poly sk{w + n * topW, w - n * topW, h + hn * hem, h - hn * hem};
  fillPoly(c, sk, L.skirt);
  if (L.skirt_style == 1) {  // pleats
    // Each pleat joins matching fractions of waist and hem, starting 35 percent of the way down.
    // The -1 again makes up for n and hn pointing opposite ways.
    for (float t : {-0.5f, 0.0f, 0.5f}) {
      V2 a = w + n * (topW * t * -1.0f), b = h + hn * (hem * t);
      line(c, a + (b - a) * 0.35f, b, 1.0f, shade(L.skirt, 0.75f));
    }
  }
  if (L.skirt_style == 4) {  // apron
    fillPoly(c, {w - n * topW * 0.2f, w - n * topW, h + hn * hem * 0.95f - V2{0, 2}, h + hn * hem * 0.1f - V2{0, 2}}, hex(0xffffff));
    fillPoly(c, {h - hn * hem, h + hn * hem, h + hn * hem + V2{0, 2 * s}, h - hn * hem + V2{0, 2 * s}}, hex(0xffffff));
  }
  if (L.skirt_style == 2) line(c, w - n * topW * 0.5f + down * 0.55f, h + hn * hem * 0.2f, 1.2f, L.collar);
}

// Called twice for each figure: with behind set before the body is painted, for the parts that
// hang at the back, and once more after the neck for the hair on the skull.
void drawHair(Canvas& c, const Look& L, V2 hc, float lean, bool behind) {
  float s = L.size, R = 11.5f * s;
  Col hair = L.hair;
  if (behind) {
    if (L.hair_style == 0) {
      V2 tie = hc + V2{-8.5f, -6.5f} * s;
      // Leaning forwards lifts the ponytail behind the head: at lean 0 it hangs at -35 degrees, at
      // lean 16 at -57.4.
      V2 tip = tie + polar(15.0f * s, -35.0f - lean * 1.4f);
      fillPoly(c, capsule(tie, tip, 4.6f * s, 2.0f * s), hair);
      fillPoly(c, capsule(tie, tie + (tip - tie) * 0.5f, 4.0f * s, 3.4f * s), shade(hair, 1.15f));
    }
    if (L.hair_style == 5) fillPoly(c, capsule(hc + V2{-3, 0} * s, hc + V2{-6, 17} * s, 9.0f * s, 7.0f * s), hair);
    // This is the rear one of the two china buns; drawFace adds the front one with the headwear.
    if (L.hair_style == 4 || L.headwear == 3) {
      disc(c, hc.x - 7 * s, hc.y - 9 * s, 5.0f * s, hair);
    }
    return;
  }
  // Leaves before the hair-coloured skull is painted, so only the tinted skin shows.
  if (L.hair_style == 3) {  // shaven: a faint stubble cap
    fillPoly(c, arcBand(hc.x + 1, hc.y + 1, 0, R * 0.98f, 180, 340), shade(L.skin, 0.8f));
    return;
  }
  // back of the head
  fillPoly(c, ellipse(hc.x - 1.5f * s, hc.y - 1.0f * s, R * 1.05f, R * 1.02f), hair);
  if (L.hair_style == 6) fillPoly(c, capsule(hc + V2{-4, 0} * s, hc + V2{-3, 9} * s, 8.0f * s, 6.5f * s), hair);
  if (L.hair_style == 2) {  // mohawk crest
    fillPoly(c, {hc + V2{-12, -2} * s, hc + V2{-10, -16} * s, hc + V2{-4, -21} * s, hc + V2{3, -20} * s,
                 hc + V2{9, -15} * s, hc + V2{4, -10} * s, hc + V2{-6, -6} * s},
             hair);
  }
}

void drawFace(Canvas& c, const Look& L, const Pose& P, V2 hc) {
  float s = L.size, R = 11.5f * s;
  // face and ear
  fillPoly(c, ellipse(hc.x + 1.8f * s, hc.y + 1.8f * s, R * 0.84f, R * 0.85f), L.skin);
  disc(c, hc.x - 2.0f * s, hc.y + 2.0f * s, 2.2f * s, shade(L.skin, 0.92f));
  // bangs
  if (L.hair_style != 3) {
    Poly bangs;
    const V2 pts[] = {{-9, -3}, {-9, -9}, {-3, -12.5f}, {5, -11.5f}, {10.5f, -6}, {11.5f, -1}, {9, -3.5f},
                      {7.5f, 0.5f}, {5.5f, -3.5f}, {3, -0.5f}, {1.5f, -4.5f}, {-2, -2}, {-4, -5}};
    for (V2 p : pts) bangs.push_back(hc + p * s);
    if (L.hair_style == 1 || L.hair_style == 2)
      bangs = {hc + V2{-9, -3} * s, hc + V2{-9, -9} * s, hc + V2{-2, -12.5f} * s, hc + V2{6, -11} * s,
               hc + V2{10.5f, -6} * s, hc + V2{7, -5} * s, hc + V2{2, -6} * s, hc + V2{-3, -4} * s};
    // With a mohawk the front of the head is painted as darkened skin, which makes it look shaven
    // beside the crest.
    fillPoly(c, bangs, L.hair_style == 2 ? shade(L.skin, 0.8f) : L.hair);
    if (L.hair_style != 2) line(c, hc + V2{-2, -10} * s, hc + V2{4, -10.5f} * s, 1.2f * s, shade(L.hair, 1.35f));
  }
  // eye
  V2 e = hc + V2{5.8f, 1.2f} * s;
  Col dark = hex(0x301824);
  // Value 5 has no case on purpose of the brow below: it gets the open eye of the default, and
  // then the slanted line.
  switch (P.eyes) {
    case 1: polyline(c, {e + V2{-2, 1}, e + V2{0, -1.5f}, e + V2{2, 1}}, 1.3f * s, dark); break;
    case 2:
      line(c, e + V2{-2, -2}, e + V2{2, 2}, 1.3f * s, dark);
      line(c, e + V2{-2, 2}, e + V2{2, -2}, 1.3f * s, dark);
      break;
    case 3: polyline(c, {e + V2{-2, -2}, e + V2{1.5f, 0}, e + V2{-2, 2}}, 1.3f * s, dark); break;
    case 4:
      oval(c, e.x, e.y, 2.3f * s, 3.2f * s, hex(0xffffff));
      disc(c, e.x + 0.6f, e.y, 1.2f * s, dark);
      break;
    case 6: line(c, e + V2{-2, 0.5f}, e + V2{2, 0.5f}, 1.2f * s, dark); break;
    default:
      oval(c, e.x, e.y, 1.8f * s, 3.0f * s, dark);
      oval(c, e.x, e.y + 1.0f * s, 1.3f * s, 1.6f * s, L.eye);
      disc(c, e.x + 0.5f * s, e.y - 1.3f * s, 0.8f * s, hex(0xffffff));
      break;
  }
  // The brow's front end drops from -4.8 to -3.2 for eyes 5, which looks angry; otherwise males
  // get a level one.
  if (P.eyes == 5 || L.male) line(c, e + V2{-2.5f, -4.8f} * s, e + V2{2.5f, P.eyes == 5 ? -3.2f : -4.8f} * s, 1.2f * s, L.male ? shade(L.hair, 0.8f) : dark);
  // mouth
  V2 m = hc + V2{8.8f, 6.8f} * s;
  switch (P.mouth) {
    case 1: oval(c, m.x, m.y, 1.6f * s, 1.8f * s, hex(0x702030)); break;
    case 2: ring(c, m.x, m.y, 1.2f * s, 0.9f, hex(0x702030)); break;
    case 3: line(c, m + V2{-1.5f, 0}, m + V2{1.2f, 0}, 1.0f, hex(0x702030)); break;
    case 4:
      fillRect(c, m.x - 2, m.y - 1, 3.5f, 2.2f, hex(0xffffff));
      line(c, m + V2{-2, 0.1f}, m + V2{1.5f, 0.1f}, 0.6f, hex(0x702030));
      break;
    case 5:
      oval(c, m.x - 0.3f, m.y + 0.4f, 2.2f * s, 2.6f * s, hex(0x702030));
      oval(c, m.x - 0.3f, m.y + 1.6f, 1.4f * s, 1.0f * s, hex(0xff7080));
      break;
    default: polyline(c, {m + V2{-1.8f, -0.6f}, m + V2{-0.2f, 0.8f}, m + V2{1.4f, -0.4f}}, 1.0f, hex(0x702030)); break;
  }
  if (!L.male) oval(c, hc.x + 4.6f * s, hc.y + 5.2f * s, 2.0f * s, 1.1f * s, hex(0xff8090, 150));
  // headwear
  switch (L.headwear) {
    case 1: {  // camellia at the ponytail tie
      V2 f = hc + V2{-8.0f, -7.5f} * s;
      for (int i = 0; i < 5; ++i) { V2 p = rot({0, -2.6f * s}, 72.0f * float(i)); disc(c, f.x + p.x, f.y + p.y, 2.3f * s, L.extra); }
      disc(c, f.x, f.y, 1.4f * s, hex(0xffe040));
      break;
    }
    case 2:  // bunny ears
      for (float dx : {-5.0f, 1.0f}) {
        V2 b = hc + V2{dx, -9} * s;
        Poly ear = ellipse(b.x - 3 * s, b.y - 11 * s, 3.2f * s, 10.0f * s, -18);
        fillPoly(c, ear, L.extra);
        fillPoly(c, ellipse(b.x - 2.6f * s, b.y - 10.5f * s, 1.5f * s, 7.0f * s, -18), hex(0xff9cb8));
      }
      break;
    case 3:  // china buns with red ties
      disc(c, hc.x + 1 * s, hc.y - 11 * s, 4.6f * s, L.hair);
      fillRect(c, hc.x - 1 * s, hc.y - 8.5f * s, 4 * s, 1.5f * s, L.extra);
      fillRect(c, hc.x - 9 * s, hc.y - 7.5f * s, 4 * s, 1.5f * s, L.extra);
      break;
    case 4:  // maid frill
      // The distance from the middle disc, times 0.8, lowers the outer ones by 0.8 and 1.6, so the
      // frill follows the curve of the head.
      for (int i = 0; i < 5; ++i) disc(c, hc.x - 6 * s + 3.5f * s * float(i), hc.y - 11.5f * s + std::fabs(float(i) - 2) * 0.8f * s, 2.2f * s, hex(0xffffff));
      break;
    case 5:  // miko: red ribbon and white paper tie on the ponytail
      fillPoly(c, {hc + V2{-10, -9} * s, hc + V2{-5, -6} * s, hc + V2{-10, -3} * s}, L.extra);
      fillRect(c, hc.x - 11 * s, hc.y - 8 * s, 3 * s, 4 * s, hex(0xffffff));
      break;
    case 6: {  // glasses
      V2 e2 = hc + V2{5.8f, 1.2f} * s;
      ring(c, e2.x, e2.y, 3.3f * s, 1.0f, hex(0x404060));
      line(c, e2 + V2{-3.3f, -0.5f} * s, hc + V2{-1, 0} * s, 0.9f, hex(0x404060));
      break;
    }
    case 7:  // beret
      fillPoly(c, ellipse(hc.x - 1 * s, hc.y - 10 * s, 10 * s, 4.5f * s, -8), L.extra);
      disc(c, hc.x - 1 * s, hc.y - 14 * s, 1.3f * s, shade(L.extra, 0.7f));
      break;
    case 8:  // hard hat
      fillPoly(c, arcBand(hc.x, hc.y - 3 * s, 0, 11.5f * s, 180, 360), L.extra);
      fillRect(c, hc.x - 12 * s, hc.y - 4 * s, 25 * s, 2.5f * s, shade(L.extra, 0.8f));
      break;
    case 9:  // helmet with visor
      fillPoly(c, arcBand(hc.x - 0.5f, hc.y - 1 * s, 0, 12.5f * s, 170, 370), L.extra);
      fillPoly(c, {hc + V2{3, -4} * s, hc + V2{13, -3} * s, hc + V2{12, 3} * s, hc + V2{4, 2} * s}, hex(0x80c0e0, 220));
      break;
    case 10:  // headband
      line(c, hc + V2{-10, -5} * s, hc + V2{10, -7} * s, 2.4f * s, L.extra);
      fillPoly(c, {hc + V2{-10, -5} * s, hc + V2{-16, -2} * s, hc + V2{-15, -6} * s}, L.extra);
      break;
    default:
      break;
  }
}

}  // namespace

// Paints on a canvas of its own, so that the tint and the outline at the end touch only this
// figure and not what the caller already has on out.
void drawFigure(Canvas& out, const Look& L, const Pose& P) {
  Canvas c(out.w, out.h);
  float s = L.size;
  float thigh = 11.0f * s, shin = 11.0f * s, torso = 17.0f * s, upperArm = 8.5f * s, foreArm = 8.0f * s;
  float R = 11.5f * s;
  Joints j;
  j.hip = {0, 0};
  j.shoulder = polar(torso, 180 - P.lean);
  j.neck = polar(torso + 1.5f * s, 180 - P.lean);
  // The head is measured from the hip, not from the neck: at size 1 it lies 17 + 1 + 10.925 =
  // 28.925 away. A headTilt therefore swings it along an arc round the hip.
  j.head = polar(torso + 1.0f * s + R * 0.95f, 180 - P.lean - P.headTilt);
  j.hipB = {-1.5f * s, 0};
  j.hipF = {1.5f * s, 0};
  // Lower angles are absolute and not added to the upper ones, so a shin at 0 hangs straight down
  // however far the thigh is raised.
  j.kneeB = j.hipB + polar(thigh, P.legBack.upper);
  j.ankleB = j.kneeB + polar(shin, P.legBack.lower);
  j.kneeF = j.hipF + polar(thigh, P.legFront.upper);
  j.ankleF = j.kneeF + polar(shin, P.legFront.lower);
  j.elbowB = j.shoulder + polar(upperArm, P.armBack.upper);
  j.wristB = j.elbowB + polar(foreArm, P.armBack.lower);
  j.elbowF = j.shoulder + polar(upperArm, P.armFront.upper);
  j.wristF = j.elbowF + polar(foreArm, P.armFront.lower);
  // Every field of Joints has to be listed. One left out would miss both the spin and the move
  // into place, and stay near the canvas origin.
  V2* all[] = {&j.hip, &j.shoulder, &j.neck, &j.head, &j.hipB, &j.kneeB, &j.ankleB, &j.hipF, &j.kneeF,
               &j.ankleF, &j.elbowB, &j.wristB, &j.elbowF, &j.wristF};
  // The spin must come before the move, while the hip is still at the origin, and before the floor
  // test, which needs the ankles where they end up.
  for (V2* p : all) *p = spinAround(*p, {0, 0}, P.spin);
  V2 place = P.hip;
  if (P.grounded) {
    // The lower ankle plus the foot's radius is the sole. Straight legs at size 1 give 22 + 2.6 =
    // 24.6, so a floor of 97 puts the hip at 72.4. Only the row is worked out; the column still
    // comes from P.hip.
    float low = std::max({j.ankleB.y, j.ankleF.y}) + 2.6f * s;
    place.y = P.floor - low;
  }
  for (V2* p : all) *p = *p + place;

  const float backShade = 0.84f;
  // From here on the calls run from back to front. Moving one changes what it covers.
  drawHair(c, L, j.head, P.lean, true);
  drawArm(c, L, j.shoulder, j.elbowB, j.wristB, backShade, true);
  if (L.top_style == 6) {  // coat tails behind the legs
    V2 a = j.hip + V2{-5 * s, -4 * s}, b = j.hip + V2{5 * s, -4 * s};
    V2 down = polar(16 * s, -P.lean * 0.5f - 12);
    fillPoly(c, {a, b, b + down + V2{2, 0}, a + down + V2{-5, 0}}, shade(L.top, 0.93f));
  }
  drawLeg(c, L, j.hipB, j.kneeB, j.ankleB, P.legBack.lower, backShade, true);
  if (L.skirt_style == 2) drawSkirt(c, L, j, P);  // the slit shows the front leg
  drawLeg(c, L, j.hipF, j.kneeF, j.ankleF, P.legFront.lower, 1.0f, false);
  drawTorso(c, L, j);
  // Other skirts come after the torso and both legs, so they hide the hem of the top and the tops
  // of the thighs.
  if (L.skirt_style != 2) drawSkirt(c, L, j, P);
  fillPoly(c, capsule(j.shoulder, j.neck, 2.4f * s, 2.4f * s), L.skin);
  drawHair(c, L, j.head, P.lean, false);
  drawFace(c, L, P, j.head);
  drawArm(c, L, j.shoulder, j.elbowF, j.wristF, 1.0f, false);

  if (L.silhouette) {
    // Brightness is squeezed into a narrow violet range, from (70, 60, 110) for black to (130,
    // 110, 180) for white, so folds and limbs stay faintly visible. Alpha is kept.
    tint(c, [](Col k) {
      float lum = (k.r * 0.3f + k.g * 0.59f + k.b * 0.11f) / 255.0f;
      return Col(int(70 + 60 * lum), int(60 + 50 * lum), int(110 + 70 * lum), k.a);
    });
    // The eye is painted again after the tint, which would otherwise have turned its white violet.
    V2 e = j.head + V2{5.8f, 1.2f} * s;
    oval(c, e.x, e.y, 1.8f * s, 2.8f * s, hex(0xffffff));
  }
  // Outlining after the tint keeps the rim in its own colour on silhouettes too, and doing it once
  // for the whole figure leaves no lines between the body parts.
  outline(c, kRim, 1.15f);
  blit(out, c, 0, 0);
}

}  // namespace pic
