// 選択.png (title, difficulty and game-over menus, the life gauge frame), よこなが.png (dialogue
// box, water, staff-roll strip and credit panels) and キーコンフィグ.png (the key sheet in its twelve
// highlighted states). Menus are whole pictures: the words are part of the art.
#include <cmath>
#include <string>
#include <vector>

#include "art.h"

namespace pic {

namespace {

const Col kInk(44, 30, 40);
const Col kPanel = hex(0x1c2448, 225);
const Col kPanelIn = hex(0x2c3870, 210);
const Col kGold = hex(0xffd040);

// A menu picture: entries from the top, one of them selected; English entries are lettered in
// the Latin font.
Canvas menu(const std::vector<std::string>& entries, int selected, bool english = false) {
  Canvas c(256, 128);
  int n = int(entries.size());
  float rowH = n >= 6 ? 18.0f : n == 5 ? 22.0f : n == 4 ? 27.0f : n == 3 ? 32.0f : 40.0f;
  float h = rowH * float(n) + 12;
  float y0 = (128 - h) * 0.5f;
  fillPolys(c, {roundRect(8, y0, 240, h, 12)}, kPanel);
  fillPolys(c, {roundRect(11, y0 + 3, 234, h - 6, 10)}, kPanelIn);
  TextStyle st;
  st.size = n >= 6 ? 14 : n == 5 ? 16 : n == 4 ? 18 : 20;
  st.edgeWidth = 2;
  st.latin = english;
  st.bold = english;
  for (int i = 0; i < n; ++i) {
    float y = y0 + 6 + rowH * float(i);
    bool sel = i == selected;
    if (sel) {
      fillPolys(c, {roundRect(20, y + 1, 216, rowH - 2, 8)}, kGold.withA(235));
      fillPoly(c, {{28, y + rowH * 0.5f - 6}, {40, y + rowH * 0.5f}, {28, y + rowH * 0.5f + 6}}, hex(0xe02838));
    }
    st.fill = sel ? hex(0x301820) : hex(0xffffff);
    st.edge = sel ? hex(0xfff4b0) : kInk;
    text(c, entries[size_t(i)], 136, y + (rowH - float(st.size)) * 0.5f - 2, st, Align::Center);
  }
  return c;
}

Canvas gaugeFrame() {
  Canvas c(256, 128);
  // drawn centred at (88, 24): cell x 40 is the screen's left edge; the game draws the bar over
  // x 64..192, y 55..72 of this cell
  fillPolys(c, {roundRect(42, 46, 162, 36, 10)}, hex(0x1c2448, 230));
  fillPolys(c, {roundRect(61, 52, 134, 23, 4)}, hex(0x3c1018));
  Canvas h(256, 128);  // a small heart in front of the bar
  disc(h, 49, 60, 3.6f, hex(0xff4058));
  disc(h, 55, 60, 3.6f, hex(0xff4058));
  fillPoly(h, {{45.5f, 61.5f}, {58.5f, 61.5f}, {52, 69}}, hex(0xff4058));
  disc(h, 48.5f, 59, 1.2f, hex(0xffc0c8));
  outline(h, kInk, 1.0f);
  blit(c, h, 0, 0);
  fillPolys(c, {roundRect(58, 49, 140, 3, 1), roundRect(58, 75, 140, 3, 1), roundRect(58, 49, 3, 29, 1),
                roundRect(195, 49, 3, 29, 1)},
            kGold);
  return c;
}

// --- the dialogue box and its kin -----------------------------------------------------------
// The English box's name plate is wider: romanised names are longer ("Kaede & Hiiragi"). A box
// that nobody speaks (the narrator) has no plate at all.
Canvas dialogueBox(bool english = false, bool plate = true) {
  const float tab = english ? 200 : 150;
  Canvas c(512, 192);
  // drawn centred at (256, 320): rows 0..159 of the cell are on screen
  fillPolys(c, {roundRect(24, 30, 464, 124, 14)}, hex(0x10183c, 215));
  fillPolys(c, {roundRect(28, 34, 456, 116, 11)}, vgrad(34, 150, hex(0x283c7c, 200), hex(0x182458, 215)));
  // rim
  for (const Poly& p : {roundRect(24, 30, 464, 3, 1), roundRect(24, 151, 464, 3, 1), roundRect(24, 30, 3, 124, 1),
                        roundRect(485, 30, 3, 124, 1)})
    fillPoly(c, p, hex(0xf0e0b0));
  if (!plate) return c;
  // name tab: the speaker's name is drawn from (76, 20)
  fillPolys(c, {roundRect(62, 10, tab, 30, 10)}, hex(0xb03050, 235));
  fillPolys(c, {roundRect(65, 13, tab - 6, 24, 8)}, hex(0xd04870, 235));
  disc(c, 50, 26, 7, hex(0xe83848));
  for (int i = 0; i < 5; ++i) { V2 p = rot({0, -4}, 72.0f * float(i)); disc(c, 50 + p.x, 26 + p.y, 3.2f, hex(0xff5060)); }
  disc(c, 50, 26, 2, hex(0xffe040));
  return c;
}

Canvas water() {
  Canvas c(512, 192);
  fillRect(c, 0, 40, 512, 152, vgrad(40, 192, hex(0x40a0f0, 110), hex(0x1860c0, 150)));
  Poly top;
  for (float x = 0; x <= 512; x += 4) top.push_back({x, 40 + 5 * std::sin(x * 6.2831853f / 64.0f)});
  top.push_back({512, 52});
  top.push_back({0, 52});
  fillPoly(c, top, hex(0xc0e8ff, 160));
  for (int i = 0; i < 16; ++i) fillRect(c, float(i * 32 + 8), float(70 + (i % 4) * 24), 14, 2, hex(0xffffff, 90));
  return c;
}

Canvas creditStrip() {
  Canvas c(512, 192);
  // drawn centred at (256, 320): spans screen rows 224..383 over the ending's line-up
  fillRect(c, 0, 48, 512, 112, vgrad(48, 160, hex(0x200c28, 0), hex(0x200c28, 200)));
  fillRect(c, 0, 150, 512, 42, hex(0x200c28, 200));
  return c;
}

// The largest size up to `size` at which the text is at most `width` wide.
TextStyle fitted(TextStyle st, const std::string& text, int width) {
  while (st.size > 10 && textWidth(text, st) > width) --st.size;
  return st;
}

// The staff roll (story/props.h, C_kuroino::kDelays) brings card k so many frames after card k-1,
// and every card scrolls 1 pixel a frame: card k's centre stays that many pixels behind the one
// before (200 for the first seven). Each card is only as wide as its words need, and two
// neighbours' half widths leave at least 24 pixels between them: no card ever overlaps the next.
constexpr int kCardHalfWidth[15] = {88, 88, 88, 88, 88, 88, 88, 150, 150, 140, 76, 140, 100, 150, 200};

// One card: the heading, then one or two lines, each line shrunk to fit inside the card.
Canvas creditCard(int i, const std::string& heading, const std::vector<std::string>& lines, bool english) {
  Canvas c(512, 192);
  const float half = float(kCardHalfWidth[i]);
  // drawn centred at y 368: only the top 112 rows show
  fillPolys(c, {roundRect(256 - half, 6, 2 * half, 96, 16)}, hex(0xfff4f8, 230));
  fillPolys(c, {roundRect(260 - half, 10, 2 * half - 8, 88, 13)}, vgrad(10, 98, hex(0xffe0ec), hex(0xffc0d8)));
  // The words keep 12 pixels from the rim on either side.
  const int room = int(2 * half) - 32;
  TextStyle head;
  head.size = 18;
  head.bold = true;
  head.fill = hex(0xb02050);
  head.latin = english;
  head = fitted(head, heading, room);
  TextStyle body;
  body.size = lines.size() > 1 ? 19 : 22;
  body.fill = hex(0x402030);
  body.latin = english;
  for (const std::string& line : lines) body = fitted(body, line, room);
  text(c, heading, 256, 16, head, Align::Center);
  // The lines share the space under the heading, centred in it.
  const float top = 42, bottom = 96, step = float(body.size) + 4;
  float y = top + (bottom - top - step * float(lines.size())) / 2;
  for (const std::string& line : lines) {
    text(c, line, 256, y, body, Align::Center);
    y += step;
  }
  return c;
}

Canvas creditPanel(int i, bool english = false) {
  struct Credit {
    const char* heading;
    std::vector<std::string> lines;
  };
  static const Credit kEnglish[15] = {
      {"Velmora", {"The Beginning", "of the End"}},    {"Planning & Story", {"The Velmora", "Team"}},
      {"Programming", {"The Velmora", "Team"}},       {"Graphics", {"The Picture", "Generator"}},
      {"Sound", {"The Sound", "Generator"}},          {"Characters", {"Tsubaki  Anzu", "Sakura  Sumire"}},
      {"Characters", {"Tsukasa  Ren", "Kaede  Hiiragi"}}, {"Special Guest", {"Nadeshiko"}},
      {"The Chasers", {"Pink  Mohawk  Goreo"}},       {"Stages", {"Town  Seaside  Shrine", "Castle  Festival"}},
      {"Test Play", {"Everyone"}},                    {"Fonts", {"IPA Gothic", "DejaVu Sans Mono"}},
      {"Libraries", {"SDL2", "libpng"}},              {"Special Thanks", {"You, for playing"}},
      {"Velmora", {"THANK YOU FOR PLAYING"}}};
  static const Credit kJapanese[15] = {
      {"Velmora", {"おわり の", "はじまり"}},         {"企画・シナリオ", {"Velmora", "チーム"}},
      {"プログラム", {"Velmora", "チーム"}},          {"グラフィック", {"ピクチャー", "ジェネレータ"}},
      {"サウンド", {"サウンド", "ジェネレータ"}},     {"キャラクター", {"椿  杏  桜  菫"}},
      {"キャラクター", {"つかさ  蓮  楓  柊"}},        {"特別出演", {"撫子"}},
      {"追いかける人たち", {"ピンク  モヒカン  ゴレオ"}}, {"ステージ", {"町  海岸  神社  城  祭り"}},
      {"テストプレイ", {"みんな"}},                   {"フォント", {"IPA ゴシック", "DejaVu Sans Mono"}},
      {"使用ライブラリ", {"SDL2", "libpng"}},          {"スペシャルサンクス", {"遊んでくれたあなた"}},
      {"Velmora", {"THANK YOU FOR PLAYING"}}};
  const Credit& credit = (english ? kEnglish : kJapanese)[i];
  return creditCard(i, credit.heading, credit.lines, english);
}

// --- the key sheet ------------------------------------------------------------------------
Canvas keySheet(int highlighted, bool english = false) {
  Canvas c(260, 356);
  // on screen the sheet's left edge is x 126 and its top y 14; row r covers y 2 + 32r of the
  // cell; the screen prints pad labels at x 106 and key labels at x 186, y 42 + 32k (black)
  fillPolys(c, {roundRect(0, 0, 260, 356, 12)}, hex(0x2c3870));
  fillPolys(c, {roundRect(3, 3, 254, 350, 10)}, hex(0xe8ecf8));
  static const char* const kJapanese[12] = {"キー設定", "上", "右", "下", "左", "攻撃", "ジャンプ", "ポーズ", "アイテム",
                                            "初期設定に戻す", "保存して戻る", ""};
  static const char* const kEnglish[12] = {"Controls", "Up", "Right", "Down", "Left", "Attack", "Jump", "Pause", "Item",
                                           "Restore Defaults", "Save and Return", ""};
  const char* const* rows = english ? kEnglish : kJapanese;
  TextStyle st;
  st.size = 16;
  st.fill = hex(0x202840);
  st.latin = english;
  for (int r = 0; r < 12; ++r) {
    float y = 2 + 32.0f * float(r);
    if (r == highlighted) fillPolys(c, {roundRect(5, y + 1, 250, 30, 6)}, hex(0xffd040));
    if (r >= 1 && r <= 8) {
      // light label wells for the two columns the screen prints into
      fillPolys(c, {roundRect(102, y + 4, 78, 24, 4), roundRect(182, y + 4, 74, 24, 4)},
                r == highlighted ? hex(0xfff6d0) : hex(0xffffff));
      text(c, rows[r], 52, y + 8, st, Align::Center);
      if (r < 8) fillRect(c, 8, y + 31, 244, 1, hex(0xc0c8d8));
    } else if (r == 0) {
      TextStyle hd = st;
      hd.bold = true;
      text(c, rows[0], 52, y + 9, hd, Align::Center);
      TextStyle small = st;
      small.size = 13;
      text(c, english ? "Pad" : "パッド", 141, y + 11, small, Align::Center);
      text(c, english ? "Key" : "キー", 219, y + 11, small, Align::Center);
    } else if (r == 9 || r == 10) {
      fillPolys(c, {roundRect(30, y + 3, 200, 26, 8)}, r == highlighted ? hex(0xe02838) : hex(0x3c5cc0));
      TextStyle b = st;
      b.fill = hex(0xffffff);
      text(c, rows[r], 130, y + 8, b, Align::Center);
    }
  }
  return c;
}

}  // namespace

void drawSelect(SheetArt& a) {
  // The title's main menus end with the options entry and then the entry that ends the game,
  // whose pictures came later: cells 15-17 light the options, cells 18-20 the end.
  const std::vector<std::string> noSave = {"はじめから", "キーコンフィグ", "オプション", "おわる"};
  const std::vector<std::string> save = {"つづきから", "はじめから", "キーコンフィグ", "オプション", "おわる"};
  const std::vector<std::string> cleared = {"つづきから", "はじめから", "キーコンフィグ",
                                            "ストーリー", "オプション", "おわる"};
  a.put(0, menu(noSave, 0));
  a.put(1, menu(noSave, 1));
  a.put(15, menu(noSave, 2));
  a.put(18, menu(noSave, 3));
  for (int i = 0; i < 3; ++i) a.put(2 + i, menu(save, i));
  a.put(16, menu(save, 3));
  a.put(19, menu(save, 4));
  a.put(5, menu({"コンティニュー", "おわる"}, 0));
  a.put(6, menu({"コンティニュー", "おわる"}, 1));
  a.put(7, gaugeFrame());
  for (int i = 0; i < 4; ++i) a.put(8 + i, menu(cleared, i));
  a.put(17, menu(cleared, 4));
  a.put(20, menu(cleared, 5));
  for (int i = 0; i < 3; ++i) a.put(12 + i, menu({"かんたん", "ふつう", "むずかしい"}, i));
}

void drawWide(SheetArt& a) {
  a.put(0, dialogueBox());
  a.put(1, water());
  a.put(2, creditStrip());
  for (int i = 0; i < 15; ++i) a.put(4 + i, creditPanel(i));
  a.put(19, dialogueBox(false, false));
}

void drawKeyConfig(SheetArt& a) {
  for (int r = 0; r < 12; ++r) a.put(r, keySheet(r));
}

// The English twins (state/picture_twins.cpp): the menus cell for cell as in 選択.png, the key
// sheet as in キーコンフィグ.png, the fifteen credit panels from cell 0 and the dialogue box.
void drawSelectEnglish(SheetArt& a) {
  const std::vector<std::string> noSave = {"New Game", "Controls", "Options", "Quit"};
  const std::vector<std::string> save = {"Continue", "New Game", "Controls", "Options", "Quit"};
  const std::vector<std::string> cleared = {"Continue", "New Game", "Controls", "Story", "Options", "Quit"};
  a.put(0, menu(noSave, 0, true));
  a.put(1, menu(noSave, 1, true));
  a.put(15, menu(noSave, 2, true));
  a.put(18, menu(noSave, 3, true));
  for (int i = 0; i < 3; ++i) a.put(2 + i, menu(save, i, true));
  a.put(16, menu(save, 3, true));
  a.put(19, menu(save, 4, true));
  a.put(5, menu({"Continue", "Quit"}, 0, true));
  a.put(6, menu({"Continue", "Quit"}, 1, true));
  for (int i = 0; i < 4; ++i) a.put(8 + i, menu(cleared, i, true));
  a.put(17, menu(cleared, 4, true));
  a.put(20, menu(cleared, 5, true));
  for (int i = 0; i < 3; ++i) a.put(12 + i, menu({"Easy", "Normal", "Hard"}, i, true));
}

void drawKeyConfigEnglish(SheetArt& a) {
  for (int r = 0; r < 12; ++r) a.put(r, keySheet(r, true));
}

void drawWideEnglish(SheetArt& a) {
  for (int i = 0; i < 15; ++i) a.put(i, creditPanel(i, true));
  a.put(15, dialogueBox(true));
}

}  // namespace pic
