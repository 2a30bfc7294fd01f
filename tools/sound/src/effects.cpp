/*
 * Turns the effect text file into layer descriptions and renders them to samples. parseEffects
 * reads line by line: an "effect" line opens an entry and each "layer" line goes to the latest one
 * through addLayer, which expands sequences and repeats into plain layers. Rendering therefore
 * knows nothing of notes or copies: renderEffect lets renderLayer add one layer after another into
 * a shared mono buffer. Noise seeds are fixed while parsing, so rendering the same Effect again
 * gives the same samples.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "dsp.h"

namespace snd {

namespace {

// Splits "880>440>220" into three points; text without '>' gives one.
std::vector<double> parseGlide(const SourceLine& line, const std::string& text) {
  std::vector<double> points;
  size_t start = 0;
  while (true) {
    size_t gt = text.find('>', start);
    // On the last piece gt is npos, which makes the count huge, and substr then takes the rest of
    // the text.
    points.push_back(parseFrequency(line, text.substr(start, gt - start)));
    if (gt == std::string::npos) break;
    start = gt + 1;
  }
  return points;
}

Wave parseWave(const SourceLine& line, const std::string& w) {
  if (w == "sine") return Wave::Sine;
  if (w == "tri") return Wave::Tri;
  if (w == "saw") return Wave::Saw;
  if (w == "pulse") return Wave::Pulse;
  if (w == "noise") return Wave::Noise;
  if (w == "metal") return Wave::Metal;
  if (w == "fm") return Wave::Fm;
  // Nothing is returned after this call, so fail must leave by throwing.
  line.fail("unknown wave '" + w + "'");
}

// Reads one "layer" line, checks its ranges and appends one or more layers to fx. With seq and rep
// together the counts multiply: 3 notes repeated 4 times append 12 layers.
void addLayer(const SourceLine& line, Effect& fx, const std::vector<std::string>& words) {
  Params p = parseParams(line, words, 1);
  p.allowOnly({"wave", "f", "glide", "at", "len", "a", "r", "decay", "gain", "duty", "lp", "q", "hp", "vib",
               "trem", "ratio", "index", "idecay", "seq", "step", "rep", "every", "repgain"});
  Layer L;
  L.wave = parseWave(line, p.text("wave", "sine"));
  if (p.has("f")) L.freq = parseGlide(line, p.text("f", ""));
  else if (L.wave != Wave::Noise) L.freq = {440.0};
  L.linearGlide = p.text("glide", "exp") == "lin";
  L.at = p.number("at", 0, 0, 10);
  L.len = p.number("len", 0.1, 0.005, 10);
  // Every edge gets a ramp: at least 1 ms in and 3 ms out.
  L.attack = std::max(0.001, p.number("a", 0.002, 0, 10));
  L.release = std::max(0.003, p.number("r", 0.02, 0, 10));
  L.decay = p.number("decay", 0, 0, 100);
  L.gain = p.number("gain", 1, 0, 4);
  L.duty = p.number("duty", 0.5, 0.02, 0.98);
  if (p.has("lp")) L.lowpass = parseGlide(line, p.text("lp", ""));
  L.q = p.number("q", 0.707, 0.3, 20);
  L.highpass = p.number("hp", 0, 0, 20000);
  if (p.has("vib")) {
    auto v = p.numbers("vib");
    if (v.size() != 2) line.fail("vib=rate,semitones");
    L.vibRate = v[0], L.vibDepth = v[1];
  }
  if (p.has("trem")) {
    auto v = p.numbers("trem");
    if (v.size() != 2) line.fail("trem=rate,depth");
    L.tremRate = v[0], L.tremDepth = std::clamp(v[1], 0.0, 1.0);
  }
  L.fmRatio = p.number("ratio", 2, 0.01, 32);
  L.fmIndex = p.number("index", 0, 0, 50);
  L.fmIndexDecay = p.number("idecay", 0, 0, 100);
  // The seed comes from the line number and the layers already present, so moving a noise layer in
  // the text file changes its exact samples.
  L.seed = hashMix(static_cast<uint32_t>(line.number), static_cast<uint32_t>(fx.layers.size() + 1));
  // The attack has priority when the two ramps do not fit: len 0.1, attack 0.09 and release 0.02
  // leave a release of 0.01.
  if (L.attack + L.release > L.len) L.release = std::max(0.003, L.len - L.attack);

  // A note sequence becomes one layer per note; a repeat becomes fading copies.
  std::vector<Layer> expanded;
  if (p.has("seq")) {
    double step = p.number("step", 0.08, 0.01, 5);
    std::vector<double> notes;
    std::istringstream in(p.text("seq", ""));
    std::string item;
    while (std::getline(in, item, ',')) notes.push_back(parseFrequency(line, item));
    if (notes.empty()) line.fail("empty seq");
    // len covers the whole sequence, and the last note gets what remains: len 0.5 with four notes
    // at step 0.08 gives it 0.26 s. Less than half a step is refused.
    double lastLen = L.len - step * static_cast<double>(notes.size() - 1);
    if (lastLen < step * 0.5) line.fail("len is too short for the seq");
    for (size_t k = 0; k < notes.size(); ++k) {
      Layer n = L;
      n.at = L.at + step * static_cast<double>(k);
      n.len = k + 1 == notes.size() ? lastLen : step;
      // The note replaces any glide given by f, so each note holds a steady pitch.
      n.freq = {notes[k]};
      n.release = std::min(L.release, n.len - n.attack);
      // A separate seed per note keeps noise layers from repeating the same samples.
      n.seed = hashMix(L.seed, static_cast<uint32_t>(k));
      expanded.push_back(n);
    }
  } else {
    expanded.push_back(L);
  }
  int reps = static_cast<int>(p.number("rep", 1, 1, 64));
  double every = p.number("every", 0.1, 0.005, 10);
  double repGain = p.number("repgain", 1, 0, 2);
  for (int r = 0; r < reps; ++r)
    for (const Layer& e : expanded) {
      Layer c = e;
      c.at += every * r;
      // Copy 0 keeps its gain since any power 0 is 1, even for repgain 0. With repgain 0.5 the
      // copies follow at 1, 0.5, 0.25.
      c.gain *= std::pow(repGain, r);
      c.seed = hashMix(e.seed, static_cast<uint32_t>(r + 101));
      fx.layers.push_back(c);
    }
}

// Frequency of a glide at fraction u (0..1) of the layer.
double glideAt(const std::vector<double>& pts, double u, bool linear) {
  if (pts.size() == 1) return pts[0];
  double x = std::clamp(u, 0.0, 1.0) * static_cast<double>(pts.size() - 1);
  // The cap makes u = 1 use the last segment with f = 1 instead of reading past the end.
  size_t i = std::min(static_cast<size_t>(x), pts.size() - 2);
  double f = x - static_cast<double>(i);
  if (linear) return pts[i] + (pts[i + 1] - pts[i]) * f;
  // Equal steps of u give equal pitch ratios, so the points must not be zero here.
  return pts[i] * std::pow(pts[i + 1] / pts[i], f);
}

// Adds one layer to out, which grows to fit the layer's end and never shrinks, so layers may
// overlap and come in any order.
void renderLayer(const Layer& L, std::vector<float>& out) {
  const size_t start = static_cast<size_t>(std::llround(L.at * kRate));
  const size_t n = static_cast<size_t>(std::llround(L.len * kRate));
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  Rng rng(L.seed);
  Svf lp;
  HighPass1 hp;
  if (L.highpass > 0) hp.set(static_cast<float>(L.highpass));
  static const double kMetalRatios[6] = {1.0, 1.4471, 1.617, 1.9265, 2.5028, 2.6637};
  double phase = 0, modPhase = 0, holdPhase = 0;
  double metal[6] = {0, 0, 0, 0, 0, 0};
  float held = 0;
  // Dividing by n - 1 makes the last sample reach the final glide point exactly.
  const double invLen = 1.0 / std::max(1.0, static_cast<double>(n - 1));
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = static_cast<double>(i) * invLen;
    double f = L.freq.empty() ? 0.0 : glideAt(L.freq, u, L.linearGlide);
    // Depth is in semitones: 12 swings the pitch an octave each way.
    if (L.vibDepth > 0) f *= std::pow(2.0, L.vibDepth * std::sin(2 * kPi * L.vibRate * t) / 12.0);
    const double dt = f / kRate;
    float s = 0;
    switch (L.wave) {
      case Wave::Sine: s = static_cast<float>(std::sin(2 * kPi * phase)); break;
      case Wave::Tri: s = triAt(static_cast<float>(phase)); break;
      case Wave::Saw: s = sawAt(static_cast<float>(phase), static_cast<float>(dt)); break;
      case Wave::Pulse: s = pulseAt(static_cast<float>(phase), static_cast<float>(dt), static_cast<float>(L.duty)); break;
      case Wave::Noise:
        if (f <= 0) {
          s = rng.next();
        } else {  // sample-and-hold noise: lower rates sound coarser
          holdPhase += dt;
          // At f = 4410, dt is 0.1 and each value is held for about ten samples. The first sample
          // draws at once, or the layer would open with silence.
          if (holdPhase >= 1.0 || i == 0) {
            holdPhase -= std::floor(holdPhase);
            held = rng.next();
          }
          s = held;
        }
        break;
      case Wave::Metal:
        // Six square waves at unrelated ratios give a clangorous tone without a clear pitch;
        // dividing by six keeps the sum within -1..1.
        for (int k = 0; k < 6; ++k) {
          metal[k] += dt * kMetalRatios[k];
          metal[k] -= std::floor(metal[k]);
          s += metal[k] < 0.5 ? 1.0f : -1.0f;
        }
        s *= 1.0f / 6.0f;
        break;
      case Wave::Fm: {
        double index = L.fmIndex * (L.fmIndexDecay > 0 ? std::exp(-t / L.fmIndexDecay) : 1.0);
        modPhase += dt * L.fmRatio;
        modPhase -= std::floor(modPhase);
        s = static_cast<float>(std::sin(2 * kPi * phase + index * std::sin(2 * kPi * modPhase)));
        break;
      }
    }
    // Phase is accumulated rather than computed from f * t, so a gliding or vibrating pitch bends
    // without jumps. Wrapping to 0..1 is what the wave functions expect.
    phase += dt;
    phase -= std::floor(phase);
    if (!L.lowpass.empty()) {
      // The cutoff is refreshed every 16 samples, about 0.36 ms, to save the tangent in set.
      // Sample 0 is included, so the filter has coefficients before its first run.
      if ((i & 15) == 0) lp.set(static_cast<float>(glideAt(L.lowpass, u, false)), static_cast<float>(L.q));
      s = lp.run(s);
    }
    if (L.highpass > 0) s = hp.run(s);
    double amp = L.gain;
    amp *= smoothRamp(static_cast<float>(t / L.attack));
    // This ramp counts back from the layer's end and multiplies with the attack, so the two may
    // overlap.
    amp *= smoothRamp(static_cast<float>((L.len - t) / L.release));
    if (L.decay > 0) amp *= std::exp(-t / L.decay);
    // The sine is mapped to 0..1, so depth 0.6 moves the gain between 1 and 0.4 and never raises
    // it.
    if (L.tremDepth > 0) amp *= 1.0 - L.tremDepth * (0.5 + 0.5 * std::sin(2 * kPi * L.tremRate * t));
    out[start + i] += static_cast<float>(s * amp);
  }
}

}  // namespace

std::vector<Effect> parseEffects(const std::string& path) {
  std::vector<Effect> effects;
  for (const SourceLine& line : readLines(path)) {
    auto words = splitWords(line.text);
    if (words[0] == "effect") {
      if (words.size() < 2) line.fail("effect needs a name");
      Effect fx;
      fx.name = words[1];
      fx.line = line.number;
      Params p = parseParams(line, words, 2);
      p.allowOnly({"level"});
      fx.levelDb = p.number("level", 0, -30, 12);
      // Names must be unique because main looks effects up by name.
      for (const Effect& e : effects)
        if (e.name == fx.name) line.fail("effect '" + fx.name + "' is defined twice");
      effects.push_back(fx);
    } else if (words[0] == "layer") {
      if (effects.empty()) line.fail("layer before the first effect");
      addLayer(line, effects.back(), words);
    } else {
      line.fail("expected 'effect' or 'layer', got '" + words[0] + "'");
    }
  }
  // An effect without layers can only be recognised once the whole file is read, hence the stored
  // line number.
  for (const Effect& e : effects)
    if (e.layers.empty()) throw SourceError(path + ":" + std::to_string(e.line) + ": effect '" + e.name + "' has no layer");
  return effects;
}

// The length is the end of the latest layer; a first layer with at above 0 leaves silence in
// front.
std::vector<float> renderEffect(const Effect& effect) {
  std::vector<float> out;
  for (const Layer& L : effect.layers) renderLayer(L, out);
  return out;
}

}  // namespace snd
