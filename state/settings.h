// The player's settings: the two assists, the game speed and the forgiving jumps, both off unless
// the player turns them on; the loudness of the music and of the effects; and the window as the
// player left it (its scale and whether it was fullscreen). A live run reads them from "settings.txt" in the save folder,
// a plain text file of "name = value" lines with '#' comments (docs/saves.md), and the settings
// screen writes it back, replaced atomically like the saves. A run that plays an input script
// never reads or writes the file: the script alone says which assists it plays with, so a replay
// is the same run whatever the player has chosen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/language.h"

constexpr int kNormalGameSpeed = 100;  // percent: one frame every 16 ms
constexpr int kSlowestGameSpeed = 50;
constexpr int kGameSpeedStep = 10;  // what one press on the settings screen changes
constexpr int kFullVolume = 100;    // percent of the game's own loudness
constexpr int kVolumeStep = 10;
constexpr int kDefaultWindowScale = 2, kLargestWindowScale = 8;

struct Settings {
  // Percent of the normal speed, kSlowestGameSpeed..kNormalGameSpeed. Below 100 each frame lasts
  // longer in real time; every frame is still one step of the game.
  int gameSpeed = kNormalGameSpeed;
  // A jump pressed a few frames after she walks off a ledge, or a few frames before she lands,
  // still jumps (player/kikuo_move.cpp).
  bool forgivingJumps = false;
  // Percent, 0..kFullVolume, of the loudness each piece of music and each effect is played with.
  int musicVolume = kFullVolume;
  int effectsVolume = kFullVolume;
  // The window the next start opens: its whole scale of the 512 x 384 screen, or fullscreen.
  // These four and the language never change what the game does: the assists (the first two) do.
  int windowScale = kDefaultWindowScale;
  bool fullscreen = false;
  // The language the player chose on the options screen; none means the environment's.
  std::optional<Language> language = std::nullopt;

  bool operator==(const Settings&) const = default;
};

// The settings in effect for this run. The settings screen changes them.
extern Settings settings;

constexpr const char* kSettingsFile = "settings.txt";

// A live run's start-up: `settings` from the file in the save folder. A missing file gives the
// defaults; a value that cannot be used gives that setting's default with a log line naming the
// file, the line and the value, and the other lines still count.
void loadSettings();
// A run without the player's file (an input script, a tool playing in-process): `settings`
// becomes `chosen`, and saveSettings writes nothing.
void useSettingsWithoutFile(const Settings& chosen);
bool settingsFileInUse();
// Writes `settings` to the file when the run uses it, keeping the file's comments and the lines
// the game does not know. False when the write failed (the log says why).
bool saveSettings();
// The same, only when `settings` differ from what the file held when it was read or last
// written: the end of a run keeps a changed window or volume without writing an unchanged file.
bool saveSettingsIfChanged();
// The file's settings, read without a word on the log and without taking the file into use: what
// the window opens with, before the game starts (loadSettings names the file's problems).
Settings settingsInFile();

// The values as the file and input scripts spell them: a whole percent 50..100 (a trailing '%'
// is allowed), and on/off (also yes/no, true/false, 1/0), in any case.
bool parseGameSpeed(const std::string& text, int& out);
// A whole percent 0..100 (a trailing '%' is allowed); a whole window scale 1..8.
bool parseVolume(const std::string& text, int& out);
bool parseWindowScale(const std::string& text, int& out);
bool parseOnOff(const std::string& text, bool& out);
const char* onOffName(bool on);
// "ja" or "en", or "auto" (in any case) for the environment's language.
bool parseLanguageSetting(const std::string& text, std::optional<Language>& out);

// The language a run speaks: the command line's, else the one chosen on the options screen, else
// the environment's (LC_ALL, LC_MESSAGES, LANG).
Language languageOfRun(const std::optional<Language>& commandLine, const Settings& s);

// The file's text, exposed for tests. parseSettings reads `text` over the defaults and adds one
// line to `problems` for each line it could not use ("line 3: ...").
Settings parseSettings(const std::string& text, std::vector<std::string>& problems);
// The text to write: `previous` (the file as read, "" for none) with the value of each setting
// replaced where it stands and settings it lacks added at the end; a fresh file explains itself.
std::string settingsText(const std::string& previous, const Settings& s);
