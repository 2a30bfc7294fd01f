#include "state/play_state.h"

int playState = 0;
int timerStop = 0;
