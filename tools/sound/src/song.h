// Music: instruments, patterns of notes, chord-driven accompaniment and drum grids, read from
// small text files and rendered into a seamless stereo loop.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "text.h"

namespace snd {

enum class InstKind {
  Sine, Tri, Saw, Pulse, SuperSaw, Organ, Fm, Pluck,                 // pitched
  Kick, Snare, Hat, OpenHat, Clap, Tom, Crash, Shaker, Rim, Taiko,  // drums
};

struct Instrument {
  std::string name;
  InstKind kind = InstKind::Sine;
  double attack = 0.005, decay = 0.15, sustain = 0.7, release = 0.08;  // seconds, level 0..1
  double gain = 0.5, pan = 0;
  double duty = 0.5, detune = 10;  // pulse width; supersaw spread in cents
  double lowpass = 0, q = 0.8, lpEnv = 0, lpDecay = 0.2;  // cutoff Hz (0 = open), envelope Hz
  double vibRate = 5.5, vibDepth = 0, vibDelay = 0.25;     // Hz, semitones, seconds
  double echo = 0;                                         // send to the song's echo
  double fmRatio = 1, fmIndex = 1, fmIndexDecay = 0.4;
  double tune = 1, drumDecay = 1;                          // drums: pitch and length factors
  bool isDrum() const { return kind >= InstKind::Kick; }
};

struct NoteEvent {
  int inst = 0;
  double start = 0;     // beats from the start of the song
  double length = 1;    // beats the note is held (before its release)
  double pitch = 60;    // MIDI note number
  float velocity = 0.8f;
};

struct Song {
  std::string name;
  double tempo = 120;        // quarter notes a minute
  int beatsPerBar = 4;
  int transpose = 0;
  double echoBeats = 0.75, echoFeedback = 0.3;
  std::vector<Instrument> instruments;
  std::vector<NoteEvent> notes;
  double totalBeats = 0;
  double seconds() const { return totalBeats * 60.0 / tempo; }
};

// Instrument definitions shared by every song ("inst" lines only).
std::vector<Instrument> parseInstruments(const std::string& path);
Song parseSong(const std::string& path, const std::string& name, const std::vector<Instrument>& shared);

// Interleaved stereo samples at kRate, exactly one loop long: whatever rings past the end
// (releases, drum tails, echoes) is folded back onto the start, so the last sample runs straight
// into the first. Not yet normalised.
std::vector<float> renderSong(const Song& song);

}  // namespace snd
