// The English twins of the pictures with Japanese lettering. The twin table says, for each such
// picture (a cell of one of the asset tables), which cell of which English file stands for it;
// the picture generator draws those files (tools/pictures/manifest.txt, the gazo/en/ sheets).
// Screens never choose: they look a picture up in its table as always, and the table holds the
// picture of the language in use.
#pragma once

#include <vector>

// An English sheet and its cut.
struct EnglishSheet {
  const char* path;
  int cols, rows, cellW, cellH;
};

// `count` cells of a table from `first` on, and their twins from cell `twinFirst` of a sheet.
struct PictureTwin {
  int* table;
  int first, count;
  const EnglishSheet* sheet;
  int twinFirst;
};

extern const std::vector<PictureTwin> kPictureTwins;

// loadPictures has filled the tables (again): the twins and the pictures they stand for are
// taken afresh from them by the next usePicturesOfLanguage.
void noteFreshPictures();

// An English twin whose file broke as it was decoded draws nothing: its pictures go back to the
// Japanese ones (named for the scene where the twin was, so they are decoded now), and the log
// says so once. Called after each preparation of pictures.
void fallBackFromBrokenTwins();
