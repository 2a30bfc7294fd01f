// Velmora: a side-scrolling chase with story scenes between its stages.
#include <cstdio>
#include <string>

#include "app/game_main.h"
#include "app/options.h"
#include "kit/kit_setup.h"

namespace {

// The run outlives main where the platform drives the frames after main has returned (a
// browser's page).
GameRun run;

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!parseOptions(argc, argv, options, error)) {
    // The reason may quote an argument: any bytes, shown escaped.
    std::fprintf(stderr, "velmora: %s\n\n%s", kitPrintable(error).c_str(), usageText());
    return kitEndProgram(2);
  }
  if (options.help) {
    std::fputs(usageText(), stdout);
    return kitEndProgram(0);
  }
  if (options.version) {
    std::fputs(versionText(), stdout);
    return kitEndProgram(0);
  }
  int status = 0;
  if (!run.start(options, status)) return kitEndProgram(status);
  return kitRunFrames([] { return run.frame(); }, [] { return run.finish(); });
}
