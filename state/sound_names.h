// Sound effects by what they are heard for: their places in the effect table (kSeFiles in
// state/asset_names.cpp), for playSe.
#pragma once

namespace se {
constexpr int kJump = 0;         // janp.wav
constexpr int kRumble = 1;       // zisinm.wav
constexpr int kFire = 2;         // ttaih.wav
constexpr int kSecret = 3;       // SE_nazotoki.wav
constexpr int kChargeShot = 6;   // hanm.wav
constexpr int kDash = 7;         // sens.wav
constexpr int kBang = 5;         // nbaku.wav
constexpr int kThrow = 9;        // znag.wav
constexpr int kStomp = 15;       // tosin.wav
constexpr int kPause = 16;       // tomar.wav
constexpr int kHurt = 17;        // damet.wav
constexpr int kDeath = 18;       // simu.wav
constexpr int kSelect = 19;      // erab.wav
constexpr int kPickUp = 20;      // aito.wav
constexpr int kOneUp = 21;       // 1up.wav
constexpr int kCostumeSpin = 23; // tbaat.wav
constexpr int kPunch = 24;       // jkot.wav
constexpr int kScalpel = 27;     // dametk.wav
constexpr int kQuake = 28;       // tzisi.wav
constexpr int kEnemyHit = 29;    // tdamage.wav
constexpr int kRebound = 31;     // buuk.wav
constexpr int kSlide = 32;       // mawa.wav
constexpr int kBlockBreak = 44;  // SE_箱破壊.wav
constexpr int kDressed = 45;     // nato.wav
constexpr int kBoing = 35;       // SE_boyon.wav
constexpr int kKissThrow = 39;   // tarid.wav
constexpr int kTurn = 48;        // SE_ターン.wav
constexpr int kRunStep = 50;     // buya.wav
constexpr int kHeal = 92;        // kaihu.wav
}  // namespace se
