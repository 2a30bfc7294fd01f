// The joypad bits the game reads, driven through SDL's virtual joysticks (no hardware needed).
#include "kit/platform/sdl/sdl_pad.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace plat::sdl {
namespace {

// Plugs virtual joysticks into SDL, moves their controls and compares the bit mask that the pad
// reads with the one the game expects. Attaching or detaching a device only queues an event, so
// pump has to run before the pad opens or drops it. A control set on a virtual device takes effect
// at the next SDL_JoystickUpdate, and only then does read see it. Bits 0 to 3 are down, left,
// right and up; the buttons follow from bit 4.
constexpr uint32_t bit(int b) { return 1u << b; }

class SdlPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // There is no focused window here, and without this hint SDL would hold back joystick input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override {
    // The pad lets go of its devices while they and the subsystem still exist.
    pad.close();
    // Counts down because detaching a device shifts the indices of those after it.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // Hands the pad every queued device event, as the display's event loop does.
  void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) pad.handleEvent(e);
  }
  // The device opened by the pad, through SDL's own list.
  SDL_Joystick* opened(int index) {
    // SDL finds only joysticks that are already open this way, so null means the pad has not
    // opened this one. The handle is borrowed and must not be closed by the test.
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  }

  Pad pad;
};

TEST_F(SdlPadTest, ControllerButtonsAndSticksGiveTheGameBits) {
  const int index = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index)) << "virtual controllers carry a standard mapping";
  pump();
  SDL_Joystick* j = opened(index);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(pad.read(), 0u);

  struct Case {
    int button;  // -1: none
    int axis;    // -1: none
    int value;
    uint32_t want;
  };
  // Each case moves a single control and expects the exact mask, so a stray extra bit fails too.
  // The stick cases place the dead zone's edge between 8000 and 11000.
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_START, -1, 0, bit(4)},
      {SDL_CONTROLLER_BUTTON_B, -1, 0, bit(5)},
      {SDL_CONTROLLER_BUTTON_A, -1, 0, bit(6)},
      {SDL_CONTROLLER_BUTTON_X, -1, 0, bit(7)},
      {SDL_CONTROLLER_BUTTON_Y, -1, 0, bit(8)},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, 0, bit(9)},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1, 0, bit(10)},
      {SDL_CONTROLLER_BUTTON_BACK, -1, 0, bit(11)},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, -1, 0, bit(14)},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, -1, 0, bit(15)},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, 0, bit(0)},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0, bit(1)},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, 0, bit(2)},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, -1, 0, bit(3)},
      {-1, SDL_CONTROLLER_AXIS_LEFTX, -32768, bit(1)},
      {-1, SDL_CONTROLLER_AXIS_LEFTX, 32767, bit(2)},
      {-1, SDL_CONTROLLER_AXIS_LEFTY, -32768, bit(3)},
      {-1, SDL_CONTROLLER_AXIS_LEFTY, 32767, bit(0)},
      {-1, SDL_CONTROLLER_AXIS_LEFTX, 8000, 0},         // inside the dead zone
      {-1, SDL_CONTROLLER_AXIS_LEFTX, -11000, bit(1)},  // just past it
      // A virtual trigger's raw -32768..32767 reads as 0..32767 through the controller, so
      // raw 0 is half way.
      {-1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 4000, bit(12)},
      {-1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 4000, bit(13)},
      {-1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -4000, 0},
      {-1, SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0},  // the right stick steers nothing
  };
  for (const Case& c : cases) {
    if (c.button >= 0) SDL_JoystickSetVirtualButton(j, c.button, 1);
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(j, c.axis, Sint16(c.value));
    SDL_JoystickUpdate();
    pump();
    EXPECT_EQ(pad.read(), c.want) << "button " << c.button << " axis " << c.axis << " = "
                                  << c.value;
    if (c.button >= 0) SDL_JoystickSetVirtualButton(j, c.button, 0);
    // Zero is rest for a stick but half way for a trigger: raw 0 reads as about 16384. The left
    // trigger stays there during the right trigger's cases, which expect no bit 12, so half way
    // must not count as pressed.
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(j, c.axis, 0);
    SDL_JoystickUpdate();
    pump();
  }
}

TEST_F(SdlPadTest, UnknownJoystickUsesHatAxesAndTwelveButtons) {
  // Two axes, fourteen buttons and one hat, with no controller mapping, so the pad has to read the
  // raw controls.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 14, 1);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_FALSE(SDL_IsGameController(index));
  pump();
  SDL_Joystick* j = opened(index);
  ASSERT_NE(j, nullptr);

  // A diagonal hat position gives two direction bits at once, here left and up.
  SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_LEFTUP);
  SDL_JoystickSetVirtualButton(j, 0, 1);
  SDL_JoystickSetVirtualButton(j, 11, 1);
  // Button n gives bit 4 + n: button 11 lands on bit 15, and button 12 would need bit 16, so it
  // must leave no trace in the mask.
  SDL_JoystickSetVirtualButton(j, 12, 1);  // beyond the game's 16 bits
  SDL_JoystickUpdate();
  EXPECT_EQ(pad.read(), bit(1) | bit(3) | bit(4) | bit(15));

  // Everything used above is released first, so the directions read next can come only from the
  // axes.
  SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_CENTERED);
  SDL_JoystickSetVirtualButton(j, 0, 0);
  SDL_JoystickSetVirtualButton(j, 11, 0);
  SDL_JoystickSetVirtualButton(j, 12, 0);
  SDL_JoystickSetVirtualAxis(j, 0, 32767);
  SDL_JoystickSetVirtualAxis(j, 1, 32767);
  SDL_JoystickUpdate();
  EXPECT_EQ(pad.read(), bit(2) | bit(0));
}

