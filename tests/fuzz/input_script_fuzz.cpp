// Fuzz target for input scripts: any bytes, as the text of a script. A script that parses plays
// into input states the kit can hold (keys 0..255, sixteen pad bits, three mouse buttons, the
// mouse on the screen), and the recorder's lines for those states play back into the same
// states. One that does not parse says why in a message with no raw bytes in it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/input_script.h"
#include "kit/kit_setup.h"

namespace {

bool sameState(const plat::InputState& a, const plat::InputState& b) {
  return std::memcmp(a.keys, b.keys, sizeof a.keys) == 0 && a.pad == b.pad && a.mouseX == b.mouseX &&
         a.mouseY == b.mouseY && a.mouseButtons == b.mouseButtons;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  InputScript script;
  std::string error;
  if (!script.parse(text, error)) {
    if (error.empty() || kitPrintable(error) != error) std::abort();
    return 0;
  }
  const Settings& assists = script.settings();
  if (assists.gameSpeed < kSlowestGameSpeed || assists.gameSpeed > kNormalGameSpeed) std::abort();
  // Play it pass by pass, recording the changes as the recorder does.
  plat::InputState played, previous;
  std::string recording;
  size_t cursor = 0;
  const int last = script.events().empty() ? 0 : script.events().back().frame;
  for (int pass = 0; pass <= last; ++pass) {
    script.applyUpTo(pass, cursor, played);
    for (int k = 0; k < 256; ++k)
      if (played.keys[k] > 1) std::abort();
    if (played.pad >> 16 || played.mouseButtons >> 3 || played.mouseX < 0 || played.mouseX >= plat::kScreenW ||
        played.mouseY < 0 || played.mouseY >= plat::kScreenH)
      std::abort();
    recording += describeInputChange(pass, previous, played);
    previous = played;
    // Scripts may leave thousands of frames between events; the changes are what matter.
    if (cursor < script.events().size() && script.events()[cursor].frame > pass + 1)
      pass = script.events()[cursor].frame - 1;
  }
  InputScript again;
  if (!again.parse(recording, error)) std::abort();
  plat::InputState replayed;
  cursor = 0;
  again.applyUpTo(last, cursor, replayed);
  if (!sameState(replayed, played)) std::abort();
  return 0;
}
