// The real program as a new user meets it in the first hour: the quick preview and the
// print window show the whole paper in the window as it is shown, a press on the page
// or on a bar ends a library rename, a name the library cannot take says why in one box
// and changes nothing, and a font picked in the font box reaches the text.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "designer/tests/automation_client_win.h"
#include "designer/tests/end_to_end_steps_win.h"
#include "framework/services_win.h"

namespace tessaroxa::designer {
namespace {

namespace fs = std::filesystem;
using test_support::AutomatedProgram;
using test_support::BoxesOf;
using test_support::BuildFolder;
using test_support::ClickPage;
using test_support::ClickScreen;
using test_support::FromUtf8;
using test_support::WaitFor;

constexpr DWORD kBoxWaitMs = 10000;

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

// The framework's classes carry the module after a dot: "TxEdit.<module>".
bool IsOfClass(HWND window, const std::wstring& base) {
  return ClassOf(window).starts_with(base + L".");
}

// The box of a visible window of the program with a taskbar button of its own beside
// the main window's: the print window's.
HWND PrintBoxOf(AutomatedProgram& program) {
  const HWND print = test_support::PrintWindowOf(program);
  for (HWND child = print ? GetWindow(print, GW_CHILD) : nullptr; child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsOfClass(child, L"TxQelScrollBox")) return child;
  }
  return nullptr;
}

// The window with the keyboard focus in the program's main thread.
HWND FocusOf(AutomatedProgram& program) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(program.Window(), nullptr);
  return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// The library's rename editor while it has the focus.
HWND RenameEditor(AutomatedProgram& program) {
  HWND editor = nullptr;
  WaitFor([&] {
    const HWND focus = FocusOf(program);
    if (focus && IsOfClass(focus, L"TxEdit") && IsChild(program.Window(), focus)) editor = focus;
    return editor != nullptr;
  });
  return editor;
}

void PressKey(AutomatedProgram& program, WORD key) {
  SetForegroundWindow(program.Window());
  tessaroxa::test_support::RealKeyPress(key);
  program.Settle();
}

std::set<std::wstring> EntriesOf(const fs::path& folder) {
  std::set<std::wstring> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().wstring());
  return names;
}

// The main window's tool bar with the most room, the one of the file and edit buttons:
// its last stretch holds no button.
HWND WidestToolBarOf(AutomatedProgram& program) {
  struct Search {
    HWND found = nullptr;
    long width = 0;
  } search;
  EnumChildWindows(
      program.Window(),
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        RECT r{};
        if (IsOfClass(window, L"TxToolBar") && IsWindowVisible(window) &&
            GetWindowRect(window, &r) && r.right - r.left > s->width) {
          s->found = window;
          s->width = r.right - r.left;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class PreviewLibraryEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = test_support::PrepareProgramFolder({});
    program = std::make_unique<AutomatedProgram>(folder, BuildFolder());
    ASSERT_TRUE(program->Start()) << "the program did not report ready within a minute";
    ASSERT_TRUE(program->Run("FileNew"));
  }
  void TearDown() override {
    if (program) program->Exit();
  }
  // The seal library open, a new folder in it being named.
  HWND NewLibraryFolder() {
    if (!program->Run("NewLibrary")) return nullptr;
    return RenameEditor(*program);
  }

  fs::path folder;
  std::unique_ptr<AutomatedProgram> program;
};

// The paper fits the box it is shown in: one side fills it (to the zoom step), neither
// runs over by more than the page's shadow.
void ExpectPaperFitsItsBox(HWND box) {
  const HWND page = GetWindow(box, GW_CHILD);
  ASSERT_NE(page, nullptr);
  RECT client{}, paper{};
  GetClientRect(box, &client);
  GetWindowRect(page, &paper);
  const double width = paper.right - paper.left, height = paper.bottom - paper.top;
  const double fill = std::max(width / client.right, height / client.bottom);
  EXPECT_GE(fill, 0.97) << "paper " << width << " x " << height << " in a box of " << client.right
                        << " x " << client.bottom;
  EXPECT_LE(fill, 1.01) << "paper " << width << " x " << height << " in a box of " << client.right
                        << " x " << client.bottom;
}

TEST_F(PreviewLibraryEndToEndTest, ThePreviewAndThePrintWindowShowTheWholePaperAtOnce) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  for (const std::string command : {"FilePreview", "FilePrint"}) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(program->Post(command));
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = PrintBoxOf(*program)) != nullptr; }));
    program->Settle();
    if (command == "FilePreview") {
      RECT bounds{};
      GetWindowRect(GetAncestor(box, GA_ROOT), &bounds);
      EXPECT_EQ(bounds.right - bounds.left, screenWidth);
      EXPECT_EQ(bounds.bottom - bounds.top, screenHeight);
    }
    ExpectPaperFitsItsBox(box);
    PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(box); }));
  }
}

