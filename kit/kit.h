// The game kit: the window, drawing, sound, input, file and diagnostic operations the game
// calls, under the names it has always called them by. Game code includes this header and
// nothing of the platform below it.
//
// Handles are ints; -1 (and 0, an unset table entry) mean none, and drawing or playing such a
// handle does nothing.
#pragma once

#include <cstdint>

constexpr int TRUE = 1;
constexpr int FALSE = 0;

constexpr int DX_SCREEN_BACK = -2;
constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;
constexpr int DX_DRAWMODE_NEAREST = 0;
constexpr int DX_DRAWMODE_BILINEAR = 1;
constexpr int DX_PLAYTYPE_BACK = 1;
constexpr int DX_PLAYTYPE_LOOP = 3;
constexpr int DX_INPUT_PAD1 = 1;
constexpr int DX_SOUNDDATATYPE_MEMNOPRESS = 0;  // decode the whole sound into memory (effects)
constexpr int DX_SOUNDDATATYPE_FILE = 3;        // stream from the file while playing (music)
constexpr int MOUSE_INPUT_LEFT = 1;
constexpr int MOUSE_INPUT_RIGHT = 2;
constexpr int MOUSE_INPUT_MIDDLE = 4;

// Window and frame.
int ChangeWindowMode(int windowed);
int SetGraphMode(int width, int height, int colourBits, int refreshRate = 60);
int SetWindowIconID(int id);
int SetMainWindowText(const char* text);
int DxLib_Init();
int DxLib_End();
int SetDrawScreen(int screen);
int ProcessMessage();
int ClearDrawScreen();
int ScreenFlip();
int GetNowCount();
void WaitTimer(int milliseconds);  // the frame pacer's sleep

// Input.
int GetHitKeyStateAll(char* keys);  // 256 bytes, non-zero while down
int GetJoypadInputState(int pad);  // every connected pad's bits together
// TRUE while the player is away from the game: its window has lost the focus, or a joypad was
// unplugged (for the one pass that saw it go).
int GetInputAwayFlag();
// How the pad in use names its buttons: PAD_LABELS_NONE without a pad, else numbers (a raw
// joystick), letters (A, B, X, Y) or the PlayStation's shapes. Only for showing them: it comes
// from the live devices, also while a script plays.
constexpr int PAD_LABELS_NONE = 0, PAD_LABELS_NUMBERS = 1, PAD_LABELS_LETTERS = 2, PAD_LABELS_SHAPES = 3;
int GetJoypadLabels();
// The window as the player left it, for the next start: the whole scale nearest its size when it
// was last windowed, and TRUE in `fullscreen` when it is fullscreen now. -1 without a window.
int GetWindowShape(int* scale, int* fullscreen);
int GetMousePoint(int* x, int* y);
int GetMouseInput();
// TRUE when the screen was touched this pass (at GetMousePoint), as a tap; a mouse click is
// GetMouseInput's.
int GetTouchTapped();
// The touch controls held (a browser page's), a bit each: left, right, up, down, attack, jump,
// pause, item.
int GetTouchControls();
// TRUE when the page was touched anywhere this pass: a touch screen is in use.
int GetTouchSeen();

// Drawing.
unsigned GetColor(int r, int g, int b);
int SetDrawBlendMode(int mode, int param);
int SetDrawBright(int r, int g, int b);
int SetDrawMode(int mode);
// Lets the drawings that follow change only x1 <= x < x2, y1 <= y < y2 of the screen, until the
// next call; the whole screen is SetDrawArea(0, 0, 512, 384), which SetDrawScreen also restores.
// ClearDrawScreen and the on-screen log ignore it.
int SetDrawArea(int x1, int y1, int x2, int y2);
int DrawBox(int x1, int y1, int x2, int y2, unsigned colour, int filled);
int DrawGraphF(float x, float y, int handle, int transparent);
int DrawRotaGraphF(float cx, float cy, double scale, double angle, int handle, int transparent, int mirrored = FALSE);
int DrawString(int x, int y, const char* text, unsigned colour, unsigned edgeColour = 0);
int DrawFormatString(int x, int y, unsigned colour, const char* format, ...) __attribute__((format(printf, 4, 5)));

// Images.
int LoadGraph(const char* path);
int LoadDivGraph(const char* path, int count, int columns, int rows, int cellW, int cellH, int* handles);
int LoadReverseDivGraph(const char* path, int count, int columns, int rows, int cellW, int cellH, int* handles);
int GetGraphSize(int handle, int* w, int* h);
// TRUE when the picture's file broke while its cells were being decoded: it draws nothing.
int GetGraphBroken(int handle);
// Pictures are loaded as their files' bytes and decoded when needed. A scene names here, before
// its first frame, every handle it may draw: what is not decoded yet is decoded now, and what the
// scene does not name may be released (it is decoded again when named or drawn later). A handle
// drawn without being named is decoded as it is drawn, which costs that frame its time.
int PrepareGraphs(const int* handles, int count);
// Names more handles the current scene will draw from now on (a menu it opens only on request),
// decoding them now; nothing is released.
int PrepareMoreGraphs(const int* handles, int count);
// TRUE when the current scene has named `handle` (by either of the two above).
int GraphNamedForScene(int handle);

// Sound.
int SetCreateSoundDataType(int type);
int LoadSoundMem(const char* path, int voices = 3);
int PlaySoundMem(int handle, int playType, int fromStart = TRUE);
int StopSoundMem(int handle);
int ChangeVolumeSoundMem(int volume, int handle);
int CheckSoundMem(int handle);  // 1 while playing
// The player's loudness, 0..100 percent, over every volume the game sets: `musicPercent` for the
// sounds made streamed (DX_SOUNDDATATYPE_FILE: the music), `effectsPercent` for the others. It
// applies at once, also to sounds playing.
int SetPlayerVolume(int musicPercent, int effectsPercent);

// Diagnostics and random numbers.
// A line on the on-screen log and stderr. printfDx is for problems: its lines stay on the screen
// for twenty seconds of game time; noteDx is for lines that only inform, which leave after four.
// Both fade out over their last second.
int printfDx(const char* format, ...) __attribute__((format(printf, 1, 2)));
int noteDx(const char* format, ...) __attribute__((format(printf, 1, 2)));
int clsDx();
int GetRand(int max);
int SRand(int seed);
