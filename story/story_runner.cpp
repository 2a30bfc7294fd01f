#include "story/story_runner.h"

#include "effects/fades.h"
#include "kit/kit.h"
#include "kit/kit_setup.h"
#include "objects/obj_list.h"
#include "state/assets.h"
#include "state/camera.h"
#include "state/input.h"
#include "state/language.h"
#include "state/play_state.h"
#include "state/progress.h"
#include "state/scene_table.h"
#include "state/story_state.h"
#include "story/dialogue_box.h"
#include "story/english_lines.h"
#include "story/props.h"
#include "story/story_lines.h"
#include "story/story_scripts.h"
#include "text/kana_font.h"
#include "text/sjis.h"

namespace {

constexpr int kEndStep = 9998;
constexpr int kDoneStep = 9999;

// Step numbers count in tens; a say step's wait for its box is the number + 5.
constexpr int stepNumber(size_t index) { return int(index) * 10; }

// A line of the scene being played with characters the font cannot draw is named on the log.
void sayMissingGlyphs(const char* file, const StoryLineEntry& e) {
  if (const std::string missing = missingGlyphs(e.speaker + e.text); !missing.empty())
    printfDx("%s %s: the font has no %s; they show as gaps\n", file, e.key.c_str(), missing.c_str());
}

// The Shift-JIS lines of a story scene, from the story file, in order. A missing line is empty.
std::vector<std::string> linesOfScene(const StoryScript& script) {
  const std::vector<StoryLineEntry> all = readStoryLines();
  // The scene still plays without its words: every box opens empty and waits for a press.
  if (all.empty()) printfDx("no story lines in %s\n", kitResolvePath(kStoryLinesPath).c_str());
  const int n = sayStepCount(script);
  std::vector<std::string> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const std::string key = storyLineKey(script.scene, i + 1);
    for (const StoryLineEntry& e : all) {
      if (e.key != key) continue;
      out[size_t(i)] = toSjis(e.text);
      sayMissingGlyphs("story.txt", e);
    }
  }
  return out;
}

// The English lines of a scene, paced by its Japanese lines (Shift-JIS, in order). A line the
// English file lacks is left out (the box shows the Japanese one), as is every line when the file
// is missing.
std::vector<std::optional<EnglishLine>> englishLinesOfScene(const StoryScript& script,
                                                            const std::vector<std::string>& japanese) {
  const std::vector<StoryLineEntry> all = readStoryLines(Language::English);
  if (all.empty()) {
    printfDx("no story lines in %s; the story is shown in Japanese\n", kitResolvePath(kEnglishStoryLinesPath).c_str());
    return std::vector<std::optional<EnglishLine>>(japanese.size());
  }
  std::vector<std::optional<EnglishLine>> out(japanese.size());
  std::string lacking;  // the keys of lines with Japanese words and no English ones
  for (size_t i = 0; i < out.size(); ++i) {
    const std::string key = storyLineKey(script.scene, int(i) + 1);
    for (const StoryLineEntry& e : all) {
      if (e.key != key) continue;
      sayMissingGlyphs("story.en.txt", e);
      std::string problem;
      out[i] = englishLine(e, japanese[i], problem);
      if (!problem.empty()) printfDx("story.en.txt %s: %s\n", key.c_str(), problem.c_str());
    }
    if (!out[i] && !japanese[i].empty()) lacking += (lacking.empty() ? "" : ", ") + key;
  }
  if (!lacking.empty()) printfDx("story.en.txt has no line %s; shown in Japanese\n", lacking.c_str());
  return out;
}

void applyAction(const StoryAction& a) {
  switch (a.act) {
    case StoryAct::Portrait:
    case StoryAct::PortraitIn:
      portraitChar[a.a] = a.b;
      portraitExpr[a.a] = a.c;
      portraitState[a.a] = a.act == StoryAct::PortraitIn ? 1 : 0;
      break;
    case StoryAct::Expr: portraitExpr[a.a] = a.b; break;
    case StoryAct::Show: portraitState[a.a] = a.b; break;
    case StoryAct::Flash: objList.addFront(new C_feedio(a.a)); break;
    case StoryAct::Backdrop: objList.addFront(new C_prop(scrollX + 256, scrollY + 192, a.a)); break;
    case StoryAct::Sound: playSe(a.b, a.a); break;
    case StoryAct::Music: playBgm(a.a); break;
  }
}

void applyActions(const StoryStep& step, int frame) {
  for (const StoryAction& a : step.actions)
    if (a.frame == frame) applyAction(a);
}

// Portraits and directors are drawn in front of the backdrops, behind the dialogue box.
constexpr int kRunnerDepth = 50;

}  // namespace

C_portrait::C_portrait(double x_, double y_, int kind_) : C_mkodogu(x_, y_, kind_) { depth = kRunnerDepth; }

C_director::C_director(double x_, double y_, int kind_) : C_mkodogu(x_, y_, kind_) {
  depth = kRunnerDepth;
  lines = linesOfScene(storyScript(directorScene(kind)));
  if (gameLanguage == Language::English) englishLines = englishLinesOfScene(storyScript(directorScene(kind)), lines);
}

