/*
 * Turns a text score into a looping stereo buffer. parseSong reads the lines once, applying
 * settings and instruments as it goes but only collecting pattern lines; when the whole text has
 * been read, buildPattern turns each pattern into note events through parseNotes or parseGrid. The
 * play line then copies those events, shifted in time, into one song-wide list. renderSong mixes
 * each event into a shared Bus with renderPitched or renderDrum, folds what rings past the end
 * back to the start, and adds the echo last. Times stay in beats until renderSong converts them to
 * samples.
 */
#include "song.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "dsp.h"

namespace snd {

namespace {

// One entry of the table that maps the KIND word of an inst line to the enum value the renderers
// switch on.
struct KindName {
  const char* name;
  InstKind kind;
};
// Matched by exact, case-sensitive comparison in parseInstrument, so a kind can be used in a score
// only if it has an entry here.
constexpr KindName kKinds[] = {
    {"sine", InstKind::Sine},   {"tri", InstKind::Tri},       {"saw", InstKind::Saw},
    {"pulse", InstKind::Pulse}, {"supersaw", InstKind::SuperSaw}, {"organ", InstKind::Organ},
    {"fm", InstKind::Fm},       {"pluck", InstKind::Pluck},   {"kick", InstKind::Kick},
    {"snare", InstKind::Snare}, {"hat", InstKind::Hat},       {"ohat", InstKind::OpenHat},
    {"clap", InstKind::Clap},   {"tom", InstKind::Tom},       {"crash", InstKind::Crash},
    {"shaker", InstKind::Shaker}, {"rim", InstKind::Rim},     {"taiko", InstKind::Taiko},
};

// Accepts a letter followed by letters, digits or underscores. Leaving out '.' and '*' matters:
// buildPattern cuts a voice key at the first '.', and the play line cuts a pattern name at '*'.
bool validName(const std::string& s) {
  // The cast to unsigned char is needed because the ctype functions are undefined for negative
  // char values.
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Starts from the defaults in Instrument and overwrites a field only through its key, passing the
// current value as the fallback. The limits given here are what the renderers rely on for nonzero
// divisors and bounded tail lengths.
Instrument parseInstrument(const SourceLine& line, const std::vector<std::string>& words) {
  if (words.size() < 3) line.fail("inst NAME KIND key=value...");
  Instrument in;
  in.name = words[1];
  // A line starting with "chords" inside a pattern is read as its chord line, so an instrument of
  // that name could never be played.
  if (!validName(in.name) || in.name == "chords") line.fail("bad instrument name '" + in.name + "'");
  bool found = false;
  for (const auto& k : kKinds)
    if (words[2] == k.name) in.kind = k.kind, found = true;
  if (!found) line.fail("unknown instrument kind '" + words[2] + "'");
  // Parameters start at word 3, after "inst", the name and the kind.
  Params p = parseParams(line, words, 3);
  p.allowOnly({"a", "d", "s", "r", "gain", "pan", "duty", "detune", "lp", "q", "lpenv", "lpdecay", "vib", "echo",
               "ratio", "index", "idecay", "tune", "decay"});
  // The range check comes first and the floor second: a=0 is accepted and becomes 0.002 s. The
  // floor avoids a click at the note start and keeps the envelope's division by the attack time
  // defined.
  in.attack = std::max(0.002, p.number("a", in.attack, 0, 10));
  in.decay = p.number("d", in.decay, 0.001, 20);
  in.sustain = p.number("s", in.sustain, 0, 1);
  // The same floor for the note end: r=0 becomes 0.008 s, so the release ramp has samples to run
  // over and its length is never a zero divisor.
  in.release = std::max(0.008, p.number("r", in.release, 0, 4));
  in.gain = p.number("gain", in.gain, 0, 4);
  in.pan = p.number("pan", in.pan, -1, 1);
  in.duty = p.number("duty", in.duty, 0.05, 0.95);
  in.detune = p.number("detune", in.detune, 0, 100);
  in.lowpass = p.number("lp", in.lowpass, 0, 20000);
  in.q = p.number("q", in.q, 0.3, 20);
  in.lpEnv = p.number("lpenv", in.lpEnv, 0, 20000);
  in.lpDecay = p.number("lpdecay", in.lpDecay, 0.001, 20);
  // Two values set rate and depth and leave the default delay; a third one replaces the delay too.
  if (p.has("vib")) {
    auto v = p.numbers("vib");
    if (v.size() < 2 || v.size() > 3) line.fail("vib=rate,semitones[,delay]");
    in.vibRate = v[0], in.vibDepth = v[1];
    if (v.size() == 3) in.vibDelay = v[2];
  }
  in.echo = p.number("echo", in.echo, 0, 1);
  in.fmRatio = p.number("ratio", in.fmRatio, 0.01, 32);
  in.fmIndex = p.number("index", in.fmIndex, 0, 50);
  in.fmIndexDecay = p.number("idecay", in.fmIndexDecay, 0.001, 100);
  in.tune = p.number("tune", in.tune, 0.1, 10);
  in.drumDecay = p.number("decay", in.drumDecay, 0.1, 3);  // the longest tail stays inside the 6 s fold
  return in;
}

// Replaces an instrument of the same name in place, otherwise appends. This is how an inst line in
// a song overrides a shared instrument, and it keeps names unique for the lookup in buildPattern.
void putInstrument(std::vector<Instrument>& list, Instrument in) {
  for (auto& old : list)
    if (old.name == in.name) {
      old = in;
      return;
    }
  list.push_back(in);
}

// ---- chords -------------------------------------------------------------------------------

struct Chord {
  double start = 0, end = 0;  // beats within the pattern
  int root = 0, bass = 0;     // pitch classes
  std::vector<int> iv;        // intervals above the root
};

// A chord suffix with its intervals in semitones. degreePitches reads iv[1] without a size check,
// so a new entry needs at least two intervals; it takes iv[2] as the fifth and iv[3], if below 12,
// as the seventh.
struct Quality {
  const char* suffix;
  std::vector<int> iv;
};
// Built once on first use. The order doesn't matter, because parseChord compares the whole suffix
// and not a prefix.
const std::vector<Quality>& qualities() {
  static const std::vector<Quality> q = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},      {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"M7", {0, 4, 7, 11}},     {"sus4", {0, 5, 7}},       {"sus2", {0, 2, 7}},
      {"dim", {0, 3, 6}},       {"aug", {0, 4, 8}},        {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},
      {"add9", {0, 4, 7, 14}},  {"9", {0, 4, 7, 10, 14}},  {"m9", {0, 3, 7, 10, 14}}, {"7sus4", {0, 5, 7, 10}},
      {"m7b5", {0, 3, 6, 10}},  {"dim7", {0, 3, 6, 9}},    {"madd9", {0, 3, 7, 14}},  {"maj9", {0, 4, 7, 11, 14}},
  };
  return q;
}

// Reads a capital letter and an optional # or b at s[i], and moves i past them so the caller can
// go on with the suffix or check for the end.
int pitchClass(const SourceLine& line, const std::string& s, size_t& i) {
  // Semitones above C, indexed from the letter A: A is 9, B is 11, C is 0.
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};
  if (i >= s.size() || s[i] < 'A' || s[i] > 'G') line.fail("bad chord '" + s + "'");
  int pc = kSemis[s[i] - 'A'];
  ++i;
  if (i < s.size() && s[i] == '#') pc++, i++;
  else if (i < s.size() && s[i] == 'b') pc--, i++;
  // Adding 12 before the modulo keeps the result in 0..11: Cb gives -1 and becomes 11, B# gives 12
  // and becomes 0.
  return (pc + 12) % 12;
}

