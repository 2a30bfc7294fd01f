// State shared by the kit's own source files (kit_*.cpp). Nothing else includes this.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "kit/kit_setup.h"
#include "kit/platform/backend.h"
#include "kit/platform/raster.h"

namespace kit {

// One way a picture file was cut into cells: its cells are cells[firstCell .. firstCell + count).
struct Cutting {
  int columns = 0, cellW = 0, cellH = 0;
  int firstCell = 0, count = 0;
};

// A picture file as loaded: its bytes stay in memory, so decoding it again later never needs the
// disk, and nothing of it is decoded until a cell of it is needed.
struct PictureFile {
  std::string gamePath;  // as the game named it ("./gazo/x.png")
  std::string path;      // where it was read
  std::unique_ptr<uint8_t[]> data;
  size_t size = 0;
  std::span<const uint8_t> bytes() const { return {data.get(), size}; }
  int w = 0, h = 0;
  // The first row its pixels could not be decoded from, -1 while none failed: the cells above it
  // draw, a cell reaching it never does (said once, never tried again).
  int brokenFrom = -1;
  bool brokenAt(int lastRow) const { return brokenFrom >= 0 && lastRow >= brokenFrom; }
  std::vector<Cutting> cuttings;
};

// The pixels of one rectangle of a picture file, shared by every handle cut from it (a cell and
// its mirror image, two tables over one sheet). Only the cell's visible part is kept, when the
// rest of it is all one colour: drawing it then lays exactly the pixels the whole cell would.
struct CellPixels {
  int file = 0;
  int x = 0, y = 0, w = 0, h = 0;  // the rectangle in the file's picture
  bool ready = false;              // decoded, and kept until released
  plat::Image kept;                // the part kept: the visible box, or the whole cell
  int keptX = 0, keptY = 0;        // where `kept` lies in the cell
  plat::Cell::Box opaque;          // every pixel outside it is fully transparent
  uint32_t outside = 0;            // the colour of the cell beyond `kept`
  int wanted = 0;                  // the latest preparation that asked for it
};

struct ImageEntry {
  int cell = -1;
  int w = 0, h = 0;
  bool mirrored = false;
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
  DrawListener* drawListener = nullptr;

  // Pictures: handle h is images[h - 1]; handle 0 is never given out.
  std::vector<ImageEntry> images;
  std::vector<PictureFile> pictureFiles;
  std::map<std::string, int> pictureFileIndex;  // by path read; -1 for a file refused once
  std::vector<CellPixels> cells;
  std::set<std::string> pictureProblems;         // problems already reported, one line each
  int preparation = 0;                           // how many times the game named what it draws
  size_t pictureBudget = size_t(16) << 20;       // decoded bytes kept beyond the current scene's
  int lateDecodes = 0;                           // pictures decoded at the moment they were drawn
  std::string firstLateDecode;                   // the first of them, and the pass it was drawn on
  std::unique_ptr<uint32_t[]> decodeScratch;     // where cells are gathered while decoding
  size_t decodeScratchSize = 0;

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
  std::string audioProblem;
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
// The pixels a handle draws, decoded now if they were not prepared; nullptr when its file cannot
// be decoded (kit_pictures.cpp).
const CellPixels* pixelsOf(const ImageEntry& entry);
// Counts a picture drawn that its scene had not named, once a scene.
void noteUnnamed(CellPixels& cell);
// Checking names without pixels: counts the handle's picture if its scene had not named it.
void checkNamed(const ImageEntry& entry);
// Forgets every picture (DxLib_End).
void forgetPictures();

}  // namespace kit
