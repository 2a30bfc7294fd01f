// A small writer for one JSON object on one line: the trace's lines, and the fields each part
// of the game adds to them.
#pragma once

#include <string>

// The shortest decimal text that reads back as exactly `v`, in the form std::to_chars gives it
// (plain or with an exponent, whichever is shorter, plain on a tie): for the standard libraries
// that have no std::to_chars for floating point (the browser build's).
std::string shortestDecimal(double v);

class JsonLine {
 public:
  JsonLine& key(const char* name);
  JsonLine& value(long long v);
  JsonLine& value(int v) { return value((long long)v); }
  JsonLine& value(double v);
  JsonLine& value(const std::string& v);
  JsonLine& beginArray();
  JsonLine& endArray();
  JsonLine& beginObject();
  JsonLine& endObject();
  template <class T>
  JsonLine& field(const char* name, const T& v) {
    return key(name).value(v);
  }
  const std::string& text() const { return s_; }

 private:
  void separate();
  void writeString(const std::string& v);
  std::string s_;
  bool needComma_ = false;
};
