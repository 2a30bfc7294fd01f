// A run of the game driven one loop pass at a time. The program's own frame loop (runGame) and
// the tools that play the game in-process (the route finder) both go through it, so a tool
// plays exactly what `velmora` plays.
//
//   GameSession s;
//   s.startKit(setup);        // kit, window or headless platform
//   s.loadGame(saveDir);      // every asset, fresh progress values, key configuration
//   setVariable(...)          // optional, like --set
//   s.beginRun(scene);
//   while (s.step()) ...      // one loop pass each
#pragma once

#include <functional>
#include <string>

#include "kit/kit_setup.h"
#include "kit/platform/backend.h"

class GameSession {
 public:
  GameSession() = default;
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  ~GameSession();

  // Configures and starts the kit. False when it cannot start (no window).
  bool startKit(const KitSetup& setup);
  // Start-up: the save folder, every asset, the progress values of a fresh run, the key
  // configuration and the scene table. Without `canSave` no save file is read or written. The
  // settings are the defaults, the player's settings file unread: a game played in-process plays
  // without assists unless its caller chooses them (state/settings.h).
  void loadGame(const std::string& saveDir, bool canSave = true);
  // A fresh loop on scene row `scene`, as the program starts one.
  void beginRun(int scene);

  // The input of the coming passes: a device (an input script), or nullptr for the live keyboard
  // and joypad.
  void useDevice(InputDevice* device);
  // Or this state, held pass after pass until it is changed.
  void holdInput(const plat::InputState& input);

  // One loop pass. `afterScene` runs once the pass has run its scene step (the trace). False
  // when the program ends in this pass: the window was closed, Escape is held, or the player
  // chose to end the game on the title (endChosen).
  bool step(const std::function<void()>& afterScene = nullptr);
  // Loop passes run since beginRun.
  long long frames() const { return frames_; }

  // Destroys the scene's objects and shuts the kit down.
  void close();

 private:
  class HeldInput : public InputDevice {
   public:
    void read(int, plat::InputState& input) override { input = state; }
    plat::InputState state;
  };
  HeldInput held_;
  bool started_ = false;
  long long frames_ = 0;
};
