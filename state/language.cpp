/*
 * Holds the language in use and derives one from a name or the environment; changing it also swaps
 * the pictures in the tables.
 */
#include "state/language.h"

#include "state/assets.h"

Language gameLanguage = Language::Japanese;

void setGameLanguage(Language language) {
  gameLanguage = language;
  // Must follow the assignment, because it picks the pictures by reading gameLanguage.
  usePicturesOfLanguage();
}

bool parseLanguage(std::string_view name, Language& out) {
  if (name == "ja") out = Language::Japanese;
  else if (name == "en") out = Language::English;
  else return false;
  return true;
}

const char* languageCode(Language language) { return language == Language::English ? "en" : "ja"; }

Language languageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    // Only two letters count: "ja_JP.UTF-8" gives Japanese, "C" English.
    return std::string_view(value).substr(0, 2) == "ja" ? Language::Japanese : Language::English;
  }
  return Language::English;
}
