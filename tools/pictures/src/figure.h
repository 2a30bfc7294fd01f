// A posable side-view figure: the heroine in all her costumes and the human pursuers are all
// drawn with it, so they share proportions, outline and style. Figures face right.
#pragma once

#include "canvas.h"

namespace pic {

struct Look {
  Col skin = hex(0xffe0c8), hair = hex(0x6e2a36), eye = hex(0x8c2c3c);
  int hair_style = 0;  // 0 ponytail, 1 short, 2 mohawk, 3 shaven, 4 two buns, 5 long, 6 bob
  Col top = hex(0xffffff), collar = hex(0x243c78), ribbon = hex(0xe02838);
  int top_style = 0;   // 0 sailor, 1 plain, 2 leotard, 3 qipao, 4 miko, 5 maid, 6 lab coat, 7 sweater, 8 happi, 9 vest
  Col skirt = hex(0x243c78);
  int skirt_style = 1; // 0 none, 1 pleated, 2 long slit, 3 hakama, 4 long with apron, 5 trousers, 6 shorts
  Col thigh = hex(0xffe0c8), shin = hex(0x2c2c44), shoe = hex(0x6c3c24);
  Col sleeve = hex(0xffffff);
  bool sleeve_long = false, sleeve_wide = false;
  int headwear = 1;    // 0 none, 1 camellia, 2 bunny ears, 3 china buns, 4 maid frill, 5 miko ribbon,
                       // 6 glasses, 7 beret, 8 hard hat, 9 helmet, 10 headband
  Col extra = hex(0xff6020);  // colour of the headwear or accessory
  float size = 1.0f;   // 1 = the heroine, 66 px from head to toe
  float girth = 1.0f;  // body width
  bool silhouette = false;
  bool male = false;
};

struct Limb {
  float upper = 0, lower = 0;  // absolute angles: 0 hangs down, +90 points forward, 180 up
};

struct Pose {
  V2 hip{64, 77};
  float lean = 0;       // torso tilt, + forward
  Limb legBack{-4, -4}, legFront{6, 2}, armBack{-10, -4}, armFront{10, 24};
  int eyes = 0;         // 0 open, 1 happy arcs, 2 crosses, 3 squeezed, 4 wide, 5 determined, 6 closed line
  int mouth = 0;        // 0 smile, 1 open, 2 small o, 3 flat, 4 grit, 5 wide open
  bool grounded = true; // move the figure so its lowest point touches the floor line
  float floor = 97;
  float spin = 0;       // whole-figure rotation about the hip
  float headTilt = 0;
};

// Draws the figure with its dark rim into c (cell-sized, 128 x 128 for the heroine).
void drawFigure(Canvas& c, const Look& look, const Pose& pose);

}  // namespace pic