void C_portrait::step() {
  const int slot = kind - kKindFirstPortrait;
  const int chr = portraitChar[slot], ex = portraitExpr[slot];
  graph = chr >= 0 && chr < kPortraitChars && ex >= 0 && ex < kPortraitExprs ? portraitTable[chr][ex] : smallGraph[36];
  static constexpr double kSlotX[3] = {96, 256, 416};
  x = scrollX + kSlotX[slot];
  y = scrollY + 224;
  switch (portraitState[slot]) {
    case 0: alpha = 0; break;
    case 1:
      alpha += 5;
      if (alpha >= 255) {
        alpha = 255;
        portraitState[slot] = 2;
      }
      break;
    case 2: alpha = 255; break;
    case 3:
      alpha -= 5;
      if (alpha <= 0) {
        alpha = 0;
        portraitState[slot] = 0;
      }
      break;
    default: break;
  }
}

void C_director::step() {
  const bool lastScene = kind == kKindLastDirector;
  if (leaving == 0 && menuPressed(MenuKey::Back)) {
    // A replay skips back to the title; in play every scene but the last skips to the entry.
    if (storyReplay == 1) {
      stopBgm();
      objList.addFront(new C_feedout(kSceneTitle, 0));
      leaving = 1;
    } else if (!lastScene) {
      stopBgm();
      objList.addFront(new C_feedout(kSceneEntry, 0));
      leaving = 1;
    }
  }
  if (scriptStep == kEndStep && stepFrame == 0) {
    if (leaving == 0) {
      stopBgm();
      if (storyReplay == 1) objList.addFront(new C_feedout(kSceneTitle, 80));
      else if (lastScene) objList.addFront(new C_feedout(kSceneEnding, 80));
      else objList.addFront(new C_feedout(kSceneEntry, 50));
      leaving = 1;
    }
    stepFrame = 1;
    scriptStep = kDoneStep;
  }
  // The script runs on during a skip's fade-out.
  runScript();
}

void C_director::runScript() {
  const StoryScript& script = storyScript(directorScene(kind));
  // Count the say steps before the current one, to know which line a say step speaks.
  auto lineIndex = [&](size_t stepIndex) {
    int n = 0;
    for (size_t i = 0; i < stepIndex; ++i)
      if (script.steps[i].kind == StepKind::Say) ++n;
    return n;
  };
  auto advance = [&](size_t index) {
    scriptStep = stepNumber(index + 1);
    stepFrame = 0;
  };
  // The next step starts in the same frame as the one before ends.
  for (int guard = 0; guard < 1000; ++guard) {
    if (scriptStep < 0 || scriptStep >= kEndStep) return;
    const size_t index = size_t(scriptStep / 10);
    const bool waiting = scriptStep % 10 == 5;
    if (index >= script.steps.size()) {
      scriptStep = kEndStep;
      stepFrame = 0;
      return;
    }
    const StoryStep& step = script.steps[index];
    if (waiting) {
      if (!currentBox || currentBox->closing < 1) return;
      currentBox = nullptr;  // it removes itself two frames later
      advance(index);
      continue;
    }
    switch (step.kind) {
      case StepKind::Pause:
        ++stepFrame;
        applyActions(step, stepFrame);
        if (stepFrame < step.length) return;
        advance(index);
        break;
      case StepKind::Say: {
        applyActions(step, 0);
        const int n = lineIndex(index);
        const std::string text = n < int(lines.size()) ? lines[size_t(n)] : std::string();
        if (n < int(englishLines.size()) && englishLines[size_t(n)])
          currentBox = new C_serihu(englishLines[size_t(n)]->text, 12, step.framesPerChar, scrollX + 256, scrollY + 320,
                                    255, englishLines[size_t(n)]->speaker);
        else
          currentBox = new C_serihu(text, 12, step.framesPerChar, scrollX + 256, scrollY + 320, 255, toSjis(step.speaker));
        objList.addFront(currentBox);
        scriptStep = stepNumber(index) + 5;
        stepFrame = 0;
        break;
      }
      case StepKind::End:
        scriptStep = kEndStep;
        stepFrame = 0;
        return;
    }
  }
}

template <int Slot>
void createPortrait(double x, double y) {
  objList.addFront(new C_portrait(x, y, kKindFirstPortrait + Slot - 1));
}
template void createPortrait<1>(double, double);
template void createPortrait<2>(double, double);
template void createPortrait<3>(double, double);

template <int Scene>
void createDirector(double x, double y) {
  objList.addFront(new C_director(x, y, kKindFirstDirector + Scene - 1));
}
template void createDirector<1>(double, double);
template void createDirector<2>(double, double);
template void createDirector<3>(double, double);
template void createDirector<4>(double, double);
template void createDirector<5>(double, double);
template void createDirector<6>(double, double);

// Story scenes and the ending trace their script step and the three portrait slots as "story".
void traceStory(JsonLine& j) {
  if (!isStoryScene(sceneNo) && sceneNo != kSceneEnding) return;
  j.key("story").beginObject().field("scriptStep", scriptStep).key("portraits").beginArray();
  for (int s = 0; s < kPortraitSlots; ++s)
    j.beginArray().value(portraitChar[s]).value(portraitExpr[s]).value(portraitState[s]).endArray();
  j.endArray().endObject();
}
