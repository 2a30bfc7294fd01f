#include "player/status_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "player/prompts.h"
#include "state/camera.h"
#include "text/kana_font.h"
#include "text/prompt_line.h"
#include "text/sjis.h"

namespace {

// The gauge's frame; the three stock slots under its left end; her face, "×" and three digits;
// the clock and its three digits (player/life.cpp, player/stage_timer.cpp), each box a pixel or
// two around the pictures' visible parts.
constexpr PanelBox kBoxes[kPanelCount] = {{0, 4, 168, 45}, {4, 39, 58, 72}, {172, 6, 276, 40}, {400, 2, 510, 42}};
// How near a body may come before a panel gives way: a few pixels for hair and hands beyond the
// body's box. The look is taken after everything has moved in the frame, and a panel turns
// see-through at once, so whatever comes under it is seen from its first frame there.
constexpr double kMargin = 8;
// Frames a panel stays see-through after the last thing has left, and frames it takes to come
// back: a jump over the gauge does not make it blink.
constexpr int kLinger = 12, kComeBack = 16;

struct PanelFade {
  int alpha = 255;
  int clearFrames = 0;
};
PanelFade gFade[kPanelCount];

struct Box {
  double x0, y0, x1, y1;
};

bool overlaps(const Box& b, const PanelBox& p) { return b.x0 < p.x1 && b.x1 > p.x0 && b.y0 < p.y1 && b.y1 > p.y0; }

// An object's body on the screen, widened by the margin.
Box nearBody(const C_obj& o) {
  return {o.x - o.hw - scrollX - kMargin, o.y - o.hh - scrollY - kMargin, o.x + o.hw - scrollX + kMargin,
          o.y + o.hh - scrollY + kMargin};
}

// What the panels must not hide: her, every pursuer and hazard, every item.
bool matters(const C_obj& o) {
  return o.live() && (o.is(ObjKind::Heroine) || o.is(ObjKind::Enemy) || o.is(ObjKind::Item));
}

// The height marker's box while she is above the screen, in screen pixels.
struct Marker {
  bool shown = false;
  double x = 0;
  int tiles = 0;
};
Marker heightMarker() {
  Marker m;
  if (!player || !player->live()) return m;
  // Shown once all of her is above the top: while her feet show, they tell where she is.
  const double feet = player->y + player->hh - scrollY;
  if (feet >= 0) return m;
  m.shown = true;
  m.x = std::clamp(player->x - scrollX, 14.0, 498.0);
  m.tiles = int(std::ceil(-feet / 32));
  return m;
}
constexpr double kMarkerHalfW = 14, kMarkerH = 34;

}  // namespace

PanelBox panelBox(Panel panel) { return kBoxes[int(panel)]; }

int panelAlpha(Panel panel) { return gFade[int(panel)].alpha; }

void resetStatusBar() {
  for (PanelFade& f : gFade) f = PanelFade{};
}

void stepStatusBar() {
  bool covered[kPanelCount] = {};
  bool fading = false;
  objList.forEach([&](C_obj* o) {
    if (o->live() && (o->is(ObjKind::FadeIn) || o->is(ObjKind::FadeOut) || o->is(ObjKind::Flash))) fading = true;
    if (!matters(*o)) return;
    const Box b = nearBody(*o);
    for (int p = 0; p < kPanelCount; ++p) covered[p] = covered[p] || overlaps(b, kBoxes[p]);
  });
  const Marker m = heightMarker();
  if (m.shown) {
    const Box b{m.x - kMarkerHalfW - kMargin, 0, m.x + kMarkerHalfW + kMargin, kMarkerH + kMargin};
    for (int p = 0; p < kPanelCount; ++p) covered[p] = covered[p] || overlaps(b, kBoxes[p]);
  }
  for (int p = 0; p < kPanelCount; ++p) {
    PanelFade& f = gFade[p];
    if (covered[p]) {
      f.alpha = kPanelSeeThrough;
      f.clearFrames = 0;
    } else if (++f.clearFrames > kLinger) {
      f.alpha = std::min(255, f.alpha + (255 - kPanelSeeThrough + kComeBack - 1) / kComeBack);
    }
  }
  stepPrompts(fading);
}

void beginPanel(Panel panel) {
  const PanelBox& b = kBoxes[int(panel)];
  SetDrawArea(b.x0, b.y0, b.x1, b.y1);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, panelAlpha(panel));
}

void endPanel() {
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawArea(0, 0, 512, 384);
}

void drawHeightMarker() {
  const Marker m = heightMarker();
  if (!m.shown) return;
  // A dark tag hanging from the top edge, an arrow pointing up at her and the tiles to her feet.
  const int x0 = int(std::lround(m.x - kMarkerHalfW)), x1 = int(std::lround(m.x + kMarkerHalfW));
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
  fillRoundedBox(x0, -6, x1, int(kMarkerH), 6, GetColor(24, 28, 56));
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  static const std::string arrow = toSjis("↑");
  drawKanaString(arrow, 1, m.x - 5, 1, 10);
  const std::string tiles = std::to_string(std::min(m.tiles, 99));
  drawKanaString(tiles, 1, m.x - 10 * (0.5 + 0.4 * double(tiles.size() - 1)), 17, 10);
}
