#include "player/prompts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/language.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_rows.h"
#include "state/scene_table.h"

namespace {

// The first map teaches: the meadow of stage 1-1 (see its map source for the places). The
// camera stays at y 487 there, so rows 16 to 19 are open sky under the status bar.
constexpr PlacedPrompt kPlaced[] = {
    {mapScene(1, 1), Teach::Move, 4, 18},     // her start
    {mapScene(1, 1), Teach::Jump, 12, 18},    // the crate in her way
    {mapScene(1, 1), Teach::Attack, 40, 17},  // the first walker, on the rise after the gap
    {mapScene(1, 1), Teach::Dash, 103, 18},   // the run-up to the six-tile spike pit
};

constexpr int kMoves = 5;
constexpr double kSize = 12;            // the letters' size
constexpr int kFadeIn = 16, kFadeOut = 24;  // frames from hidden to shown and back
constexpr double kMoveDistance = 64;    // a walk this far from where the map began counts as moving

// The costume's prompt follows her wherever she takes her first costume; a player who keeps the
// costume for later has read it by then, so it leaves after this long in view.
constexpr int kCostumeShownMost = 8 * 60;

struct Taught {
  bool done = false;
  int alpha = 0;
  int shownFrames = 0;
};
Taught gTaught[kMoves];
// What the moves are judged against.
double gStartX = 0;
int gStartScene = -1;
int gLastKillCount = 0;

Taught& taught(Teach m) { return gTaught[int(m)]; }

int stockCount() {
  int n = 0;
  for (int32_t slot : itemStock) n += slot >= 1 && slot <= 6;
  return n;
}

// Every frame of play: which moves she has now made.
void noteMoves(const C_kikuo& her) {
  if (sceneNo != gStartScene) {
    gStartScene = sceneNo;
    gStartX = her.x;
  }
  if (std::abs(her.x - gStartX) >= kMoveDistance) taught(Teach::Move).done = true;
  // Her own jump starts at 12 pixels a frame upwards (a springboard's throw passes it too).
  if (her.vy <= -11.5) taught(Teach::Jump).done = true;
  if (her.dashLeft == 100 || her.dashRight == 100) taught(Teach::Dash).done = true;
  if (her.groundAtk || her.airAtk || her.chargeAtk || her.dashAtk || her.downAtk || her.fireAtk || her.scalpelAtk ||
      killCount > gLastKillCount)
    taught(Teach::Attack).done = true;
  gLastKillCount = killCount;
  if (playState == PlayState::CostumeChange) taught(Teach::Costume).done = true;
}

// Where the costume's prompt stands: over her head, kept below the status bar.
struct Point {
  double x, y;
};
Point overHer(const C_kikuo& her) { return {her.x - scrollX, std::max(her.y - scrollY - 78, 84.0)}; }

bool onScreen(const PlacedPrompt& p) {
  const double sx = p.col * 32 + 16 - scrollX, sy = p.row * 32 + 16 - scrollY;
  return sx > -160 && sx < 512 + 160 && sy > -24 && sy < 384 + 24;
}

void fade(Taught& t, bool shown) {
  if (shown) t.alpha = std::min(255, t.alpha + (255 + kFadeIn - 1) / kFadeIn);
  else t.alpha = std::max(0, t.alpha - (255 + kFadeOut - 1) / kFadeOut);
}

}  // namespace

const PlacedPrompt* placedPrompts(int& count) {
  count = int(std::size(kPlaced));
  return kPlaced;
}

PromptLine promptLine(Teach move) {
  using P = PromptPart;
  switch (move) {
    case Teach::Move: return {capOf(ACT_LEFT), capOf(ACT_RIGHT), P{inLanguage("いどう", "Move")}};
    case Teach::Jump: return {capOf(ACT_JUMP), P{inLanguage("ジャンプ", "Jump")}};
    case Teach::Attack:
      return {capOf(ACT_ATTACK), P{inLanguage("こうげき　または　うえから ふみつけ", "Attack, or stomp from above")}};
    case Teach::Dash: return {capOf(ACT_RIGHT), capOf(ACT_RIGHT), P{inLanguage("ダッシュ", "Dash")}};
    case Teach::Costume: return {capOf(ACT_ITEM), P{inLanguage("きがえる", "Put it on")}};
  }
  return {};
}

void stepPrompts(bool fading) {
  C_kikuo* her = player;
  const bool play = her && her->live() && playState == PlayState::Play;
  if (play) noteMoves(*her);
  // A fade, a pause, a death or a change of map hides them at once: the keys are not read then.
  if (!play || fading) {
    for (Taught& t : gTaught) t.alpha = 0;
    return;
  }
  bool shown[kMoves] = {};
  for (const PlacedPrompt& p : kPlaced)
    if (p.scene == sceneNo && onScreen(p)) shown[int(p.move)] = true;
  shown[int(Teach::Costume)] = stockCount() > 0;
  Taught& costume = taught(Teach::Costume);
  if (costume.alpha == 255 && ++costume.shownFrames >= kCostumeShownMost) costume.done = true;
  for (int m = 0; m < kMoves; ++m) fade(gTaught[m], shown[m] && !gTaught[m].done);
}

void drawPrompts() {
  for (const PlacedPrompt& p : kPlaced) {
    const int alpha = taught(p.move).alpha;
    if (p.scene != sceneNo || alpha == 0) continue;
    drawPromptLine(promptLine(p.move), p.col * 32 + 16 - scrollX, p.row * 32 + 16 - scrollY, kSize, alpha);
  }
  const int alpha = taught(Teach::Costume).alpha;
  if (alpha > 0 && player) {
    const Point at = overHer(*player);
    drawPromptLine(promptLine(Teach::Costume), at.x, at.y, kSize, alpha);
  }
}

void forgetPrompts() {
  for (Taught& t : gTaught) t = Taught{};
  gStartScene = -1;
  gLastKillCount = 0;
}

int promptAlpha(Teach move) { return taught(move).alpha; }
