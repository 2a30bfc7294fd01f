// Every connected joypad: a known controller through SDL's GameController mapping, anything else
// as a raw joystick. All of them drive the game at once (their bits are combined), and they follow
// hot-plugging, so a pad can be connected, swapped or added while playing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "kit/platform/backend.h"

namespace plat::sdl {

class Pad {
 public:
  Pad() = default;
  Pad(const Pad&) = delete;
  Pad& operator=(const Pad&) = delete;
  ~Pad() { close(); }
  // Opens every connected device not yet open.
  void openAny();
  // Device added/removed events; other events are ignored.
  void handleEvent(const SDL_Event& event);
  // Bits 0 down, 1 left, 2 right, 3 up, then buttons from bit 4, of every open device together;
  // 0 without a pad.
  uint32_t read();
  // True once after an open device was unplugged (the player may have lost their pad).
  bool takeUnplugged();
  // How the pad last used (or the first one open) names its buttons.
  PadLabels labels() const;
  int openCount() const { return int(devices_.size()); }
  void close();

 private:
  struct Device {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;  // only for devices SDL has no controller mapping for
    SDL_JoystickID id = -1;
  };
  void open(int deviceIndex);
  static uint32_t bitsOf(const Device& d);
  static void closeDevice(Device& d);

  std::vector<Device> devices_;
  SDL_JoystickID lastUsed_ = -1;
  bool unplugged_ = false;
};

}  // namespace plat::sdl