TEST_F(PreviewLibraryEndToEndTest, APressOutsideTheEditorEndsALibraryRename) {
  // A seal on the page, pressed like the page around it.
  ASSERT_TRUE(program->Run("DrawGZh"));
  ClickPage(*program, 40, 40);
  ASSERT_TRUE(WaitFor([&] { return program->StateOf(L"statusbar.selectionSize") != L"0,0"; }));
  ASSERT_TRUE(program->Run("SealLib"));
  const fs::path library = folder / "Templates";
  // The window as wide as the screen, so that the bars show all they hold.
  SetWindowPos(program->Window(), nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), 900, SWP_NOZORDER);
  program->Settle();
  // Where the bars are: neither takes the focus when pressed.
  const std::vector<long> status = test_support::Integers(program->StateOf(L"statusbar.window"));
  const std::vector<long> lineBox = test_support::Integers(program->StateOf(L"bars.lineBox"));
  ASSERT_EQ(status.size(), 4u);
  ASSERT_EQ(lineBox.size(), 4u);
  RECT tools{};
  ASSERT_TRUE(GetWindowRect(WidestToolBarOf(*program), &tools));
  struct Press {
    const char* what;
    double x, y;   // page millimetres; negative: the view's first tile
    POINT screen;  // where x is kOnScreen
  };
  constexpr double kOnScreen = -2;
  const Press presses[] = {
      {"the page", 120, 60, {}},
      {"the page", 60, 150, {}},
      {"a seal", 50, 50, {}},
      {"another tile", -1, -1, {}},
      {"the tool bar's panel beside the line box", kOnScreen, 0,
       POINT{lineBox[2] + 2, (lineBox[1] + lineBox[3]) / 2}},
      {"the tool bar past its last button", kOnScreen, 0,
       POINT{tools.right - 4, (tools.top + tools.bottom) / 2}},
      {"the status bar", kOnScreen, 0, POINT{status[0] + 40, (status[1] + status[3]) / 2}},
      {"the page", 20, 20, {}}};
  for (const Press& press : presses) {
    SCOPED_TRACE(testing::Message() << press.what << " " << press.x << "," << press.y);
    const HWND editor = NewLibraryFolder();
    ASSERT_NE(editor, nullptr) << "no rename editor has the focus";
    if (press.x == kOnScreen) {
      ClickScreen(*program, press.screen);
    } else if (press.x < 0) {
      POINT tile{20, 10};
      ClientToScreen(GetParent(editor), &tile);
      ClickScreen(*program, tile);
    } else {
      ClickPage(*program, press.x, press.y);
    }
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(editor); }, 5000)) << "the editor stayed";
    EXPECT_NE(FocusOf(*program), editor);
  }
  // Each press kept the name the folder was given.
  const std::set<std::wstring> entries = EntriesOf(library);
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const std::wstring& name) { return name.starts_with(L"TheNew"); }),
            std::size(presses));
  EXPECT_TRUE(BoxesOf(*program).empty());
}

// The platform's dropped list of a combo box of the program, while one is shown.
HWND DroppedListOf(AutomatedProgram& program) {
  struct Search {
    DWORD process;
    HWND found = nullptr;
  } search{program.Id()};
  EnumWindows(
      [](HWND window, LPARAM data) CALLBACK -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->process || !IsWindowVisible(window) || ClassOf(window) != L"ComboLBox")
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      5000, &ignored);
  return text;
}

