// Sound effects: each one is a few layers (a tone or noise with a pitch glide, an envelope and
// a filter), described in a small text file and mixed into one mono buffer.
#pragma once

#include <string>
#include <vector>

#include "text.h"

namespace snd {

enum class Wave { Sine, Tri, Saw, Pulse, Noise, Metal, Fm };

struct Layer {
  Wave wave = Wave::Sine;
  std::vector<double> freq;  // glide points in Hz, spread evenly over the layer
  bool linearGlide = false;
  double at = 0, len = 0.1;
  double attack = 0.002, release = 0.02, decay = 0;  // seconds; decay 0 = none
  double gain = 1.0, duty = 0.5;
  std::vector<double> lowpass;  // cutoff glide points; empty = none
  double q = 0.707;
  double highpass = 0;
  double vibRate = 0, vibDepth = 0;   // Hz, semitones
  double tremRate = 0, tremDepth = 0; // Hz, 0..1
  double fmRatio = 2, fmIndex = 0, fmIndexDecay = 0;
  uint32_t seed = 1;
};

struct Effect {
  std::string name;
  double levelDb = 0;  // loudness offset from the common effect target
  std::vector<Layer> layers;
  int line = 0;
};

// Reads every "effect" block of the file; throws SourceError with file:line on a mistake.
std::vector<Effect> parseEffects(const std::string& path);
// Mono samples at kRate, not yet normalised.
std::vector<float> renderEffect(const Effect& effect);

}  // namespace snd
