// The file names of every picture table, portrait, effect and music track.
#include "state/assets.h"

// Row c is one costume. loadPictures cuts [c][0] as it stands into row c * 2 of costumeGraph and
// loads [c][1] mirrored into row c * 2 + 1, so row 3 here fills rows 6 and 7 there. Each sheet is
// cut as 14 cells across and 4 down, which must come to kCostumeCells.
const char* const kCostumeFiles[kCostumeCount][2] = {
    {"./gazo/椿制服表.png", "./gazo/椿制服裏.png"},   {"./gazo/椿バニー表.png", "./gazo/椿バニー裏.png"},
    {"./gazo/椿チャイナ表.png", "./gazo/椿チャイナ裏.png"}, {"./gazo/椿巫女表.png", "./gazo/椿巫女裏.png"},
    {"./gazo/椿メイド表.png", "./gazo/椿メイド裏.png"}, {"./gazo/椿女医表.png", "./gazo/椿女医裏.png"},
    {"./gazo/椿杏表.png", "./gazo/椿杏裏.png"},       {"./gazo/椿裸表.png", "./gazo/椿裸裏.png"},
};

// Each row is shorter than kPortraitExprs and the language fills the rest with nullptr: the first
// has 8 names, so its columns 8 to 14 are empty. loadPictures stops at the first nullptr, so a gap
// inside a row would hide the names after it. A column has no shared meaning: column 0 is a smile
// in the first row and a troubled face in the second.
const char* const kPortraitNames[kPortraitChars][kPortraitExprs] = {
    {"つかさ微笑", "つかさ怒り", "つかさ悲しい", "つかさ焦り", "つかさ真顔", "つかさ絶望", "つかさ考え", "つかさ驚き"},
    {"杏冬困り", "杏冬微笑", "杏冬悲しみ", "杏冬涙", "杏冬照れ", "杏冬真顔", "杏冬笑顔", "杏冬絶望", "杏冬驚き"},
    {"桜冬呆れ", "桜冬困り", "桜冬微笑", "桜冬怒り", "桜冬悲しみ", "桜冬照れ", "桜冬真顔", "桜冬笑顔", "桜冬絶望",
     "桜冬驚き"},
    {"椿冬あわわ", "椿冬困り", "椿冬微笑", "椿冬怒り", "椿冬悲しい", "椿冬真顔", "椿冬笑顔", "椿冬絶望",
     "椿冬絶望笑い", "椿冬驚き"},
    {"柊冬ギャグ汗", "柊冬呆れ", "柊冬呆れ笑い", "柊冬困り", "柊冬怒り", "柊冬怒り笑い", "柊冬怒り笑い汗",
     "柊冬怯え", "柊冬悲しみ", "柊冬照れ", "柊冬真顔", "柊冬真顔汗", "柊冬驚き"},
    {"撫子困り", "撫子微笑", "撫子笑顔", "撫子笑顔汗"},
    {"楓冬うっとり", "楓冬うっとり怖い", "楓冬困り", "楓冬微笑", "楓冬悲しみ", "楓冬真顔", "楓冬笑顔", "楓冬笑顔汗",
     "楓冬絶望", "楓冬絶望怒り", "楓冬絶望普通", "楓冬絶望笑い", "楓冬驚く"},
    {"蓮冬困り", "蓮冬微笑", "蓮冬悲しみ", "蓮冬汗", "蓮冬涙", "蓮冬照れ", "蓮冬笑顔", "蓮冬絶望", "蓮冬苦しい",
     "蓮冬驚き"},
    {"菫冬困り", "菫冬微笑", "菫冬悲しみ", "菫冬涙", "菫冬照れ", "菫冬真顔", "菫冬笑顔", "菫冬絶望", "菫冬絶望怒り",
     "菫冬絶望笑い", "菫冬驚き"},
};

// A name's position is the index playSe takes, so inserting or reordering names changes what
// existing calls play; index 21 is 1up.wav. loadSounds puts "./oto/se/" in front and reads all
// kSeCount entries: a list one name short would still compile, but leave a nullptr that cannot be
// joined to a path.
const char* const kSeFiles[kSeCount] = {
    "janp.wav",        "zisinm.wav",     "ttaih.wav",      "SE_nazotoki.wav", "SE_ピストル.wav", "nbaku.wav",
    "hanm.wav",        "sens.wav",       "zsub.wav",       "znag.wav",        "bnke.wav",        "SE_ホムーラン.wav",
    "tfaua.wav",       "sityu.wav",      "SE_入水.wav",    "tosin.wav",       "tomar.wav",       "damet.wav",
    "simu.wav",        "erab.wav",       "aito.wav",       "1up.wav",         "nnage.wav",       "tbaat.wav",
    "jkot.wav",        "itam.wav",       "car.wav",        "dametk.wav",      "tzisi.wav",       "tdamage.wav",
    "gotpa.wav",       "buuk.wav",       "mawa.wav",       "SE_火.wav",       "SE_雷.wav",       "SE_boyon.wav",
    "SE_Win.wav",      "gong.wav",       "gong2.wav",      "tarid.wav",       "SE_Kansei.wav",   "SE_Hyosi.wav",
    "SE_落ちる.wav",   "SE_ミサイル.wav", "SE_箱破壊.wav",  "nato.wav",        "SE_TWin.wav",     "SE_Tmake.wav",
    "SE_ターン.wav",   "maszu.wav",      "buya.wav",       "SE_太鼓.wav",     "SE_笛.wav",       "SE_雀1.wav",
    "SE_雀2.wav",      "SE_雀3.wav",     "swich.wav",      "SE_HWin.wav",     "SE_Lose.wav",     "SE_ド.wav",
    "SE_ソ.wav",       "skor.wav",       "SE_ベル.wav",    "SE_さかな.wav",   "SE_あつい.wav",   "SE_風.wav",
    "qwap.wav",        "dWin.wav",       "tksmake.wav",    "SE_セリ大.wav",   "rasubosumae.wav", "SE_羽無.wav",
    "SE_山車.wav",     "SE_自動.wav",    "SE_トロッコ.wav", "SE_きしゃ.wav",  "SE_きしゃ2.wav",  "SE_鉄.wav",
    "mazi.wav",        "SE_へ.wav",      "heri.wav",       "SE_ラッパ.wav",   "SE_ため.wav",     "masta.wav",
    "SE_バット.wav",   "tobu.wav",       "SE_ラッパ2.wav", "SE_超地震.wav",   "SE_ロック.wav",   "masin.wav",
    "SE_金.wav",       "SE_WINZ.wav",    "kaihu.wav",      "SE_バタン.mp3",   "SE_ノック.mp3",
};

// Unlike the effects, these are whole paths, handed to the loader unchanged. The position is the
// index playBgm takes: 0 is stage1.mp3, 11 title.mp3, 16 ending.mp3.
const char* const kBgmFiles[kBgmCount] = {
    "./oto/stage1.mp3",        "./oto/stage2.mp3",       "./oto/stage3.mp3",        "./oto/stage4.mp3",
    "./oto/stage5.mp3",        "./oto/nobel_sakura.mp3", "./oto/nobel_sumire1.mp3", "./oto/nobel_sumire2.mp3",
    "./oto/nobel_tukasa.mp3",  "./oto/nobel_kaede.mp3",  "./oto/nobel_tubaki.mp3",  "./oto/title.mp3",
    "./oto/opning.mp3",        "./oto/muteki.mp3",       "./oto/over.mp3",          "./oto/boss.wav",
    "./oto/ending.mp3",
};
