/*
 * Defines the shared freeze state and timer stop, starting unfrozen.
 */
#include "state/play_state.h"

PlayState playState = PlayState::Play;
int timerStop = 0;
