/*
 * Sets an object's state from its distance to the camera's view and from playFrozen, replacing
 * whatever state it had.
 */
#include "objects/activity.h"

#include "state/camera.h"
#include "state/play_state.h"

void updateActivity(C_chara& o) {
  // Half sizes of 20 and 40 give m = 40: a margin of 60 at the sides and 160 above and below.
  const double m = o.hw > o.hh ? o.hw : o.hh;
  const bool nearScreen = o.x + 1.5 * m >= scrollX && o.x - 1.5 * m <= scrollX + 512 && o.y + 4 * m >= scrollY &&
                          o.y - 4 * m <= scrollY + 384;
  o.state = nearScreen && !playFrozen() ? kActive : kDormant;
}
