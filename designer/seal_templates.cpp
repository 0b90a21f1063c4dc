/*
 * Holds the built-in seal designs as a table of parts, built once on first use, together with the
 * sample texts that fill them. A design's parts are rings, boxes, stars and text lines, placed at
 * x 0 with a vertical offset. Text parts name a role rather than a string, and TemplateTextOf
 * resolves the role against the Latin or Han text set that TemplateTextsFor picks from the
 * language pack names. TemplatePath joins a pack's folder and name under the program's Templates
 * folder, after trimming both and rejecting anything but plain names.
 */
#include "designer/seal_templates.h"

#include <algorithm>

#include "geometry/element_kind.h"
#include "geometry/element_style.h"

namespace tessaroxa::designer {

namespace {

using namespace geometry;
using T = TemplateText;

// Geometry indexes and style fields the designs set.
constexpr int kScratchWidth = 10;
// The text parts' character height entry, used beside kTemplateCellWidth for the character width.
constexpr int kCellHeight = 12;
constexpr int kCorner = 12;  // rounded and chamfered corners

TemplatePart Ring(double w, double h, double line) { return {ekEllipse, 0, 0, w, h, line}; }
TemplatePart Box(int kind, double w, double h, double line, double corner = 0) {
  TemplatePart part{kind, 0, 0, w, h, line};
  // Only a positive corner adds the entry, so square boxes carry no corner geometry.
  if (corner > 0) part.geometry.push_back({kCorner, corner});
  return part;
}
TemplatePart WornRing(double size, double line, int scratches) {
  // A square ring with a fixed scratch width of 0.35 and the given number of scratches as a style
  // field.
  TemplatePart part = Ring(size, size, line);
  part.geometry.push_back({kScratchWidth, 0.35});
  part.fields.push_back({kFieldScratchCount, static_cast<double>(scratches)});
  return part;
}
TemplatePart Star(double size, double y = 0) { return {ekStar, 0, y, size, size}; }
// A text on the upper arc of an ellipse of w x h with characters of cw x ch.
TemplatePart ArcText(double w, double h, double cw, double ch) {
  return {
      ekArcText, 0, 0, w, h, -1, T::kOrganisation, {{kTemplateCellWidth, cw}, {kCellHeight, ch}}};
}
// A line of text centred at y, w wide, in characters of cw x ch.
TemplatePart Line(TemplateText text, double y, double w, double cw, double ch) {
  return {ekLineText, 0, y, w, ch + 2, -1, text, {{kTemplateCellWidth, cw}, {kCellHeight, ch}}};
}
TemplatePart Rules(double y, double w, double h) { return {ekRuleLines, 0, y, w, h, 0.4}; }

// One row a design, as a table reads best.
// clang-format off
std::vector<TemplateDesign> MakeDesigns() {
  // Each row holds a name, a width, a height, a flag that is set only in the first five rows, and
  // the list of parts. The parts sit a little inside the design, such as a 40 ring in a 42 design.
  return {
      {"DrawGZh", 42, 42, true,
       {Ring(40, 40, 1.2), Star(14), ArcText(33, 33, 4.2, 5.5), Line(T::kPurpose, 12, 22, 3.2, 4.2)}},
      {"DrawYCW", 40, 40, true,
       {Ring(38, 38, 1.0), Star(11, -1), ArcText(31, 31, 4.0, 5.2), Line(T::kFinance, 10.5, 20, 3.0, 4.0)}},
      {"DrawYZLA", 38, 38, true,
       {Ring(36, 36, 1.0), Ring(25, 25, 0.4), Star(9), ArcText(31, 31, 3.6, 3.6)}},
      {"DrawYZLB", 40, 40, true,
       {Ring(38, 38, 1.0), Star(11, -3), ArcText(31, 31, 4.0, 5.2), Rules(9.5, 24, 6),
        Line(T::kPurpose, 9.5, 20, 3.0, 3.4)}},
      {"DrawESeal", 40, 40, true,
       {WornRing(38, 1.0, 48), Star(12), ArcText(31, 31, 4.0, 5.2), Line(T::kPurpose, 11, 20, 3.0, 4.0)}},
      {"DrawFPZYZ", 40, 30, false,
       {Ring(38, 28, 1.0), ArcText(32, 21, 3.2, 4.2), Line(T::kNumber, 0, 26, 1.3, 2.8),
        Line(T::kInvoice, 7.5, 20, 3.0, 3.8)}},
      {"DrawTYZLA", 45, 30, false,
       {Ring(43, 28, 1.0), ArcText(37, 22, 3.4, 4.4), Line(T::kPurpose, 6, 22, 3.2, 4.0)}},
      {"DrawTYZLB", 45, 30, false,
       {Ring(43, 28, 1.0), Ring(31, 17, 0.4), ArcText(38, 23, 3.2, 3.6), Line(T::kPurpose, 1, 20, 3.0, 3.8)}},
      {"DrawFCW", 40, 28, false,
       {Ring(38, 26, 1.0), ArcText(32, 20, 3.2, 4.2), Line(T::kFinance, 5, 20, 3.0, 3.8)}},
      {"DrawZZS", 20, 20, false,
       {Box(ekRectangle, 19, 19, 1.0), Line(T::kName2Top, -4.5, 16, 7, 7), Line(T::kName2Bottom, 4.5, 16, 7, 7)}},
      {"DrawFZLA", 25, 25, false,
       {Box(ekRectangle, 24, 24, 1.2), Line(T::kOrganisationLine, -5, 21, 2.4, 5),
        Line(T::kPurpose, 5, 21, 3.6, 5)}},
      {"DrawFZLB", 25, 25, false,
       {Box(ekRoundRect, 24, 24, 1.0, 3), Line(T::kOrganisationLine, -5, 21, 2.4, 5),
        Line(T::kPurpose, 5, 21, 3.6, 5)}},
      {"DrawRhomb", 40, 28, false, {Box(ekLozenge, 38, 26, 1.0), Line(T::kPurpose, 0, 18, 2.6, 4)}},
      {"DrawSJ", 40, 35, false, {Box(ekTriangle, 38, 33, 1.0), Line(T::kPurpose, 7, 18, 2.6, 4)}},
      {"Draw22MZ", 16, 9, false, {Line(T::kName2, 0, 15, 7, 7)}},
      {"Draw3ZFZ", 22, 10, false, {Box(ekRectangle, 21, 9, 0.8), Line(T::kName3, 0, 19, 5.8, 6.2)}},
      {"Draw3ZFZA", 22, 10, false,
       {Box(ekChamferRect, 21, 9, 0.8, 1.5), Line(T::kName3, 0, 18, 5.6, 6.0)}},
      {"Draw2ZFZ", 16, 10, false, {Box(ekRectangle, 15, 9, 0.8), Line(T::kName2, 0, 13, 6, 6.2)}},
      {"Draw3ZFZB", 22, 10, false,
       {Box(ekRoundRect, 21, 9, 0.8, 1.5), Line(T::kName3, 0, 19, 5.8, 6.2)}},
      {"Draw3ZFZC", 21, 9, false, {Line(T::kName3, 0, 20, 6.2, 6.4)}},
      {"Draw2ZFZA", 16, 10, false,
       {Box(ekChamferRect, 15, 9, 0.8, 1.5), Line(T::kName2, 0, 12, 5.6, 6.0)}},
      {"Draw3ZBMZ", 24, 11, false,
       {Box(ekRectangle, 23, 10, 1.2), Box(ekRectangle, 20.5, 7.5, 0.3), Line(T::kName3, 0, 18, 5.4, 5.6)}},
      {"Draw2ZBMZ", 18, 11, false,
       {Box(ekRectangle, 17, 10, 1.2), Box(ekRectangle, 14.5, 7.5, 0.3), Line(T::kName2, 0, 12, 5.4, 5.6)}},
      {"Draw4ZBMZ", 20, 20, false,
       {Box(ekRectangle, 19, 19, 1.2), Box(ekRectangle, 16.5, 16.5, 0.3), Line(T::kName2Top, -3.8, 13, 6, 6),
        Line(T::kName2Bottom, 3.8, 13, 6, 6)}},
  };
}
// clang-format on

bool IsHan(wchar_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

// Latin capitals are wider than the font's average character, which the cell fits: the
// Latin words are short enough that a line narrows them a little at most, and the
// organisation has a short form for straight lines.
const TemplateTexts kLatinTexts{
    L"Arial",   L"SAMPLE TRADING CO LTD", L"SAMPLE CO", L"CONTRACT", L"FINANCE",
    L"INVOICE", L"91110000123456789X",    L"JL",        L"JRL",      L"JRLM"};
// Uses the same field order as kLatinTexts; the second and third entries are the same string.
const TemplateTexts kHanTexts{
    L"宋体",       L"示例贸易有限公司", L"示例贸易有限公司",   L"合同专用章",
    L"财务专用章", L"发票专用章",       L"91110000123456789X", L"张三",
    L"李小明",     L"欧阳明月"};

}  // namespace

std::span<const TemplateDesign> TemplateDesigns() {
  // A function-local static is built once, on the first call, and the language makes that
  // initialization thread-safe. The returned span stays valid for the whole run.
  static const std::vector<TemplateDesign> designs = MakeDesigns();
  return designs;
}

const TemplateTexts& TemplateTextsFor(std::span<const std::wstring> packNames) {
  // The first pack name holding any character of the CJK Unified Ideographs block picks the Han
  // texts. No names, or none with such a character, pick the Latin ones.
  for (const std::wstring& name : packNames)
    if (std::any_of(name.begin(), name.end(), IsHan)) return kHanTexts;
  return kLatinTexts;
}

std::wstring TemplateTextOf(const TemplateTexts& texts, TemplateText role) {
  switch (role) {
    case T::kNone:
      return {};
    case T::kOrganisation:
      return texts.organisation;
    case T::kOrganisationLine:
      return texts.organisationLine;
    case T::kPurpose:
      return texts.purpose;
    case T::kFinance:
      return texts.finance;
    case T::kInvoice:
      return texts.invoice;
    case T::kNumber:
      return texts.number;
    case T::kName2:
      return texts.name2;
    case T::kName3:
      return texts.name3;
    case T::kName2Top:
      // The four-part name splits at half its length, with the bottom half taking any odd
      // character. For example, "JRLM" becomes "JR" and "LM", and five characters split 2 and 3.
      return texts.name4.substr(0, texts.name4.size() / 2);
    case T::kName2Bottom:
      return texts.name4.substr(texts.name4.size() / 2);
  }
  // Reached only by a role value outside the enumerators.
  return {};
}

std::wstring TrimPackText(const std::wstring& text) {
  // Trims every character at or below a space, control characters included, from both ends: "
  // Round\t" gives "Round".
  std::size_t first = 0, last = text.size();
  while (first < last && text[first] <= L' ') ++first;
  while (last > first && text[last - 1] <= L' ') --last;
  return text.substr(first, last - first);
}

bool IsPlainFileName(const std::wstring& name) {
  // Rejecting ".", "..", separators and colons keeps the name a single entry inside its parent
  // folder, with no drive.
  if (name.empty() || name == L"." || name == L"..") return false;
  return name.find_first_of(L"\\/:") == std::wstring::npos;
}

std::optional<std::wstring> TemplatePath(const std::wstring& programFolder,
                                         const std::wstring& folder, const std::wstring& name) {
  const std::wstring plainFolder = TrimPackText(folder), plainName = TrimPackText(name);
  // Both parts are checked after trimming, so a blank folder or name yields nullopt.
  if (!IsPlainFileName(plainFolder) || !IsPlainFileName(plainName)) return std::nullopt;
  // programFolder must end with a separator. Folder " Round " with name "A" gives programFolder +
  // "Templates\Round\A.YZL".
  return programFolder + L"Templates\\" + plainFolder + L"\\" + plainName + L".YZL";
}

}  // namespace tessaroxa::designer
