// Start-up, once the kit runs: everything the game loads or builds before its first frame.
#pragma once

// Pictures, portraits, sounds and music; the kana glyph map; the names and depths of the two
// permanent objects; the progress values; the key configuration; the scene table.
void loadAssets();
