// The trace's numbers written without std::to_chars (the browser build's library has none for
// floating point) must be the very text std::to_chars writes, or a page's trace would differ
// from the native one.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "state/json_line.h"

namespace {

std::string viaToChars(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? end : buf);
}

TEST(ShortestDecimal, WritesWhatToCharsWrites) {
  const double cases[] = {0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 120.0, 100.0, 1e8,
                          123456.0, 1234567.0, 0.0001, 0.00001, 1e-7, 1.5e-5, 1e21, 1e22, 123.456, 5459.25,
                          -735.125, 3.14159, 6.02e23, 1.7976931348623157e308, 5e-324, 2.2250738585072014e-308,
                          1e15, 1e16, 1e17, 9007199254740993.0, 0.000123, 100000000000000000000.0};
  for (double v : cases) EXPECT_EQ(shortestDecimal(v), viaToChars(v)) << viaToChars(v);
}

// Places and speeds as the game has them (whole pixels, sixteenths, hundredths, products of
// sines), and doubles of any bits.
TEST(ShortestDecimal, WritesWhatToCharsWritesForManyValues) {
  std::mt19937_64 random(7);
  for (int i = -4000; i <= 4000; ++i) {
    for (double v : {i / 16.0, i / 100.0, i * 0.1, std::sin(i) * 7.5, i * 1.0e-3 + 0.3}) {
      ASSERT_EQ(shortestDecimal(v), viaToChars(v)) << viaToChars(v);
    }
  }
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(shortestDecimal(v), viaToChars(v)) << viaToChars(v);
  }
}

}  // namespace
