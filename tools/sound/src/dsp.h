// Small building blocks shared by the effect and music synthesisers: a seeded noise source,
// band-limited oscillators, a state-variable filter and a few conversions.
#pragma once

#include <cmath>
#include <cstdint>

namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// xorshift32: the same seed gives the same noise on every run and machine.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  uint32_t nextU() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  // Uniform in [-1, 1).
  float next() { return static_cast<float>(static_cast<int32_t>(nextU())) * (1.0f / 2147483648.0f); }
};

inline uint32_t hashMix(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x85ebca6bu ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  return h;
}

inline double midiToHz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double gainToDb(double g) { return g > 1e-12 ? 20.0 * std::log10(g) : -240.0; }

// Correction that removes the worst aliasing of a hard edge in saw and pulse waves.
inline float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

inline float sawAt(float t, float dt) { return 2.0f * t - 1.0f - polyBlep(t, dt); }

inline float pulseAt(float t, float dt, float duty) {
  float v = t < duty ? 1.0f : -1.0f;
  v += polyBlep(t, dt);
  float t2 = t - duty;
  if (t2 < 0.0f) t2 += 1.0f;
  v -= polyBlep(t2, dt);
  return v;
}

inline float triAt(float t) { return t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t; }

// Raised-cosine ramp 0..1 for x in [0, 1]: smooth edges without clicks.
inline float smoothRamp(float x) {
  if (x <= 0.0f) return 0.0f;
  if (x >= 1.0f) return 1.0f;
  return 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * x);
}

// Zero-delay state-variable filter (low, band and high pass outputs).
struct Svf {
  float ic1 = 0, ic2 = 0;
  float a1 = 0, a2 = 0, a3 = 0, k = 1.4142f;
  void set(float cutoffHz, float q) {
    float fc = std::fmin(std::fmax(cutoffHz, 10.0f), 0.45f * kRate);
    float g = std::tan(static_cast<float>(kPi) * fc / kRate);
    k = 1.0f / std::fmax(q, 0.3f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  // Returns the low-pass output; band and high are written when asked for.
  float run(float v0, float* band = nullptr, float* high = nullptr) {
    float v3 = v0 - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    if (band) *band = v1;
    if (high) *high = v0 - k * v1 - v2;
    return v2;
  }
};

// One-pole high-pass, enough to take the rumble and DC out of noise.
struct HighPass1 {
  float a = 0, prevIn = 0, prevOut = 0;
  void set(float cutoffHz) {
    float rc = 1.0f / (2.0f * static_cast<float>(kPi) * std::fmax(cutoffHz, 1.0f));
    float dt = 1.0f / kRate;
    a = rc / (rc + dt);
  }
  float run(float x) {
    float y = a * (prevOut + x - prevIn);
    prevIn = x;
    prevOut = y;
    return y;
  }
};

}  // namespace snd
