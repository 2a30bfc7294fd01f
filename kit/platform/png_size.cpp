// A PNG file's size from its header, the same on every platform.
#include <cstring>

#include "kit/platform/backend.h"

namespace plat {

bool pngSize(std::span<const uint8_t> bytes, int& w, int& h, std::string& error) {
  // The signature, then the header chunk: its length (13), "IHDR", the width and the height.
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(&bytes[12], "IHDR", 4) != 0) {
    error = "not a PNG picture";
    return false;
  }
  auto big = [&](size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  const uint32_t width = big(16), height = big(20);
  if (width == 0 || height == 0 || width > uint32_t(kMaxPictureSide) || height > uint32_t(kMaxPictureSide) ||
      (long long)width * height > kMaxPicturePixels) {
    error = std::to_string(width) + " x " + std::to_string(height) + " pixels, beyond what a picture may have (" +
            std::to_string(kMaxPictureSide) + " a side, " + std::to_string(kMaxPicturePixels) + " in all)";
    return false;
  }
  w = int(width);
  h = int(height);
  return true;
}

}  // namespace plat
