// The game's sound tables: effect names in index order ("./oto/se/" + name + ".wav", or ".mp3"
// for the last two) and the music files in index order ("./oto/" + file).
#pragma once

#include <array>

namespace snd {

constexpr std::array<const char*, 95> kEffectNames = {
    "janp",        "zisinm",     "ttaih",      "SE_nazotoki", "SE_ピストル", "nbaku",       "hanm",
    "sens",        "zsub",       "znag",       "bnke",        "SE_ホムーラン", "tfaua",     "sityu",
    "SE_入水",     "tosin",      "tomar",      "damet",       "simu",       "erab",        "aito",
    "1up",         "nnage",      "tbaat",      "jkot",        "itam",       "car",         "dametk",
    "tzisi",       "tdamage",    "gotpa",      "buuk",        "mawa",       "SE_火",       "SE_雷",
    "SE_boyon",    "SE_Win",     "gong",       "gong2",       "tarid",      "SE_Kansei",   "SE_Hyosi",
    "SE_落ちる",   "SE_ミサイル", "SE_箱破壊",  "nato",        "SE_TWin",    "SE_Tmake",    "SE_ターン",
    "maszu",       "buya",       "SE_太鼓",    "SE_笛",       "SE_雀1",     "SE_雀2",      "SE_雀3",
    "swich",       "SE_HWin",    "SE_Lose",    "SE_ド",       "SE_ソ",      "skor",        "SE_ベル",
    "SE_さかな",   "SE_あつい",  "SE_風",      "qwap",        "dWin",       "tksmake",     "SE_セリ大",
    "rasubosumae", "SE_羽無",    "SE_山車",    "SE_自動",     "SE_トロッコ", "SE_きしゃ",  "SE_きしゃ2",
    "SE_鉄",       "mazi",       "SE_へ",      "heri",        "SE_ラッパ",  "SE_ため",     "masta",
    "SE_バット",   "tobu",       "SE_ラッパ2", "SE_超地震",   "SE_ロック",  "masin",       "SE_金",
    "SE_WINZ",     "kaihu",      "SE_バタン",  "SE_ノック",
};
// Effects 93 and 94 are MP3 files, every other one a WAV file.
constexpr bool effectIsMp3(int index) { return index >= 93; }

constexpr std::array<const char*, 17> kMusicFiles = {
    "stage1.mp3",        "stage2.mp3",        "stage3.mp3",        "stage4.mp3",       "stage5.mp3",
    "nobel_sakura.mp3",  "nobel_sumire1.mp3", "nobel_sumire2.mp3", "nobel_tukasa.mp3", "nobel_kaede.mp3",
    "nobel_tubaki.mp3",  "title.mp3",         "opning.mp3",        "muteki.mp3",       "over.mp3",
    "boss.wav",          "ending.mp3",
};

// Bounds every generated file keeps (the data tests check the same numbers).
constexpr double kEffectMinSeconds = 0.03;
constexpr double kEffectMaxSeconds = 4.0;
constexpr double kMusicMinSeconds = 30.0;
constexpr double kMusicMaxSeconds = 90.0;

}  // namespace snd
