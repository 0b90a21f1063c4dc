// The texts of the drawn select boxes, in the language group of a language id.
#pragma once

#include <string_view>

namespace tessaroxa::ctlpaint {

enum class TextGroup { kEnglish, kSimplifiedChinese, kTraditionalChinese };

// 1028, 3076 and 5124 are traditional Chinese; 2052 and 4100 (Singapore, which
// writes the simplified script) simplified Chinese; any other English.
TextGroup TextGroupOfLanguage(int language_id);

// Select box styles (TSelectBoxStyle).
enum class SelectBoxStyle {
  kNormal = 0,
  kLineBox = 1,
  kZhuanLun = 2,
  kTriangle = 3,
  kArc = 4,
  kFrame = 5,
  kLocMode = 6,
};

// The text of item `index` (capped at the last entry) of a style with texts; empty
// for the other styles and for a negative index.
std::u16string_view SelectBoxText(SelectBoxStyle style, int index, TextGroup group);

}  // namespace tessaroxa::ctlpaint