// A text made, one of its letters clicked, then a font picked in the font box with the
// mouse (its arrow, then a row of its list) and with the Down key: the text takes each
// font, and one undo brings the one before back.
TEST_F(PreviewLibraryEndToEndTest, AFontPickedInTheFontBoxReachesTheText) {
  // The window as wide as the screen, so that the menu panel shows the font box.
  SetWindowPos(program->Window(), nullptr, 0, 0, GetSystemMetrics(SM_CXSCREEN), 900, SWP_NOZORDER);
  program->Settle();
  ASSERT_TRUE(program->Run("Text_18"));
  ClickPage(*program, 60, 60);
  ASSERT_TRUE(WaitFor([&] { return program->StateOf(L"statusbar.selectionSize") != L"0,0"; }));
  // The new text runs round the top of its seal: a click on a letter there.
  for (int step = 0; step < 24 && program->StateOf(L"element.font").empty(); ++step) {
    const double angle = (200 + step % 8 * 20) * 3.14159265 / 180;
    const double radius = 13 + step / 8 * 2;
    ClickPage(*program, 60 + radius * std::cos(angle), 60 + radius * std::sin(angle));
  }
  ASSERT_FALSE(program->StateOf(L"element.font").empty()) << "no letter of the text was hit";
  const std::vector<long> box = test_support::Integers(program->StateOf(L"bars.fontBox"));
  ASSERT_EQ(box.size(), 4u);
  const HWND fontBox = WindowFromPoint(POINT{box[0] + 4, (box[1] + box[3]) / 2});
  ASSERT_NE(fontBox, nullptr);
  const HWND boxWindow = IsOfClass(fontBox, L"TxComboBox") ? fontBox : GetParent(fontBox);
  for (const char* how : {"mouse", "Down key"}) {
    SCOPED_TRACE(how);
    const std::wstring before = program->StateOf(L"element.font");
    if (std::string(how) == "mouse") {
      ClickScreen(*program, POINT{box[2] - 8, (box[1] + box[3]) / 2});
      HWND list = nullptr;
      ASSERT_TRUE(WaitFor([&] { return (list = DroppedListOf(*program)) != nullptr; }));
      const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
      const LRESULT current = SendMessageW(boxWindow, CB_GETCURSEL, 0, 0);
      const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
      ASSERT_GT(height, 0);
      // The second row shown, or the third when the second is the font already.
      const LRESULT row = current == top + 1 ? 2 : 1;
      POINT at{4, static_cast<LONG>(row * height + height / 2)};
      ClientToScreen(list, &at);
      ClickScreen(*program, at);
      ASSERT_TRUE(WaitFor([&] { return DroppedListOf(*program) == nullptr; }));
    } else {
      // The focus into the box's edit field by a click, then the key.
      ClickScreen(*program, POINT{box[0] + 6, (box[1] + box[3]) / 2});
      ASSERT_TRUE(WaitFor([&] { return IsChild(boxWindow, FocusOf(*program)) != FALSE; }))
          << "the click left the focus elsewhere";
      PressKey(*program, VK_DOWN);
    }
    // The input reaches the program through the display: wait for the box to show it.
    ASSERT_TRUE(WaitFor([&] { return WindowText(boxWindow) != before; }, 5000))
        << "the box still shows " << before;
    program->Settle();
    const std::wstring shown = WindowText(boxWindow);
    EXPECT_TRUE(WaitFor([&] { return program->StateOf(L"element.font") == shown; }, 5000))
        << "the box shows " << shown << ", the text had " << before;
    ASSERT_TRUE(program->Run("EditUndo"));
    EXPECT_EQ(program->StateOf(L"element.font"), before) << "one undo brings the old font back";
    ASSERT_TRUE(program->Run("EditRedo"));
    EXPECT_EQ(program->StateOf(L"element.font"), shown);
  }
  program->Shot("font_box_picked");
}

TEST_F(PreviewLibraryEndToEndTest, ARefusedNameSaysWhyOnceAndChangesNothing) {
  ASSERT_TRUE(program->Run("SealLib"));
  const fs::path library = folder / "Templates";
  const HWND first = NewLibraryFolder();
  ASSERT_NE(first, nullptr);
  PressKey(*program, VK_TAB);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(first); }, 5000));
  ASSERT_TRUE(fs::is_directory(library / "TheNew"));

  struct Case {
    std::wstring typed;
    DWORD error;
  } cases[] = {
      {L"CON", ERROR_BAD_DEVICE},
      {L"lpt1.txt", ERROR_BAD_DEVICE},
      {L"a?b", ERROR_INVALID_NAME},
      {L"x:y", ERROR_INVALID_NAME},
      {std::wstring(300, L'n'), ERROR_FILENAME_EXCED_RANGE},
      {L"", ERROR_INVALID_NAME},
      {L"thenew", ERROR_ALREADY_EXISTS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "typed: " << c.typed.substr(0, 20));
    const std::set<std::wstring> before = EntriesOf(library);
    const HWND editor = NewLibraryFolder();
    ASSERT_NE(editor, nullptr);
    const std::set<std::wstring> named = EntriesOf(library);
    ASSERT_EQ(named.size(), before.size() + 1) << "the new folder is on disk while it is named";
    const size_t boxes = BoxesOf(*program).size();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed.c_str()),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
    PressKey(*program, VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(editor); }, 5000));
    WaitFor([&] { return BoxesOf(*program).size() > boxes; }, kBoxWaitMs);
    program->Settle();
    const std::vector<std::string> all = BoxesOf(*program);
    ASSERT_EQ(all.size(), boxes + 1) << "one box says why";
    const std::wstring box = FromUtf8(all.back());
    EXPECT_TRUE(box.ends_with(framework::SystemErrorText(c.error))) << box;
    if (!c.typed.empty() && c.typed.size() < 100) {
      EXPECT_NE(box.find(c.typed), std::wstring::npos) << box;
    }
    EXPECT_EQ(EntriesOf(library), named) << "nothing changed on disk";
  }
}

}  // namespace
}  // namespace tessaroxa::designer
