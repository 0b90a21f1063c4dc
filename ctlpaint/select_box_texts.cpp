/*
 * Maps a language id to one of three text groups, then looks up the fixed caption of a select box
 * entry in that group. Only kFrame, kLocMode, kTriangle and kArc have tables. Frame captions exist
 * in all three groups, the anchor captions share one table between both Chinese groups, and
 * triangle and arc captions come only in English.
 */
#include "ctlpaint/select_box_texts.h"

#include <algorithm>
#include <array>
#include <span>

namespace tessaroxa::ctlpaint {

namespace {

constexpr std::array<std::u16string_view, 8> kFrameEnglish{
    u"None",       u"Rectangle",  u"Ellipse",    u"Lozenge",
    u"B-Triangle", u"T-Triangle", u"L-Triangle", u"R-Triangle"};
constexpr std::array<std::u16string_view, 8> kFrameSimplified{
    u"无", u"矩形", u"椭圆", u"菱形", u"下三角", u"上三角", u"左三角", u"右三角"};
constexpr std::array<std::u16string_view, 8> kFrameTraditional{
    u"無", u"矩形", u"橢圓", u"菱形", u"下三角", u"上三角", u"左三角", u"右三角"};
constexpr std::array<std::u16string_view, 9> kLocModeEnglish{
    u"TopLeft",      u"Center",      u"TopCenter",   u"LeftCenter", u"BottomLeft",
    u"BottomCenter", u"BottomRight", u"RightCenter", u"TopRight"};
constexpr std::array<std::u16string_view, 9> kLocModeChinese{
    u"左上", u"正中", u"上中", u"左中", u"左下", u"下中", u"右下", u"右中", u"右上"};
constexpr std::array<std::u16string_view, 4> kTriangle{u"Bottom", u"Top", u"Left", u"Right"};
constexpr std::array<std::u16string_view, 3> kArc{u"Arc", u"Pie", u"Chord"};

// Styles without captions get an empty span, which SelectBoxText turns into an empty view.
std::span<const std::u16string_view> TableOf(SelectBoxStyle style, TextGroup group) {
  switch (style) {
    case SelectBoxStyle::kFrame:
      if (group == TextGroup::kSimplifiedChinese) return kFrameSimplified;
      if (group == TextGroup::kTraditionalChinese) return kFrameTraditional;
      return kFrameEnglish;
    case SelectBoxStyle::kLocMode:
      return group == TextGroup::kEnglish ? std::span<const std::u16string_view>(kLocModeEnglish)
                                          : std::span<const std::u16string_view>(kLocModeChinese);
    case SelectBoxStyle::kTriangle:
      return kTriangle;
    case SelectBoxStyle::kArc:
      return kArc;
    default:
      return {};
  }
}

}  // namespace

TextGroup TextGroupOfLanguage(int language_id) {
  // Any id not listed here, including any other Chinese variant, falls to English.
  switch (language_id) {
    case 1028:
    case 3076:
    case 5124:
      return TextGroup::kTraditionalChinese;
    case 2052:
    case 4100:
      return TextGroup::kSimplifiedChinese;
    default:
      return TextGroup::kEnglish;
  }
}

std::u16string_view SelectBoxText(SelectBoxStyle style, int index, TextGroup group) {
  const std::span<const std::u16string_view> table = TableOf(style, group);
  // Past the end, the last entry is returned: kArc with index 5 clamps to 2 and gives Chord.
  if (table.empty() || index < 0) return {};
  const std::size_t last = table.size() - 1;
  return table[std::min(static_cast<std::size_t>(index), last)];
}

}  // namespace tessaroxa::ctlpaint
