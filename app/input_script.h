// Input scripts: the text files that drive a run instead of the keyboard, and that a live run
// can record. They are the game's replays. The format is documented in docs/input-scripts.md.
//
//   seed 42            # seeds GetRand (optional, once)
//   assist speed 75    # the assists the run plays with (optional; none unless the script says)
//   assist jumps on
//   0 +RIGHT           # key goes down in the input reading of loop pass 0
//   30 +X
//   33 -X              # and comes up in pass 33
//   40 mouse 256 60    # moves the mouse to (256, 60) of the game screen
//   41 +MOUSE1         # left mouse button
//   50 +PAD4           # joypad bit 4 (button 1)
//   60 +AWAY           # the player is away (the window lost the focus, a pad came out)
//   61 -AWAY
//   70 +TOUCH_JUMP     # a touch control of the browser's page (TOUCH_LEFT ... TOUCH_ITEM)
//   80 tap 256 300     # the screen touched at (256, 300) for this one pass
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/kit_setup.h"
#include "kit/platform/backend.h"
#include "state/settings.h"

// Scan code of a key name ("Z", "LEFT", "F1", "7" the digit key) or of a scan-code number of
// two digits or more ("44", "07"); -1 if unknown.
int scanCodeFromName(const std::string& name);
// Preferred name of a scan code, as the recorder writes it.
std::string nameOfScanCode(int code);

// The page's touch controls by their bits in plat::InputState::touch.
inline constexpr int kTouchControlCount = 8;
inline constexpr const char* kTouchControlNames[kTouchControlCount] = {
    "TOUCH_LEFT", "TOUCH_RIGHT", "TOUCH_UP", "TOUCH_DOWN", "TOUCH_ATTACK", "TOUCH_JUMP", "TOUCH_PAUSE", "TOUCH_ITEM"};
// The bit of a touch control's name ("TOUCH_JUMP"), -1 for any other name.
int touchControlFromName(const std::string& upperName);

// The longest input script read: the kept route of the whole game is about 100 KiB. A longer
// file, or anything but a regular file (a FIFO, /dev/zero), is refused unread.
inline constexpr size_t kMaxInputScriptBytes = 8 << 20;

class InputScript {
 public:
  enum class Kind { Key, Pad, MouseButton, MouseMove, Away, Tap, Touch };
  struct Event {
    int frame = 0;
    Kind kind = Kind::Key;
    int code = 0;      // scan code, pad bit, mouse button bit or touch control
    bool down = false;
    int x = 0, y = 0;  // for MouseMove
  };

  // Parses a script. On failure returns false and `error` names the line and the fault.
  bool parse(const std::string& text, std::string& error);
  // Reads and parses the script at `path`: false, with the reason, when it cannot be read (see
  // kMaxInputScriptBytes) or parsed.
  bool load(const std::string& path, std::string& error);

  // Applies every event of frames up to `pass` that `cursor` has not yet passed.
  void applyUpTo(int pass, size_t& cursor, plat::InputState& input) const;

  std::optional<uint32_t> seed() const { return seed_; }
  // The settings the script plays with: the defaults, with the assists its "assist" lines name.
  const Settings& settings() const { return settings_; }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
  std::optional<uint32_t> seed_;
  Settings settings_;
};

// Writes the script lines that turn input state `before` into `after` at frame `pass`.
std::string describeInputChange(int pass, const plat::InputState& before, const plat::InputState& after);

// Plays a script as the kit's input device, from its first event.
class ScriptedInput : public InputDevice {
 public:
  explicit ScriptedInput(const InputScript& script) : script_(script) {}
  void read(int pass, plat::InputState& input) override { script_.applyUpTo(pass, cursor_, input); }

 private:
  const InputScript& script_;
  size_t cursor_ = 0;
};

// Makes `script` the kit's input from its first event on (nullptr: the live devices). The
// script is owned by the caller and must outlive its use.
void useInputScript(const InputScript* script);

// Writes the input of every pass of a run, in the script format, to a file: a recording that
// plays back as the same run.
class InputRecorder : public InputListener {
 public:
  ~InputRecorder() override;
  // Starts the file with the run's seed; false when it cannot be written.
  bool open(const std::string& path, uint32_t seed);
  // Writes the assists the run starts with, before its first pass: the recording plays back
  // with them whatever the settings file then says.
  void noteSettings(const Settings& s);
  void heard(int pass, const plat::InputState& input) override;
  // True once a write has failed (a full disk); `error` then says why. Nothing more is written.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Flushes and closes the file; false when that or an earlier write failed.
  bool close();

 private:
  void write(const std::string& text);

  std::FILE* out_ = nullptr;
  plat::InputState recorded_;
  std::string error_;
};
