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
  // True once a write has failed (a full disk); `error` then says why. Nothing more is written.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Flushes and closes the file; false when that or an earlier write failed.
  bool close();

 private:
  std::FILE* out_ = nullptr;
  bool ownsFile_ = false;
  std::string error_;
};
