/*
 * Writes the game's state as one line of JSON per call of writePass, between open and close. The
 * first failure is kept in error_, which stops further lines and makes close return false. A null
 * out_ means no file is open, and writePass then does nothing.
 */
#include "app/trace.h"

#include <cerrno>
#include <cstring>

#include "app/game_loop.h"
#include "kit/kit_setup.h"
#include "enemies/enemy.h"
#include "objects/obj_list.h"
#include "player/kikuo.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "story/story_runner.h"
#include "world/lifts.h"

// Covers a run that never called close; after an explicit close, out_ is null and this does
// nothing. The result is lost here, so a caller who needs it must call close itself.
TraceWriter::~TraceWriter() { close(); }

bool TraceWriter::close() {
  if (out_) {
    // A full disk may only show when the last buffered lines go out.
    const bool flushed = std::fflush(out_) == 0 && std::ferror(out_) == 0;
    if (!flushed && error_.empty()) error_ = std::strerror(errno);
    // Standard output is flushed but left open. fclose comes before the error_ test so that an
    // owned file is closed even after an earlier failure.
    if (ownsFile_ && std::fclose(out_) != 0 && error_.empty()) error_ = std::strerror(errno);
    out_ = nullptr;
  }
  return error_.empty();
}

bool TraceWriter::open(const std::string& path) {
  if (path == "-") {
    out_ = stdout;
    ownsFile_ = false;
    return true;
  }
  // Binary mode keeps each line end a bare '\n' on every platform.
  out_ = std::fopen(path.c_str(), "wb");
  ownsFile_ = true;
  return out_ != nullptr;
}

void TraceWriter::writePass(int frame) {
  if (!out_ || failed()) return;
  JsonLine j;
  j.beginObject();
  j.field("frame", frame).field("sceneNo", sceneNo).field("loopState", int(loopState)).field("playState", int(playState));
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
    // An object that is not a C_chara is written with hp 0, so the entries all carry the same
    // keys.
    const auto* c = dynamic_cast<const C_chara*>(o);
    j.field("hp", c ? c->hp : 0);
    j.endObject();
  });
  j.endArray();
  traceEnemies(j);
  traceLifts(j);
  traceHeroine(j);
  traceStory(j);
  j.endObject();
  // The line end goes out only if the text did.
  if (std::fputs(j.text().c_str(), out_) == EOF || std::fputc('\n', out_) == EOF) error_ = std::strerror(errno);
}
