// The ends of a map. C_doa is the flashing exit marker ("goar", variant 0), touched to go on to
// the next map, or the door at the end of a stage ("goal1".."goal5"), entered with up, which
// leads to that stage's story scene. Either creates a C_gamenSeni, which freezes play, advances
// and saves the progress, stops the music and fades to the next scene.
#pragma once

#include "objects/obj_list.h"
#include "objects/object.h"

class C_doa : public C_chara {
 public:
  C_doa(int variant, double x, double y);
  void update() override;
  void traceState(JsonLine& line) const override;

  int variant;        // 0 the exit marker, 1..5 the door at the end of that stage
  int target = -1;    // the story scene a door leads to
  int flashCount = 0;
  int triggered = 0;  // fires once per map
  int flashOff = 0;
  int cell;           // its picture while shown
};

// How she left the map: by its exit marker, to the next map, or by a stage's door, to its story.
enum class ExitKind { MapExit, StageDoor };

class C_gamenSeni : public C_chara {
 public:
  // fadeHold frames at black; target the door's scene (-1 for the map exit).
  C_gamenSeni(ExitKind exitKind, int fadeHold, int target);
  void update() override;

  ExitKind exitKind;
  int fadeHold;
  int target;
  int done = 0;
};

// The factory words: "goar" (variant 0) and "goal1".."goal5", each placed at its own offset
// from its cell.
template <int Variant>
void placeDoor(double x, double y) {
  constexpr double dx[6] = {20, 0, 16, -8, -1, 15};
  constexpr double dy[6] = {-32, -20, -28, -34, -24, -24};
  objList.addFront(new C_doa(Variant, x + dx[Variant], y + dy[Variant]));
}
