/*
 * Drives the game inside the tool's own process and turns its globals into plain values. The
 * session is opened on a save folder whose path is kept in gTempSaveDir, shared by openGame,
 * forgetSaves and closeGame. On each pass a caller turns route keys into an input state, steps the
 * session and then calls RunWatch::observe, which takes a fresh viewRun and records the first pass
 * of each event. The remaining functions are questions about the present pass and answer with a
 * neutral value when the heroine or the object they ask for is not listed.
 */
#include "play.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/game_loop.h"
#include "app/options.h"
#include "enemies/float.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "player/camera_rules.h"
#include "player/kikuo.h"
#include "player/stage_timer.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_table.h"
#include "world/physics.h"

namespace {

// Empty means no folder exists: openGame fills it once, and a second openGame before closeGame
// uses the same folder again.
std::string gTempSaveDir;

// Expects a single bit. Quit is no action and would fall through to jump, so scanCodeOfKey sorts
// it out before calling.
Action actionOfKey(Keys bit) {
  switch (bit) {
    case kKeyLeft: return ACT_LEFT;
    case kKeyRight: return ACT_RIGHT;
    case kKeyUp: return ACT_UP;
    case kKeyDown: return ACT_DOWN;
    case kKeyAttack: return ACT_ATTACK;
    default: return ACT_JUMP;
  }
}

}  // namespace

int scanCodeOfKey(Keys bit) {
  // Routes are written for the default binding, whatever a saved configuration says.
  return bit == kKeyQuit ? kEscapeKey : kDefaultKey[actionOfKey(bit)];
}

plat::InputState inputOfKeys(Keys keys) {
  plat::InputState in;
  for (int b = 0; b < kKeyBits; ++b)
    if (keys & (1 << b)) in.keys[scanCodeOfKey(Keys(1 << b))] = 1;
  return in;
}

int mapRowByName(const std::string& nameOrRow) {
  static const char* const kNames[] = {"stage1-1", "stage1-2", "stage1-3", "stage2-1", "stage2-2",
                                        "stage2-3", "stage3-1", "stage3-2", "stage3-3", "stage4-1",
                                        "stage4-2", "stage4-3", "stage5-1", "stage5-2", "stage5-3"};
  for (int i = 0; i < 15; ++i)
    if (nameOrRow == kNames[i]) return kFirstMapScene + i;
  char* end = nullptr;
  const long row = std::strtol(nameOrRow.c_str(), &end, 10);
  // Digits must fill the whole string, so "5x" is refused because `end` stops at the x. An empty
  // string also leaves `end` on a terminator, hence the separate test.
  if (!nameOrRow.empty() && end && *end == 0 && row >= kFirstMapScene && row <= kLastMapScene) return int(row);
  return -1;
}

std::string sceneName(int row) {
  static const char* const kNames[] = {"stage1-1", "stage1-2", "stage1-3", "stage2-1", "stage2-2",
                                        "stage2-3", "stage3-1", "stage3-2", "stage3-3", "stage4-1",
                                        "stage4-2", "stage4-3", "stage5-1", "stage5-2", "stage5-3"};
  return row >= kFirstMapScene && row <= kLastMapScene ? kNames[row - kFirstMapScene] : "";
}

// The values must stay in step with difficultySets, which spells out the same ones for the command
// line; level 2 sets nothing but the difficulty itself.
void applyDifficulty(int level) {
  // The title's difficulty menu on top of a fresh run's values, through the names --set takes.
  std::string error;
  setVariable("difficulty", level, error);
  if (level == 1) setVariable("lives", 999, error);
  if (level == 3) {
    setVariable("heroHpMax", 1, error);
    setVariable("heroHp", 1, error);
    setVariable("lives", 128, error);
  }
}

std::string difficultySets(int level) {
  if (level == 1) return "--set difficulty=1 --set lives=999";
  if (level == 3) return "--set difficulty=3 --set heroHpMax=1 --set heroHp=1 --set lives=128";
  return "";
}

const char* difficultyName(int level) { return level == 1 ? "easy" : level == 3 ? "hard" : "normal"; }

bool openGame(GameSession& session, const std::string& dataDir, uint32_t seed, std::string& error,
              bool checkPictureNames) {
  if (gTempSaveDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-routes.XXXXXX").string();
    // mkdtemp writes the final name into `pattern` itself, so the path is stored only after it
    // succeeds.
    if (!::mkdtemp(pattern.data())) {
      error = "cannot make a folder for the save files";
      return false;
    }
    gTempSaveDir = pattern;
  }
  KitSetup setup;
  setup.headless = true;
  setup.render = false;
  setup.dataDir = dataDir;
  setup.seed = seed;
  setup.checkPictureNames = checkPictureNames;
  if (!session.startKit(setup)) {
    error = "the game kit does not start";
    return false;
  }
  session.loadGame(gTempSaveDir);
  return true;
}

