// C_kikuo, the heroine: the one object the player steers and the only one that moves the camera.
// Her frame is split over several files by concern:
//   kikuo.cpp          construction, resetActions, the frame order, animation, the trace
//   kikuo_move.cpp     dash, walk, walls, lifts, forced run, fall, stand, glide, crouch, pits
//   kikuo_camera.cpp   the camera and the checkpoint
//   kikuo_damage.cpp   damage, death, hazards, invincibility, costumes, the secret input, items
//   kikuo_pause.cpp    the pause and its menu (go on, or back to the title), the costume menu
//   kikuo_attacks.cpp  the seven attack moves
#pragma once

#include "objects/object.h"
#include "state/json_line.h"

class C_kikuo : public C_chara {
 public:
  C_kikuo(double x, double y);
  ~C_kikuo() override;
  void update() override;
  void die() override;
  void damage(int amount) override;

  // Back to standing neutral: every move counter cleared, every permission given back.
  void resetActions();
  // Five hit points back (costume 6 defeating an enemy).
  void healFive();

  // What the world does to her; nothing outside her own files writes her fields.
  // Throws her upwards at `speed` (negative). A cuttable launch, a stomp's bounce, ends early
  // when jump is let go, like her own jump; the throw of a springboard or of the pit on easy is
  // never cut short, and landing gives the cut back.
  void launch(double speed, bool cuttable);
  // She turns to face world x `otherX`: what hurt her.
  void faceTowards(double otherX);
  // What the enemies ask of her moves.
  bool sliding() const { return dashAtk == 2; }       // her sliding attack strikes
  bool diving() const { return downAtk == 11; }       // her ground pound falls on what is below
  bool poundRuns() const { return downAtk != 0; }     // any step of the ground pound

  // Permissions; attacks, hits and crouching take them away, resetActions gives them back.
  int canWalk = 1;
  int canJump = 1;
  int canCutJump = 1;  // releasing jump while rising cuts the jump
  int canDash = 1;
  int canAct = 1;      // attacks, crouching, item use and the pause costume menu
  int gravityOn = 1;
  int touchable = 1;   // enemies and hazards may touch her

  // The camera she drives (kikuo_camera.cpp): scrollX = x - 256, scrollY = y + shake.
  struct Camera {
    double x = 256.0;          // the world x at the screen's middle
    double y = 0.0;            // the world y at the screen's top
    int lock = 0;              // 1 while it follows her height exactly on a ramp
    double lastGroundY = 0.0;  // her height where she last stood, which the view rises towards
    double offsetY = 210.0;    // how far above her head the view's top stays
    int shakeTick = 0;         // frames since the shake last swapped sides
  } cam;

  // Movement.
  int dashLeft = 0, dashRight = 0;  // 0 idle, 20..1 double-tap window, 100 dashing
  int crouching = 0;
  int walkSpeed = 3;
  int dashSpeedMax = 5;
  int doubleJumped = 0;
  int gliding = 0;
  int autoRun = 0;     // forced run
  int autoRunTick = 0;
  int restoreCutOnLand = 0;

  // The forgiving-jumps assist (state/settings.h); with it off these only count.
  int airFrames = 0;    // frames in the air since she last stood
  int mayJumpLate = 0;  // 1 while the ground she left was walked off, not jumped or thrown from
  int jumpSpent = 0;    // 1 once the latest press of jump has made a jump

  // Attack moves: 0 idle, 1 requested, then counted up by the move itself.
  int groundAtk = 0, chargeAtk = 0, airAtk = 0;
  int dashAtk = 0;     // 1 start, 2 sliding, 3 rebound
  double dashAtkVel = 0.0, dashAtkAccel = 0.0;
  int downAtk = 0, fireAtk = 0, scalpelAtk = 0;

  // Damage, costumes, the secret input.
  int hurtPose = 0;       // 1 after a hazard hit: knocked back with cell 14
  int starTimer = 0;      // frames since the invincibility power-up started
  int costumePicked = 0;  // the costume was changed in the pause menu
  int changeTick = 0;     // frames spent changing costume
  int pendingCostume = 0;
  int cheatProgress = 0;  // presses of the secret input matched (12 once used)
  int cheatChoice = 0;

  // The pause menu: its rows, the lit one, and a confirm pressed during the pause, which chooses
  // the row once it is let go.
  static constexpr int kPauseGoOn = 0, kPauseToTitle = 1;
  int pauseRow = kPauseGoOn;
  int pauseConfirmArmed = 0;
  int leavingToTitle = 0;  // the pause menu chose the title: nothing more is taken in this map

 private:
  bool playBlock();  // false when the frame ends inside it
  void bodyBox();

  // kikuo_move.cpp
  void dashStep();
  void walkStep();
  void wallStep();
  void liftStep();
  void forcedRunStep();
  void fallStep();
  void standStep();
  void groundJump();
  bool lateJumpAllowed() const;
  bool earlyJumpLands() const;
  void glideStep();
  void crouchStep();
  bool pitStep();
  void endDash();
  void giveCutBack();  // after a throw that could not be cut, once she lands or jumps again

  // kikuo_camera.cpp
  void cameraStep();
  void checkpointStep();

  // kikuo_damage.cpp
  void hurtStep();
  void hazardStep();
  void invincibilityStep();
  // kikuo_pause.cpp
  void enterPause();
  void leavePause();
  void pauseStep();
  void pauseMenuStep();
  void secretInputStep();
  void itemStep();
  void costumeChangeStep();

  // kikuo_attacks.cpp
  void attackStep();
  void groundPunch();
  void chargedShot();
  void airAttack();
  void slidingAttack();
  void groundPound();
  void fireThrow();
  void scalpelThrow();
  bool slideSideFree(double velocity) const;
};

// Cell `cell` of the sheet of costume `c` for facing `dir` (the 表 sheet when dir > 0, else the
// 裏 one); -1 outside the sheets.
int costumeCell(int c, double dir, int cell);

// The factory word "kikuo": the heroine, her life display and her stage timer.
void placeHeroine(double x, double y);

// Adds her "player" field to a trace line while she is listed.
void traceHeroine(JsonLine& line);

// The ten direction presses of the secret input, then the reward press (docs/playing.md).
extern const int kSecretInput[10];
