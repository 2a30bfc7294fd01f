/*
 * Turns whatever controllers and joysticks are plugged in into one word of button bits. Both
 * openAny and the added events go through open, which keeps one entry per SDL instance id, and a
 * removal event closes and erases its entry. read polls the current state of each entry, so SDL's
 * events must have been pumped first for it to be fresh. It also remembers which device last had a
 * bit set, and labels picks the button names from that.
 */
#include "kit/platform/sdl/sdl_pad.h"

#include "kit/platform/pad_bits.h"

namespace plat::sdl {
namespace {

using namespace plat::pad;

// Sticks must lean past about 30% of their range to count as a direction, so a worn stick
// resting off-centre does not walk the heroine.
constexpr int kDeadZone = 32767 * 3 / 10;
// SDL triggers rest at 0 and reach 32767, so one counts as pressed from 16384 up.
constexpr int kTriggerHalf = 32767 / 2;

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
}  // namespace

// SDL_NumJoysticks is negative on failure, and the loop then opens nothing.
void Pad::openAny() {
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) open(i);
}

// A device index shifts as devices come and go, so entries are matched by instance id, which stays
// the same while the device is connected.
void Pad::open(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0) return;
  for (const Device& d : devices_)
    if (d.id == id) return;  // a controller's joystick and controller events name it twice
  Device d;
  d.id = id;
  if (SDL_IsGameController(deviceIndex)) d.controller = SDL_GameControllerOpen(deviceIndex);
  // Also the fallback when a mapped controller fails to open. An entry holds one handle or the
  // other, and a device that opens neither way is not stored, so a later call can try it again.
  if (!d.controller) d.joystick = SDL_JoystickOpen(deviceIndex);
  if (d.controller || d.joystick) devices_.push_back(d);
}

void Pad::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_JOYDEVICEADDED:
      // Both carry the new device's index.
      open(event.type == SDL_JOYDEVICEADDED ? event.jdevice.which : event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED: {
      // Both removal events carry the instance id of the device.
      const SDL_JoystickID gone = event.type == SDL_JOYDEVICEREMOVED ? event.jdevice.which : event.cdevice.which;
      // A controller's second removal event finds no entry, so one unplugging raises the flag
      // once.
      for (size_t i = 0; i < devices_.size(); ++i) {
        if (devices_[i].id != gone) continue;
        closeDevice(devices_[i]);
        devices_.erase(devices_.begin() + long(i));
        unplugged_ = true;
        // With -1 here, labels falls back to the first device still open.
        if (lastUsed_ == gone) lastUsed_ = -1;
        break;
      }
      break;
    }
    default:
      break;
  }
}

uint32_t Pad::bitsOf(const Device& d) {
  uint32_t bits = 0;
  if (SDL_GameController* c = d.controller) {
    auto held = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= kDown;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= kLeft;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= kRight;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= kUp;
    bits |= axesToBits<int>(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                            SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY), kDeadZone);
    int bit = 4;
    // START lands on bit 4 and BACK, eighth in the table, on bit 11.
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
  if (SDL_Joystick* j = d.joystick) {
    // Only the first hat counts; a diagonal sets two direction bits.
    if (SDL_JoystickNumHats(j) > 0) {
      const Uint8 hat = SDL_JoystickGetHat(j, 0);
      if (hat & SDL_HAT_DOWN) bits |= kDown;
      if (hat & SDL_HAT_LEFT) bits |= kLeft;
      if (hat & SDL_HAT_RIGHT) bits |= kRight;
      if (hat & SDL_HAT_UP) bits |= kUp;
    }
    if (SDL_JoystickNumAxes(j) >= 2) bits |= axesToBits<int>(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1), kDeadZone);
    const int buttons = SDL_JoystickNumButtons(j);
    // Raw buttons keep the device's own order: button 0 is bit 4, button 3 is bit 7. Those from
    // kRawButtons on are dropped.
    for (int i = 0; i < buttons && i < kRawButtons; ++i)
      if (SDL_JoystickGetButton(j, i)) bits |= 1u << (4 + i);
  }
  return bits;
}

uint32_t Pad::read() {
  uint32_t bits = 0;
  for (const Device& d : devices_) {
    const uint32_t own = bitsOf(d);
    // An idle pass leaves the last choice standing; if two devices are held at once, the later in
    // the list wins.
    if (own != 0) lastUsed_ = d.id;
    bits |= own;
  }
  return bits;
}

// Reading clears the flag, so several unpluggings between two calls are reported as one.
bool Pad::takeUnplugged() {
  const bool was = unplugged_;
  unplugged_ = false;
  return was;
}

PadLabels Pad::labels() const {
  // open refuses negative ids, so a lastUsed_ of -1 matches no entry and the first device stays
  // chosen.
  const Device* shown = devices_.empty() ? nullptr : &devices_.front();
  for (const Device& d : devices_)
    if (d.id == lastUsed_) shown = &d;
  if (!shown) return PadLabels::None;
  if (!shown->controller) return PadLabels::Numbers;
  switch (SDL_GameControllerGetType(shown->controller)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PadLabels::Shapes;
    default: return PadLabels::Letters;
  }
}

void Pad::closeDevice(Device& d) {
  if (d.controller) SDL_GameControllerClose(d.controller);
  if (d.joystick) SDL_JoystickClose(d.joystick);
  // Cleared handles keep a second call from closing them twice.
  d.controller = nullptr;
  d.joystick = nullptr;
}

void Pad::close() {
  for (Device& d : devices_) closeDevice(d);
  devices_.clear();
  lastUsed_ = -1;
  // Closing on purpose must not be reported as a lost pad.
  unplugged_ = false;
}

}  // namespace plat::sdl
