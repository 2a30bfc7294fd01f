/*
 * Fills a canvas of the given size with translucent diagonal stripes six units wide and prints the
 * number in edged text around its middle.
 */
#include <string>

#include "art.h"

namespace pic {

Canvas placeholder(int w, int h, int number) {
  Canvas c(w, h);
  fillRect(c, 0, 0, float(w), float(h), [](float x, float y) {
    return (int(x + y) / 6) % 2 ? Col(255, 0, 255, 160) : Col(60, 60, 60, 160);
  });
  TextStyle st;
  st.size = std::max(8, std::min(w, h) / 3);
  st.edge = Col(0, 0, 0);
  st.edgeWidth = 1;
  text(c, std::to_string(number), w * 0.5f, h * 0.5f - st.size * 0.6f, st, Align::Center);
  return c;
}

}  // namespace pic
