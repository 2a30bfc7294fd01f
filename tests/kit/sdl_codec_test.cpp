// Picture files and the default font of the SDL backend (both run without a window).
#include <gtest/gtest.h>

#include "kit/platform/backend.h"
#include "tests/kit/platform_test_files.h"

namespace plat {
namespace {

using testing_files::ScratchDir;

// Takes pictures through PNG files and text through the default font, and checks the resulting
// pixels and the reported failures. Pictures go out with encodePng and come back with decodePng by
// way of a scratch folder. The font is shared state: openDefaultFont has to come before
// renderText, and after closeDefaultFont rendering fails.
TEST(SdlCodec, PngRoundTripKeepsStraightAlpha) {
  ScratchDir dir;
  // Colours under partial alpha would drift if anything premultiplied on the way.
  Image img(5, 3);
  const uint32_t colours[] = {argb(255, 255, 0, 0), argb(0, 0, 0, 0),    argb(128, 10, 200, 30),
                              argb(1, 255, 255, 255), argb(200, 0, 0, 255), argb(64, 90, 80, 70)};
  // Five pixels a row against six colours shifts the pattern on each row, so swapped rows or
  // columns would show.
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) img.at(x, y) = colours[size_t(x + y * img.w) % 6];
  // Premultiplied at alpha 77, a channel of 1 becomes 0.3, rounds to 0 and could not come back.
  img.at(4, 2) = argb(77, 1, 2, 3);

  std::string error;
  const std::string path = dir.file("round.png");
  ASSERT_TRUE(encodePng(path, img, error)) << error;
  Image back;
  ASSERT_TRUE(decodePng(path, back, error)) << error;
  ASSERT_EQ(back.w, 5);
  ASSERT_EQ(back.h, 3);
  EXPECT_EQ(back.px, img.px);
}

TEST(SdlCodec, UnreadablePicturesFailWithAReason) {
  ScratchDir dir;
  // Starts with the first four bytes of the PNG signature and then departs from it.
  testing_files::writeText(dir.file("garbage.png"), "\x89PNG but then nothing sensible follows");
  for (const std::string& path : {dir.file("missing.png"), dir.file("garbage.png")}) {
    Image out(2, 2, 0xffffffffu);
    std::string error;
    EXPECT_FALSE(decodePng(path, out, error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
  std::string error;
  EXPECT_FALSE(encodePng(dir.file("empty.png"), Image(), error));
  // The parent folder does not exist, and encodePng must fail rather than create it.
  EXPECT_FALSE(encodePng(dir.file("no_such_dir/x.png"), Image(1, 1, 0xff000000u), error));
}

TEST(SdlCodec, DefaultFontRendersJapaneseAndLatin) {
  std::string fontPath, error;
  ASSERT_TRUE(openDefaultFont(16, fontPath, error)) << error;
  EXPECT_FALSE(fontPath.empty());
  for (const std::string text : {"あいう", "ABC"}) {
    Image img;
    ASSERT_TRUE(renderText(text, img)) << text;
    ASSERT_FALSE(img.empty()) << text;
    EXPECT_GE(img.h, 12) << text;
    int covered = 0;
    for (uint32_t p : img.px) {
      if (alphaOf(p) > 0) {
        ++covered;
        EXPECT_EQ(p & 0xffffffu, 0xffffffu) << "glyph pixels are white, coverage in alpha";
      }
    }
    EXPECT_GT(covered, 20) << text;
  }
  // Starts at 3 x 3, so an empty text has to clear the old picture and still count as success.
  Image empty(3, 3);
  EXPECT_TRUE(renderText("", empty));
  EXPECT_TRUE(empty.empty());
  closeDefaultFont();
  Image after;
  EXPECT_FALSE(renderText("ABC", after));
}

}  // namespace
}  // namespace plat
