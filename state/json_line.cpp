#include "state/json_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void JsonLine::separate() {
  if (needComma_) s_ += ',';
  needComma_ = true;
}

JsonLine& JsonLine::key(const char* name) {
  separate();
  writeString(name);
  s_ += ':';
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
  if (!std::isfinite(v)) {
    s_ += "null";
    return *this;
  }
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back exactly
  s_.append(buf, ec == std::errc() ? end : buf);
  return *this;
}

JsonLine& JsonLine::value(const std::string& v) {
  separate();
  writeString(v);
  return *this;
}

void JsonLine::writeString(const std::string& v) {
  s_ += '"';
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
