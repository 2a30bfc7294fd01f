// The state trace: one JSON object per loop pass, written after the pass has run its scene
// step. The format is documented in docs/trace.md.
#pragma once

#include <cstdio>
#include <string>

#include "state/json_line.h"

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