// Splits a symbol into root, quality and optional bass. "Am7/G" gives root 9, quality "m7" and
// bass 7; without a slash the bass is the root.
Chord parseChord(const SourceLine& line, const std::string& sym) {
  Chord c;
  size_t i = 0;
  c.root = pitchClass(line, sym, i);
  size_t slash = sym.find('/', i);
  std::string quality = sym.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
  bool found = false;
  for (const auto& q : qualities())
    if (quality == q.suffix) c.iv = q.iv, found = true;
  if (!found) line.fail("unknown chord quality in '" + sym + "'");
  c.bass = c.root;
  if (slash != std::string::npos) {
    size_t j = slash + 1;
    c.bass = pitchClass(line, sym, j);
    // Nothing may follow the bass note, so a quality written after the slash is an error.
    if (j != sym.size()) line.fail("bad chord '" + sym + "'");
  }
  return c;
}

// "| C | Am | F G | C |": bars split by '|', chords within a bar share it evenly, '.' repeats.
std::vector<Chord> parseChords(const SourceLine& line, const std::vector<std::string>& words, int bars, int beatsPerBar) {
  std::vector<std::vector<std::string>> barTokens(1);
  // Word 0 is the "chords" keyword itself.
  for (size_t i = 1; i < words.size(); ++i) {
    std::string w = words[i];
    size_t p;
    // Bars may be written without spaces around '|', so one word can close several bars: "C|Am|F"
    // adds C to the current bar, then opens one bar for Am and another for F.
    while ((p = w.find('|')) != std::string::npos) {
      if (p > 0) barTokens.back().push_back(w.substr(0, p));
      barTokens.emplace_back();
      w = w.substr(p + 1);
    }
    if (!w.empty()) barTokens.back().push_back(w);
  }
  // Leading, trailing and doubled '|' leave empty bars behind. They are dropped here, so an empty
  // bar can't stand for silence or a held chord; '.' does that.
  barTokens.erase(std::remove_if(barTokens.begin(), barTokens.end(), [](const auto& b) { return b.empty(); }),
                  barTokens.end());
  if (barTokens.empty()) line.fail("no chords");
  // The written bars must fit a whole number of times: 4 bars fill a pattern of 8 twice, while 3
  // bars are rejected.
  if (bars % static_cast<int>(barTokens.size()) != 0)
    line.fail(std::to_string(barTokens.size()) + " bars of chords do not repeat evenly over " + std::to_string(bars) + " bars");
  std::vector<Chord> out;
  Chord last;
  bool haveLast = false;
  for (int bar = 0; bar < bars; ++bar) {
    const auto& toks = barTokens[static_cast<size_t>(bar) % barTokens.size()];
    // With 4 beats to the bar, "F G" gives slots of 2 beats each and three chords give slots of
    // 4/3.
    double slot = static_cast<double>(beatsPerBar) / static_cast<double>(toks.size());
    for (size_t k = 0; k < toks.size(); ++k) {
      Chord c;
      if (toks[k] == ".") {
        if (!haveLast) line.fail("'.' before any chord");
        // Copies the previous chord, even across a bar line; its times are overwritten below with
        // those of this slot.
        c = last;
      } else {
        c = parseChord(line, toks[k]);
      }
      c.start = bar * beatsPerBar + slot * static_cast<double>(k);
      c.end = c.start + slot;
      out.push_back(c);
      last = c;
      haveLast = true;
    }
  }
  return out;
}

// Finds the chord sounding at a beat. The list must not be empty, since a beat past the last span
// falls back to the last chord.
const Chord& chordAt(const std::vector<Chord>& chords, double beat) {
  // The small offset absorbs rounding in fractional slots: a beat that lands a hair before a
  // chord's start belongs to that chord and not to the one ending there.
  for (const Chord& c : chords)
    if (beat + 1e-6 >= c.start && beat + 1e-6 < c.end) return c;
  return chords.back();
}

// The root sits between G below and F# above the c of the octave, so lines stay in one range.
int placeRoot(int pc, int octave) {
  // MIDI numbering, where c of octave 4 is 60. With octave 4, pitch class 6 stays at 66 and pitch
  // class 7 drops from 67 to 55.
  int m = 12 * (octave + 1) + pc;
  return pc > 6 ? m - 12 : m;
}

