/*
 * Reads timed input events from a text script, plays them into the kit's input state, and writes
 * live input in the same notation so that it can be replayed. parse fills a list ordered by frame;
 * applyUpTo walks it with a cursor its caller keeps, folding the events that are due into a state
 * carried from pass to pass. The other way round, InputRecorder compares the state it hears with
 * the one before and writes the differences. Both directions share the key and touch control
 * names, so renaming one changes which scripts can be read.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>
#include <utility>

#include "kit/platform/regular_file.h"

namespace {

// Pairs a script name with an index into InputState::keys. Names must be in upper case, because
// lookups compare them with an upper-cased word.
struct NamedKey {
  const char* name;
  int code;
};

// Names first in each group are the ones the recorder writes.
constexpr NamedKey kKeyNames[] = {
    {"ESCAPE", 1},    {"ESC", 1},        {"1", 2},         {"2", 3},          {"3", 4},
    {"4", 5},         {"5", 6},          {"6", 7},         {"7", 8},          {"8", 9},
    {"9", 10},        {"0", 11},         {"MINUS", 12},    {"BACKSPACE", 14}, {"TAB", 15},
    {"Q", 16},        {"W", 17},         {"E", 18},        {"R", 19},         {"T", 20},
    {"Y", 21},        {"U", 22},         {"I", 23},        {"O", 24},         {"P", 25},
    {"LBRACKET", 26}, {"RBRACKET", 27},  {"RETURN", 28},   {"ENTER", 28},     {"LCONTROL", 29},
    {"A", 30},        {"S", 31},         {"D", 32},        {"F", 33},         {"G", 34},
    {"H", 35},        {"J", 36},         {"K", 37},        {"L", 38},         {"SEMICOLON", 39},
    {"LSHIFT", 42},   {"BACKSLASH", 43}, {"Z", 44},        {"X", 45},         {"C", 46},
    {"V", 47},        {"B", 48},         {"N", 49},        {"M", 50},         {"COMMA", 51},
    {"PERIOD", 52},   {"SLASH", 53},     {"RSHIFT", 54},   {"LALT", 56},      {"SPACE", 57},
    {"F1", 59},       {"F2", 60},        {"F3", 61},       {"F4", 62},        {"F5", 63},
    {"F6", 64},       {"F7", 65},        {"F8", 66},       {"F9", 67},        {"F10", 68},
    {"F11", 87},      {"F12", 88},       {"YEN", 125},     {"CIRCUMFLEX", 144}, {"AT", 145},
    {"COLON", 146},   {"RCONTROL", 157}, {"RALT", 184},    {"HOME", 199},     {"UP", 200},
    {"PAGEUP", 201},  {"LEFT", 203},     {"RIGHT", 205},   {"END", 207},      {"DOWN", 208},
    {"PAGEDOWN", 209}, {"INSERT", 210},  {"DELETE", 211},
};

std::string upper(std::string s) {
  // The cast matters: toupper is undefined for the negative values a plain char can hold.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Takes the whole string or fails: "", "12x" and a number too large for long long are refused. Use
// `out` only after true, since "12x" still leaves 12 in it. from_chars accepts no leading plus, so
// it is skipped by hand.
bool parseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

// "PAD12" -> 12, "MOUSE1" -> 1; -1 when `s` is not `prefix` followed by a number in range.
int suffixNumber(const std::string& s, const char* prefix, int lo, int hi) {
  // Both bounds are included: with 0..15, "PAD15" gives 15, while "PAD16" and a bare "PAD" give -1
  // and the caller tries the next kind of name.
  const std::string p = prefix;
  if (s.size() <= p.size() || s.compare(0, p.size(), p) != 0) return -1;
  long long n = 0;
  if (!parseInt(s.substr(p.size()), n) || n < lo || n > hi) return -1;
  return int(n);
}

}  // namespace

int scanCodeFromName(const std::string& name) {
  const std::string u = upper(name);
  // Names go before numbers: "1" is the digit key, scan code 2, while "01" matches no name and is
  // read as scan code 1.
  for (const NamedKey& k : kKeyNames)
    if (u == k.name) return k.code;
  long long n = 0;
  if (parseInt(u, n) && n >= 0 && n <= 255) return int(n);
  return -1;
}

std::string nameOfScanCode(int code) {
  // What this returns must read back through scanCodeFromName. Code 28 gives "RETURN", the first
  // of its two rows; 70 has no row and gives "70"; 0 gives "00".
  for (const NamedKey& k : kKeyNames)
    if (k.code == code) return k.name;
  // Single digits name the digit keys, so a bare scan code is written with two digits or more.
  return code < 10 ? "0" + std::to_string(code) : std::to_string(code);
}

bool InputScript::parse(const std::string& text, std::string& error) {
  // Nothing of an earlier script survives. After a failure the events read so far remain,
  // unsorted, so a script that did not parse must not be played.
  events_.clear();
  seed_.reset();
  settings_ = Settings{};
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // The line is quoted escaped: a script may be any file, and the message goes to a terminal.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why + ": " + kitPrintable(line);
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Without a '#', find returns npos and substr keeps the whole line. Blank and comment lines
    // still count in lineNo, so messages match the file.
    std::string body = line.substr(0, line.find('#'));
    std::istringstream words(body);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    long long n = 0;
    if (upper(w[0]) == "SEED") {
      if (w.size() != 2 || !parseInt(w[1], n) || n < 0 || n > 0xffffffffLL) return fail("expected 'seed N'");
      seed_ = uint32_t(n);
      continue;
    }
    if (upper(w[0]) == "ASSIST") {
      // Any other word count leaves `which` empty, so w[2] is read only when it exists.
      const std::string which = w.size() == 3 ? upper(w[1]) : "";
      if (which == "SPEED" && parseGameSpeed(w[2], settings_.gameSpeed)) continue;
      if (which == "JUMPS" && parseOnOff(w[2], settings_.forgivingJumps)) continue;
      return fail("expected 'assist speed N' (50..100) or 'assist jumps on|off'");
    }
    // The upper limit keeps the number well within the int of Event::frame.
    if (!parseInt(w[0], n) || n < 0 || n > 100000000) return fail("expected a frame number");
    Event ev;
    ev.frame = int(n);
    if (w.size() >= 2 && (upper(w[1]) == "MOUSE" || upper(w[1]) == "TAP")) {
      const bool tap = upper(w[1]) == "TAP";
      long long x = 0, y = 0;
      // The word count is tested first, so w[2] and w[3] exist when they are read. Coordinates
      // count from 0, so 511 is the last valid x.
      if (w.size() != 4 || !parseInt(w[2], x) || !parseInt(w[3], y) || x < 0 || y < 0 || x >= plat::kScreenW ||
          y >= plat::kScreenH)
        return fail(tap ? "expected 'FRAME tap X Y' inside the 512 x 384 screen"
                        : "expected 'FRAME mouse X Y' inside the 512 x 384 screen");
      ev.kind = tap ? Kind::Tap : Kind::MouseMove;
      ev.x = int(x);
      ev.y = int(y);
      events_.push_back(ev);
      continue;
    }
    if (w.size() != 2 || (w[1][0] != '+' && w[1][0] != '-')) return fail("expected 'FRAME +KEY' or 'FRAME -KEY'");
    ev.down = w[1][0] == '+';
    const std::string key = upper(w[1].substr(1));
    // The first match wins. Key names come last because they also take bare numbers, and a touch
    // control that shared a key's name would hide that key. The tests use >= 0 because 0 is a
    // valid code.
    if (key == "AWAY") {
      ev.kind = Kind::Away;
    } else if (int bit = suffixNumber(key, "PAD", 0, 15); bit >= 0) {
      ev.kind = Kind::Pad;
      ev.code = bit;
    } else if (int control = touchControlFromName(key); control >= 0) {
      ev.kind = Kind::Touch;
      ev.code = control;
    } else if (int button = suffixNumber(key, "MOUSE", 1, 3); button >= 0) {
      ev.kind = Kind::MouseButton;
      // Scripts count buttons from 1 and the state from bit 0; describeInputChange adds the 1
      // back.
      ev.code = button - 1;
    } else if (int code = scanCodeFromName(key); code >= 0) {
      ev.kind = Kind::Key;
      ev.code = code;
    } else {
      return fail("unknown key '" + kitPrintable(w[1].substr(1)) + "'");
    }
    events_.push_back(ev);
  }
  // Events of one frame keep their written order.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return true;
}

bool InputScript::load(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  std::string reason;
  switch (plat::readWholeFile(path, kMaxInputScriptBytes, bytes, reason)) {
    // A missing file gets the system's own wording, then shares the message below.
    case plat::FileRead::Missing: reason = std::strerror(ENOENT); [[fallthrough]];
    case plat::FileRead::Unusable: error = "cannot read " + kitPrintable(path) + ": " + reason; return false;
    case plat::FileRead::Read: break;
  }
  if (!parse(std::string(bytes.begin(), bytes.end()), error)) {
    error = kitPrintable(path) + ": " + error;
    return false;
  }
  return true;
}

int touchControlFromName(const std::string& upperName) {
  for (int c = 0; c < kTouchControlCount; ++c)
    if (upperName == kTouchControlNames[c]) return c;
  return -1;
}

void InputScript::applyUpTo(int pass, size_t& cursor, plat::InputState& input) const {
  input.tapped = 0;  // a tap lasts the one pass it is written at
  // The test is <= and not ==, so events of passes that were skipped are still applied, in order.
  // The cursor moves past each event once; the caller must hand back the same cursor and state
  // every time. With "10 +Z" and "12 -Z", Z is down in passes 10 and 11.
  for (; cursor < events_.size() && events_[cursor].frame <= pass; ++cursor) {
    const Event& e = events_[cursor];
    switch (e.kind) {
      case Kind::Key: input.keys[e.code] = e.down ? 1 : 0; break;
      case Kind::Pad:
        if (e.down) input.pad |= 1u << e.code;
        else input.pad &= ~(1u << e.code);
        break;
      case Kind::MouseButton:
        if (e.down) input.mouseButtons |= 1 << e.code;
        else input.mouseButtons &= ~(1 << e.code);
        break;
      case Kind::MouseMove:
        input.mouseX = e.x;
        input.mouseY = e.y;
        break;
      case Kind::Tap:
        input.mouseX = e.x;
        input.mouseY = e.y;
        input.tapped = 1;
        break;
      case Kind::Touch:
        if (e.down) input.touch = uint8_t(input.touch | (1u << e.code));
        else input.touch = uint8_t(input.touch & ~(1u << e.code));
        break;
      case Kind::Away: input.away = e.down ? 1 : 0; break;
    }
  }
}

// Writes one line per difference, in the notation parse reads: Z going down in pass 30 gives "30
// +Z". Equal states give an empty string, unless a tap is set: a tap is written in each pass that
// has one, because applyUpTo clears it every pass.
std::string describeInputChange(int pass, const plat::InputState& before, const plat::InputState& after) {
  std::string out;
  const std::string f = std::to_string(pass);
  for (int k = 0; k < 256; ++k)
    if (bool(before.keys[k]) != bool(after.keys[k]))
      out += f + (after.keys[k] ? " +" : " -") + nameOfScanCode(k) + "\n";
  for (int b = 0; b < 16; ++b)
    if (((before.pad >> b) & 1u) != ((after.pad >> b) & 1u))
      out += f + ((after.pad >> b) & 1u ? " +PAD" : " -PAD") + std::to_string(b) + "\n";
  for (int c = 0; c < kTouchControlCount; ++c)
    if (((before.touch >> c) & 1) != ((after.touch >> c) & 1))
      out += f + ((after.touch >> c) & 1 ? " +" : " -") + kTouchControlNames[c] + "\n";
  // A tap puts the pointer where it touched.
  if (after.tapped)
    out += f + " tap " + std::to_string(after.mouseX) + " " + std::to_string(after.mouseY) + "\n";
  else if (before.mouseX != after.mouseX || before.mouseY != after.mouseY)
    out += f + " mouse " + std::to_string(after.mouseX) + " " + std::to_string(after.mouseY) + "\n";
  for (int b = 0; b < 3; ++b)
    if (((before.mouseButtons >> b) & 1) != ((after.mouseButtons >> b) & 1))
      out += f + ((after.mouseButtons >> b) & 1 ? " +MOUSE" : " -MOUSE") + std::to_string(b + 1) + "\n";
  if (bool(before.away) != bool(after.away)) out += f + (after.away ? " +AWAY\n" : " -AWAY\n");
  return out;
}

void useInputScript(const InputScript* script) {
  // Static because the kit is handed a bare pointer, which must stay valid after this call. A null
  // script passes nullptr, which gives input back to the live keyboard and joypad.
  static std::unique_ptr<ScriptedInput> device;
  device = script ? std::make_unique<ScriptedInput>(*script) : nullptr;
  kitUseInputDevice(device.get());
}

InputRecorder::~InputRecorder() { close(); }

bool InputRecorder::open(const std::string& path, uint32_t seed) {
  // An earlier recording is closed first, and only then is error_ cleared, since closing may set
  // it.
  close();
  error_.clear();
  out_ = std::fopen(path.c_str(), "wb");
  if (!out_) return false;
  // Starting from nothing pressed, a key already held in the first pass heard is written as a
  // press.
  recorded_ = plat::InputState{};
  write("# Velmora input recording\nseed " + std::to_string(seed) + "\n");
  return true;
}

void InputRecorder::write(const std::string& text) {
  // Does nothing without an open file, so GameRun can call noteSettings whether or not it records.
  // After a failure nothing more is written.
  if (!out_ || failed()) return;
  if (std::fputs(text.c_str(), out_) == EOF) error_ = std::strerror(errno);
}

// Keeps the first error, since later ones are often its consequence. A second call finds no file
// and returns the same result, so the destructor may follow an explicit close.
bool InputRecorder::close() {
  if (out_) {
    // A full disk may only show when the last buffered lines go out.
    if (std::fflush(out_) != 0 && error_.empty()) error_ = std::strerror(errno);
    if (std::fclose(out_) != 0 && error_.empty()) error_ = std::strerror(errno);
    out_ = nullptr;
  }
  return error_.empty();
}

void InputRecorder::noteSettings(const Settings& s) {
  // parse starts from default settings, so the replay needs these lines to run with the same
  // assists.
  write("assist speed " + std::to_string(s.gameSpeed) + "\nassist jumps " + onOffName(s.forgivingJumps) + "\n");
}

void InputRecorder::heard(int pass, const plat::InputState& input) {
  if (!out_) return;
  const std::string lines = describeInputChange(pass, recorded_, input);
  if (!lines.empty()) write(lines);
  // Comparing with the latest state makes a key held for many passes cost two lines: one when it
  // goes down, one when it comes up.
  recorded_ = input;
}
