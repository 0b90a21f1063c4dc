/*
 * Checks the static command table from which the designer's actions, menus and run-time id ranges
 * come, without creating a window. MainCommands, AllCommands and DrawingToolCommands are read as
 * ordered lists, single entries are looked up by name or id, and the ids are compared with the
 * language schema and with the Markdown commands document. Order is part of what is checked: ids
 * rise with list position, and fixed positions and ids are pinned so that inserting a command
 * shifts them and fails here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "designer/command_table.h"
#include "designer/language_schema.h"

namespace tessaroxa::designer {
namespace {

TEST(CommandTableTest, ActionsFollowTheirCaptionEntriesThenTheDrawingTools) {
  const auto main = MainCommands();
  ASSERT_FALSE(main.empty());
  EXPECT_EQ(main.front().name, "FileNew");
  EXPECT_EQ(main.back().name, "LibraryDel");
  int previous = -1;
  for (const auto& c : main) {
    // The offset from kActionIdBase must rise strictly, so list order matches id order and no id
    // repeats.
    const int entry = c.id - kActionIdBase;
    EXPECT_GT(entry, previous) << c.name;
    previous = entry;
    // A negative captionEntry means the command has no caption; only non-negative ones must be
    // keys of the MAIN_FORM section.
    if (c.captionEntry >= 0) {
      EXPECT_TRUE(IsSchemaKey("MAIN_FORM", c.captionEntry)) << c.name;
    }
  }
  // Everything up to InstallPlugs is enabled in one walk when the last document closes.
  EXPECT_EQ(main[96 - 10].name, "AtnEngrave");
  EXPECT_EQ(FindCommand("InstallPlugs")->id, kActionIdBase + 106);
  const auto all = AllCommands();
  // AllCommands holds the main commands followed by 48 more, the first of them named Null_01.
  ASSERT_EQ(all.size(), main.size() + 48);
  EXPECT_EQ(all[main.size()].name, "Null_01");
  const auto tools = DrawingToolCommands();
  // Tool tags count from 1 in list order and hint entries from 140, all in kDrawingToolGroup.
  for (size_t i = 0; i < tools.size(); ++i) {
    EXPECT_EQ(tools[i].tag, static_cast<int>(i) + 1);
    EXPECT_EQ(tools[i].hintEntry, 140 + static_cast<int>(i));
    EXPECT_EQ(tools[i].groupIndex, kDrawingToolGroup);
  }
  EXPECT_EQ(tools.back().name, "Draw4ZBMZ");
}

// Spot checks commands across groups: tag, shortcut built by MakeShortCut from a key code and
// three flags, and whether the command checks itself and starts checked. A shortcut of 0 means
// none.
TEST(CommandTableTest, AttributesOfTheirGroups) {
  const struct {
    const char* name;
    int tag;
    framework::TShortCut shortcut;
    bool autoCheck, checked;
  } cases[] = {
      {"FileCloseAll", 4, framework::MakeShortCut(0x73, false, true, false), false, false},
      {"FileExit", 13, framework::MakeShortCut(0x73, false, false, true), false, false},
      {"FileSave", -1, framework::MakeShortCut('S', false, true, false), false, false},
      {"EditUpLayer", 10, framework::MakeShortCut(0x26, true, false, false), false, false},
      {"alVertCenter", 6, framework::MakeShortCut(0x08, false, false, true), false, false},
      {"NormalQuality", 2, framework::MakeShortCut(0x0D, false, true, false), true, true},
      {"SetPassword", 11, 0, false, false},
      {"ViewMenu", -1, framework::MakeShortCut(0x74, false, false, false), true, true},
      {"ViewFlat", 17, framework::MakeShortCut(0x77, false, false, false), true, true},
      {"ViewPage", 13, 0, true, false},
      {"AutoUnlock", 9, 0, true, true},
      {"HelpCourse", 4, framework::MakeShortCut(0x70, false, false, false), false, false},
      {"LibraryDel", 8, 0, false, false},
  };
  for (const auto& c : cases) {
    const CommandSpec* command = FindCommand(c.name);
    ASSERT_NE(command, nullptr) << c.name;
    EXPECT_EQ(command->tag, c.tag) << c.name;
    EXPECT_EQ(command->shortcut, c.shortcut) << c.name;
    EXPECT_EQ(command->autoCheck, c.autoCheck) << c.name;
    EXPECT_EQ(command->checked, c.checked) << c.name;
  }
  EXPECT_EQ(FindCommand("DefLang")->captionEntry, -1);
  EXPECT_EQ(FindCommand("WindowCascade")->handler, HandlerKind::kStandardWindow);
  // Compared with each other rather than with a fixed number, so only their sharing one group is
  // required.
  EXPECT_EQ(FindCommand("ClassicQuality")->groupIndex, FindCommand("HighQuality")->groupIndex);
}

TEST(CommandTableTest, RunTimeIdsByPositionInTheirRanges) {
  // Recent-file positions 0 to 4 span kRecentFileIdFirst to kRecentFileIdLast; position 5 is out
  // of range and gives id 0.
  EXPECT_EQ(RecentFileCommandId(0), kRecentFileIdFirst);
  EXPECT_EQ(RecentFileCommandId(4), kRecentFileIdLast);
  EXPECT_EQ(RecentFileCommandId(5), 0);
  EXPECT_EQ(RecentFilePosition(kRecentFileIdFirst + 2), 2);
  // An id from another range maps back to position -1.
  EXPECT_EQ(RecentFilePosition(kLanguagePackIdFirst), -1);
  EXPECT_EQ(LanguagePackPosition(LanguagePackCommandId(7)), 7);
  // Position 7 comes back unchanged, while position 100 is out of the language pack range and
  // gives id 0.
  EXPECT_EQ(LanguagePackCommandId(100), 0);
  // FindCommandById must return the table's own entry for every command, compared by address.
  for (const auto& c : AllCommands()) EXPECT_EQ(FindCommandById(c.id), &c);
}

TEST(CommandTableTest, MenusHoldTheirCommands) {
  const auto menus = MainMenus();
  // Ten main menus, each with a caption entry equal to its index.
  ASSERT_EQ(menus.size(), 10u);
  std::set<std::string_view> in_menus;
  for (size_t i = 0; i < menus.size(); ++i) {
    EXPECT_EQ(menus[i].captionEntry, static_cast<int>(i));
    for (auto item : menus[i].items) in_menus.insert(item);
  }
  // Every command but the library's (popup menus only) stands in a menu.
  for (const auto& c : MainCommands())
    if (c.category != CommandCategory::kLibrary) {
      EXPECT_TRUE(in_menus.count(c.name)) << c.name;
    }
  // Menu 7 holds exactly three items, and there are five popup menus.
  EXPECT_EQ(menus[7].items.size(), 3u);
  EXPECT_EQ(PopupMenus().size(), 5u);
}

// docs/designer-commands.md lists "| `Name` | id |" rows; they must match the table.
TEST(CommandTableTest, TheDocumentedIdsAreTheTableIds) {
  // The document's path comes from the TESSAROXA_COMMANDS_DOC macro; an unreadable file stops the
  // test.
  std::ifstream doc(TESSAROXA_COMMANDS_DOC);
  ASSERT_TRUE(doc.good());
  std::stringstream text;
  text << doc.rdbuf();
  const std::string body = text.str();
  // Group 1 captures the command name and group 2 its decimal id; lines in any other shape are
  // skipped.
  const std::regex row(R"(\| `([A-Za-z0-9_]+)` \| (\d+) \|)");
  size_t rows = 0;
  for (auto it = std::sregex_iterator(body.begin(), body.end(), row); it != std::sregex_iterator();
       ++it) {
    const CommandSpec* command = FindCommand((*it)[1].str());
    ASSERT_NE(command, nullptr) << (*it)[1].str();
    EXPECT_EQ(command->id, std::stoi((*it)[2].str())) << command->name;
    ++rows;
  }
  // The document must have as many such rows as the table has commands.
  EXPECT_EQ(rows, AllCommands().size());
}

}  // namespace
}  // namespace tessaroxa::designer