// Turns one character of a chord grid into MIDI pitches, before transposing. An unknown character
// gives an empty list, which parseGrid reports as an error.
std::vector<double> degreePitches(const Chord& c, char d, int octave) {
  int root = placeRoot(c.root, octave);
  int bass = placeRoot(c.bass, octave);
  // A slash bass goes below the root: for C/E in octave 4 the root is 60 and E moves from 64 down
  // to 52. For C/G the bass is already at 55 and stays.
  if (bass > root) bass -= 12;
  if (c.bass == c.root) bass = root;
  // The fifth follows the chord, so '5' and 'f' give 6 semitones on a dim chord and 8 on an aug
  // chord.
  int fifth = c.iv.size() > 2 ? c.iv[2] : 7;
  switch (d) {
    case '1': return {double(bass)};
    case 'b': return {double(bass - 12)};
    case 'f': return {double(root + fifth - 12)};
    case '2': return {double(root + 2)};
    // Uses the chord's second interval, so on a sus4 chord '3' plays the fourth.
    case '3': return {double(root + c.iv[1])};
    case '4': return {double(root + 5)};
    case '5': return {double(root + fifth)};
    case '6': return {double(root + 9)};
    // Chords without a seventh play the octave instead. The test below 12 sorts out add9, whose
    // fourth interval is 14; on a "6" chord this gives the sixth, 9.
    case '7': return {double(root + (c.iv.size() > 3 && c.iv[3] < 12 ? c.iv[3] : 12))};
    case '8': return {double(root + 12)};
    case '9': return {double(root + 14)};
    case 'c': {
      // Close voicing in the window from g below the octave's c up to f#, so the chords move smoothly.
      std::vector<double> ps;
      // With octave 4 the window is 55 to 66. C major has pitch classes 0, 4 and 7, which land on
      // 60, 64 and 55 and are sorted to 55, 60, 64.
      int low = 12 * (octave + 1) - 5;
      for (int iv : c.iv) {
        int pc = (c.root + iv) % 12;
        // Moves up from low to the next note of this pitch class, by 0 to 11 semitones. The second
        // +12 and modulo are needed because % keeps the sign of a negative difference.
        int p = low + ((pc - (low % 12)) % 12 + 12) % 12;
        ps.push_back(p);
      }
      std::sort(ps.begin(), ps.end());
      return ps;
    }
    default: return {};
  }
}

// ---- note text ----------------------------------------------------------------------------

// "[ ... ]n" repeats its contents n times (2 when no count is given); brackets nest.
std::string expandRepeats(const SourceLine& line, const std::string& s, size_t& i, bool inner) {
  std::string out;
  while (i < s.size()) {
    char c = s[i];
    if (c == '[') {
      ++i;
      std::string body = expandRepeats(line, s, i, true);
      int count = 0;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) count = count * 10 + (s[i++] - '0');
      // A written count of 0 can't be told from a missing one, so "[c]0" also plays twice.
      if (count == 0) count = 2;
      if (count > 64) line.fail("repeat count too large");
      // Nested repeats multiply, three levels of 64 already making 262144 copies, so the size is
      // checked before anything is appended.
      if ((body.size() + 1) * static_cast<size_t>(count) + out.size() > 200000) line.fail("repeats expand too far");
      // The space ends the last token of each copy, so that a digit or sign at the start of the
      // next text isn't read as part of it.
      for (int k = 0; k < count; ++k) out += body + ' ';
    } else if (c == ']') {
      if (!inner) line.fail("']' without '['");
      ++i;
      return out;
    } else {
      out += c;
      ++i;
    }
  }
  if (inner) line.fail("'[' without ']'");
  return out;
}

// Returns the fallback and leaves i alone when no digit is there, which lets callers use -1 to
// detect a missing number.
int readInt(const std::string& s, size_t& i, int fallback) {
  if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return fallback;
  int v = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 100000) v = v * 10 + (s[i++] - '0');
  return v;
}

// A length in beats: "4" a quarter, "8." a dotted eighth, "12" an eighth triplet; none = the default.
double readLength(const SourceLine& line, const std::string& s, size_t& i, double fallback) {
  double beats = fallback;
  int n = readInt(s, i, 0);
  if (n != 0) {
    // Allows the divisors of 64 and 48, which gives plain lengths such as 8 and triplets such as
    // 12, where 4/12 is a third of a beat.
    if (n > 64 || (64 % n != 0 && 48 % n != 0)) line.fail("bad note length " + std::to_string(n));
    beats = 4.0 / n;
  }
  // Each dot adds half of the previous addition: "8." is 0.5 + 0.25 = 0.75 beats and "8.." is
  // 0.875.
  double add = beats / 2;
  while (i < s.size() && s[i] == '.') beats += add, add /= 2, ++i;
  return beats;
}

// Reads a voice as a stream of commands whose state (octave, default length, velocity, gate) holds
// until changed. The notes are appended to out, which may already contain other voices of the
// pattern.
void parseNotes(const SourceLine& line, const std::string& text, int inst, double patternBeats, int transpose,
                std::vector<NoteEvent>& out) {
  size_t i0 = 0;
  std::string s = expandRepeats(line, text, i0, false);
  int octave = 4;
  double defLen = 1, gate = 0.9, pos = 0;
  float vel = 0.8f;
  // The gate in force when each note began, kept aside because a tie may still lengthen the note.
  // Entry k belongs to out[first + k].
  std::vector<double> gates;
  size_t first = out.size();
  // Index of the note that a '^' would extend, or -1 at the start and after a rest.
  long last = -1;
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};
  for (size_t i = 0; i < s.size();) {
    // Commands are matched in lower case, so "C4" and "c4" mean the same.
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
      ++i;
    } else if (c >= 'a' && c <= 'g') {
      // Flats are written with '-', since 'b' is a note name. Signs add up: "c++" is two semitones
      // above c.
      int semi = kSemis[c - 'a'];
      ++i;
      while (i < s.size() && (s[i] == '+' || s[i] == '#' || s[i] == '-')) semi += s[i++] == '-' ? -1 : 1;
      double len = readLength(line, s, i, defLen);
      NoteEvent e;
      e.inst = inst;
      e.start = pos;
      e.length = len;
      e.pitch = 12 * (octave + 1) + semi + transpose;
      e.velocity = vel;
      last = static_cast<long>(out.size());
      out.push_back(e);
      gates.push_back(gate);
      pos += len;
    } else if (c == 'r') {
      ++i;
      pos += readLength(line, s, i, defLen);
      // A tie after a rest has nothing to extend; it then just advances the time, like another
      // rest.
      last = -1;
    } else if (c == '^') {
      ++i;
      double len = readLength(line, s, i, defLen);
      if (last >= 0) out[static_cast<size_t>(last)].length += len;
      pos += len;
    } else if (c == 'o') {
      ++i;
      octave = readInt(s, i, -1);
      if (octave < 0 || octave > 8) line.fail("octave must be 0..8");
    } else if (c == '<') {
      ++i, --octave;
    } else if (c == '>') {
      ++i, ++octave;
    } else if (c == 'l') {
      ++i;
      // The fallback of -1 makes a missing length show up as a value below zero, even when dots
      // follow.
      defLen = readLength(line, s, i, -1);
      if (defLen <= 0) line.fail("'l' needs a length");
    } else if (c == 'v') {
      ++i;
      int v = readInt(s, i, -1);
      if (v < 0 || v > 100) line.fail("velocity must be 0..100");
      vel = static_cast<float>(v) / 100.0f;
    } else if (c == 'q') {
      ++i;
      int q = readInt(s, i, -1);
      if (q < 1 || q > 100) line.fail("gate must be 1..100");
      gate = q / 100.0;
    } else {
      line.fail(std::string("unexpected '") + s[i] + "' in notes");
    }
    // Checked after every command, so a '<' or '>' that leaves the range fails at once, even with
    // no note after it.
    if (octave < 0 || octave > 8) line.fail("octave out of range");
  }
  // The gate shortens the whole tied length: a quarter tied to an eighth at q50 sounds for (1 +
  // 0.5) * 0.5 = 0.75 beats. The start times were already set from the full lengths.
  for (size_t k = first; k < out.size(); ++k) out[k].length *= gates[k - first];
  // A voice must fill its pattern exactly, rests included. The tolerance covers rounding in sums
  // of triplets.
  if (std::fabs(pos - patternBeats) > 1e-6)
    line.fail("notes last " + std::to_string(pos) + " beats, the pattern has " + std::to_string(patternBeats));
}

