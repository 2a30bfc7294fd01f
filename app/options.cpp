/*
 * Turns argv into an Options struct and gives progress variables a checked way in by name.
 * parseOptions reads the arguments from left to right and stops at the first bad one, so its
 * result is fit for use only when it returns true. A --set value is checked against kSettable
 * during parsing but merely stored; the game's variable changes only when setVariable is called.
 * All refusals travel as text in `error`, which is left alone on success.
 */
#include "app/options.h"

#include <charconv>
#include <cstring>

#include "state/progress.h"
#include "state/scene_table.h"

namespace {

// The whole string must be one decimal number. from_chars skips no spaces and takes no plus sign,
// and a number too big for long long sets ec. "12x" stops at the x, so p falls short of the end
// and the call fails, though `out` then already holds 12.
bool toInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  auto [p, ec] = std::from_chars(b, b + s.size(), out);
  return ec == std::errc() && p == b + s.size();
}

// One row ties a --set name to the global it writes. Both bounds are inclusive, and they are long
// long so that a value is compared before it is narrowed to int32_t.
struct Settable {
  const char* variable;
  int32_t* value;
  long long lo, hi;
};

// The ranges keep values that index tables inside them.
const Settable kSettable[] = {
    {"heroHp", &heroHp, -1000000, 1000000},
    {"heroHpMax", &heroHpMax, 1, 1000000},
    {"lives", &lives, -1000000, 1000000},
    {"currentMap", &currentMap, kFirstMapScene, kLastMapScene},
    {"checkpoint", &checkpoint, 0, 1},
    {"difficulty", &difficulty, 1, 3},
    {"costume", &costume, 0, 7},
    {"clearFlag", &clearFlag, 0, 1},
    {"costumeMenu", &costumeMenu, 0, 1},
};

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid for the whole run; an unknown name gives nullptr.
const Settable* settable(const std::string& variable) {
  for (const Settable& s : kSettable)
    if (variable == s.variable) return &s;
  return nullptr;
}

}  // namespace

#ifndef VELMORA_VERSION
// Must be a string literal, because versionText joins it to its neighbours at compile time.
#define VELMORA_VERSION "unknown"
#endif

// The README's command-line section and the man page (dist/velmora.6) say the same; the test
// suite compares them with this text.
const char* usageText() {
  // The limits quoted here, such as 0..26 for --scene and 1..8 for --scale, are plain text.
  // parseOptions has its own, so a changed limit has to be changed in both places.
  return "usage: velmora [options]\n"
         "  --headless            no window, no sound device, virtual clock (16 ms a frame)\n"
         "  --no-render           skip drawing pixels (with --headless: fast simulation)\n"
         "  --frames N            end after N frames with exit code 0\n"
         "  --seed N              seed the random numbers\n"
         "  --scene N             start on scene row N (0..26) instead of the title\n"
         "  --set NAME=VALUE      set a progress variable before the first frame\n"
         "                        (heroHp heroHpMax lives currentMap checkpoint difficulty\n"
         "                         costume clearFlag costumeMenu)\n"
         "  --input FILE          play an input script instead of the keyboard and joypad\n"
         "  --record FILE         record this run's input as a script (with its seed)\n"
         "  --trace FILE          write one JSON line of game state per frame ('-': stdout)\n"
         "  --screenshot N:FILE   save frame N as PNG (repeatable)\n"
         "  --data DIR            read the game's data from DIR (default: data/ beside the\n"
         "                        program, else <prefix>/share/velmora once installed)\n"
         "  --save-dir DIR        keep the save files and F12 screenshots in DIR (default:\n"
         "                        with --input or --set a folder of the run's own,\n"
         "                        removed as it ends; else the working folder in a\n"
         "                        build tree, else\n"
         "                        $XDG_DATA_HOME/velmora or ~/.local/share/velmora)\n"
         "  --scale N             window scale, 1..8 (default: the last run's, else 2)\n"
         "  --fullscreen          start in fullscreen (Alt+Enter or F11 toggles)\n"
         "  --volume N            loudness of the effects and the music, 0..100 percent\n"
         "  --music-volume N      loudness of the music alone, 0..100 percent\n"
         "  --lang ja|en          the game's language for this run (default: the options\n"
         "                        screen's choice, else Japanese when LC_ALL, LC_MESSAGES\n"
         "                        or LANG starts with \"ja\", else English)\n"
         "  --version             print the version and exit\n"
         "  --help                show this text and exit\n";
}

const char* versionText() { return "velmora " VELMORA_VERSION "\n"; }

