// Levels, 16-bit WAV files and the MP3 encoder.
#pragma once

#include <string>
#include <vector>

namespace snd {

// The loudness targets of the whole set (see docs/sound.md).
constexpr double kCeilingDb = -1.0;        // no sample above this
constexpr double kEffectShortRmsDb = -12;  // loudest 50 ms of an effect
constexpr double kMusicRmsDb = -15;        // whole loop of a piece of music

struct Levels {
  double peakDb = -240, rmsDb = -240, shortRmsDb = -240;
};
Levels measure(const std::vector<float>& samples, int channels);

// Scales an effect so its loudest 50 ms sit at the effect target plus levelDb, never letting a
// peak pass the ceiling.
void normaliseEffect(std::vector<float>& mono, double levelDb);
// Scales music to the music target; peaks above the knee are rounded off smoothly (sample by
// sample, so a seamless loop stays seamless).
void normaliseMusic(std::vector<float>& stereo);

// 16-bit PCM at 44100 Hz, written to a temporary name and renamed, so no half file is left.
void writeWav(const std::string& path, const std::vector<float>& samples, int channels);

// Encodes a WAV file to MP3 with lame at fixed settings; returns an empty string or the error.
std::string encodeMp3(const std::string& lame, const std::string& wavPath, const std::string& mp3Path, bool stereo);

}  // namespace snd
