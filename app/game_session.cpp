/*
 * Wraps the kit and the loop functions into one run that its caller advances pass by pass.
 * startKit, loadGame and beginRun go in that order, then step until it returns false; close, which
 * the destructor also calls, undoes startKit. The object list, the player and the scene state are
 * globals, so sessions in one process share them.
 */
#include "app/game_session.h"

#include "app/game_loop.h"
#include "app/startup.h"
#include "kit/kit.h"
#include "objects/obj_list.h"
#include "state/input.h"
#include "state/saves.h"
#include "state/settings.h"

GameSession::~GameSession() { close(); }

bool GameSession::startKit(const KitSetup& setup) {
  kitConfigure(setup);
  ChangeWindowMode(TRUE);
  SetGraphMode(512, 384, 16, 60);
  SetWindowIconID(101);
  SetMainWindowText("Velmora");
  if (DxLib_Init() == -1) return false;
  // Set before the draw screen is chosen, so that close still shuts the kit down if that last call
  // fails.
  started_ = true;
  return SetDrawScreen(DX_SCREEN_BACK) == 0;
}

void GameSession::loadGame(const std::string& saveDir, bool canSave) {
  if (canSave) {
    setSaveDir(saveDir);
    tidySaveFolder();
  } else {
    setNoSaveDir();
  }
  loadAssets();
  // A game played in-process plays as specified; the program's own start-up reads the player's
  // settings afterwards (runGame).
  useSettingsWithoutFile(Settings{});
}

void GameSession::beginRun(int scene) {
  // Everything a run keeps between passes besides the game's own globals.
  loopState = LoopState::StartScene;
  sceneNo = kSceneTitle;
  resetFramePacing();
  resetHoldCounters();
  objList.clear();
  player = nullptr;
  sceneNo = scene;
  endChosen = false;
  frames_ = 0;
}

void GameSession::useDevice(InputDevice* device) { kitUseInputDevice(device); }

void GameSession::holdInput(const plat::InputState& input) {
  held_.state = input;
  kitUseInputDevice(&held_);
}

bool GameSession::step(const std::function<void()>& afterScene) {
  if (!beginPass()) return false;
  runScene();
  ++frames_;
  // Runs before the test for the end, so the last pass is traced too, though its frame is not
  // shown.
  if (afterScene) afterScene();
  if (escapeHeld() || endChosen) return false;
  drawEscapeCue();
  endPass();
  return true;
}

void GameSession::close() {
  if (!started_) return;
  objList.clear();
  player = nullptr;
  kitListenToInput(nullptr);
  kitUseInputDevice(nullptr);
  DxLib_End();
  started_ = false;
}
