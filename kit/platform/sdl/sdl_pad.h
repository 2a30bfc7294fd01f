// The first joypad: a known controller through SDL's GameController mapping, anything else as
// a raw joystick. Follows hot-plugging so a pad can be connected or swapped while playing.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace plat::sdl {

class Pad {
 public:
  ~Pad() { close(); }
  // Opens the first usable device when none is open.
  void openAny();
  // Device added/removed events; other events are ignored.
  void handleEvent(const SDL_Event& event);
  // Bits 0 down, 1 left, 2 right, 3 up, then buttons from bit 4; 0 without a pad.
  uint32_t read() const;
  void close();

 private:
  void openFirst(SDL_JoystickID skip);
  SDL_JoystickID openId() const;

  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;  // only for devices SDL has no controller mapping for
};

}  // namespace plat::sdl
