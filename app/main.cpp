// Velmora: a side-scrolling chase with story scenes between its stages.
#include <cstdio>
#include <string>

#include "app/game_main.h"
#include "app/options.h"

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "velmora: %s\n\n%s", error.c_str(), usageText());
    return 2;
  }
  if (options.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(versionText(), stdout);
    return 0;
  }
  return runGame(options);
}
