// The status bar in play: the lives count beside the life gauge, whatever the count; the prompts
// of the first screen; the marker over her while she is above the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_shots.h"
#include "player/life.h"
#include "player/prompts.h"
#include "state/input_names.h"
#include "text/prompt_line.h"

namespace {

// Stage 1-1 a second in, after its fade-in, with nothing pressed.
plat::Image stageOneWithLives(GameShots& game, int lives) {
  game.run("--scene 4 --set lives=" + std::to_string(lives), "", 61, {60});
  return game.shots[60];
}

}  // namespace

TEST(StatusBar, TheLivesCountShowsUpTo999BetweenTheGaugeAndTheClock) {
  GameShots game;
  const plat::Image one = stageOneWithLives(game, 1);
  const plat::Image most = stageOneWithLives(game, 999);

  // The gauge with the item stock under it, and the clock with its digits, are the same however
  // many lives she has: the count keeps clear of them.
  const Area gauge{0, 0, 168, 72}, clock{392, 0, 512, 48};
  EXPECT_EQ(samePixels(one, most, gauge), 168 * 72);
  EXPECT_EQ(samePixels(one, most, clock), 120 * 48);
  // The third digit of 999 is drawn where one life shows none, and there is room up to the clock.
  const Area thirdDigit{252, 10, 270, 36};
  EXPECT_LT(samePixels(one, most, thirdDigit), 18 * 26 - 40);
  EXPECT_EQ(samePixels(one, most, Area{272, 0, 392, 48}), 120 * 48) << "nothing of 999 beyond its third digit";
}

TEST(StatusBar, TheCountShownStaysWithinThreeDigits) {
  const struct {
    int lives, shown;
  } cases[] = {{-1, 0}, {0, 0}, {10, 10}, {999, 999}, {1000, 999}, {2147483647, 999}};
  for (const auto& c : cases) EXPECT_EQ(livesShown(c.lives), c.shown) << c.lives;
}

// The same step to the right on the keyboard and on the pad: the same game frame for frame, and
// the first screen differs only inside the prompts, whose caps name the keys or the buttons.
TEST(StatusBar, TheFirstScreenOfTheGameNamesTheKeyboardsKeysOrThePadsButtons) {
  GameShots keyboard, pad;
  // The screens are compared once the save folder's line (a folder of each run's own) has left
  // the log.
  constexpr int kShown = 330;
  keyboard.run("--scene 4", "100 +RIGHT\n104 -RIGHT\n", kShown + 1, {kShown});
  pad.run("--scene 4", "100 +PAD2\n104 -PAD2\n", kShown + 1, {kShown});
  // The traces are the same but for the save folder's line on the log, a folder of each run's own.
  auto withoutLog = [](std::string line) {
    const size_t at = line.find("\"log\":[");
    return at == std::string::npos ? line : line.erase(at, line.find("],", at) + 2 - at);
  };
  ASSERT_EQ(keyboard.trace.size(), pad.trace.size());
  for (size_t i = 0; i < keyboard.trace.size(); ++i)
    ASSERT_EQ(withoutLog(keyboard.trace[i].line), withoutLog(pad.trace[i].line)) << "frame " << i;

  // Where the prompts of her first screen stand: their lines' boxes as wide as either device's.
  resetKeyConfig();
  std::vector<Area> prompts;
  int count = 0;
  const PlacedPrompt* placed = placedPrompts(count);
  const double scrollY = keyboard.trace[kShown].top("scrollY");
  ASSERT_EQ(keyboard.trace[kShown].top("scrollX"), 0) << "she has not walked far enough to scroll";
  for (int i = 0; i < count; ++i) {
    if (placed[i].scene != 4 || placed[i].col * 32 > 512) continue;
    double w = 0;
    for (bool onPad : {false, true}) {
      noteInputSources(!onPad, onPad);
      w = std::max(w, promptLineWidth(promptLine(placed[i].move), 12));
    }
    const double cx = placed[i].col * 32 + 16, cy = placed[i].row * 32 + 16 - scrollY, h = promptLineHeight(12);
    prompts.push_back(Area{int(cx - w / 2) - 1, int(cy - h / 2) - 1, int(cx + w / 2) + 2, int(cy + h / 2) + 2});
  }
  forgetInputSource();
  ASSERT_EQ(prompts.size(), 2u) << "walking and jumping";

  const plat::Image& a = keyboard.shots[kShown];
  const plat::Image& b = pad.shots[kShown];
  std::vector<int> differing(prompts.size(), 0);
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 512; ++x) {
      if ((a.at(x, y) & 0xffffff) == (b.at(x, y) & 0xffffff)) continue;
      bool inside = false;
      for (size_t p = 0; p < prompts.size(); ++p)
        if (x >= prompts[p].x0 && x < prompts[p].x1 && y >= prompts[p].y0 && y < prompts[p].y1) {
          inside = true;
          ++differing[p];
        }
      ASSERT_TRUE(inside) << "the two screens differ at (" << x << ", " << y << "), outside the prompts";
    }
  for (size_t p = 0; p < prompts.size(); ++p) EXPECT_GT(differing[p], 40) << "prompt " << p << " names the device's caps";
}

// While all of her is above the screen, a marker at the top edge stands where she is.
TEST(StatusBar, AMarkerAtTheTopShowsHerWhenSheIsAboveTheScreen) {
  // A springboard on stage 1-3's kept route throws her wholly over the top of the screen.
  std::ifstream route(std::string(VELMORA_FIXTURES) + "/routes/stage1-3.txt");
  std::stringstream script;
  script << route.rdbuf();
  GameShots game;
  game.run("--scene 3 --set currentMap=6", script.str(), 3400, {});
  std::vector<int> above;
  for (int f = 180; f < 3400; ++f) {
    const hero::Frame& fr = game.trace[size_t(f)];
    if (fr.hasHero() && fr.hero("y") + 33 - fr.top("scrollY") < -8) above.push_back(f);
  }
  ASSERT_GE(above.size(), 3u) << "the route takes her above the screen";
  const int frames[3] = {above.front(), above[above.size() / 2], above.back()};
  GameShots shots;
  shots.run("--scene 3 --set currentMap=6", script.str(), frames[2] + 1, {frames[0], frames[1], frames[2]});
  for (int f : frames) {
    const hero::Frame& fr = game.trace[size_t(f)];
    const int x = std::clamp(int(fr.hero("x") - fr.top("scrollX")), 14, 498);
    // A dark tag under the top edge at her x, and none in the sky between the lives and the clock
    // when she is away from there.
    EXPECT_LT(brightness(shots.shots[f], Area{x - 8, 2, x + 8, 30}), 110) << "frame " << f << ", her x " << x;
    const int away = x < 339 ? 380 : 290;
    EXPECT_GT(brightness(shots.shots[f], Area{away - 8, 2, away + 8, 30}), 110) << "frame " << f;
  }
}
