// State shared by the kit's own source files (kit_*.cpp). Nothing else includes this.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "kit/kit_setup.h"
#include "kit/platform/backend.h"
#include "kit/platform/raster.h"

namespace kit {

struct ImageEntry {
  std::shared_ptr<plat::Image> sheet;
  int x = 0, y = 0, w = 0, h = 0;
  bool mirrored = false;
  // Where the cell's visible pixels are, found the first time it is drawn.
  mutable plat::Cell::Box opaque;
  mutable bool opaqueKnown = false;
};

struct SoundEntry {
  int backendId = -1;
  bool stream = false;
  int volume = 255;  // as the game set it, before the player's loudness
};

struct LogLine {
  std::string text;
  int expiresAtPass = 0;
};

struct State {
  KitSetup setup;
  plat::Platform platform;
  bool initialised = false;
  bool windowed = true;
  std::string title = "Velmora";
  std::string iconPath;

  // Frame.
  plat::Image screen{plat::kScreenW, plat::kScreenH, 0xff000000u};
  int pass = -1;
  bool rasterise = true;
  std::map<int, std::vector<std::string>> captures;
  bool screenshotAsked = false;  // the player asked for a screenshot at the coming flip

  // Drawing state.
  int blendMode = 0;
  int blendParam = 255;
  int brightR = 255, brightG = 255, brightB = 255;
  plat::Filter filter = plat::Filter::Nearest;
  plat::Area area;  // SetDrawArea's; the default is the whole screen

  // Pictures: handle h is images[h - 1]; handle 0 is never given out.
  std::vector<ImageEntry> images;
  std::map<std::string, std::shared_ptr<plat::Image>> decoded;  // one decode per file
  std::set<std::string> undecodable;  // files that failed once are not tried again
  std::set<std::string> pictureProblems;  // problems already reported, one line each

  // Sounds: handle h is sounds[h - 1].
  std::vector<SoundEntry> sounds;
  bool streamNextSound = false;
  int musicPercent = 100, effectsPercent = 100;  // the player's loudness (SetPlayerVolume)
  std::vector<int> soundsStarted;

  // Input.
  plat::InputState input;
  InputDevice* device = nullptr;
  InputListener* listener = nullptr;

  // Text and log.
  bool fontReady = false;
  std::map<std::string, plat::Image> textCache;
  std::vector<LogLine> log;
  std::vector<std::string> logThisPass;

  std::mt19937 rng{1};
};

State& state();

// Draws the on-screen log over the frame (kit_misc.cpp), after dropping the lines whose time is up.
void drawLogOverlay();
// Cuts a log line into rows of at most `columns` character cells (a wide character, such as
// kana or kanji, takes two), after the last space that fits, else anywhere between characters.
std::vector<std::string> wrapLogLine(const std::string& text, int columns);
// Saves the player's screenshot of `frame` in the setup's screenshot folder and says so on the log.
void saveScreenshot(const plat::Image& frame);
// Drops cached text pictures when the cache grows large (kit_draw.cpp).
void trimTextCache();

}  // namespace kit
