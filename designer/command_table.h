// The main window's commands as one platform-free table: the action manager's actions
// in the order of the main-window section of the language pack (later steps enable
// "every action up to InstallPlugs in list order"), then the 48 drawing tools. The
// window builds its actions, menus and private command message from it; the command
// ids are stable and listed in docs/designer-commands.md.
#pragma once

#include <span>
#include <string_view>

#include "framework/shortcuts.h"

namespace tessaroxa::designer {

enum class CommandCategory {
  kFile,
  kEdit,
  kArrange,
  kSettings,
  kView,
  kTools,
  kEngrave,
  kLanguage,
  kWindow,
  kHelp,
  kLibrary,
  kDrawing
};

// Where a command's handler comes from: the group handler of its category, keyed by
// its tag; a handler of its own; or the platform's standard MDI window commands.
enum class HandlerKind { kGroup, kOwn, kStandardWindow };

struct CommandSpec {
  std::string_view name;
  int id;  // stable command id (WParam of the private command message)
  CommandCategory category;
  HandlerKind handler;
  int tag;  // dispatch key of the group handler; -1 for the others
  framework::TShortCut shortcut;
  int captionEntry;  // main-window text of the caption, -1 when fixed or none
  int hintEntry;     // main-window text of the hint, -1 when the hint comes from the caption
  int groupIndex;    // radio group, 0 when none
  bool autoCheck;    // checks or unchecks itself when executed
  bool checked;       // initial check mark
};

// Id ranges. Action-manager commands take 40000 + their caption entry, the drawing
// tools 40200 + their tag; recent files and language packs go by position.
inline constexpr int kActionIdBase = 40000;
inline constexpr int kDrawingToolIdBase = 40200;
inline constexpr int kRecentFileIdFirst = 40301;
inline constexpr int kRecentFileIdLast = 40305;
inline constexpr int kLanguagePackIdFirst = 40400;
inline constexpr int kLanguagePackIdLast = 40499;
inline constexpr int kQualityGroup = 20;
inline constexpr int kDrawingToolGroup = 1;
inline constexpr int kLanguageGroup = 30;

std::span<const CommandSpec> MainCommands();         // the action manager, in its order
std::span<const CommandSpec> DrawingToolCommands();  // the 48 of the tool list
std::span<const CommandSpec> AllCommands();          // the two, one after the other

const CommandSpec* FindCommand(std::string_view name);
const CommandSpec* FindCommandById(int id);

// Ids of run-time commands by their position (0-based); 0 when out of range.
int RecentFileCommandId(int position);
int LanguagePackCommandId(int position);
// The position a run-time id stands for, -1 when it is not one.
int RecentFilePosition(int id);
int LanguagePackPosition(int id);

// Menus: item names, "-" for a separator.
struct MenuSpec {
  int captionEntry;
  std::span<const std::string_view> items;
};
inline constexpr std::string_view kSeparator = "-";
std::span<const MenuSpec> MainMenus();  // File .. Help
struct PopupSpec {
  std::string_view name;
  std::span<const std::string_view> items;
};
std::span<const PopupSpec> PopupMenus();  // Pop1 .. Pop5

}  // namespace tessaroxa::designer
