#include "state/settings.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "state/language.h"
#include "state/save_file_io.h"
#include "state/saves.h"

Settings settings;

namespace {

// A settings file is a few lines; anything much longer is no settings file.
constexpr size_t kMaxFileBytes = 64 * 1024;
// Problems named on the log from one file; a file of garbage would otherwise fill the screen.
constexpr size_t kMaxReportedProblems = 5;

bool gFileInUse = false;
bool gFileUnusable = false;  // something stands at the file's name that could not be read
std::string gFileText;       // the file as read, rewritten around the values on saving
Settings gInFile;            // the settings as the file held them when read or last written

std::string trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One setting the file knows: its name, how its value is read and written, and its default as
// the file spells it.
struct Known {
  const char* name;
  bool (*read)(const std::string& value, Settings& s);
  std::string (*write)(const Settings& s);
  const char* expected;  // what a usable value looks like, for the log
};

const Known kKnown[] = {
    {"game_speed", [](const std::string& v, Settings& s) { return parseGameSpeed(v, s.gameSpeed); },
     [](const Settings& s) { return std::to_string(s.gameSpeed); }, "a whole percent from 50 to 100"},
    {"forgiving_jumps", [](const std::string& v, Settings& s) { return parseOnOff(v, s.forgivingJumps); },
     [](const Settings& s) { return std::string(onOffName(s.forgivingJumps)); }, "on or off"},
    {"music_volume", [](const std::string& v, Settings& s) { return parseVolume(v, s.musicVolume); },
     [](const Settings& s) { return std::to_string(s.musicVolume); }, "a whole percent from 0 to 100"},
    {"effects_volume", [](const std::string& v, Settings& s) { return parseVolume(v, s.effectsVolume); },
     [](const Settings& s) { return std::to_string(s.effectsVolume); }, "a whole percent from 0 to 100"},
    {"window_scale", [](const std::string& v, Settings& s) { return parseWindowScale(v, s.windowScale); },
     [](const Settings& s) { return std::to_string(s.windowScale); }, "a whole number from 1 to 8"},
    {"fullscreen", [](const std::string& v, Settings& s) { return parseOnOff(v, s.fullscreen); },
     [](const Settings& s) { return std::string(onOffName(s.fullscreen)); }, "on or off"},
    {"language", [](const std::string& v, Settings& s) { return parseLanguageSetting(v, s.language); },
     [](const Settings& s) { return std::string(s.language ? languageCode(*s.language) : "auto"); },
     "ja, en or auto"},
};

const Known* knownSetting(const std::string& name) {
  for (const Known& k : kKnown)
    if (lower(name) == k.name) return &k;
  return nullptr;
}

// A line split into its setting and value, the comment set apart. False for a blank or comment
// line.
struct Line {
  std::string name, value, comment;
  bool hasEquals = false;
};
bool splitLine(const std::string& raw, Line& out) {
  const size_t hash = raw.find('#');
  const std::string body = trim(raw.substr(0, hash));
  out = Line{};
  if (hash != std::string::npos) out.comment = raw.substr(hash);
  if (body.empty()) return false;
  const size_t eq = body.find('=');
  out.hasEquals = eq != std::string::npos;
  out.name = trim(body.substr(0, eq));
  if (out.hasEquals) out.value = trim(body.substr(eq + 1));
  return true;
}

// A line of the file and the break that ended it: LF, CR LF or a lone CR, whichever an editor
// wrote ("" for a last line without one).
struct RawLine {
  std::string text, ending;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool startsWithByteOrderMark(const std::string& text) { return text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0; }

// The lines of a file, a byte-order mark before the first left out.
std::vector<RawLine> splitLines(const std::string& text) {
  std::vector<RawLine> lines;
  size_t start = startsWithByteOrderMark(text) ? kByteOrderMark.size() : 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back({text.substr(start), ""});
      break;
    }
    const size_t breakSize = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back({text.substr(start, end - start), text.substr(end, breakSize)});
    start = end + breakSize;
  }
  return lines;
}

const char* const kFreshFile =
    "# Velmora settings: one \"name = value\" a line; '#' starts a comment.\n"
    "# The title's options screen (オプション) writes this file; lines it does not know are kept.\n"
    "\n"
    "# Game speed in percent, 50 to 100. Below 100 every frame lasts longer, so the whole game\n"
    "# runs slower in real time; nothing else changes.\n"
    "game_speed = 100\n"
    "\n"
    "# Forgiving jumps, on or off: a jump pressed up to 5 frames after she walks off a ledge, or\n"
    "# up to 5 frames before she lands, still jumps.\n"
    "forgiving_jumps = off\n"
    "\n"
    "# Loudness of the music and of the sound effects, in percent: 0 (silent) to 100.\n"
    "music_volume = 100\n"
    "effects_volume = 100\n"
    "\n"
    "# The window as it was left, for the next start: its scale of the 512 x 384 screen (1 to 8;\n"
    "# it opens smaller when the desktop is too small), and fullscreen on or off.\n"
    "window_scale = 2\n"
    "fullscreen = off\n"
    "\n"
    "# The game's language: ja (Japanese), en (English), or auto for the system's (LANG).\n"
    "language = auto\n";

