// The command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "state/language.h"

struct Options {
  bool headless = false;
  bool render = true;         // --no-render turns rasterising off
  long long frames = -1;      // --frames N: end after N loop passes
  std::optional<uint32_t> seed;
  int scene = 0;
  std::vector<std::pair<std::string, long long>> sets;  // --set NAME=VALUE
  std::string inputFile;
  std::string recordFile;
  std::string traceFile;      // "-" for standard output
  std::vector<std::pair<int, std::string>> screenshots;
  std::string dataDir;        // empty: looked for (app/folders.h)
  std::string saveDir;        // empty: see app/folders.h
  std::optional<int> scale;   // none: the settings file's (default 2)
  bool fullscreen = false;    // else the settings file's
  std::optional<int> volume;       // --volume: effects and music, 0..100
  std::optional<int> musicVolume;  // --music-volume: music alone, over --volume
  std::optional<Language> language;  // --lang; unset: the environment's (state/language.h)
  bool help = false;
  bool version = false;
};

// Parses argv. On a bad argument returns false with a one-line reason in `error`.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* usageText();
// "velmora <version>\n".
const char* versionText();

// Names --set accepts.
bool isSettableVariable(const std::string& variable);
bool variableInRange(const std::string& variable, long long value, std::string& error);
// Sets a progress variable by name; false (with a reason) when the value cannot be used.
bool setVariable(const std::string& variable, long long value, std::string& error);
