// The command line as the program prints it, the README shows it and the manual page lists it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/options.h"

namespace {

// A file that cannot be opened reads as an empty string, so callers check the content before they
// compare it. Binary mode keeps line ends as they are on disk.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Every "--option" that begins an entry: a line of the usage, or a manual page's "\-\-option".
std::set<std::string> optionsIn(const std::string& text, const std::regex& entry) {
  std::set<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) {
    std::string name = (*it)[1];
    // The manual page escapes its hyphens: "\-\-save\-dir" becomes "--save-dir", the spelling of
    // the usage.
    name.erase(std::remove(name.begin(), name.end(), '\\'), name.end());
    names.insert(name);
  }
  return names;
}

// Exactly two spaces must stand between the line break and the option, so options named inside a
// description are not taken as entries.
const std::regex kUsageEntry(R"(\n  (--[a-z-]+))");

}  // namespace

TEST(CommandLine, TheReadmeShowsTheUsageAsPrinted) {
  const std::string readme = readFile(std::string(VELMORA_SOURCE_DIR) + "/README.md");
  const size_t section = readme.find("## Command line");
  ASSERT_NE(section, std::string::npos);
  const size_t start = readme.find("```\n", section);
  ASSERT_NE(start, std::string::npos);
  const size_t end = readme.find("```\n", start + 4);
  ASSERT_NE(end, std::string::npos);
  // The 4 skips the opening fence and its line break. The line break before the closing fence
  // stays in the compared text, so the usage must end with one.
  EXPECT_EQ(readme.substr(start + 4, end - start - 4), usageText());
}

TEST(CommandLine, TheManualPageListsEveryOptionOfTheUsage) {
  const std::string page = readFile(std::string(VELMORA_SOURCE_DIR) + "/dist/velmora.6.in");
  ASSERT_FALSE(page.empty());
  const auto usage = optionsIn(usageText(), kUsageEntry);
  // Without this floor, a pattern that matched nothing could leave two empty sets, which compare
  // as equal.
  ASSERT_GE(usage.size(), 15u) << usageText();
  EXPECT_EQ(optionsIn(page, std::regex(R"(\n\.BI? (\\-\\-[a-z\\-]+))")), usage);
}

TEST(CommandLine, HelpAndVersionAreOptionsLikeTheOthers) {
  const char* help[] = {"velmora", "--help"};
  const char* version[] = {"velmora", "--scale", "3", "--version"};
  Options o;
  std::string error;
  ASSERT_TRUE(parseOptions(2, help, o, error)) << error;
  EXPECT_TRUE(o.help);
  Options v;
  ASSERT_TRUE(parseOptions(4, version, v, error)) << error;
  EXPECT_TRUE(v.version);
  EXPECT_EQ(v.scale, 3);
  // regex_match covers the whole text, so a missing final line break or an extra line fails.
  EXPECT_TRUE(std::regex_match(std::string(versionText()), std::regex(R"(velmora \d+\.\d+\.\d+\n)")))
      << versionText();
}