void forgetSaves() {
  if (gTempSaveDir.empty()) return;
  std::error_code ec;
  // The error codes keep a failed listing or removal from throwing; the folder itself stays, for
  // the session still saves there.
  for (const auto& entry : std::filesystem::directory_iterator(gTempSaveDir, ec)) std::filesystem::remove(entry.path(), ec);
}

void closeGame(GameSession& session) {
  // The session closes before its save folder goes, and the cleared path lets a later openGame
  // make a new one.
  session.close();
  if (!gTempSaveDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(gTempSaveDir, ec);
    gTempSaveDir.clear();
  }
}

RunView viewRun(int mapRow) {
  RunView v;
  v.playState = playState;
  v.hp = heroHp;
  v.kills = killCount;
  v.onMap = sceneNo == mapRow && loopState == LoopState::RunScene && player != nullptr;
  if (player) {
    v.heroine = true;
    v.x = player->x;
    v.y = player->y;
    v.vy = player->vy;
    v.dashLeft = player->dashLeft;
    v.dashRight = player->dashRight;
    v.riding = player->ridingOn != nullptr;
    v.died = player->state >= kDying;
  }
  // Read apart from `player`, so a death or an exit still shows when she is no longer listed. The
  // transition counts only once its object exists, not on the play state alone.
  if (sceneNo == mapRow && loopState == LoopState::RunScene) {
    if (playState == PlayState::HeroineDying) v.died = true;
    if (playState == PlayState::MapTransition && objList.findObject("gamenSeni")) v.exited = true;
  }
  return v;
}

bool heroineGrounded() {
  if (!player) return false;
  C_chara probe(static_cast<const C_chara&>(*player));
  return onGround(probe);
}

// Map coordinates less the scroll give screen pixels. Without a heroine both stay 0, which
// underBar() counts as hidden.
HeadOnScreen headOnScreen() {
  HeadOnScreen h;
  if (!player) return h;
  h.top = player->y - player->hh - scrollY;
  h.left = player->x - player->hw - scrollX;
  return h;
}

bool mustKeepHerInSight(int mapRow, const std::string& hand) {
  return hand != "machine" && cameraRule(mapRow).vertical == CameraVertical::Follow;
}

// Takes the leftmost edge of her hit boxes, starting from her own x, against the right edge of the
// chaser's first box. With her back at 500, its front at 380 and a speed of 4, the lead is 120 / 4
// = 30 frames; it turns negative once they overlap. The speed test also guards the division.
double floatLeadFrames() {
  const auto* chaser = dynamic_cast<const C_omatu*>(objList.findObject("omatu"));
  if (!player || !chaser || !chaser->started || chaser->speed <= 0 || chaser->hitBoxCount <= 0) return kNoFloat;
  double back = player->x;
  for (int i = 0; i < player->hitBoxCount && i < 5; ++i) back = std::min(back, player->boxLeft(player->hitBox[i]));
  return (back - chaser->boxRight(chaser->hitBox[0])) / chaser->speed;
}

// True while the float still waits too; floatLeadFrames then gives kNoFloat, which passes any
// limit.
bool mustKeepAheadOfTheFloat(const std::string& hand) {
  return hand != "machine" && objList.findObject("omatu") != nullptr;
}

int clockLeft() {
  auto* timer = dynamic_cast<C_time*>(objList.findObject("time"));
  return timer ? timer->timeLeft : -1;
}

// Each pass number is written once, while it is still -1, so later passes cannot move it. Nothing
// is recorded before she has entered the map.
const RunView& RunWatch::observe(long long frame) {
  view = viewRun(mapRow);
  if (view.onMap && enteredAt < 0) {
    enteredAt = frame;
    startHp = view.hp;
  }
  if (enteredAt < 0) return view;
  // Keeps the deepest loss, not the present one: from 5 down to 3 gives 2, and healing back to 4
  // leaves it at 2.
  if (view.onMap && startHp >= 0 && view.hp < startHp - hpLost) hpLost = startHp - view.hp;
  // Death and exit shut each other out: whichever is seen first stands, and death wins when both
  // show on one pass.
  if (view.died && diedAt < 0 && exitedAt < 0) {
    diedAt = frame;
    ++deaths;
  }
  if (view.exited && exitedAt < 0 && diedAt < 0) {
    exitedAt = frame;
    timeLeftAtExit = clockLeft();
  }
  if (exitedAt >= 0 && nextSceneAt < 0 && sceneNo != mapRow && loopState == LoopState::RunScene) nextSceneAt = frame;
  return view;
}
