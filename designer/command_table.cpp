/*
 * Builds the command table at compile time. kMain lists the action-manager commands, MakeTools
 * derives the 48 drawing tools from kToolNames, and MakeAll joins both into kAll, the array the
 * lookups search. Static asserts check that ids and names are unique, that the tools stay below
 * the recent-file ids, the table sizes, and that every menu and popup item names a main command or
 * the separator. The exported functions hand out spans over these constant arrays and map run-time
 * recent-file and language-pack positions to and from their id ranges.
 */
#include "designer/command_table.h"

#include <array>

namespace tessaroxa::designer {
namespace {

using framework::MakeShortCut;
using framework::TShortCut;
using C = CommandCategory;

// Virtual-key codes of the shortcuts (the values the keyboard reports).
constexpr unsigned kBack = 0x08, kEnter = 0x0D, kSpace = 0x20, kPgUp = 0x21, kPgDn = 0x22,
                   kEnd = 0x23, kHome = 0x24, kUp = 0x26, kDown = 0x28, kIns = 0x2D, kDel = 0x2E;
// Function key n as a virtual-key code: F1 is 0x70, so F(4) gives 0x73 and F(12) gives 0x7B.
constexpr unsigned F(unsigned n) { return 0x70 + n - 1; }

// Each helper sets exactly one of MakeShortCut's three modifier flags. Key sets none of them, so
// Key(kDel) is Del on its own.
constexpr TShortCut Key(unsigned key) { return MakeShortCut(key, false, false, false); }
constexpr TShortCut Ctrl(unsigned key) { return MakeShortCut(key, false, true, false); }
constexpr TShortCut Alt(unsigned key) { return MakeShortCut(key, false, false, true); }
constexpr TShortCut Shift(unsigned key) { return MakeShortCut(key, true, false, false); }

// Check-mark settings taken by A: the radio group (0 for none), whether the command toggles its
// own mark when executed, and its initial mark.
struct Flags {
  int group = 0;
  bool autoCheck = false;
  bool checked = false;
};
// kChecks is a self-toggling command that starts unchecked, and kChecksOn is one that starts
// checked. Neither puts the command in a radio group.
constexpr Flags kChecks{0, true, false};
constexpr Flags kChecksOn{0, true, true};

// An action-manager command: its id and caption follow its entry in the pack.
constexpr CommandSpec A(std::string_view name, int entry, C category, int tag,
                        TShortCut shortcut = 0, Flags flags = {}) {
  // A negative tag gives the command its own handler, and any other tag keys its category's group
  // handler. The id is kActionIdBase plus the entry, so FileNew at entry 10 gets 40010 and reads
  // its caption from entry 10. The hint entry is always -1, so the hint comes from the caption.
  return {name,         kActionIdBase + entry,
          category,     tag < 0 ? HandlerKind::kOwn : HandlerKind::kGroup,
          tag,          shortcut,
          entry,        -1,
          flags.group,  flags.autoCheck,
          flags.checked};
}
// The platform's standard MDI window commands: tag -1, no shortcut, no check mark and no radio
// group. Only the caption entry is set.
constexpr CommandSpec Window(std::string_view name, int entry) {
  return {name,       kActionIdBase + entry,
          C::kWindow, HandlerKind::kStandardWindow,
          -1,         0,
          entry,      -1,
          0,          false,
          false};
}

// MainCommands hands this order out unchanged as the action manager's order. Entries ascend but
// skip 117-118 and 123-124, so the ids have gaps; each id is still 40000 plus its entry. The four
// quality commands form radio group kQualityGroup, and only NormalQuality starts checked.
constexpr std::array kMain{
    A("FileNew", 10, C::kFile, 0, Ctrl('N')),
    A("FileOpen", 11, C::kFile, 1, Ctrl('O')),
    A("FileOpenImage", 12, C::kFile, 2),
    A("FileClose", 13, C::kFile, 3),
    A("FileCloseAll", 14, C::kFile, 4, Ctrl(F(4))),
    A("FileOpenTemplate", 15, C::kFile, -1),
    A("FileSave", 16, C::kFile, -1, Ctrl('S')),
    A("FileSaveAs", 17, C::kFile, -1),
    A("FileSaveAsImage", 18, C::kFile, -1, Ctrl('M')),
    A("FileSaveAsTemplate", 19, C::kFile, -1, Ctrl('T')),
    A("FilePageSetup", 20, C::kFile, -1),
    A("FilePreview", 21, C::kFile, 11),
    A("FilePrint", 22, C::kFile, 12, Ctrl('P')),
    A("FileExit", 23, C::kFile, 13, Alt(F(4))),
    A("EditUndo", 24, C::kEdit, 0, Ctrl('Z')),
    A("EditRedo", 25, C::kEdit, 1, Ctrl('Y')),
    A("EditCut", 26, C::kEdit, 2, Ctrl('X')),
    A("EditCopy", 27, C::kEdit, 3, Ctrl('C')),
    A("EditPaste", 28, C::kEdit, 4, Ctrl('V')),
    A("EditCpyImg", 29, C::kEdit, 5, Alt('C')),
    A("EditDelete", 30, C::kEdit, 6, Key(kDel)),
    A("EditClear", 31, C::kEdit, 7, Ctrl(kDel)),
    A("EditGroup", 32, C::kEdit, 8, Ctrl('G')),
    A("EditUngroup", 33, C::kEdit, 9),
    A("EditUpLayer", 34, C::kEdit, 10, Shift(kUp)),
    A("EditDownLayer", 35, C::kEdit, 11, Shift(kDown)),
    A("EditTopLayer", 36, C::kEdit, 12, Alt(kUp)),
    A("EditBottomLayer", 37, C::kEdit, 13, Alt(kDown)),
    A("EditSetColor", 38, C::kEdit, -1),
    A("EditImageFromFile", 39, C::kEdit, 14, Ctrl('D')),
    A("EditImageFromClipbrd", 40, C::kEdit, 15, Alt('V')),
    A("EditSelectAll", 41, C::kEdit, 16, Ctrl('A')),
    A("al_Center", 42, C::kArrange, 0, Alt(kSpace)),
    A("al_Left", 43, C::kArrange, 1),
    A("al_Right", 44, C::kArrange, 2),
    A("al_Top", 45, C::kArrange, 3),
    A("al_Bottom", 46, C::kArrange, 4),
    A("alHorzCenter", 47, C::kArrange, 5, Alt(kEnter)),
    A("alVertCenter", 48, C::kArrange, 6, Alt(kBack)),
    A("alPageLeft", 49, C::kArrange, 7),
    A("alPageRight", 50, C::kArrange, 8),
    A("alPageTop", 51, C::kArrange, 9),
    A("alPageBottom", 52, C::kArrange, 10),
    A("ClassicQuality", 53, C::kSettings, 0, Ctrl(kSpace), {kQualityGroup, true, false}),
    A("LowQuality", 54, C::kSettings, 1, 0, {kQualityGroup, true, false}),
    A("NormalQuality", 55, C::kSettings, 2, Ctrl(kEnter), {kQualityGroup, true, true}),
    A("HighQuality", 56, C::kSettings, 3, 0, {kQualityGroup, true, false}),
    A("DragMode", 57, C::kSettings, 4, 0, kChecksOn),
    A("InterDrag", 58, C::kSettings, 5, 0, kChecksOn),
    A("SmartFloatWnd", 59, C::kSettings, 6, 0, kChecksOn),
    A("MultiCore", 60, C::kSettings, 7, 0, kChecksOn),
    A("FileThumbnail", 61, C::kSettings, 8, 0, kChecks),
    A("OnlySpecialFont", 62, C::kSettings, 9, 0, kChecks),
    A("OfficeOptions", 63, C::kSettings, 10, 0, kChecksOn),
    A("SetPassword", 64, C::kSettings, 11),
    A("FitPageWidth", 65, C::kView, 0, Key(F(9))),
    A("FitPageHeight", 66, C::kView, 1, Key(F(10))),
    A("MaxDispSel", 67, C::kView, 2, Key(F(11))),
    A("ViewZoomIn", 68, C::kView, 3, Key(kPgUp)),
    A("ViewZoomNormal", 69, C::kView, 4, Key(kEnd)),
    A("ViewZoomOut", 70, C::kView, 5, Key(kPgDn)),
    A("SealLib", 71, C::kView, 6, Key(F(3))),
    A("ImageLib", 72, C::kView, 7, Key(F(4))),
    A("ViewMenu", 73, C::kView, -1, Key(F(5)), kChecksOn),
    A("ViewToolBar", 74, C::kView, 9, Key(F(6)), kChecksOn),
    A("ViewStatusBar", 75, C::kView, 10, Key(F(7)), kChecksOn),
    A("ViewGrid", 76, C::kView, 11, 0, kChecksOn),
    A("ViewRuler", 77, C::kView, 12, 0, kChecksOn),
    A("ViewPage", 78, C::kView, 13, 0, kChecks),
    A("ViewHorzScrollBar", 79, C::kView, -1, Ctrl(F(11)), kChecks),
    A("ViewVertScrollBar", 80, C::kView, -1, Ctrl(F(12)), kChecks),
    A("ViewFullScreen", 81, C::kView, -1, Key(F(12))),
    A("ViewFlat", 82, C::kView, 17, Key(F(8)), kChecksOn),
    A("HandDrag", 83, C::kTools, 0, Ctrl('H')),
    A("QuickShot", 84, C::kTools, 1),
    A("LockPage", 85, C::kTools, 2),
    A("LockSeal", 86, C::kTools, 3, Ctrl('L')),
    A("ViewDetail", 87, C::kTools, 4, Key(kHome)),
    A("ExportImage", 88, C::kTools, -1, Key(kIns)),
    A("InstallFont", 89, C::kTools, -1),
    A("SendWord", 90, C::kTools, 7),
    A("SendExcel", 91, C::kTools, 8),
    A("SendPowerPoint", 92, C::kTools, 9),
    A("SendWPSWord", 93, C::kTools, 10),
    A("SendWPSExcel", 94, C::kTools, 11),
    A("SendWPSPPT", 95, C::kTools, 12),
    A("AtnEngrave", 96, C::kEngrave, 0),
    A("AtnEngraveAny", 97, C::kEngrave, 1),
    A("AtnLoadEgv", 98, C::kEngrave, 2),
    A("AtnTasksClear", 99, C::kEngrave, 3),
    A("AtnPause", 100, C::kEngrave, 4),
    A("AtnStop", 101, C::kEngrave, 5),
    A("AtnReset", 102, C::kEngrave, 6),
    A("AtnRelease", 103, C::kEngrave, 7),
    A("AtnSetting", 104, C::kEngrave, 8),
    A("AutoUnlock", 105, C::kEngrave, 9, 0, kChecksOn),
    A("InstallPlugs", 106, C::kEngrave, 10),
    // The automatic choice keeps its fixed caption in every language: its entry is unread.
    CommandSpec{"DefLang", kActionIdBase + 107, C::kLanguage, HandlerKind::kGroup, 0, 0, -1, -1,
                kLanguageGroup, false, false},
    A("GetLanguage", 108, C::kLanguage, 2),
    A("DrawTools", 109, C::kWindow, 0, Ctrl(F(7))),
    A("PropertyWnd", 110, C::kWindow, 1, Ctrl(F(8))),
    A("WallPaper", 111, C::kWindow, 2),
    Window("WindowCascade", 112),
    Window("WindowTileHorizontal", 113),
    Window("WindowTileVertical", 114),
    Window("WindowArrange", 115),
    Window("WindowMinimizeAll", 116),
    A("HelpMailTo", 119, C::kHelp, 2),
    A("HelpHomePage", 120, C::kHelp, 3),
    A("HelpCourse", 121, C::kHelp, 4, Key(F(1))),
    A("HelpAbout", 122, C::kHelp, 5),
    A("SelLine", 125, C::kLibrary, 0),
    A("NewLibrary", 126, C::kLibrary, 1),
    A("SaveLibrary", 127, C::kLibrary, 2),
    A("DelLibrary", 128, C::kLibrary, 3),
    A("CloseLibrary", 129, C::kLibrary, 4),
    A("LibraryIns", 130, C::kLibrary, 5),
    A("InsLibrary", 131, C::kLibrary, 6),
    A("ExportFile", 132, C::kLibrary, 7),
    A("LibraryDel", 133, C::kLibrary, 8),
};

// The drawing tools in tool-list order. Each tool's position fixes its tag, id and hint entry in
// MakeTools.
constexpr std::array<std::string_view, 48> kToolNames{
    "Null_01",   "Rect_02",   "Rect_03",   "Rect_04",   "Elps_05",   "Trgl_06",   "Lzos_07",
    "Eclp_08",   "Etcp_09",   "Zlun_10",   "Star_11",   "Arc_12",    "Lines_13",  "BSpline_14",
    "Bezier_15", "Image_16",  "Text_17",   "Text_18",   "Text_19",   "Text_20",   "Text_21",
    "Film_22",   "Zoom_23",   "Zoom_24",   "DrawGZh",   "DrawYCW",   "DrawYZLA",  "DrawYZLB",
    "DrawESeal", "DrawFPZYZ", "DrawTYZLA", "DrawTYZLB", "DrawFCW",   "DrawZZS",   "DrawFZLA",
    "DrawFZLB",  "DrawRhomb", "DrawSJ",    "Draw22MZ",  "Draw3ZFZ",  "Draw3ZFZA", "Draw2ZFZ",
    "Draw3ZFZB", "Draw3ZFZC", "Draw2ZFZA", "Draw3ZBMZ", "Draw2ZBMZ", "Draw4ZBMZ"};

// Hint entry of the first tool. Each following tool reads the next entry, so the 48th reads entry
// 187.
constexpr int kFirstToolHint = 140;

// Tags start at 1, so the first tool gets id 40201 and the last gets 40248. Every tool has caption
// entry -1, uses its category's group handler keyed by its tag, and belongs to radio group
// kDrawingToolGroup.
constexpr std::array<CommandSpec, kToolNames.size()> MakeTools() {
  std::array<CommandSpec, kToolNames.size()> tools{};
  for (size_t i = 0; i < kToolNames.size(); ++i) {
    const int tag = static_cast<int>(i) + 1;
    tools[i] = {kToolNames[i],
                kDrawingToolIdBase + tag,
                C::kDrawing,
                HandlerKind::kGroup,
                tag,
                0,
                -1,
                kFirstToolHint + static_cast<int>(i),
                kDrawingToolGroup,
                // The tool's handler toggles its own mark: a second run unchecks it.
                false,
                false};
  }
  return tools;
}
constexpr auto kTools = MakeTools();

// Copies kMain first and kTools after it. kAll.back() is therefore the last drawing tool, and the
// lookups meet main commands before tools.
constexpr std::array<CommandSpec, kMain.size() + kTools.size()> MakeAll() {
  std::array<CommandSpec, kMain.size() + kTools.size()> all{};
  size_t n = 0;
  for (const auto& c : kMain) all[n++] = c;
  for (const auto& c : kTools) all[n++] = c;
  return all;
}
constexpr auto kAll = MakeAll();

// Pairwise check over all 168 commands, evaluated only at compile time through the static_assert.
// A duplicate id or name anywhere fails the build.
constexpr bool IdsUnique() {
  for (size_t i = 0; i < kAll.size(); ++i)
    for (size_t j = i + 1; j < kAll.size(); ++j)
      if (kAll[i].id == kAll[j].id || kAll[i].name == kAll[j].name) return false;
  return true;
}
static_assert(IdsUnique(), "two commands share an id or a name");
// Holds because 40248 is below 40301. A tool with tag 101 would take id 40301, the first
// recent-file id, and fail the build.
static_assert(kAll.back().id < kRecentFileIdFirst,
              "drawing tools reach into the recent-file range");
// Pins both counts, so adding or removing an entry fails the build until these numbers are
// updated.
static_assert(kMain.size() == 120 && kTools.size() == 48);

using namespace std::string_view_literals;

// The separator marker in the item lists, equal to kSeparator. Known accepts it without a table
// entry.
constexpr std::string_view S = "-";

// Item lists name commands by their table name, so each item's id, caption, shortcut and handler
// come from kMain. MenusNameKnownCommands checks every name at compile time, so a misspelt item
// fails the build.
constexpr std::array kFileMenu{"FileNew"sv,
                               "FileOpen"sv,
                               S,
                               "FileOpenImage"sv,
                               S,
                               "FileClose"sv,
                               "FileCloseAll"sv,
                               S,
                               "FileOpenTemplate"sv,
                               S,
                               "FileSave"sv,
                               "FileSaveAs"sv,
                               S,
                               "FileSaveAsImage"sv,
                               "FileSaveAsTemplate"sv,
                               S,
                               "FilePageSetup"sv,
                               "FilePreview"sv,
                               "FilePrint"sv,
                               S,
                               "FileExit"sv};
constexpr std::array kEditMenu{"EditUndo"sv,
                               "EditRedo"sv,
                               S,
                               "EditCut"sv,
                               "EditCopy"sv,
                               "EditPaste"sv,
                               S,
                               "EditCpyImg"sv,
                               S,
                               "EditDelete"sv,
                               "EditClear"sv,
                               S,
                               "EditGroup"sv,
                               "EditUngroup"sv,
                               S,
                               "EditUpLayer"sv,
                               "EditDownLayer"sv,
                               "EditTopLayer"sv,
                               "EditBottomLayer"sv,
                               S,
                               "EditSetColor"sv,
                               S,
                               "EditImageFromFile"sv,
                               "EditImageFromClipbrd"sv,
                               S,
                               "EditSelectAll"sv};
constexpr std::array kArrangeMenu{"al_Center"sv,
                                  S,
                                  "al_Left"sv,
                                  "al_Right"sv,
                                  "al_Top"sv,
                                  "al_Bottom"sv,
                                  S,
                                  "alHorzCenter"sv,
                                  "alVertCenter"sv,
                                  S,
                                  "alPageLeft"sv,
                                  "alPageRight"sv,
                                  "alPageTop"sv,
                                  "alPageBottom"sv};
constexpr std::array kSettingsMenu{"ClassicQuality"sv,
                                   S,
                                   "LowQuality"sv,
                                   "NormalQuality"sv,
                                   "HighQuality"sv,
                                   S,
                                   "DragMode"sv,
                                   "InterDrag"sv,
                                   "SmartFloatWnd"sv,
                                   "MultiCore"sv,
                                   S,
                                   "FileThumbnail"sv,
                                   S,
                                   "OnlySpecialFont"sv,
                                   "OfficeOptions"sv,
                                   S,
                                   "SetPassword"sv};
constexpr std::array kViewMenu{"FitPageWidth"sv,
                               "FitPageHeight"sv,
                               "MaxDispSel"sv,
                               S,
                               "ViewZoomIn"sv,
                               "ViewZoomNormal"sv,
                               "ViewZoomOut"sv,
                               S,
                               "SealLib"sv,
                               "ImageLib"sv,
                               S,
                               "ViewMenu"sv,
                               "ViewToolBar"sv,
                               "ViewStatusBar"sv,
                               S,
                               "ViewGrid"sv,
                               "ViewRuler"sv,
                               "ViewPage"sv,
                               "ViewHorzScrollBar"sv,
                               "ViewVertScrollBar"sv,
                               S,
                               "ViewFullScreen"sv,
                               "ViewFlat"sv};
constexpr std::array kToolsMenu{"HandDrag"sv,
                                "QuickShot"sv,
                                S,
                                "LockPage"sv,
                                "LockSeal"sv,
                                S,
                                "ViewDetail"sv,
                                "ExportImage"sv,
                                S,
                                "InstallFont"sv,
                                S,
                                "SendWord"sv,
                                "SendExcel"sv,
                                "SendPowerPoint"sv,
                                S,
                                "SendWPSWord"sv,
                                "SendWPSExcel"sv,
                                "SendWPSPPT"sv};
constexpr std::array kEngraveMenu{"AtnEngrave"sv,
                                  "AtnEngraveAny"sv,
                                  "AtnLoadEgv"sv,
                                  S,
                                  "AtnTasksClear"sv,
                                  S,
                                  "AtnPause"sv,
                                  "AtnStop"sv,
                                  "AtnReset"sv,
                                  "AtnRelease"sv,
                                  S,
                                  "AtnSetting"sv,
                                  "AutoUnlock"sv,
                                  S,
                                  "InstallPlugs"sv};
// Holds only the two fixed language commands. Language packs have no table entry and take ids in
// kLanguagePackIdFirst..kLanguagePackIdLast by position.
constexpr std::array kLanguageMenu{"DefLang"sv, S, "GetLanguage"sv};
constexpr std::array kWindowMenu{"DrawTools"sv,
                                 "PropertyWnd"sv,
                                 S,
                                 "WallPaper"sv,
                                 S,
                                 "WindowCascade"sv,
                                 "WindowTileHorizontal"sv,
                                 "WindowTileVertical"sv,
                                 S,
                                 "WindowArrange"sv,
                                 "WindowMinimizeAll"sv};
constexpr std::array kHelpMenu{"HelpMailTo"sv, S, "HelpHomePage"sv,
                               "HelpCourse"sv, S, "HelpAbout"sv};

// The first field is each menu's caption entry, 0 for File through 9 for Help, in the order
// MainMenus returns them.
constexpr std::array<MenuSpec, 10> kMenus{MenuSpec{0, kFileMenu},    MenuSpec{1, kEditMenu},
                                          MenuSpec{2, kArrangeMenu}, MenuSpec{3, kSettingsMenu},
                                          MenuSpec{4, kViewMenu},    MenuSpec{5, kToolsMenu},
                                          MenuSpec{6, kEngraveMenu}, MenuSpec{7, kLanguageMenu},
                                          MenuSpec{8, kWindowMenu},  MenuSpec{9, kHelpMenu}};

// Popup items resolve through the same table as menu items, so an item here carries the same id as
// the menu item of that name.
constexpr std::array kPop1{"EditCut"sv,
                           "EditCopy"sv,
                           "EditPaste"sv,
                           S,
                           "EditDelete"sv,
                           S,
                           "EditGroup"sv,
                           "EditUngroup"sv,
                           S,
                           "EditTopLayer"sv,
                           "EditBottomLayer"sv,
                           "EditUpLayer"sv,
                           "EditDownLayer"sv,
                           S,
                           "al_Center"sv,
                           "LockSeal"sv,
                           S,
                           "ExportImage"sv,
                           "AtnEngrave"sv,
                           S,
                           "FileSaveAsTemplate"sv,
                           S,
                           "SendWord"sv,
                           "SendWPSWord"sv};
constexpr std::array kPop2{"EditUndo"sv,
                           S,
                           "EditCut"sv,
                           "EditCopy"sv,
                           "EditPaste"sv,
                           S,
                           "EditClear"sv,
                           S,
                           "EditGroup"sv,
                           "EditUngroup"sv,
                           S,
                           "FileSave"sv,
                           "FileSaveAsTemplate"sv,
                           S,
                           "FilePrint"sv};
constexpr std::array kPop3{"NewLibrary"sv, "SaveLibrary"sv, S, "DelLibrary"sv, S, "CloseLibrary"sv};
constexpr std::array kPop4{"LibraryIns"sv, S, "InsLibrary"sv,  "ExportFile"sv, S,
                           "LibraryDel"sv, S, "CloseLibrary"sv};
constexpr std::array kPop5{
    "AtnEngrave"sv,    S, "AtnEngraveAny"sv, "AtnLoadEgv"sv, S, "AtnPause"sv,   "AtnStop"sv,
    "AtnTasksClear"sv, S, "AtnReset"sv,      "AtnRelease"sv, S, "AtnSetting"sv, S,
    "FileExit"sv};
// The popups in the order PopupMenus returns them, each identified by its name.
constexpr std::array<PopupSpec, 5> kPopups{PopupSpec{"Pop1", kPop1}, PopupSpec{"Pop2", kPop2},
                                           PopupSpec{"Pop3", kPop3}, PopupSpec{"Pop4", kPop4},
                                           PopupSpec{"Pop5", kPop5}};

// Searches kMain only, so a drawing-tool name in a menu or popup fails the check, while the
// separator always passes.
constexpr bool Known(std::string_view name) {
  if (name == S) return true;
  for (const auto& c : kMain)
    if (c.name == name) return true;
  return false;
}
constexpr bool MenusNameKnownCommands() {
  for (const auto& menu : kMenus)
    for (auto item : menu.items)
      if (!Known(item)) return false;
  for (const auto& popup : kPopups)
    for (auto item : popup.items)
      if (!Known(item)) return false;
  return true;
}
static_assert(MenusNameKnownCommands(), "a menu names a command the table does not hold");

}  // namespace

// Spans over constexpr arrays with static storage, so they stay valid for the whole run and are
// never empty.
std::span<const CommandSpec> MainCommands() { return kMain; }
std::span<const CommandSpec> DrawingToolCommands() { return kTools; }
std::span<const CommandSpec> AllCommands() { return kAll; }

// Linear search over all 168 entries by exact name, returning nullptr for an unknown or empty
// name. IdsUnique guarantees the first match is the only one.
const CommandSpec* FindCommand(std::string_view name) {
  for (const auto& c : kAll)
    if (c.name == name) return &c;
  return nullptr;
}

// The same search by id. Recent-file and language-pack ids are not in the table and give nullptr;
// RecentFilePosition and LanguagePackPosition map those.
const CommandSpec* FindCommandById(int id) {
  for (const auto& c : kAll)
    if (c.id == id) return &c;
  return nullptr;
}

// Position 0 gives 40301 and 4 gives 40305, while 5 or a negative position gives 0. No command has
// id 0, so 0 stands for none.
int RecentFileCommandId(int position) {
  const int id = kRecentFileIdFirst + position;
  return position >= 0 && id <= kRecentFileIdLast ? id : 0;
}
// The same scheme over 100 slots: position 0 gives 40400, 99 gives 40499, and 100 gives 0.
int LanguagePackCommandId(int position) {
  const int id = kLanguagePackIdFirst + position;
  return position >= 0 && id <= kLanguagePackIdLast ? id : 0;
}
// The inverse of RecentFileCommandId: 40303 gives 2, and any id outside 40301..40305 gives -1.
int RecentFilePosition(int id) {
  return id >= kRecentFileIdFirst && id <= kRecentFileIdLast ? id - kRecentFileIdFirst : -1;
}
// 40400 gives 0 and 40499 gives 99; any other id gives -1.
int LanguagePackPosition(int id) {
  return id >= kLanguagePackIdFirst && id <= kLanguagePackIdLast ? id - kLanguagePackIdFirst : -1;
}

std::span<const MenuSpec> MainMenus() { return kMenus; }
std::span<const PopupSpec> PopupMenus() { return kPopups; }

}  // namespace tessaroxa::designer
