// 文字.png: the kana font of the dialogue box, one character per 36 x 32 cell in the order the
// game's glyph map expects. Light letters with a dark rim so they read on any picture.
#include <string>
#include <vector>

#include "art.h"

namespace pic {

namespace {

// Thirty characters per sheet row; the row of cells 360-387 has 28 (cells 388 and 389 are empty).
const char* const kRows[] = {
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ",
    "まみむめもやいゆえよらりるれろわゐをゑんぁぃぅぇぉゃゅょっ、",
    "。！？ー～がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ",
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ",
    "マミムメモヤイユエヨラリルレロワイヲエンァィゥェォャュョッガ",
    "ギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポＡＢＣＤＥＦ",
    "ＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ0123456789",
    "０１２３４５６７８９ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔ",
    "ｕｖｗｘｙｚ＋×÷－時年宇宙一美少女大王美貌世知四天日本強襲",
    "征服乗野望立上長渡戦末遂功績伝説後語継音楽松杖炎空飛町荒野謎",
    "水着墓場地蔵海岸殿宮打砕人「」ゎ・狗栃木県鹿沼市平和戻太朗悪",
    "仲間暴高原妖精代魔導士館半殺明子砂漠街道山男体寿命見青透誰痛",
    "目受験勉強激闘組織潰学落国立頭合格（）変化物退治出発狙沈",
    "兄愛逃日楓委員会遅一人帰路柊帰道本屋立寄大好立読楓一本読仕置",
    "盗見身危険察知出柊果切杏先輩桜血相変聞君気言怪何話詳捕名欲強",
    "色家持菫倒蓮私手作食急勿体無残分毒々差出椿最近付痴漢西崎先生",
    "送被害者前万時為二撃退法役頼俺待飛結局別嘘動物猫写真確性発態",
    "似載思僕白眼赤可愛外変破壊神下計＝教違部活売嫌来買怒我慢面緒",
    "幸校満喫当念覚汚小触駄度注意今側追月昨妹則綺麗務究逆誕冬休中",
    "機贈軽積笑事馬玄関裏正門構遭遇店多紛丁取研皆飲隠開不侵声都止",
    "夫行疲住訪息乱初紅茶通恋妨彼氏困夜早夕飯込溶♪求腹竹貫御愁傷",
    "様遠回電邪撫沢去貴虫歯貰反対向達囲漬嬉苦訳味羊羮方伊府良丈調",
    "実習姉余凄筑煮口甘糖入失敗全料理量花罪",
};

std::vector<std::string> splitUtf8(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

// The characters in cell order; empty strings for the two cells without a character.
std::vector<std::string> glyphOrder() {
  std::vector<std::string> cells;
  for (const char* row : kRows) {
    for (auto& ch : splitUtf8(row)) cells.push_back(ch);
    if (cells.size() == 388) cells.insert(cells.end(), 2, std::string());
  }
  return cells;
}

void drawGlyphs(SheetArt& a) {
  TextStyle st;
  st.size = 18;
  st.fill = Col(255, 251, 238);
  st.edge = Col(34, 24, 52);
  st.edgeWidth = 1;
  std::vector<std::string> cells = glyphOrder();
  for (size_t k = 0; k < cells.size() && int(k) < a.layout.cellCount(); ++k) {
    if (cells[k].empty()) continue;
    Canvas g = renderText(cells[k], st);  // the font's line box: the same baseline for every glyph
    Canvas cell = a.cell();
    blit(cell, g, (cell.w - g.w) / 2, (cell.h - g.h) / 2);
    a.put(int(k), cell);
  }
}

}  // namespace pic
