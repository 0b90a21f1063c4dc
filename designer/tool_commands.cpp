/*
 * Turns tool-bar tags, printer resolutions and drag positions into plain values that the caller
 * acts on: option words for office and export output, an export file kind, temporary file names,
 * hand-tool modes, drawing-tool steps, library folders and drag cursors. None of the functions
 * keeps state, so they can be called in any order. PlanDrawingTool looks outside its arguments
 * only through the exists callback, which decides whether a template file is there.
 */
#include "designer/tool_commands.h"

#include <algorithm>
#include <cwchar>

#include "controls/text_routines.h"
#include "designer/seal_templates.h"
#include "dialogs/option_words.h"

namespace tessaroxa::designer {

namespace {

using dialogs::kImageClipboardOrPng;
using dialogs::kPrinterInstalled;
using dialogs::WithBits;
using dialogs::WithChoice;
using dialogs::WithResolution;

// With a printer the word is its resolution alone, every other choice cleared.
std::uint32_t ResolutionWord(std::uint32_t defaults, std::optional<int> printerDpi) {
  // With a printer, the clamped resolution is written into a zero word, so the defaults are
  // dropped. The printer flag is then set to match whether a resolution was given.
  const std::uint32_t word = printerDpi ? WithResolution(0, ClampOptionDpi(*printerDpi)) : defaults;
  return WithBits(printerDpi.has_value(), kPrinterInstalled, word);
}

// Tags 13-15 draw a polyline, B-spline or Bezier path into the current seal, 19-21
// text along such a path.
std::optional<int> FreehandMode(int tag) {
  // Tags 13, 14 and 15 give modes 1, 2 and 3, and tags 19, 20 and 21 give modes 4, 5 and 6. So
  // modes 1-3 draw paths and modes 4-6 draw text along them.
  if (tag >= 13 && tag <= 15) return tag - 12;
  if (tag >= 19 && tag <= 21) return tag - 15;
  return std::nullopt;
}

constexpr int kPictureTag = 16;
constexpr int kZoomInTag = 23, kZoomOutTag = 24;
constexpr int kZoomInMode = 5, kZoomOutMode = 6;
constexpr int kHandTag = 0, kQuickShotTag = 1;

}  // namespace

// A negative resolution becomes 0, and any resolution above kMaxOptionDpi becomes kMaxOptionDpi.
int ClampOptionDpi(int dpi) { return std::clamp(dpi, 0, kMaxOptionDpi); }

std::uint32_t OfficeOptionWord(std::optional<int> printerDpi, int tag) {
  // The choice is the tag's offset from kFirstOfficeTag, so kFirstOfficeTag + 2 selects choice 2.
  return WithChoice(ResolutionWord(kDefaultOfficeOptions, printerDpi), tag - kFirstOfficeTag);
}

std::uint32_t ExportOptionWord(std::optional<int> printerDpi) {
  return ResolutionWord(kDefaultExportDpi, printerDpi);
}

ExportFileKind ExportFileKindOf(std::uint32_t options) {
  static constexpr ExportFileKind kKinds[] = {{2, L".BMP"},  {32, L".JPG"}, {16, L".GIF"},
                                              {4, L".EMF"},  {64, L".TIF"}, {8, L".PNG"},
                                              {256, L".PCX"}};
  const int format = dialogs::ChoiceOf(options);
  // The dialog offers seven kinds; a word from elsewhere falls back to the bitmap.
  return format < static_cast<int>(std::size(kKinds)) ? kKinds[format] : kKinds[0];
}

std::wstring OfficeTemporaryName(const std::wstring& folder, std::uint32_t random,
                                 std::uint32_t options) {
  wchar_t digits[9] = {};
  // The random number is first reduced modulo kTemporaryNameRange and then printed as eight
  // zero-padded uppercase hex digits; the ninth wchar_t holds the terminator. For example, 255
  // gives "000000FF".
  std::swprintf(digits, std::size(digits), L"%08X", random % kTemporaryNameRange);
  return folder + L"_$" + digits + ((options & kImageClipboardOrPng) ? L".PNG" : L".BMP");
}

int HandToolMode(int tag, int currentMode) {
  if (tag != kHandTag && tag != kQuickShotTag) return currentMode;
  // Tag 0 maps to mode 3 and tag 1 to mode 4. Choosing the tool whose mode is already active
  // returns to select, so tag 0 at mode 3 gives kToolModeSelect, while tag 0 at any other mode
  // gives 3.
  return currentMode == tag + 3 ? kToolModeSelect : tag + 3;
}

ToolStep PlanDrawingTool(int tag, const ToolContext& context,
                         const std::function<bool(const std::wstring&)>& exists) {
  ToolStep step;
  if (!context.hasDocument) return step;
  // The check mark flips. Unchecking any tool goes back to select, whatever its tag.
  step.checked = !context.wasChecked;
  if (!step.checked) {
    step.kind = ToolStepKind::kSelect;
    return step;
  }
  if (const std::optional<int> mode = FreehandMode(tag)) {
    step.kind = ToolStepKind::kFreehand;
    // A freehand tool is checked only when a seal is current; without one the step falls to kNone.
    step.checked = context.hasCurrentSeal;
    step.drawingMode = *mode;
    step.toolMode = kToolModeFreehand;
    if (!step.checked) step.kind = ToolStepKind::kNone;
    return step;
  }
  if (tag == kPictureTag) {
    step.kind = ToolStepKind::kPickPicture;
    step.insertCode = kInsertPicture;
    step.toolMode = kToolModeInsert;
    return step;
  }
  if (tag == kZoomInTag || tag == kZoomOutTag) {
    step.kind = ToolStepKind::kZoom;
    step.toolMode = tag == kZoomInTag ? kZoomInMode : kZoomOutMode;
    return step;
  }
  if (tag >= kFirstTemplateTag && tag <= kLastTemplateTag) {
    const auto& texts = context.templateTexts;
    const size_t name = static_cast<size_t>(tag - kFirstTemplateTag);
    const std::optional<std::wstring> path =
        texts.size() > kTemplateFolderEntry
            ? TemplatePath(context.programFolder, texts[kTemplateFolderEntry], texts[name])
            : std::nullopt;
    // A short text list, a path that TemplatePath refuses, an empty callback or a file that does
    // not exist all lead to the missing-template message.
    if (!path || !exists || !exists(*path)) {
      step.kind = ToolStepKind::kMissingTemplate;
      step.messageEntry = kTemplateMissingEntry;
      return step;
    }
    step.kind = ToolStepKind::kTemplate;
    step.templatePath = *path;
    step.insertCode = kInsertSealFile;
    step.toolMode = kToolModeInsert;
    return step;
  }
  // Any other tag is passed on unchanged as the insert code.
  step.kind = ToolStepKind::kInsert;
  step.insertCode = tag;
  step.toolMode = kToolModeInsert;
  return step;
}

std::wstring LibraryFolder(const std::wstring& programFolder, int kind) {
  return programFolder + (kind == kSealLibraryKind ? L"Templates\\" : L"SealIcons\\");
}

int LibraryInsertCode(int kind) {
  return kind == kSealLibraryKind ? kInsertSealFile : kInsertPicture;
}

bool SameFolder(const std::wstring& a, const std::wstring& b) {
  // Two empty folders match, while one empty folder never matches. Otherwise a trailing backslash
  // is added to each before comparing, so a missing final backslash makes no difference.
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  return controls::SameText(controls::IncludeBackslash(a), controls::IncludeBackslash(b));
}

int DragCursorFor(const DragPlace& place) {
  constexpr int kDraging = 11, kInsert = 13, kTips = 14, kDrawing = 15, kInsertIcon = 16,
                kReplaceIcon = 17;
  switch (place.target) {
    case DragTarget::kPage:
      // Over a seal, a logo-set drag replaces the seal's picture if one is under the mouse and
      // inserts an icon otherwise.
      if (place.libraryKind == kLogoSetKind && place.sealUnderMouse)
        return place.pictureUnderMouse ? kReplaceIcon : kInsertIcon;
      return kDrawing;
    case DragTarget::kDirectoryView:
      // The insert cursor appears only over an existing folder that differs from the folder the
      // file view already shows.
      if (!place.folderUnderMouse.empty() && place.folderExists &&
          !SameFolder(place.folderUnderMouse, place.fileViewFolder))
        return kInsert;
      return kTips;
    case DragTarget::kElsewhere:
      break;
  }
  return kDraging;
}

}  // namespace tessaroxa::designer