// Reads a step grid: one character per step, repeated to fill the pattern. Drum grids hold hit
// strengths, pitched ones hold chord degrees for degreePitches.
void parseGrid(const SourceLine& line, const std::vector<std::string>& words, const Instrument& ins, int inst,
               const std::vector<Chord>& chords, double patternBeats, int transpose, std::vector<NoteEvent>& out) {
  // Settings apply to the whole grid wherever they stand, because the steps are only processed
  // after all words are read; the last one of a kind wins.
  int res = 16, octave = 3;
  double gate = 0.9, vscale = 1.0;
  std::string grid;
  for (const std::string& w : words) {
    // At least one digit must follow the letter, so a lone "o" remains a soft drum hit.
    bool setting = w.size() >= 2 && (w[0] == 'o' || w[0] == 'v' || w[0] == 'q' || w[0] == ':') &&
                   std::all_of(w.begin() + 1, w.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    if (setting) {
      // At most three digits reach stoi, so it can't overflow.
      if (w.size() > 4) line.fail("number too large in '" + w + "'");
      int v = std::stoi(w.substr(1));
      if (w[0] == ':') res = v;
      if (w[0] == 'o') octave = v;
      if (w[0] == 'v') vscale = v / 100.0;
      if (w[0] == 'q') gate = v / 100.0;
    } else {
      // "CHUNK*N" writes the chunk N times: "................*7" is seven empty bars.
      std::string chunk = w;
      int times = 1;
      size_t star = w.find('*');
      if (star != std::string::npos) {
        chunk = w.substr(0, star);
        times = static_cast<int>(parseNumber(line, w.substr(star + 1)));
        if (times < 1 || times > 256) line.fail("bad repeat in '" + w + "'");
      }
      for (int t = 0; t < times; ++t)
        for (char ch : chunk)
          if (ch != '|') grid += ch;
    }
  }
  if (res <= 0 || res > 64) line.fail("bad grid resolution");
  if (octave < 0 || octave > 8) line.fail("octave must be 0..8");
  if (grid.empty()) line.fail("empty grid");
  // A resolution of 16 gives steps of 0.25 beats, so one bar of 4 beats has 16 steps and a grid of
  // 4 characters plays four times in it.
  double step = 4.0 / res;
  double stepsD = patternBeats / step;
  long steps = std::lround(stepsD);
  // Rejects resolutions that don't divide the pattern; the tolerance is for steps such as 1/3
  // beat.
  if (std::fabs(stepsD - static_cast<double>(steps)) > 1e-6) line.fail("grid steps do not fit the pattern");
  if (steps % static_cast<long>(grid.size()) != 0)
    line.fail("a grid of " + std::to_string(grid.size()) + " steps does not repeat evenly over " + std::to_string(steps));
  size_t first = out.size();
  // Indices of the notes that a '-' extends. Indices stay valid while out grows; pointers into it
  // would not.
  std::vector<size_t> open;
  for (long k = 0; k < steps; ++k) {
    char ch = grid[static_cast<size_t>(k) % grid.size()];
    double beat = static_cast<double>(k) * step;
    if (ins.isDrum()) {
      // In a drum grid '-' is as silent as '.'. The pitch of 60 is only a filler: renderDrum uses
      // neither pitch nor length, and so transpose and gate have no effect on drums.
      float level = ch == 'X' ? 1.0f : ch == 'x' ? 0.75f : ch == 'o' ? 0.45f : 0.0f;
      if (level == 0.0f && ch != '.' && ch != '-') line.fail(std::string("drum grids use x X o . -, not '") + ch + "'");
      if (level > 0) out.push_back({inst, beat, step, 60.0, static_cast<float>(level * vscale)});
      continue;
    }
    if (ch == '-') {
      // Extends every note of the last step, so a whole chord is held together. It keeps its
      // pitches even if the chord line changes meanwhile. After a '.' the list is empty and '-'
      // stays silent.
      for (size_t idx : open) out[idx].length += step;
      continue;
    }
    open.clear();
    if (ch == '.') continue;
    if (chords.empty()) line.fail("a chord grid needs a 'chords' line in the pattern");
    auto ps = degreePitches(chordAt(chords, beat), ch, octave);
    if (ps.empty()) line.fail(std::string("chord grids use 1-9 b f c . -, not '") + ch + "'");
    for (double p : ps) {
      open.push_back(out.size());
      out.push_back({inst, beat, step, p + transpose, static_cast<float>(0.8 * vscale)});
    }
  }
  // Applied after the holds: "1--." at resolution 16 lasts 0.75 beats, or 0.675 with the default
  // gate of 0.9.
  if (!ins.isDrum())
    for (size_t k = first; k < out.size(); ++k) out[k].length *= gate;
}

// A pattern as collected by parseSong, then filled in by buildPattern. The SourceLine pointers
// refer to parseSong's own vector of lines, so they are valid only while that function runs.
struct PatternSource {
  std::string name;
  int bars = 1;
  const SourceLine* head = nullptr;
  const SourceLine* chords = nullptr;
  std::vector<std::pair<std::string, std::vector<const SourceLine*>>> voices;  // in order of first use
  // Start times count from the start of the pattern; parseSong shifts copies of them for each time
  // the pattern is played.
  std::vector<NoteEvent> events;
  double beats = 0;
};

// Builds the events of one pattern. It needs the final meter, transpose and instrument list, so it
// runs after all lines are read.
void buildPattern(Song& song, PatternSource& pat) {
  pat.beats = static_cast<double>(pat.bars * song.beatsPerBar);
  std::vector<Chord> chords;
  if (pat.chords) chords = parseChords(*pat.chords, splitWords(pat.chords->text), pat.bars, song.beatsPerBar);
  for (auto& [key, lines] : pat.voices) {
    // Only the part before '.' names the instrument: "lead" and "lead.2" are two voices of one
    // instrument that sound together, and each must fill the pattern by itself.
    std::string instName = key.substr(0, key.find('.'));
    int inst = -1;
    for (size_t k = 0; k < song.instruments.size(); ++k)
      if (song.instruments[k].name == instName) inst = static_cast<int>(k);
    if (inst < 0) lines.front()->fail("no instrument named '" + instName + "'");
    const Instrument& ins = song.instruments[static_cast<size_t>(inst)];
    std::vector<std::string> words;
    std::string text;
    // Lines with the same key are joined into one long voice, so octave, length and velocity carry
    // over from line to line. Both forms are gathered: words for parseGrid, and raw text for
    // parseNotes. The voice name is cut off in each.
    for (const SourceLine* l : lines) {
      auto w = splitWords(l->text);
      words.insert(words.end(), w.begin() + 1, w.end());
      text += l->text.substr(l->text.find_first_of(" \t") == std::string::npos ? l->text.size() : l->text.find_first_of(" \t"));
      text += ' ';
    }
    // Drums are read as grids without further marking. A pitched voice becomes one only if its
    // first word starts with ':' and has more after it, such as ":16"; otherwise it is read as
    // notes.
    bool grid = ins.isDrum() || (!words.empty() && words[0].size() > 1 && words[0][0] == ':');
    if (grid) parseGrid(*lines.front(), words, ins, inst, chords, pat.beats, song.transpose, pat.events);
    else parseNotes(*lines.front(), text, inst, pat.beats, song.transpose, pat.events);
  }
}

}  // namespace

