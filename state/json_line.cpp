/*
 * Builds JSON text piece by piece in the string s_, with calls that can be chained. The flag
 * needComma_ carries the state between calls: each key, value or opening bracket first goes
 * through separate, which writes the comma if one is due. Nothing checks the nesting, so the
 * caller must pair begin with end and follow each key with one value.
 */
#include "state/json_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

void JsonLine::separate() {
  if (needComma_) s_ += ',';
  needComma_ = true;
}

JsonLine& JsonLine::key(const char* name) {
  separate();
  writeString(name);
  s_ += ':';
  // The value after the colon must not get a comma; its own call to separate sets the flag again.
  // So key a, value 1, key b, value 2 gives "a":1,"b":2.
  needComma_ = false;
  return *this;
}

JsonLine& JsonLine::value(long long v) {
  separate();
  s_ += std::to_string(v);
  return *this;
}

JsonLine& JsonLine::value(double v) {
  separate();
  // JSON has no spelling for infinity or NaN.
  if (!std::isfinite(v)) {
    s_ += "null";
    return *this;
  }
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back exactly
  s_.append(buf, ec == std::errc() ? end : buf);
#else
  s_ += shortestDecimal(v);
#endif
  return *this;
}

// Gives the shortest text that reads back as the same double, plain or scientific, plain on a tie.
// 0.1 stays "0.1" against "1e-01", while 0.0001 becomes "1e-04", one character shorter.
std::string shortestDecimal(double v) {
  if (!std::isfinite(v)) return "null";
  // The fewest significant digits that read back exactly; printf rounds them correctly.
  char sci[40];
  // 17 significant digits are enough for any double, so the loop ends with an exact form.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
    if (std::strtod(sci, nullptr) == v) break;
  }
  // sci is [-]d[.ddd]e(+|-)XX: its digits and its exponent, written both ways.
  std::string text = sci;
  std::string sign;
  if (text[0] == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  const size_t e = text.find('e');
  std::string digits = text.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int exponent = std::atoi(text.c_str() + e + 1);
  const int count = int(digits.size());
  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  scientific += tail;
  std::string plain;
  if (exponent >= 0 && count <= exponent + 1) {
    // A whole number written plainly has all its digits, as printf's exact "%.0f" gives them,
    // not its shortest digits padded with zeros.
    char whole[320];
    // The largest double has 309 digits, which fits the buffer. The sign was taken off above,
    // hence fabs.
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
    plain = whole;
  } else if (exponent >= 0) {
    plain = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
  } else {
    // For 0.00125 the digits are 125 and the exponent -3, so two zeros go in after the point.
    plain = "0." + std::string(size_t(-exponent - 1), '0') + digits;
  }
  return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

JsonLine& JsonLine::value(const std::string& v) {
  separate();
  writeString(v);
  return *this;
}

void JsonLine::writeString(const std::string& v) {
  s_ += '"';
  // Unsigned, because with a signed char the bytes of UTF-8 text would be negative and fall into
  // the control character branch.
  for (unsigned char c : v) {
    switch (c) {
      case '"': s_ += "\\\""; break;
      case '\\': s_ += "\\\\"; break;
      case '\n': s_ += "\\n"; break;
      case '\r': s_ += "\\r"; break;
      case '\t': s_ += "\\t"; break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          s_ += esc;
        } else {
          s_ += char(c);  // UTF-8 passes through
        }
    }
  }
  s_ += '"';
}

JsonLine& JsonLine::beginArray() {
  separate();
  s_ += '[';
  needComma_ = false;
  return *this;
}

JsonLine& JsonLine::endArray() {
  s_ += ']';
  // The closed array is itself a finished value of whatever holds it, so the next item needs a
  // comma even if the array was empty.
  needComma_ = true;
  return *this;
}

JsonLine& JsonLine::beginObject() {
  separate();
  s_ += '{';
  needComma_ = false;
  return *this;
}

JsonLine& JsonLine::endObject() {
  s_ += '}';
  needComma_ = true;
  return *this;
}
