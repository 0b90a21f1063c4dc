// The 24 preset seal templates as designs: the seal's size and, for each element, its
// kind, place, size and the few values that differ from a new element's; texts are roles
// that a language's placeholder set fills. Also where a template's file lies, from the
// pack's names, refused when a name would lead elsewhere.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessaroxa::designer {

inline constexpr int kTemplateCount = 24;
// SYS_TEMPLATES: [0]-[23] the names, [24] their folder, [25] the missing-file message.
inline constexpr int kTemplateFolderEntry = 24;
inline constexpr int kTemplateMissingEntry = 25;
// The drawing-tool actions' tags of the first and last template.
inline constexpr int kFirstTemplateTag = 25;
inline constexpr int kLastTemplateTag = 48;

// What a text element says.
// The four-character name fills two lines, its halves. A straight line is shorter than an
// arc, so it takes the organisation's short form.
enum class TemplateText {
  kNone,
  kOrganisation,
  kOrganisationLine,
  kPurpose,
  kFinance,
  kInvoice,
  kNumber,
  kName2,
  kName3,
  kName2Top,
  kName2Bottom
};

// One geometry value of an element by its index, or one numeric style field.
// The geometry index of the character cell's width, mm.
inline constexpr int kTemplateCellWidth = 11;

struct TemplateValue {
  int index;
  double value;
};

struct TemplatePart {
  int kind;
  double x = 0, y = 0;  // offset of the centre from the seal's centre, mm (y down)
  double width = 0, height = 0;
  double lineWidth = -1;  // geometry [9]; negative keeps the new element's
  TemplateText text = TemplateText::kNone;
  std::vector<TemplateValue> geometry = {};  // further geometry values
  std::vector<TemplateValue> fields = {};    // numeric style fields (codes 80-87 less 80)
};

struct TemplateDesign {
  const char* action;  // DrawGZh .. Draw4ZBMZ
  double width, height;
  bool round;  // a round seal: inks a round area
  std::vector<TemplatePart> parts;
};

// The designs in the order of the drawing-tool actions and of the names in the packs.
std::span<const TemplateDesign> TemplateDesigns();

// The placeholder texts and the face of one language.
struct TemplateTexts {
  std::wstring face;
  std::wstring organisation, organisationLine, purpose, finance, invoice, number, name2, name3,
      name4;
};
// Han texts in "宋体" when the pack's names are written in Han characters, else Latin ones.
const TemplateTexts& TemplateTextsFor(std::span<const std::wstring> packNames);
std::wstring TemplateTextOf(const TemplateTexts& texts, TemplateText role);

// The pack's text as the path uses it: blanks and control characters cut at both ends.
std::wstring TrimPackText(const std::wstring& text);
// A name that stays inside its folder: not empty, no "\", "/" or ":", not "." or "..".
bool IsPlainFileName(const std::wstring& name);
// programFolder + "Templates\" + folder + "\" + name + ".YZL" from the pack's texts;
// nothing when either is no plain file name once trimmed.
std::optional<std::wstring> TemplatePath(const std::wstring& programFolder,
                                         const std::wstring& folder, const std::wstring& name);

}  // namespace tessaroxa::designer
