#include "kit/platform/sdl/sdl_pad.h"

namespace plat::sdl {
namespace {

// Sticks must lean past about 30% of their range to count as a direction, so a worn stick
// resting off-centre does not walk the heroine.
constexpr int kDeadZone = 32767 * 3 / 10;
constexpr int kTriggerHalf = 32767 / 2;

constexpr uint32_t kDown = 1u << 0;
constexpr uint32_t kLeft = 1u << 1;
constexpr uint32_t kRight = 1u << 2;
constexpr uint32_t kUp = 1u << 3;

// Controller buttons in the order of the game's button bits, from bit 4. Start is button 1 so
// the default pause button sits where players expect it; A and X (south, west) are jump and
// attack.
constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
};
constexpr int kLeftTriggerBit = 12;
constexpr int kRightTriggerBit = 13;
constexpr int kLeftStickBit = 14;
constexpr int kRightStickBit = 15;
constexpr int kRawButtons = 12;  // raw joystick buttons 0..11 give bits 4..15

uint32_t axesToBits(int x, int y) {
  uint32_t bits = 0;
  if (x < -kDeadZone) bits |= kLeft;
  if (x > kDeadZone) bits |= kRight;
  if (y < -kDeadZone) bits |= kUp;
  if (y > kDeadZone) bits |= kDown;
  return bits;
}

}  // namespace

void Pad::openAny() {
  if (!controller_ && !joystick_) openFirst(-1);
}

void Pad::openFirst(SDL_JoystickID skip) {
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == skip) continue;
    if (SDL_IsGameController(i)) {
      controller_ = SDL_GameControllerOpen(i);
      if (controller_) return;
    }
    joystick_ = SDL_JoystickOpen(i);
    if (joystick_) return;
  }
}

SDL_JoystickID Pad::openId() const {
  if (controller_) return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
  if (joystick_) return SDL_JoystickInstanceID(joystick_);
  return -1;
}

void Pad::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_JOYDEVICEADDED:
      openAny();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED: {
      // Both removal events carry the instance id of the device.
      const SDL_JoystickID gone =
          event.type == SDL_JOYDEVICEREMOVED ? event.jdevice.which : event.cdevice.which;
      if (gone >= 0 && gone == openId()) {
        close();
        openFirst(gone);
      }
      break;
    }
    default:
      break;
  }
}

uint32_t Pad::read() const {
  uint32_t bits = 0;
  if (controller_) {
    SDL_GameController* c = controller_;
    auto held = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= kDown;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= kLeft;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= kRight;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= kUp;
    bits |= axesToBits(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                       SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    int bit = 4;
    for (SDL_GameControllerButton b : kButtons) {
      if (held(b)) bits |= 1u << bit;
      ++bit;
    }
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerHalf)
      bits |= 1u << kLeftTriggerBit;
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerHalf)
      bits |= 1u << kRightTriggerBit;
    if (held(SDL_CONTROLLER_BUTTON_LEFTSTICK)) bits |= 1u << kLeftStickBit;
    if (held(SDL_CONTROLLER_BUTTON_RIGHTSTICK)) bits |= 1u << kRightStickBit;
    return bits;
  }
  if (joystick_) {
    SDL_Joystick* j = joystick_;
    if (SDL_JoystickNumHats(j) > 0) {
      const Uint8 hat = SDL_JoystickGetHat(j, 0);
      if (hat & SDL_HAT_DOWN) bits |= kDown;
      if (hat & SDL_HAT_LEFT) bits |= kLeft;
      if (hat & SDL_HAT_RIGHT) bits |= kRight;
      if (hat & SDL_HAT_UP) bits |= kUp;
    }
    if (SDL_JoystickNumAxes(j) >= 2)
      bits |= axesToBits(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1));
    const int buttons = SDL_JoystickNumButtons(j);
    for (int i = 0; i < buttons && i < kRawButtons; ++i)
      if (SDL_JoystickGetButton(j, i)) bits |= 1u << (4 + i);
  }
  return bits;
}

void Pad::close() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (joystick_) SDL_JoystickClose(joystick_);
  controller_ = nullptr;
  joystick_ = nullptr;
}

}  // namespace plat::sdl