// A whole number from lo to hi, spaces around it allowed, and a trailing '%' where `percent`.
bool parseWhole(const std::string& text, int lo, int hi, bool percent, int& out) {
  std::string t = trim(text);
  if (percent && !t.empty() && t.back() == '%') t = trim(t.substr(0, t.size() - 1));
  int v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return false;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

bool parseGameSpeed(const std::string& text, int& out) {
  return parseWhole(text, kSlowestGameSpeed, kNormalGameSpeed, true, out);
}

bool parseVolume(const std::string& text, int& out) { return parseWhole(text, 0, kFullVolume, true, out); }

bool parseWindowScale(const std::string& text, int& out) {
  return parseWhole(text, 1, kLargestWindowScale, false, out);
}

bool parseOnOff(const std::string& text, bool& out) {
  const std::string t = lower(trim(text));
  if (t == "on" || t == "yes" || t == "true" || t == "1") {
    out = true;
    return true;
  }
  if (t == "off" || t == "no" || t == "false" || t == "0") {
    out = false;
    return true;
  }
  return false;
}

const char* onOffName(bool on) { return on ? "on" : "off"; }

bool parseLanguageSetting(const std::string& text, std::optional<Language>& out) {
  const std::string t = lower(trim(text));
  if (t == "auto") {
    out.reset();
    return true;
  }
  Language language;
  if (!parseLanguage(t, language)) return false;
  out = language;
  return true;
}

Language languageOfRun(const std::optional<Language>& commandLine, const Settings& s) {
  if (commandLine) return *commandLine;
  if (s.language) return *s.language;
  return languageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

Settings parseSettings(const std::string& text, std::vector<std::string>& problems) {
  Settings s;
  const Settings defaults;
  int lineNo = 0;
  for (const RawLine& rawLine : splitLines(text)) {
    const std::string& raw = rawLine.text;
    ++lineNo;
    Line line;
    if (!splitLine(raw, line)) continue;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (!line.hasEquals || line.name.empty()) {
      problems.push_back(where + "expected 'name = value', found '" + kitPrintable(trim(raw)) + "' (the line is kept)");
      continue;
    }
    const Known* k = knownSetting(line.name);
    if (!k) {
      problems.push_back(where + "no setting is called '" + kitPrintable(line.name) + "' (the line is kept)");
      continue;
    }
    if (!k->read(line.value, s)) {
      k->read(k->write(defaults), s);  // that setting's default; the others stand
      problems.push_back(where + k->name + " = '" + kitPrintable(line.value) + "' is not " + k->expected + "; " +
                         k->write(defaults) + " is used");
    }
  }
  return s;
}

std::string settingsText(const std::string& previous, const Settings& s) {
  if (previous.empty()) return settingsText(kFreshFile, s);
  // The file keeps its byte-order mark and its line breaks, so a file edited on another system
  // stays as its editor wrote it; settings it lacks come after its lines, a line each (a file of
  // lone CR breaks gets lone CRs, any other LF).
  std::string out = startsWithByteOrderMark(previous) ? std::string(kByteOrderMark) : "";
  const std::vector<RawLine> lines = splitLines(previous);
  const std::string lineBreak = !lines.empty() && lines.front().ending == "\r" ? "\r" : "\n";
  bool written[std::size(kKnown)] = {};
  for (const RawLine& raw : lines) {
    const std::string ending = raw.ending.empty() ? lineBreak : raw.ending;
    Line line;
    const Known* k = splitLine(raw.text, line) && line.hasEquals ? knownSetting(line.name) : nullptr;
    if (!k) {
      out += raw.text + ending;
      continue;
    }
    written[k - kKnown] = true;
    out += std::string(k->name) + " = " + k->write(s) + (line.comment.empty() ? "" : "  " + line.comment) + ending;
  }
  for (size_t i = 0; i < std::size(kKnown); ++i)
    if (!written[i]) out += std::string(kKnown[i].name) + " = " + kKnown[i].write(s) + lineBreak;
  return out;
}

void loadSettings() {
  settings = Settings{};
  gInFile = settings;
  gFileInUse = true;
  gFileUnusable = false;
  gFileText.clear();
  const std::string path = savePath(kSettingsFile);
  if (path.empty()) return;  // no save folder: the first log line said so already
  std::vector<uint8_t> bytes;
  std::string reason;
  switch (plat::readWholeFile(path, kMaxFileBytes, bytes, reason)) {
    case FileRead::Missing: return;
    case FileRead::Unusable:
      gFileUnusable = true;
      printfDx("%s: %s; the default settings are used (the file stays; it is moved aside to %s.bad before the "
               "settings are saved)\n",
               path.c_str(), reason.c_str(), kSettingsFile);
      return;
    case FileRead::Read: break;
  }
  gFileText.assign(bytes.begin(), bytes.end());
  std::vector<std::string> problems;
  settings = parseSettings(gFileText, problems);
  gInFile = settings;
  for (size_t i = 0; i < problems.size() && i < kMaxReportedProblems; ++i)
    printfDx("%s %s\n", path.c_str(), problems[i].c_str());
  if (problems.size() > kMaxReportedProblems)
    printfDx("%s: %zu more lines the game cannot use\n", path.c_str(), problems.size() - kMaxReportedProblems);
}

void useSettingsWithoutFile(const Settings& chosen) {
  settings = chosen;
  gFileInUse = false;
  gFileUnusable = false;
  gFileText.clear();
}

bool settingsFileInUse() { return gFileInUse; }

namespace {

// The file as it stands now (its text into `text`, when it can be read), with the settings this
// run changed since it last read or wrote the file put over it; this run's settings as they are
// when the file cannot be read.
Settings mergedWithFile(std::string& text) {
  const std::string path = savePath(kSettingsFile);
  std::vector<uint8_t> bytes;
  std::string reason;
  if (path.empty() || plat::readWholeFile(path, kMaxFileBytes, bytes, reason) != FileRead::Read) return settings;
  text.assign(bytes.begin(), bytes.end());
  std::vector<std::string> ignored;
  Settings merged = parseSettings(text, ignored);
  for (const Known& k : kKnown)
    if (k.write(settings) != k.write(gInFile)) k.read(k.write(settings), merged);
  return merged;
}

// Moves `target`, what stands at the file's name `path`, aside, never to be written over: the name
// it is kept under, or "" when it cannot be moved, which the log says ("Could not save PATH:
// `why`: REASON").
std::string keptAside(const std::string& target, const std::string& path, const std::string& why) {
  std::string reason;
  const std::string aside = moveAside(target, reason);
  if (aside.empty())
    printfDx("%s%s: %s: %s\n", inLanguage("ファイル取得に失敗", "Could not save "), path.c_str(), why.c_str(),
             reason.c_str());
  return aside;
}

}  // namespace

bool saveSettings() {
  if (!gFileInUse) return true;
  const std::string path = savePath(kSettingsFile);
  if (gFileUnusable && !path.empty()) {
    // What stood at the name could not be read: it is kept aside, never written over.
    const std::string target = saveTarget(path);
    const std::string aside =
        keptAside(target, path, "it holds a file the game cannot read, which could not be kept aside");
    if (aside.empty()) return false;
    printfDx("%s could not be read; it is kept as %s\n", target.c_str(), aside.c_str());
    gFileUnusable = false;
  }
  // Another copy of the game, or a hand, may have written the file since it was read: what this
  // run changed goes over the file as it is now, and the rest of it stays.
  std::string current = gFileText;
  const Settings written = mergedWithFile(current);
  std::string text = settingsText(current, written);
  if (text.size() > kMaxFileBytes && !path.empty()) {
    // The player's lines and the settings together are more than the game reads back: the file
    // is kept aside whole, and a fresh one holds the settings.
    const std::string target = saveTarget(path);
    const std::string aside = keptAside(
        target, path, "it would grow past " + std::to_string(kMaxFileBytes) + " bytes, and could not be kept aside");
    if (aside.empty()) return false;
    printfDx("%s would grow past %zu bytes; it is kept as %s, and a fresh one holds the settings\n", target.c_str(),
             kMaxFileBytes, aside.c_str());
    text = settingsText(kFreshFile, written);
  }
  if (!writeSaveFile(kSettingsFile, std::vector<uint8_t>(text.begin(), text.end()))) return false;
  gFileText = text;
  gInFile = settings;
  return true;
}

bool saveSettingsIfChanged() {
  if (!gFileInUse || settings == gInFile) return true;
  return saveSettings();
}

Settings settingsInFile() {
  const std::string path = savePath(kSettingsFile);
  std::vector<uint8_t> bytes;
  std::string reason;
  if (path.empty() || plat::readWholeFile(path, kMaxFileBytes, bytes, reason) != FileRead::Read) return Settings{};
  std::vector<std::string> ignored;
  return parseSettings(std::string(bytes.begin(), bytes.end()), ignored);
}
