// Fuzz target for the command line: any bytes, cut at every NUL into the words of argv, parsed
// as the program parses them. A parse either fails with a reason or gives options the
// game can start with: every value inside the range its option names, every --set variable one
// that setVariable takes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "state/progress.h"
#include "state/scene_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"velmora"};
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += char(data[i]);
    }
  }
  if (!word.empty() || size == 0) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());

  Options o;
  std::string error;
  if (!parseOptions(int(argv.size()), argv.data(), o, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (o.scene < 0 || o.scene >= kSceneCount || o.frames < -1) std::abort();
  if (o.scale && (*o.scale < 1 || *o.scale > 8)) std::abort();
  for (const auto& volume : {o.volume, o.musicVolume})
    if (volume && (*volume < 0 || *volume > 100)) std::abort();
  for (const auto& [frame, file] : o.screenshots)
    if (frame < 0 || file.empty()) std::abort();
  initProgress();
  for (const auto& [name, value] : o.sets)
    if (!setVariable(name, value, error)) std::abort();
  return 0;
}
