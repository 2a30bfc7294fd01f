// The generated sound set: every effect and piece of music the game loads exists, decodes with
// SDL_mixer, has a length that suits its use, and every piece of music loops without a click.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kOto = std::string(VELMORA_DATA_DIR) + "/oto/";

// "./oto/se/" + name + ".wav" (".mp3" for the last two), in index order.
const char* const kEffects[95] = {
    "janp", "zisinm", "ttaih", "SE_nazotoki", "SE_ピストル", "nbaku", "hanm", "sens", "zsub", "znag",
    "bnke", "SE_ホムーラン", "tfaua", "sityu", "SE_入水", "tosin", "tomar", "damet", "simu", "erab",
    "aito", "1up", "nnage", "tbaat", "jkot", "itam", "car", "dametk", "tzisi", "tdamage",
    "gotpa", "buuk", "mawa", "SE_火", "SE_雷", "SE_boyon", "SE_Win", "gong", "gong2", "tarid",
    "SE_Kansei", "SE_Hyosi", "SE_落ちる", "SE_ミサイル", "SE_箱破壊", "nato", "SE_TWin", "SE_Tmake", "SE_ターン", "maszu",
    "buya", "SE_太鼓", "SE_笛", "SE_雀1", "SE_雀2", "SE_雀3", "swich", "SE_HWin", "SE_Lose", "SE_ド",
    "SE_ソ", "skor", "SE_ベル", "SE_さかな", "SE_あつい", "SE_風", "qwap", "dWin", "tksmake", "SE_セリ大",
    "rasubosumae", "SE_羽無", "SE_山車", "SE_自動", "SE_トロッコ", "SE_きしゃ", "SE_きしゃ2", "SE_鉄", "mazi", "SE_へ",
    "heri", "SE_ラッパ", "SE_ため", "masta", "SE_バット", "tobu", "SE_ラッパ2", "SE_超地震", "SE_ロック", "masin",
    "SE_金", "SE_WINZ", "kaihu", "SE_バタン", "SE_ノック",
};

const char* const kMusic[17] = {
    "stage1.mp3",       "stage2.mp3",        "stage3.mp3",        "stage4.mp3",       "stage5.mp3",
    "nobel_sakura.mp3", "nobel_sumire1.mp3", "nobel_sumire2.mp3", "nobel_tukasa.mp3", "nobel_kaede.mp3",
    "nobel_tubaki.mp3", "title.mp3",         "opning.mp3",        "muteki.mp3",       "over.mp3",
    "boss.wav",         "ending.mp3",
};

constexpr int kRate = 44100;

std::string effectPath(int index) {
  return kOto + "se/" + kEffects[index] + (index >= 93 ? ".mp3" : ".wav");
}

// Decoded the way the game holds effects: 16-bit stereo at 44100 Hz.
struct Decoded {
  std::vector<int16_t> left, right;
  size_t bytes = 0;
  double seconds() const { return static_cast<double>(left.size()) / kRate; }
};

class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static bool decode(const std::string& path, Decoded& out) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return false;
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t frames = chunk->alen / 4;
    out.bytes = chunk->alen;
    out.left.resize(frames);
    out.right.resize(frames);
    for (size_t i = 0; i < frames; ++i) out.left[i] = s[2 * i], out.right[i] = s[2 * i + 1];
    Mix_FreeChunk(chunk);
    return true;
  }
};

int peakOf(const std::vector<int16_t>& x, size_t from, size_t to) {
  int p = 0;
  for (size_t i = from; i < to && i < x.size(); ++i) p = std::max(p, std::abs(static_cast<int>(x[i])));
  return p;
}