// Loads a list of instruments that parseSong can take as its shared set. A name that appears twice
// keeps its first position with the later settings.
std::vector<Instrument> parseInstruments(const std::string& path) {
  std::vector<Instrument> list;
  for (const SourceLine& line : readLines(path)) {
    auto words = splitWords(line.text);
    if (words[0] != "inst") line.fail("only 'inst' lines belong here");
    putInstrument(list, parseInstrument(line, words));
  }
  return list;
}

// Works as a small state machine: inPattern decides whether a line is a setting or belongs to the
// latest pattern. Patterns may be played in an order different from the one they are written in,
// because play is resolved at the end.
Song parseSong(const std::string& path, const std::string& name, const std::vector<Instrument>& shared) {
  Song song;
  song.name = name;
  song.instruments = shared;
  // Must outlive the patterns and stay unmodified, as they and playLine keep pointers into it.
  const std::vector<SourceLine> lines = readLines(path);
  std::vector<PatternSource> patterns;
  const SourceLine* playLine = nullptr;
  bool inPattern = false;
  for (const SourceLine& line : lines) {
    auto words = splitWords(line.text);
    const std::string& w = words[0];
    if (w == "tempo" || w == "meter" || w == "transpose") {
      // Tempo, meter and transpose apply to the whole song, so they can't change between patterns.
      if (inPattern) line.fail("'" + w + "' belongs before the patterns");
      if (words.size() != 2) line.fail(w + " takes one number");
      double v = parseNumber(line, words[1]);
      if (w == "tempo") {
        if (v < 30 || v > 300) line.fail("tempo must be 30..300");
        song.tempo = v;
      } else if (w == "meter") {
        if (v < 2 || v > 12 || v != std::floor(v)) line.fail("meter must be 2..12 beats");
        song.beatsPerBar = static_cast<int>(v);
      } else {
        if (v < -24 || v > 24 || v != std::floor(v)) line.fail("transpose must be -24..24");
        song.transpose = static_cast<int>(v);
      }
    } else if (w == "echo") {
      if (words.size() != 3) line.fail("echo BEATS FEEDBACK");
      song.echoBeats = parseNumber(line, words[1]);
      song.echoFeedback = parseNumber(line, words[2]);
      if (song.echoBeats <= 0 || song.echoBeats > 8 || song.echoFeedback < 0 || song.echoFeedback > 0.9)
        line.fail("echo beats must be 0..8 and feedback 0..0.9");
    } else if (w == "inst") {
      if (inPattern) line.fail("'inst' belongs before the patterns");
      putInstrument(song.instruments, parseInstrument(line, words));
    } else if (w == "pattern") {
      if (words.size() != 3 || !validName(words[1])) line.fail("pattern NAME BARS");
      PatternSource p;
      p.name = words[1];
      double bars = parseNumber(line, words[2]);
      if (bars < 1 || bars > 64 || bars != std::floor(bars)) line.fail("bars must be 1..64");
      p.bars = static_cast<int>(bars);
      p.head = &line;
      for (const auto& q : patterns)
        if (q.name == p.name) line.fail("pattern '" + p.name + "' is defined twice");
      patterns.push_back(p);
      inPattern = true;
    } else if (w == "play") {
      if (playLine) line.fail("only one 'play' line");
      playLine = &line;
      // Closes the current pattern. Settings, instruments and further patterns may follow, and
      // they still count for the whole song, since nothing has been built yet.
      inPattern = false;
    } else if (inPattern) {
      PatternSource& p = patterns.back();
      if (w == "chords") {
        if (p.chords) line.fail("only one 'chords' line per pattern");
        p.chords = &line;
      } else {
        if (words.size() < 2) line.fail("'" + w + "' has no notes");
        auto it = std::find_if(p.voices.begin(), p.voices.end(), [&](const auto& v) { return v.first == w; });
        // A vector keeps the voices in written order, and so the order of the events too.
        if (it == p.voices.end()) p.voices.push_back({w, {&line}});
        else it->second.push_back(&line);
      }
    } else {
      line.fail("unexpected '" + w + "'");
    }
  }
  if (!playLine) throw SourceError(path + ": no 'play' line");
  // Patterns that are never played are built as well, so their errors are reported too.
  for (PatternSource& p : patterns) buildPattern(song, p);
  auto words = splitWords(playLine->text);
  for (size_t i = 1; i < words.size(); ++i) {
    std::string pname = words[i];
    int times = 1;
    size_t star = pname.find('*');
    if (star != std::string::npos) {
      times = static_cast<int>(parseNumber(*playLine, pname.substr(star + 1)));
      if (times < 1 || times > 64) playLine->fail("bad repeat count in '" + pname + "'");
      pname = pname.substr(0, star);
    }
    auto it = std::find_if(patterns.begin(), patterns.end(), [&](const auto& p) { return p.name == pname; });
    if (it == patterns.end()) playLine->fail("no pattern named '" + pname + "'");
    // Each play appends a shifted copy of the events. With A of 16 beats and B of 8, "A*2 B" puts
    // A at 0 and 16 and B at 32, for a total of 40.
    for (int t = 0; t < times; ++t) {
      for (NoteEvent e : it->events) {
        e.start += song.totalBeats;
        song.notes.push_back(e);
      }
      song.totalBeats += it->beats;
    }
  }
  if (song.totalBeats <= 0) playLine->fail("nothing to play");
  return song;
}

