// A picture in memory: 32-bit pixels 0xAARRGGBB with straight (not premultiplied) alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Stores a picture as one row-major vector, pixel (x, y) at y * w + x, with helpers that pack and
// split its colours.
struct Image {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;

  Image() = default;
  // Both sides widen before multiplying, so the product cannot overflow int.
  Image(int width, int height, uint32_t fill = 0) : w(width), h(height), px(size_t(width) * size_t(height), fill) {}
  bool empty() const { return w <= 0 || h <= 0; }
  // No bounds check: with w 4, (4, 0) reads pixel (0, 1).
  uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  uint32_t& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// Nothing is masked, so channels must be 0..255: a green of 256 would set red's lowest bit.
constexpr uint32_t argb(int a, int r, int g, int b) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
constexpr int alphaOf(uint32_t c) { return int(c >> 24); }
constexpr int redOf(uint32_t c) { return int((c >> 16) & 0xff); }
constexpr int greenOf(uint32_t c) { return int((c >> 8) & 0xff); }
constexpr int blueOf(uint32_t c) { return int(c & 0xff); }

}  // namespace plat
