/*
 * Writes a found route as an input script and reads such scripts back. routeScript puts the facts
 * in comment lines, then the key changes pass by pass; routeDifficulty, routeHand and routeSlack
 * scan the text for those lines, so the wording on both sides must match. routeKeys goes the other
 * way for the keys, playing a parsed script through a scripted device.
 */
#include "route_file.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/input_script.h"

std::string playCommand(int mapRow, const std::string& routePath) {
  return "velmora --headless --no-render --seed 1 --scene 3 --set currentMap=" + std::to_string(mapRow) +
         " --input " + routePath;
}

std::string routeScript(const std::vector<Keys>& keys, const RouteFacts& f) {
  const std::string name = sceneName(f.mapRow);
  std::ostringstream out;
  out << "# " << name << ": a route found by velmora_routes on " << difficultyName(f.difficulty)
      << " (search seed " << f.searchSeed << "); regenerate it, never edit it by hand (docs/routes.md).\n";
  out << "# It beats the map from its entry screen" << (f.hpLost == 0 ? ", taking no hit" : "") << ":\n";
  out << "#   " << playCommand(f.mapRow, "tests/fixtures/routes/" + name + ".txt") << "\n";
  if (f.difficulty != 2)
    out << "# and plays the same frame for frame with " << difficultySets(f.difficulty) << ".\n";
  out << "# On the map from frame " << f.enteredAt << ", through its way out at frame " << f.exitedAt << " ("
      << f.exitedAt - f.enteredAt << " frames, " << f.hpLost << " hit points lost, " << f.timeLeft
      << " seconds left);\n";
  // The search pads the keys up to nextSceneAt and appends Escape: with the next scene at pass
  // 900, Escape falls on 901.
  out << "# Escape ends the run at frame " << f.nextSceneAt + 1 << ", once the next scene runs.\n";
  if (f.hand == "human")
    out << "# Pressed as a person presses: every key held 4 frames or more, up 4 frames or more before it is\n"
           "# pressed again, at most 8 presses a second.\n";
  if (f.slack > 0)
    out << "# Every jump still beats the map pressed up to " << f.slack << " frames earlier or later"
        << (f.narrowest.empty() ? "" : "; the narrowest window is " + f.narrowest) << ".\n";
  // These lines are read back by the functions below. A slack of 0 writes no line, and routeSlack
  // answers 0 for that.
  out << "# difficulty " << f.difficulty << "\n";
  out << "# hand " << f.hand << "\n";
  if (f.slack > 0) out << "# jump slack " << f.slack << "\n";
  out << "seed 1\n";
  Keys before = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    // Compares each pass with the one before, starting from no keys, so keys held on pass 0 count
    // as a change.
    out << describeInputChange(int(i), inputOfKeys(before), inputOfKeys(keys[i]));
    before = keys[i];
  }
  return out.str();
}

int routeDifficulty(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    int level = 0;
    // A level outside 1 to 3 does not end the scan; a later valid line still counts.
    if (std::sscanf(line.c_str(), "# difficulty %d", &level) == 1 && level >= 1 && level <= 3) return level;
  }
  return 2;
}

std::string routeHand(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  char name[32];
  while (std::getline(in, line))
    if (std::sscanf(line.c_str(), "# hand %31s", name) == 1) return name;
  return "machine";
}

int routeSlack(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    int slack = 0;
    if (std::sscanf(line.c_str(), "# jump slack %d", &slack) == 1 && slack >= 0 && slack <= 60) return slack;
  }
  return 0;
}

std::vector<Keys> routeKeys(const InputScript& script) {
  long long last = 0;
  for (const auto& e : script.events()) last = std::max<long long>(last, e.frame);
  std::vector<Keys> keys;
  // The device and `input` live across the loop, and passes are read in order from 0, including
  // those without an event.
  ScriptedInput device(script);
  plat::InputState input;
  for (long long pass = 0; pass <= last; ++pass) {
    device.read(int(pass), input);
    Keys k = 0;
    for (int bit = 0; bit < kKeyBits; ++bit)
      if (Keys(1 << bit) != kKeyQuit && input.keys[scanCodeOfKey(Keys(1 << bit))]) k |= Keys(1 << bit);
    keys.push_back(k);
  }
  // Holds last + 1 entries, so a script without events still gives one.
  return keys;
}
