// Picture files, the default font, the executable's folder and the player's data folder. None of
// this needs the video subsystem; headless runs use all but the data folder too.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kit/platform/backend.h"
#include "kit/platform/regular_file.h"

namespace plat {
namespace {

// Copies an ARGB8888 surface (any pitch) into an Image.
bool copySurface(SDL_Surface* surface, Image& out, std::string& error) {
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    error = std::string("cannot convert the picture: ") + SDL_GetError();
    return false;
  }
  Image img(argb->w, argb->h);
  const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
  const auto* base = static_cast<const uint8_t*>(argb->pixels);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&img.px[size_t(y) * size_t(img.w)], base + size_t(y) * size_t(argb->pitch),
                size_t(img.w) * sizeof(uint32_t));
  if (locked) SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  out = std::move(img);
  return true;
}

// The font the kit draws DrawString with. Japanese-capable faces first: the game's menus and
// messages are in Japanese.
constexpr const char* kFontPaths[] = {
#ifdef VELMORA_FONT_FILE
    VELMORA_FONT_FILE,  // the Japanese Gothic the build lettered the pictures with
#endif
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

TTF_Font* gFont = nullptr;

}  // namespace

bool decodePng(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
  int w = 0, h = 0;
  if (!pngSize(bytes, w, h, error)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* surface = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!surface) {
    error = IMG_GetError();
    if (error.empty()) error = "not a picture SDL_image can read";
    return false;
  }
  bool ok = surface->w == w && surface->h == h;
  if (!ok) error = "its pixels do not match its header";
  ok = ok && copySurface(surface, out, error);
  SDL_FreeSurface(surface);
  return ok;
}

bool decodePng(const std::string& path, Image& out, std::string& error) {
  std::vector<uint8_t> bytes;
  switch (readWholeFile(path, kMaxPictureFileBytes, bytes, error)) {
    case FileRead::Missing: error = "no such file"; return false;
    case FileRead::Unusable: return false;
    case FileRead::Read: break;
  }
  return decodePng(bytes, out, error);
}

bool encodePng(const std::string& path, const Image& image, std::string& error) {
  if (image.empty() || image.px.size() != size_t(image.w) * size_t(image.h)) {
    error = "empty picture";
    return false;
  }
  // SDL only reads the pixels through this surface; nothing writes to them.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.px.data()), image.w, image.h,
                                         32, image.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot wrap the picture: ") + SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

bool openDefaultFont(int pixelSize, std::string& fontPath, std::string& error) {
  closeDefaultFont();
  if (pixelSize <= 0) {
    error = "font size must be positive";
    return false;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return false;
  }
  for (const char* path : kFontPaths) {
    // At SDL_ttf's 72 dpi a point is a pixel.
    gFont = TTF_OpenFont(path, pixelSize);
    if (gFont) {
      fontPath = path;
      return true;
    }
  }
  error = "no usable font found (looked for IPA Gothic, Noto Sans CJK and DejaVu Sans)";
  return false;
}

bool renderText(const std::string& utf8, Image& out) {
  out = Image();
  if (!gFont) return false;
  if (utf8.empty()) return true;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(gFont, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return false;
  std::string ignored;
  const bool ok = copySurface(surface, out, ignored);
  SDL_FreeSurface(surface);
  return ok;
}

void closeDefaultFont() {
  if (gFont) TTF_CloseFont(gFont);
  gFont = nullptr;
}

std::string executableDir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir(base);
  SDL_free(base);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

bool sdlUserDataDir(const std::string& app, std::string& dir, std::string& error) {
  // An empty organisation keeps SDL from putting a folder of its own above the game's.
  char* pref = SDL_GetPrefPath("", app.c_str());
  if (!pref) {
    // SDL names no folder when it fails; say which one the same rule gives.
    dir = xdgDataFolder(SDL_getenv("XDG_DATA_HOME"), SDL_getenv("HOME"), app);
    error = SDL_GetError();
    if (error.empty()) error = "no folder for the game's files";
    return false;
  }
  dir = pref;
  SDL_free(pref);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  // SDL makes the folder but does not ask whether it can be written in.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write in " + dir + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace plat
