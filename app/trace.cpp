#include "app/trace.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "app/assets.h"
#include "app/game_loop.h"
#include "app/kit_setup.h"
#include "app/progress.h"
#include "objects/obj_list.h"
#include "player/play_state.h"
#include "world/camera.h"

namespace {
std::vector<TraceExtension>& extensions() {
  static std::vector<TraceExtension> list;
  return list;
}
}  // namespace

void addTraceExtension(TraceExtension extension) { extensions().push_back(std::move(extension)); }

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

TraceWriter::~TraceWriter() {
  if (out_ && ownsFile_) std::fclose(out_);
  else if (out_) std::fflush(out_);
}

bool TraceWriter::open(const std::string& path) {
  if (path == "-") {
    out_ = stdout;
    ownsFile_ = false;
    return true;
  }
  out_ = std::fopen(path.c_str(), "wb");
  ownsFile_ = true;
  return out_ != nullptr;
}

void TraceWriter::writePass(int frame) {
  if (!out_) return;
  JsonLine j;
  j.beginObject();
  j.field("frame", frame).field("sceneNo", sceneNo).field("loopState", loopState).field("playState", playState);
  j.field("scrollX", scrollX).field("scrollY", scrollY);
  j.field("heroHp", heroHp).field("heroHpMax", heroHpMax).field("lives", lives).field("currentMap", currentMap);
  j.field("checkpoint", checkpoint).field("difficulty", difficulty).field("costume", costume);
  j.field("clearFlag", clearFlag);
  j.key("itemStock").beginArray();
  for (int32_t slot : itemStock) j.value(slot);
  j.endArray();
  j.field("killCount", killCount).field("deathCount", deathCount);
  j.field("bgm", playingBgmIndex());
  j.key("se").beginArray();
  for (int handle : kitSoundsStartedThisPass())
    if (const int index = seIndexOfHandle(handle); index >= 0) j.value(index);  // music is in "bgm"

  j.endArray();
  j.key("log").beginArray();
  for (const std::string& line : kitLogThisPass()) j.value(line);
  j.endArray();
  j.key("objects").beginArray();
  objList.forEach([&](C_obj* o) {
    j.beginObject();
    j.field("name", o->name).field("x", o->x).field("y", o->y).field("vy", o->vy).field("dir", o->dir);
    j.field("state", o->state).field("depth", o->depth).field("order", o->order);
    const auto* c = dynamic_cast<const C_chara*>(o);
    j.field("hp", c ? c->hp : 0);
    j.endObject();
  });
  j.endArray();
  for (const TraceExtension& extend : extensions()) extend(j);
  j.endObject();
  std::fputs(j.text().c_str(), out_);
  std::fputc('\n', out_);
}
