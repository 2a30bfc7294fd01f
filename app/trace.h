// The state trace: one JSON object per loop pass, written after the pass has run its scene
// step. The format is documented in docs/trace.md.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

class JsonLine;

class TraceWriter {
 public:
  ~TraceWriter();
  // "-" writes to standard output.
  bool open(const std::string& path);
  void writePass(int frame);
  bool isOpen() const { return out_ != nullptr; }

 private:
  std::FILE* out_ = nullptr;
  bool ownsFile_ = false;
};

// Later parts of the game add fields to each line (the heroine's own state, for one).
using TraceExtension = std::function<void(JsonLine&)>;
void addTraceExtension(TraceExtension extension);

// A small writer for one JSON object on one line.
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
