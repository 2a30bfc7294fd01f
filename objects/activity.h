// The activity rule of the things placed in a map (pursuers, hazards, springboards): far from
// the camera, or while play is frozen, such an object is dormant and skips its own behaviour.
#pragma once

#include "objects/object.h"

// Active within one and a half of its larger half size of the screen's sides and four of its top
// and bottom while play runs; dormant otherwise.
void updateActivity(C_chara& o);