bool isSettableVariable(const std::string& variable) { return settable(variable) != nullptr; }

bool variableInRange(const std::string& variable, long long v, std::string& error) {
  const Settable* s = settable(variable);
  if (!s) {
    error = "unknown variable '" + variable + "'";
    return false;
  }
  // Both ends count as inside: costume 7 passes, while 8 gives "costume must be between 0 and 7".
  if (v >= s->lo && v <= s->hi) return true;
  error = variable + " must be between " + std::to_string(s->lo) + " and " + std::to_string(s->hi);
  return false;
}

bool setVariable(const std::string& variable, long long v, std::string& error) {
  // This check has to come first: it proves that the name exists, so the lookup below can be
  // dereferenced without a null test, and that the value is within its row's bounds before the
  // cast.
  if (!variableInRange(variable, v, error)) return false;
  *settable(variable)->value = int32_t(v);
  return true;
}

// Starts at 1 to step over the program name. When an option with a single value is repeated, the
// last one wins; --set and --screenshot add to their lists in the order given.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument whatever it looks like, so "--input --headless" names a file
    // "--headless". Advancing the captured i makes the loop step over the value, and `a` is a
    // copy, so messages still name the option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // Reads a value and holds it to lo..hi, both included. `out` is written before the range test:
    // "--scale 9" leaves 9 in n, then fails because 9 is above 8.
    auto number = [&](long long lo, long long hi, long long& out) {
      std::string v;
      if (!value(v)) return false;
      if (!toInt(v, out) || out < lo || out > hi) {
        error = a + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not '" + v + "'";
        return false;
      }
      return true;
    };
    long long n = 0;
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--no-render") o.render = false;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--frames") {
      // Goes straight into o.frames, which is a long long. The lowest accepted value is 0, so the
      // default of -1 still means that no limit was given.
      if (!number(0, 1LL << 40, o.frames)) return false;
    } else if (a == "--seed") {
      // The upper limit is the largest uint32_t, so the cast below loses nothing.
      if (!number(0, 0xffffffffLL, n)) return false;
      o.seed = uint32_t(n);
    } else if (a == "--scene") {
      if (!number(0, kSceneCount - 1, n)) return false;
      o.scene = int(n);
    } else if (a == "--scale") {
      if (!number(1, 8, n)) return false;
      o.scale = int(n);
    } else if (a == "--volume") {
      if (!number(0, 100, n)) return false;
      o.volume = int(n);
    } else if (a == "--music-volume") {
      if (!number(0, 100, n)) return false;
      o.musicVolume = int(n);
    } else if (a == "--lang") {
      if (!value(v)) return false;
      Language language;
      if (!parseLanguage(v, language)) {
        error = "--lang needs ja or en, not '" + v + "'";
        return false;
      }
      o.language = language;
    } else if (a == "--set") {
      if (!value(v)) return false;
      // Without an '=' eq is npos and name becomes the whole text; the npos test in the condition
      // below comes first, so eq + 1 is never used then. "lives=3" splits at 5 into "lives" and 3,
      // and "lives=" fails because toInt refuses an empty string.
      const size_t eq = v.find('=');
      const std::string name = v.substr(0, eq);
      if (eq == std::string::npos || !isSettableVariable(name) || !toInt(v.substr(eq + 1), n)) {
        error = "--set needs NAME=VALUE with a known NAME and a whole number, not '" + v + "'";
        return false;
      }
      // A known name with a number out of range gets its own message, which states the limits.
      // Checking here ends the run's start-up with a reason before any variable has been touched.
      if (!variableInRange(name, n, error)) return false;
      o.sets.emplace_back(name, n);
    } else if (a == "--input") {
      if (!value(o.inputFile)) return false;
    } else if (a == "--record") {
      if (!value(o.recordFile)) return false;
    } else if (a == "--trace") {
      if (!value(o.traceFile)) return false;
    } else if (a == "--data") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--save-dir") {
      if (!value(o.saveDir)) return false;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      // Only the first colon splits, so the file name may hold more: "120:a:b.png" is frame 120
      // and file "a:b.png". "120:" is refused because nothing follows the colon. The limit of 1 <<
      // 30 keeps the frame within an int.
      const size_t colon = v.find(':');
      if (colon == std::string::npos || !toInt(v.substr(0, colon), n) || n < 0 || n > (1LL << 30) ||
          colon + 1 >= v.size()) {
        error = "--screenshot needs FRAME:FILE, not '" + v + "'";
        return false;
      }
      o.screenshots.emplace_back(int(n), v.substr(colon + 1));
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}