// ---- rendering ----------------------------------------------------------------------------

namespace {

// The mix all notes add into: two output channels, and a mono send that feeds only the echo. The
// three have equal length, which lets the renderers check against left alone.
struct Bus {
  std::vector<float> left, right, send;
};

// Adds one note to the bus: gateLen samples of attack, decay and sustain, then the release. The
// waveform is read at the current phase before the phase advances.
void renderPitched(const Instrument& in, const NoteEvent& ev, size_t start, size_t gateLen, Bus& bus) {
  const size_t rel = static_cast<size_t>(in.release * kRate);
  // Clipped to the space left in the buffer. The inner min keeps the unsigned subtraction from
  // wrapping when start lies past the end.
  const size_t total = std::min(gateLen + rel, bus.left.size() - std::min(start, bus.left.size()));
  const double freq = midiToHz(ev.pitch);
  // Equal-power panning scaled so that the centre leaves the level unchanged: pan 0 gives 1 on
  // both sides, pan -1 gives about 1.414 left and 0 right.
  const float panL = static_cast<float>(std::cos((in.pan + 1) * kPi / 4) * std::sqrt(2.0));
  const float panR = static_cast<float>(std::sin((in.pan + 1) * kPi / 4) * std::sqrt(2.0));
  auto adsr = [&](double t) {
    if (t < in.attack) return t / in.attack;
    return in.sustain + (1 - in.sustain) * std::exp(-(t - in.attack) / in.decay);
  };
  // The level at which the gate ends and the release begins, so there is no jump even in
  // mid-attack: a gate of 0.05 s with an attack of 0.1 s releases from 0.5.
  const double gateLevel = adsr(static_cast<double>(gateLen) / kRate);
  // The decay part of the envelope, one multiplication a sample.
  const size_t attackLen = static_cast<size_t>(in.attack * kRate);
  const double decayStep = std::exp(-1.0 / (in.decay * kRate));
  double decaying = 1.0;
  double fmFade = 1.0;
  const double fmFadeStep = std::exp(-1.0 / (in.fmIndexDecay * kRate));
  static const double kDetune[3] = {-1, 0, 1};
  float detuneStep[3];
  // Detune is in cents: 20 makes the outer two saws about 1.0116 times lower and higher than the
  // middle one.
  for (int k = 0; k < 3; ++k) detuneStep[k] = static_cast<float>(std::pow(2.0, kDetune[k] * in.detune / 1200.0));
  // With both lp and lpenv at 0 the filter is left out entirely.
  const bool filtered = in.lowpass > 0 || in.lpEnv > 0;
  Svf lp;
  double ph[3] = {0, 0, 0}, mod = 0;
  const float amp = static_cast<float>(in.gain * ev.velocity);
  for (size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env;
    if (i >= gateLen) {
      // The ramp argument runs from 1 towards 0 across the release, scaled by the level reached at
      // the gate end.
      env = gateLevel * smoothRamp(1.0f - static_cast<float>(i - gateLen) / static_cast<float>(rel));
    } else if (i < attackLen) {
      env = t / in.attack;
    } else {
      env = in.sustain + (1 - in.sustain) * decaying;
      decaying *= decayStep;
    }
    double f = freq;
    if (in.vibDepth > 0) {
      // The vibrato waits for its delay, then grows to full depth over a quarter of a second.
      double depth = in.vibDepth * std::clamp((t - in.vibDelay) / 0.25, 0.0, 1.0);
      f *= 1.0 + depth * 0.05776 * std::sin(static_cast<float>(2 * kPi * in.vibRate * t));  // ln 2 / 12 per semitone
    }
    const float dt = static_cast<float>(f / kRate);
    float s = 0;
    switch (in.kind) {
      case InstKind::Sine: s = std::sin(static_cast<float>(2 * kPi * ph[0])); break;
      case InstKind::Tri: s = triAt(static_cast<float>(ph[0])); break;
      case InstKind::Saw: s = sawAt(static_cast<float>(ph[0]), dt); break;
      case InstKind::Pulse: s = pulseAt(static_cast<float>(ph[0]), dt, static_cast<float>(in.duty)); break;
      case InstKind::SuperSaw:
        for (int k = 0; k < 3; ++k) {
          float dk = dt * detuneStep[k];
          s += sawAt(static_cast<float>(ph[k]), dk) * 0.5f;
          ph[k] += dk;
          ph[k] -= std::floor(ph[k]);
        }
        break;
      case InstKind::Organ: {
        const float w = static_cast<float>(2 * kPi * ph[0]);
        s = (std::sin(w) + 0.5f * std::sin(2 * w) + 0.25f * std::sin(3 * w) + 0.12f * std::sin(4 * w)) * 0.6f;
        break;
      }
      case InstKind::Fm: {
        // The index falls from its full value towards 35% of it, and harder notes sound brighter.
        // At velocity 0.8 an index of 4 starts at 4 and approaches 1.4.
        const double index = in.fmIndex * (0.35 + 0.65 * fmFade) * ev.velocity / 0.8;
        fmFade *= fmFadeStep;
        mod += dt * in.fmRatio;
        mod -= std::floor(mod);
        s = std::sin(static_cast<float>(2 * kPi * ph[0] + index * std::sin(static_cast<float>(2 * kPi * mod))));
        break;
      }
      case InstKind::Pluck:
        s = 0.6f * sawAt(static_cast<float>(ph[0]), dt) + 0.6f * triAt(static_cast<float>(ph[0]));
        break;
      default: break;
    }
    // SuperSaw has already advanced its three phases, the first included, so it must not step
    // again here.
    if (in.kind != InstKind::SuperSaw) {
      ph[0] += dt;
      // Wrapping keeps the phase small, so the casts to float don't lose precision on long notes.
      ph[0] -= std::floor(ph[0]);
    }
    if (filtered) {
      // The cutoff is updated every 16 samples to save work; i = 0 is among them, so the filter is
      // set before its first run. With lp=500, lpenv=2000 and velocity 0.8 it starts at 2500 and
      // moves towards 500.
      if ((i & 15) == 0)
        lp.set(static_cast<float>(in.lowpass + in.lpEnv * ev.velocity / 0.8 * std::exp(-t / in.lpDecay)), static_cast<float>(in.q));
      s = lp.run(s);
    }
    const float v = s * static_cast<float>(env) * amp;
    bus.left[start + i] += v * panL;
    bus.right[start + i] += v * panR;
    if (in.echo > 0) bus.send[start + i] += v * static_cast<float>(in.echo);
  }
}

// Adds one drum hit to the bus. The first switch picks a length, the second the filter setting,
// and the third makes the sound from a swept or fixed tone, filtered noise or both. The sound
// depends on the seed, so equal seeds give equal hits.
void renderDrum(const Instrument& in, const NoteEvent& ev, size_t start, uint32_t seed, Bus& bus) {
  double len = 0.3;
  switch (in.kind) {
    case InstKind::Kick: len = 0.5; break;
    case InstKind::Snare: len = 0.35; break;
    case InstKind::Hat: len = 0.08; break;
    case InstKind::OpenHat: len = 0.4; break;
    case InstKind::Clap: len = 0.35; break;
    case InstKind::Tom: len = 0.5; break;
    case InstKind::Crash: len = 1.8; break;
    case InstKind::Shaker: len = 0.1; break;
    case InstKind::Rim: len = 0.06; break;
    case InstKind::Taiko: len = 0.8; break;
    default: break;
  }
  const double D = in.drumDecay;
  // The decay setting stretches the length along with the main fade times. The longest case is a
  // crash with decay 3: 1.8 * 3 = 5.4 s.
  len *= D;
  const size_t total = std::min(static_cast<size_t>(len * kRate), bus.left.size() - std::min(start, bus.left.size()));
  const float panL = static_cast<float>(std::cos((in.pan + 1) * kPi / 4) * std::sqrt(2.0));
  const float panR = static_cast<float>(std::sin((in.pan + 1) * kPi / 4) * std::sqrt(2.0));
  Rng rng(seed);
  Svf f1;
  double ph = 0, metal[6] = {0, 0, 0, 0, 0, 0};
  // Uneven ratios between the six square waves give a metallic clang instead of a clear pitch.
  static const double kMetalRatios[6] = {1.0, 1.4471, 1.617, 1.9265, 2.5028, 2.6637};
  const double tune = in.tune;
  switch (in.kind) {
    case InstKind::Snare: f1.set(static_cast<float>(1800 * tune), 0.7f); break;
    case InstKind::Hat: case InstKind::OpenHat: f1.set(static_cast<float>(7500 * tune), 0.9f); break;
    case InstKind::Crash: f1.set(static_cast<float>(4000 * tune), 0.7f); break;
    case InstKind::Clap: f1.set(static_cast<float>(1100 * tune), 1.6f); break;
    case InstKind::Shaker: f1.set(static_cast<float>(6500 * tune), 1.2f); break;
    case InstKind::Rim: f1.set(static_cast<float>(2500 * tune), 1.0f); break;
    case InstKind::Taiko: f1.set(static_cast<float>(500 * tune), 0.7f); break;
    default: f1.set(3000, 0.7f); break;
  }
  auto metalAt = [&](double base) {
    float m = 0;
    for (int k = 0; k < 6; ++k) {
      metal[k] += base * kMetalRatios[k] / kRate;
      metal[k] -= std::floor(metal[k]);
      m += metal[k] < 0.5 ? 1.0f : -1.0f;
    }
    return m / 6.0f;
  };
  for (size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float n = rng.next();
    float s = 0;
    float band = 0, high = 0;
    switch (in.kind) {
      case InstKind::Kick: {
        // The pitch drops quickly from 48 * 3.2 = 153.6 Hz to 48 Hz at tune 1. The phase is
        // accumulated because the frequency changes with each sample. The short noise burst makes
        // the click.
        double f = 48 * tune * (1 + 2.2 * std::exp(-t / 0.028));
        ph += f / kRate;
        s = static_cast<float>(std::sin(2 * kPi * ph) * std::exp(-t / (0.16 * D)) + n * 0.25 * std::exp(-t / 0.003));
        break;
      }
      case InstKind::Snare: {
        ph += 185 * tune / kRate;
        f1.run(n, nullptr, &high);
        s = static_cast<float>(std::sin(2 * kPi * ph) * 0.55 * std::exp(-t / 0.045) +
                               high * 0.9 * std::exp(-t / (0.09 * D)));
        break;
      }
      case InstKind::Hat:
      case InstKind::OpenHat: {
        float m = metalAt(420 * tune) * 0.7f + n * 0.5f;
        f1.run(m, nullptr, &high);
        s = static_cast<float>(high * std::exp(-t / ((in.kind == InstKind::Hat ? 0.018 : 0.11) * D)));
        break;
      }
      case InstKind::Clap: {
        f1.run(n, &band);
        // Three 4 ms bursts begin at 0, 9 and 18 ms, and a longer tail joins the third. Taking the
        // maximum instead of the sum keeps the envelope from exceeding 1.
        double e = 0;
        for (int k = 0; k < 3; ++k)
          if (t >= k * 0.009) e = std::max(e, std::exp(-(t - k * 0.009) / 0.004));
        if (t >= 0.018) e = std::max(e, 0.6 * std::exp(-(t - 0.018) / (0.08 * D)));
        s = static_cast<float>(band * 2.2 * e);
        break;
      }
      case InstKind::Tom: {
        double f = 105 * tune * (1 + 0.6 * std::exp(-t / 0.05));
        ph += f / kRate;
        s = static_cast<float>(std::sin(2 * kPi * ph) * std::exp(-t / (0.17 * D)) + n * 0.12 * std::exp(-t / 0.01));
        break;
      }
      case InstKind::Crash: {
        float m = metalAt(330 * tune) * 0.6f + n * 0.6f;
        f1.run(m, nullptr, &high);
        s = static_cast<float>(high * std::exp(-t / (0.5 * D)));
        break;
      }
      case InstKind::Shaker: {
        f1.run(n, &band);
        s = static_cast<float>(band * 1.6 * smoothRamp(static_cast<float>(t / 0.012)) * std::exp(-t / (0.03 * D)));
        break;
      }
      case InstKind::Rim: {
        ph += 1650 * tune / kRate;
        f1.run(n, &band);
        // The phase isn't wrapped while it accumulates, so its fractional part is taken here.
        s = static_cast<float>((triAt(static_cast<float>(ph - std::floor(ph))) * 0.7 + band) * std::exp(-t / (0.01 * D)));
        break;
      }
      case InstKind::Taiko: {
        double f = 72 * tune * (1 + 0.5 * std::exp(-t / 0.04));
        ph += f / kRate;
        float slap = f1.run(n);
        s = static_cast<float>(std::sin(2 * kPi * ph) * std::exp(-t / (0.25 * D)) + slap * 0.9 * std::exp(-t / 0.03));
        break;
      }
      default: break;
    }
    // Soft edges: half a millisecond in, five out.
    float edge = smoothRamp(static_cast<float>(t / 0.0005)) *
                 smoothRamp(static_cast<float>((static_cast<double>(total - i) / kRate) / 0.005));
    // The fade-out counts back from total, so a hit that is cut short by the end of the buffer
    // also ends softly.
    const float v = s * edge * static_cast<float>(in.gain * ev.velocity);
    bus.left[start + i] += v * panL;
    bus.right[start + i] += v * panR;
    if (in.echo > 0) bus.send[start + i] += v * static_cast<float>(in.echo);
  }
}

// Runs a one-pole low-pass over a looping signal: the first pass only settles the filter, so
// the second starts exactly where the loop ends and the result loops too.
void loopLowpass(std::vector<float>& x, double cutoff) {
  const double a = std::exp(-2 * kPi * cutoff / kRate);
  double y = 0;
  // Only y carries over from this pass; x must stay unchanged until the second one has read it.
  for (float v : x) y = (1 - a) * v + a * y;
  for (float& v : x) {
    y = (1 - a) * v + a * y;
    v = static_cast<float>(y);
  }
}

}  // namespace

