/*
 * Measures loudness, scales sample buffers to the set's targets and turns them into WAV or MP3
 * files. The two normalise functions take their gain from measure and change the buffer in place,
 * so they have to run before writeWav. MP3 output takes a second step: encodeMp3 reads a WAV that
 * is already on disk and runs the external encoder on it. Both writers build a ".part" file beside
 * the target and rename it at the end. writeWav reports failure by throwing, while encodeMp3
 * returns a message that its caller must check.
 */
#include "audio_io.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "dsp.h"
#include "text.h"

extern char** environ;

namespace snd {

// Samples are interleaved and channels must be at least 1. An empty buffer keeps the -240 dB
// defaults, the same floor gainToDb gives for silence. A full-scale sine measures about 0 dB peak
// and -3 dB rms.
Levels measure(const std::vector<float>& x, int channels) {
  Levels lv;
  if (x.empty()) return lv;
  double peak = 0, sum = 0;
  for (float v : x) {
    peak = std::max(peak, static_cast<double>(std::fabs(v)));
    sum += static_cast<double>(v) * v;
  }
  lv.peakDb = gainToDb(peak);
  lv.rmsDb = gainToDb(std::sqrt(sum / static_cast<double>(x.size())));
  // Loudest 50 ms window, stepped every 5 ms.
  const size_t frames = x.size() / static_cast<size_t>(channels);
  // The window is 2205 frames and the hop 220. A sound shorter than that becomes one window over
  // its whole length, so its short rms equals its overall rms.
  const size_t win = std::min<size_t>(frames, kRate / 20);
  const size_t hop = kRate / 200;
  // prefix[i] holds the energy of the first i frames, so a window's energy is one subtraction
  // instead of a sum over 2205 frames.
  std::vector<double> prefix(frames + 1, 0.0);
  for (size_t i = 0; i < frames; ++i) {
    double e = 0;
    for (int c = 0; c < channels; ++c) e += static_cast<double>(x[i * channels + c]) * x[i * channels + c];
    // Dividing by channels keeps stereo on the same scale as mono.
    prefix[i + 1] = prefix[i] + e / channels;
  }
  double best = 0;
  for (size_t s = 0; s + win <= frames; s += hop) best = std::max(best, prefix[s + win] - prefix[s]);
  lv.shortRmsDb = gainToDb(std::sqrt(best / static_cast<double>(win)));
  return lv;
}

void normaliseEffect(std::vector<float>& mono, double levelDb) {
  Levels lv = measure(mono, 1);
  // Silence measures -240 dB and would otherwise ask for a gain of more than 200 dB.
  if (lv.peakDb < -200) return;
  double gainDb = kEffectShortRmsDb + levelDb - lv.shortRmsDb;
  // With a short rms of -20 dB and a level of 0, the target asks for +8 dB; a peak at -6 dB allows
  // +5 dB, so 5 wins and the effect stays quieter than its target.
  gainDb = std::min(gainDb, kCeilingDb - lv.peakDb);
  const float g = static_cast<float>(dbToGain(gainDb));
  for (float& v : mono) v *= g;
}

void normaliseMusic(std::vector<float>& stereo) {
  Levels lv = measure(stereo, 2);
  if (lv.peakDb < -200) return;
  const float g = static_cast<float>(dbToGain(kMusicRmsDb - lv.rmsDb));
  const float ceiling = static_cast<float>(dbToGain(kCeilingDb));
  // The ceiling is about 0.891 and the knee about 0.713.
  const float knee = ceiling * 0.8f;
  for (float& v : stereo) {
    float a = std::fabs(v * g);
    // The curve leaves the knee with slope 1 and flattens towards the ceiling: 0.891 becomes about
    // 0.849, and 1.5 lands just under 0.891.
    if (a > knee) a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    v = std::copysign(a, v);
  }
}

namespace {
// Bytes are split by hand, low byte first as WAV wants, so the result does not depend on the
// machine's byte order.
void put16(std::ofstream& f, uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  f.write(b, 2);
}
void put32(std::ofstream& f, uint32_t v) {
  put16(f, static_cast<uint16_t>(v & 0xffff));
  put16(f, static_cast<uint16_t>(v >> 16));
}
}  // namespace

void writeWav(const std::string& path, const std::vector<float>& x, int channels) {
  const std::string part = path + ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    if (!f) throw SourceError(part + ": cannot write");
    // x counts samples over all channels, two bytes each.
    const uint32_t dataBytes = static_cast<uint32_t>(x.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, static_cast<uint16_t>(channels));
    put32(f, kRate);
    put32(f, static_cast<uint32_t>(kRate * channels * 2));
    put16(f, static_cast<uint16_t>(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    std::vector<char> bytes(x.size() * 2);
    for (size_t i = 0; i < x.size(); ++i) {
      // Clamping comes first because a value beyond 16 bits would wrap to the opposite sign. The
      // scale is symmetric: -1 gives -32767.
      long v = std::lround(std::clamp(x[i], -1.0f, 1.0f) * 32767.0f);
      uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
      bytes[2 * i] = static_cast<char>(u & 0xff);
      bytes[2 * i + 1] = static_cast<char>(u >> 8);
    }
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw SourceError(part + ": write failed");
  }
  // The inner block has closed the stream by now, so the rename acts on a finished file.
  std::filesystem::rename(part, path);
}

std::string encodeMp3(const std::string& lame, const std::string& wavPath, const std::string& mp3Path, bool stereo) {
  const std::string part = mp3Path + ".part";
  // Fixed settings: constant bit rate, the encoder's default quality, no replay-gain scan and no
  // tags beyond the info frame that carries the encoder delay (decoders use it to cut the
  // padding, which keeps a loop gapless).
  std::vector<std::string> args = {lame, "--quiet", "--noreplaygain", "-q", "5", "--resample", "44.1",
                                   "-b", stereo ? "160" : "96", "-m", stereo ? "j" : "m", wavPath, part};
  // These pointers reach into the strings of args, which must stay unchanged until the spawn. No
  // shell is involved, so paths with spaces need no quoting.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The encoder is started by path, without a PATH search. posix_spawn returns its error code
  // instead of setting errno.
  int rc = posix_spawn(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) return "cannot start " + lame + ": " + std::strerror(rc);
  int status = 0;
  // A signal can interrupt the wait; trying again avoids leaving the child unreaped.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return std::string("waitpid: ") + std::strerror(errno);
  // Death by a signal counts as failure as well as a non-zero exit code, and the partial output is
  // deleted.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::remove(part.c_str());
    return lame + " failed on " + wavPath;
  }
  std::error_code ec;
  std::filesystem::rename(part, mp3Path, ec);
  if (ec) return mp3Path + ": " + ec.message();
  return {};
}

}  // namespace snd
