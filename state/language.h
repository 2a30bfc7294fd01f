// The language the game speaks: the story's words, the pictures with lettering, the lines drawn
// in the game's own font and the messages for the player. Japanese is the game's own; English is
// its translation. The language never changes what the game does, only what it shows, so a
// replay or a trace is the same in both.
#pragma once

#include <string_view>

enum class Language { Japanese, English };

// The language in use. Start-up sets it from --lang or the environment (app/); code that shows
// words reads it when it draws. Japanese until start-up says otherwise, so a game played
// in-process (tests, tools) speaks as the game always did unless it chooses.
extern Language gameLanguage;

// Makes `language` the one in use, pictures included: the place a menu or the settings file
// changes it. Safe before the pictures are loaded (they follow it once loaded).
void setGameLanguage(Language language);

// "ja" → Japanese, "en" → English; false for anything else.
bool parseLanguage(std::string_view name, Language& out);
// "ja" or "en".
const char* languageCode(Language language);

// The language a player's environment asks for, given the values of LC_ALL, LC_MESSAGES and LANG
// (nullptr for unset). The first of them that is set and not empty decides, as for any program's
// messages: one starting "ja" is Japanese, anything else English; none set is English too.
Language languageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

// The Japanese or the English of a word, by the language in use.
inline const char* inLanguage(const char* japanese, const char* english) {
  return gameLanguage == Language::English ? english : japanese;
}
