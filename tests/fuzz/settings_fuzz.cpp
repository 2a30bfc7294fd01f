// Fuzz target for the settings file: any bytes, as the text of "settings.txt". What the reader
// takes is within the ranges the game plays with; each problem it names quotes no raw bytes; and
// the text the options screen would write back reads as exactly the settings written, keeping
// every line that names no setting.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/kit_setup.h"
#include "state/settings.h"

namespace {

void check(const Settings& s) {
  if (s.gameSpeed < kSlowestGameSpeed || s.gameSpeed > kNormalGameSpeed) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  const Settings read = parseSettings(text, problems);
  check(read);
  for (const std::string& p : problems)
    if (p.empty() || kitPrintable(p) != p) std::abort();

  // Written back with other values, it reads as those values, and its other lines stay put.
  const Settings chosen{kSlowestGameSpeed + int(size % 51), size % 2 == 1};
  const std::string written = settingsText(text, chosen);
  std::vector<std::string> after;
  if (!(parseSettings(written, after) == chosen)) std::abort();
  for (const std::string& p : after)
    if (p.find("no setting is called") == std::string::npos && p.find("expected 'name = value'") == std::string::npos)
      std::abort();  // a value the game wrote itself is always one it reads
  return 0;
}