// Returns interleaved left and right samples for exactly one loop. The song must have a length
// above zero, which parseSong ensures, because positions are taken modulo the loop length.
std::vector<float> renderSong(const Song& song) {
  // Positions are rounded from the absolute beat each time, so rounding errors don't add up over
  // the song.
  auto toSample = [&](double beat) { return static_cast<size_t>(std::llround(beat * 60.0 / song.tempo * kRate)); };
  const size_t loopLen = toSample(song.totalBeats);
  // Extra room for what rings past the loop end. The limits in parseInstrument keep a release to 4
  // s and a drum hit to 5.4 s.
  const size_t tail = static_cast<size_t>(6 * kRate);
  Bus bus;
  bus.left.assign(loopLen + tail, 0.0f);
  bus.right.assign(loopLen + tail, 0.0f);
  bus.send.assign(loopLen + tail, 0.0f);
  uint32_t seed = 0x5eed;
  // The noise seed comes from the song name, and below also from the start sample and instrument.
  // The same song renders identically each time, while hits at different times get their own
  // seeds.
  for (char c : song.name) seed = hashMix(seed, static_cast<unsigned char>(c));
  for (const NoteEvent& ev : song.notes) {
    const Instrument& in = song.instruments[static_cast<size_t>(ev.inst)];
    const size_t start = toSample(ev.start);
    if (in.isDrum()) {
      renderDrum(in, ev, start, hashMix(seed, static_cast<uint32_t>(start * 31 + static_cast<size_t>(ev.inst))), bus);
    } else {
      size_t end = toSample(ev.start + ev.length);
      // Very short notes are stretched to 64 samples, which also covers an end that rounds to the
      // same sample as the start.
      renderPitched(in, ev, start, std::max<size_t>(end > start ? end - start : 1, 64), bus);
    }
  }
  // Whatever rings past the loop end sounds again at its start.
  for (auto* ch : {&bus.left, &bus.right, &bus.send}) {
    // The modulo matters for loops shorter than the tail: with a loop of 2 s, the 6 s tail is laid
    // over it three times. The send is folded too, so the echo sees the complete loop.
    for (size_t i = loopLen; i < ch->size(); ++i) (*ch)[i % loopLen] += (*ch)[i];
    ch->resize(loopLen);
  }
  // A darkened echo that bounces between the sides; it wraps around the loop like everything else.
  if (song.echoFeedback > 0) {
    loopLowpass(bus.send, 3500);
    const size_t delay = std::max<size_t>(1, toSample(song.echoBeats));
    double g = 1.0;
    // The first repeat has the full send level, and each later one is multiplied by the feedback.
    // At 0.5 there are eight repeats, the last at about 0.008, before the level drops below the
    // limit.
    for (int k = 1; g > 0.004 && k < 64; ++k, g *= song.echoFeedback) {
      std::vector<float>& dst = (k & 1) ? bus.left : bus.right;
      // Repeats longer than the loop wrap around. With a loop of 100 samples and a shift of 30,
      // sample 0 receives send[70] and sample 30 receives send[0]; the two loops below are the
      // parts before and after that wrap.
      const size_t shift = (delay * static_cast<size_t>(k)) % loopLen;
      const float gf = static_cast<float>(g);
      for (size_t n = 0; n < shift; ++n) dst[n] += gf * bus.send[n + loopLen - shift];
      for (size_t n = shift; n < loopLen; ++n) dst[n] += gf * bus.send[n - shift];
    }
  }
  std::vector<float> out(loopLen * 2);
  for (size_t i = 0; i < loopLen; ++i) {
    out[2 * i] = bus.left[i];
    out[2 * i + 1] = bus.right[i];
  }
  return out;
}

}  // namespace snd
