/*
 * Storage for the script position and portrait slots that story pieces share.
 */
#include "state/story_state.h"

int scriptStep = 0;
int portraitChar[kPortraitSlots] = {};
int portraitExpr[kPortraitSlots] = {};
int portraitState[kPortraitSlots] = {};