// Every connected pad drives the game: a player may pick up any of them, and one plugged in
// later is opened. An unplugged pad is reported once, and the others go on.
TEST_F(SdlPadTest, EveryPadDrivesAndAnUnplugIsReportedOnce) {
  // No axes, four buttons and no hat: all input in this test comes from buttons.
  const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 0, 4, 0);
  ASSERT_GE(first, 0);
  pump();
  const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 0, 4, 0);
  ASSERT_GE(second, 0);
  pump();
  EXPECT_EQ(pad.openCount(), 2);
  SDL_Joystick* j1 = opened(first);
  SDL_Joystick* j2 = opened(second);
  ASSERT_NE(j1, nullptr);
  ASSERT_NE(j2, nullptr);
  SDL_JoystickSetVirtualButton(j2, 1, 1);
  SDL_JoystickUpdate();
  EXPECT_EQ(pad.read(), bit(5)) << "the second pad drives";
  SDL_JoystickSetVirtualButton(j1, 0, 1);
  SDL_JoystickUpdate();
  EXPECT_EQ(pad.read(), bit(4) | bit(5)) << "both at once";
  EXPECT_FALSE(pad.takeUnplugged());

  // The first pad goes while its button 0 is still held, so bit 4 has to vanish with it.
  ASSERT_EQ(SDL_JoystickDetachVirtual(first), 0);
  // The unplug is known to the pad only once it has been handed the removal event.
  pump();
  SDL_JoystickUpdate();
  EXPECT_TRUE(pad.takeUnplugged());
  EXPECT_FALSE(pad.takeUnplugged()) << "once";
  EXPECT_EQ(pad.read(), bit(5)) << "the other pad goes on";

  // With the first device gone, the second has moved down to index 0.
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0);
  pump();
  EXPECT_TRUE(pad.takeUnplugged());
  EXPECT_EQ(pad.read(), 0u);
  EXPECT_EQ(pad.labels(), PadLabels::None);

  const int third = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 0, 4, 0);
  ASSERT_GE(third, 0);
  pump();
  SDL_Joystick* j3 = opened(third);
  ASSERT_NE(j3, nullptr) << "a pad plugged in later is opened";
  SDL_JoystickSetVirtualButton(j3, 0, 1);
  SDL_JoystickUpdate();
  EXPECT_EQ(pad.read(), bit(4));
  EXPECT_FALSE(pad.takeUnplugged());
}

// The screens name the buttons as the pad in use shows them: numbers on a raw joystick,
// letters on a controller, the shapes on a PlayStation controller.
TEST_F(SdlPadTest, LabelsFollowThePadLastUsed) {
  const int raw = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 0, 4, 0);
  ASSERT_GE(raw, 0);
  pump();
  EXPECT_EQ(pad.labels(), PadLabels::Numbers);

  // Zeroed first, so the fields and callbacks not set below stay empty. The extended attach call
  // is used because the simpler one takes no vendor and product ids, which mark this pad as a
  // PlayStation controller.
  SDL_VirtualJoystickDesc ps{};
  ps.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  ps.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  ps.naxes = SDL_CONTROLLER_AXIS_MAX;
  ps.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  ps.vendor_id = 0x054c;   // Sony
  ps.product_id = 0x09cc;  // DualShock 4
  ps.name = "virtual DualShock 4";
  const int sony = SDL_JoystickAttachVirtualEx(&ps);
  ASSERT_GE(sony, 0) << SDL_GetError();
  pump();
  EXPECT_EQ(pad.labels(), PadLabels::Numbers) << "the first pad's until another is used";
  SDL_JoystickSetVirtualButton(opened(sony), SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickUpdate();
  // Called for its effect, not its result: reading is what notices which pad is in use and
  // switches the labels.
  pad.read();
  EXPECT_EQ(pad.labels(), PadLabels::Shapes);

  const int xbox = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(xbox, 0);
  pump();
  // Released before the other pad's button is pressed, so only one pad is active at the next read.
  SDL_JoystickSetVirtualButton(opened(sony), SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickSetVirtualButton(opened(xbox), SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickUpdate();
  pad.read();
  EXPECT_EQ(pad.labels(), PadLabels::Letters);
}

}  // namespace
}  // namespace plat::sdl
