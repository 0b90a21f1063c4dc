// The arithmetic of the Tools, library and drawing-tool commands, without windows: the
// option words handed to the export and office dialogs, the office program's temporary
// picture name, where a preset template lies, which cursor a dragged library item
// shows, and what a drawing tool does to the page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessaroxa::designer {

// ---- Export and office option words ----

// The resolution field holds 12 bits: a larger resolution (a printer reporting 4800
// dpi) is cut to the field's largest value, so that it never spills into the format,
// target or noise fields above it.
inline constexpr int kMaxOptionDpi = 4095;
int ClampOptionDpi(int dpi);

// The default send-to-office word: 300 dpi, transparent, no dialog next time cleared,
// PNG temporary file.
inline constexpr std::uint32_t kDefaultOfficeOptions = 0x2400012Cu;
inline constexpr int kDefaultExportDpi = 300;
// The first Send command's tag: the office program is Tag - 7.
inline constexpr int kFirstOfficeTag = 7;
inline constexpr int kLastOfficeTag = 12;

// `printerDpi`: the installed printer's horizontal resolution, none without a printer.
std::uint32_t OfficeOptionWord(std::optional<int> printerDpi, int tag);
std::uint32_t ExportOptionWord(std::optional<int> printerDpi);

// Bits 12-15 of the export word: the picture kind's filter mask and default extension.
struct ExportFileKind {
  int filterMask;
  const wchar_t* extension;
};
ExportFileKind ExportFileKindOf(std::uint32_t options);

// The office program's temporary picture: folder + "_$" + eight hexadecimal digits of
// `random` (below $FFFFFFF), with ".PNG" when the word asks for PNG, else ".BMP".
inline constexpr std::uint32_t kTemporaryNameRange = 0x0FFFFFFFu;
std::wstring OfficeTemporaryName(const std::wstring& folder, std::uint32_t random,
                                 std::uint32_t options);

// ---- Tools ----

// Hand (tag 0) and quick shot (tag 1) switch between their tool mode and selecting.
int HandToolMode(int tag, int currentMode);

// ---- Drawing tools ----

enum class ToolStepKind {
  kNone,             // no document: the tool is unchecked, nothing else
  kSelect,           // unchecked again: the page returns to selecting
  kFreehand,         // draws into the current seal with `drawingMode`
  kPickPicture,      // asks for a picture file first
  kZoom,             // zooms by clicks (`toolMode`)
  kTemplate,         // inserts a preset template file (`templatePath`)
  kMissingTemplate,  // reports SYS_TEMPLATES[25]; the tool stays checked
  kInsert,           // the next click inserts `insertCode`
};

struct ToolStep {
  ToolStepKind kind = ToolStepKind::kNone;
  bool checked = false;  // the action's check mark afterwards
  int toolMode = 0;
  int insertCode = 0;
  int drawingMode = 0;
  std::wstring templatePath;
  int messageEntry = -1;  // SYS_TEMPLATES entry to report, -1 for none
};

// What the page and the template files say when a tool is chosen.
struct ToolContext {
  bool hasDocument = false;
  bool wasChecked = false;  // the action's check mark before it ran
  bool hasCurrentSeal = false;
  std::wstring programFolder;  // with a trailing backslash
  // The pack's SYS_TEMPLATES: the names [0]-[23] and their folder [24].
  std::vector<std::wstring> templateTexts;
};

// What choosing the tool of `tag` (1-48) does; `exists` says whether a template file
// is there. A template whose pack texts make no plain file name counts as missing.
ToolStep PlanDrawingTool(int tag, const ToolContext& context,
                         const std::function<bool(const std::wstring&)>& exists);

// Page tool modes the drawing tools set.
inline constexpr int kToolModeSelect = 0;
inline constexpr int kToolModeInsert = 2;
inline constexpr int kToolModeFreehand = 7;
inline constexpr int kInsertSealFile = 25;
inline constexpr int kInsertPicture = 16;

// ---- Library panels ----

// Page-bar buttons 0 (logo set, view kind 0) and 1 (seal library, view kind 1).
inline constexpr int kLogoSetKind = 0;
inline constexpr int kSealLibraryKind = 1;
// The library's folder under the program folder, with its trailing backslash.
std::wstring LibraryFolder(const std::wstring& programFolder, int kind);
// The insert code a library item arms: a seal file or a picture.
int LibraryInsertCode(int kind);

// Where a dragged library item is and what lies under the mouse there.
enum class DragTarget { kPage, kDirectoryView, kElsewhere };
struct DragPlace {
  DragTarget target = DragTarget::kElsewhere;
  int libraryKind = kLogoSetKind;
  bool sealUnderMouse = false;
  bool pictureUnderMouse = false;
  // Over the directory view: the folder under the mouse ("" for none) and whether it
  // exists; the file view's own folder.
  std::wstring folderUnderMouse;
  bool folderExists = false;
  std::wstring fileViewFolder;
};
// The screen cursor that tells the drop's effect (controls' TScreenCursor numbers):
// 17 replace a picture, 16 insert a picture into a seal, 15 insert, 13 move into a
// folder, 14 refused, 11 nowhere.
int DragCursorFor(const DragPlace& place);

// Case-insensitive equality of two paths, with or without their trailing backslash.
bool SameFolder(const std::wstring& a, const std::wstring& b);

}  // namespace tessaroxa::designer