// Frames in one loop of a song, read from its source: "tempo", "meter", "pattern NAME BARS" and
// the "play" order ("NAME*N" plays a pattern N times).
size_t loopFrames(const std::string& file) {
  const std::string stem = file.substr(0, file.rfind('.'));
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tools/sound/data/songs/" + stem + ".song");
  double tempo = 120, meter = 4, beats = 0;
  std::map<std::string, double> bars;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string w;
    words >> w;
    if (w == "tempo") words >> tempo;
    if (w == "meter") words >> meter;
    if (w == "pattern") {
      std::string name;
      double n = 0;
      words >> name >> n;
      bars[name] = n;
    }
    if (w == "play")
      while (words >> w) {
        size_t star = w.find('*');
        double times = star == std::string::npos ? 1 : std::stod(w.substr(star + 1));
        beats += times * bars[w.substr(0, star)] * meter;
      }
  }
  return static_cast<size_t>(std::llround(beats * 60.0 / tempo * kRate));
}

TEST_F(SoundFiles, EveryEffectDecodesWithCleanEdgesAndASensibleLength) {
  for (int i = 0; i < 95; ++i) {
    SCOPED_TRACE("effect " + std::to_string(i) + " " + effectPath(i));
    Decoded d;
    ASSERT_TRUE(decode(effectPath(i), d)) << Mix_GetError();
    EXPECT_GE(d.seconds(), 0.03);
    EXPECT_LE(d.seconds(), 4.0);
    // Audible but not clipped: the loudest sample lies between -20 dBFS and full scale.
    const int peak = std::max(peakOf(d.left, 0, d.left.size()), peakOf(d.right, 0, d.right.size()));
    EXPECT_GT(peak, 3277);
    EXPECT_LT(peak, 32767);
    // Every edge is enveloped: the sound starts and ends at (near) silence, so no click
    // (the MP3 ones carry a little codec noise at the edges, hence 2 % of full scale).
    EXPECT_LT(std::abs(d.left.front()), 655);
    EXPECT_LT(std::abs(d.left.back()), 655);
    EXPECT_LT(peakOf(d.left, d.left.size() - 8, d.left.size()), 655);
  }
}

// The forced run plays its step every fifth frame at volume 80: each step is over before the next.
TEST_F(SoundFiles, ForcedRunStepEndsWithinFiveFrames) {
  Decoded d;
  ASSERT_TRUE(decode(effectPath(50), d)) << Mix_GetError();
  EXPECT_LT(d.seconds(), 5.0 / 60.0);
}

// Music streams in the game (Mix_LoadMUS) and loops from its end straight back to its start.
// A click is a sudden step that the music around it does not make. The join is judged on the
// second difference (how far a sample leaves the line through its two neighbours): across the
// join it must stay within the largest second difference of the 46 ms on either side, plus 256
// (-42 dBFS) for codec noise. A cut note or a phase jump at the loop point stands out above its
// surroundings; the music's own transients in that window set the scale. The decoded length must be exactly the
// loop its source describes (bars of the "play" order at the song's tempo): encoder delay or
// padding left in by the decoder would add a gap of silence at the join.
TEST_F(SoundFiles, EveryPieceOfMusicStreamsAndLoopsWithoutAClick) {
  for (const char* file : kMusic) {
    const std::string path = kOto + file;
    SCOPED_TRACE(path);
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    Mix_FreeMusic(music);

    Decoded d;
    ASSERT_TRUE(decode(path, d)) << Mix_GetError();
    EXPECT_GE(d.seconds(), 30.0);
    EXPECT_LE(d.seconds(), 90.0);
    const size_t n = d.left.size();
    EXPECT_EQ(n, loopFrames(file));
    ASSERT_GT(n, static_cast<size_t>(kRate));
    for (const auto* ch : {&d.left, &d.right}) {
      const auto& x = *ch;
      auto second = [&](size_t i) {  // second difference centred on sample i, wrapping around the loop
        const int a = x[(i + n - 1) % n], b = x[i % n], c = x[(i + 1) % n];
        return std::abs(a - 2 * b + c);
      };
      const size_t window = 2048;
      int around = 0;
      for (size_t k = 2; k < window; ++k) around = std::max({around, second(n - k), second(n + k - 1)});
      const int atJoin = std::max(second(n - 1), second(n));
      EXPECT_LE(atJoin, around + 256) << "join " << atJoin << " vs largest nearby " << around;
    }
    const int peak = std::max(peakOf(d.left, 0, n), peakOf(d.right, 0, n));
    EXPECT_GT(peak, 6554);
  }
}

}  // namespace
