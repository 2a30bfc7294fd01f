// Per-scene story values, reset to 0 at every scene start.
#pragma once

constexpr int kPortraitSlots = 3;

extern int scriptStep;  // the story script's step counter
extern int portraitChar[kPortraitSlots];
extern int portraitExpr[kPortraitSlots];
extern int portraitState[kPortraitSlots];
