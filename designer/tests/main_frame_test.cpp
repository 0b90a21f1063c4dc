// The main window's frame in-process: the bars against the language packs, the zoom
// and font boxes, the tool windows that step aside, the paste commands that follow the
// clipboard, and screenshots of the frame in two languages and with a maximised
// document window.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/module_names_win.h"
#include "common/tests/drop_files_win.h"
#include "common/tests/message_pump_win.h"
#include "common/tests/temp_folder_win.h"
#include "controls/foundations_win.h"
#include "designer/frame_layout.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/profile_files_win.h"
#include "dialogs/tests/screenshot_win.h"
#include "framework/application_win.h"
#include "framework/module_win.h"
#include "sealmodel/seal_clipboard_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::designer {
namespace {

using test_support::TempPath;

// The frame with the seams of the later parts recorded.
class TestFrame : public TfrmMain {
 public:
  using TfrmMain::TfrmMain;
  // Each call to ZoomDocument is kept as one Zoom, so a test can read which document window was
  // zoomed, to what and in which mode.
  struct Zoom {
    TfrmChild* window;
    int zoom, mode;
  };
  // Zoom records in call order; the zoom-box test reads back() for the newest.
  std::vector<Zoom> zooms;
  // What PointerOnTrayIcon answers; the floating-window test sets it to true to check that
  // deactivating then leaves the windows where they are.
  bool pointerOnTray = false;
  bool PointerOnTrayIcon() const override { return pointerOnTray; }
  // Records the call, then still runs the frame's own zoom and returns its result, so the document
  // really changes zoom.
  bool ZoomDocument(TfrmChild& window, int zoom, int mode) override {
    zooms.push_back({&window, zoom, mode});
    return TfrmMain::ZoomDocument(window, zoom, mode);
  }
};

// Pumps messages until `done` or about two seconds have passed.
template <typename Done>
bool PumpUntil(Done done) {
  // Between checks the application processes its messages, so the frame's own handlers run; the
  // result tells whether `done` came true in time.
  return test_support::PumpMessagesUntil(
      done, 2000, [] { framework::Application().ProcessMessages(); }, 20);
}

// Builds the folder afresh: whatever an earlier run left is removed, then the folder is made with
// an empty Fonts subfolder. The returned path ends in a backslash, so callers append file names
// directly, as in folder + L"seal.png".
std::wstring NewFolder(const wchar_t* name) {
  const std::wstring folder = TempPath(name + std::wstring(L"\\"));
  std::filesystem::remove_all(std::filesystem::path(folder));
  std::filesystem::create_directories(std::filesystem::path(folder + L"Fonts"));
  return folder;
}

// With a count of 2, MapWindowPoints treats the RECT as two POINTs (left/top and right/bottom),
// turning the window's client coordinates into screen ones; the rect is taken by value, so the
// caller's copy is untouched.
RECT ScreenRect(HWND window, RECT rect) {
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Every test gets a new 1200 by 700 frame on the marker pack, with the temporary folder passed to
// InitLanguages.
class FrameTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    controls::InitializeControls();
    sealmodel::InitializeSealModel();
    // Rebuilt for each test, so files one test writes there, such as the paste test's seal.png,
    // never reach the next.
    folder = NewFolder(L"tessaroxa-frame-test");
    texts = LoadTextTables(IniPackSource(WideAscii(TESSAROXA_MARKER_PACK)));
    form = new TestFrame(nullptr);
    form->SetBounds(0, 0, 1200, 700);
    form->InitLanguages(folder, WideAscii(TESSAROXA_MARKER_PACK), texts, L"");
    form->Show();
    // Without a display no handle exists and SetUp stops here; TearDown still runs and deletes the
    // frame.
    ASSERT_NE(form->Handle(), nullptr) << "no display: window tests need one (Xvfb)";
    form->FormShow();
    // Handles the messages queued by showing before a test starts measuring the bars.
    framework::Application().ProcessMessages();
  }
  // Deletes the frame first, then finalizes the seal model, the reverse of SetUp's order; the
  // framework and controls get no matching call here.
  void TearDown() override {
    delete form;
    sealmodel::FinalizeSealModel();
  }

  FrameBars& Bars() { return form->Bars(); }
  // The right edge of the menu line's last item and of the tool bar's last button.
  std::pair<LONG, LONG> MenuAndToolEdges() {
    // Both edges are mapped to screen coordinates, because the menu line and tlBar3 are separate
    // windows; the pair is (menu item's right, btn22's right).
    TMenuLine* line = Bars().mBar;
    const RECT item = ScreenRect(line->Handle(), line->ItemRect(line->ItemCount() - 1));
    const RECT button =
        ScreenRect(Bars().tlBar3->Handle(), ToolButtonRect(Bars().tlBar3, Bars().btn22));
    return {item.right, button.right};
  }
  // A plain form made an MDI child of the frame, unlike NewDocument's TfrmChild; the maximised
  // test uses it to make the frame show its system bar, the paste test to have a document open.
  // The tests never delete it.
  framework::TCustomForm* NewDocumentWindow() {
    auto* child = new framework::TCustomForm(form);
    child->SetMDIParent(form);
    child->SetFormStyle(framework::TFormStyle::MDIChild);
    child->SetText(L"document");
    child->SetBounds(0, 0, 300, 200);
    child->Show();
    return child;
  }

  std::wstring folder;
  TextTables texts;
  TestFrame* form = nullptr;
};

TEST_F(FrameTest, ZoomBoxHoldsItsStepsAndATextThatIsNoNumberFitsThePageWidth) {
  controls::TQelUnicodeComboBox* box = Bars().dispBox;
  // The box starts with 28 zoom steps and 100% selected.
  ASSERT_EQ(box->ItemCount(), 28);
  EXPECT_EQ(box->Item(box->ItemIndex()), L"100%");
  // Without a document the box zooms nothing.
  box->SetText(L"250%");
  form->DispBoxChange();
  // Nothing was recorded at all, so ZoomDocument was never called, rather than called and failing.
  EXPECT_TRUE(form->zooms.empty());
  TfrmChild* document = form->NewDocument(false);
  ASSERT_NE(document, nullptr);
  struct Case {
    const wchar_t* text;
    int zoom;
  };
  // Worked cases: "250%" zooms to 250, while "abc" and the empty text both fall back to
  // kFitPageWidth; every case appends one record and uses mode 2.
  for (const Case& c : {Case{L"250%", 250}, Case{L"abc", kFitPageWidth}, Case{L"", kFitPageWidth}}) {
    box->SetText(c.text);
    form->DispBoxChange();
    ASSERT_FALSE(form->zooms.empty());
    EXPECT_EQ(form->zooms.back().window, document) << c.text;
    EXPECT_EQ(form->zooms.back().zoom, c.zoom) << c.text;
    EXPECT_EQ(form->zooms.back().mode, 2);
  }
}

TEST_F(FrameTest, OnlyTheProgramsOwnFontsWithAnEmptyFontsFolderEmptiesTheFontBox) {
  // The Fonts folder made in SetUp is empty, so the program has no private fonts.
  EXPECT_TRUE(form->PrivateFontNames().empty());
  EXPECT_GT(Bars().fontBox->ItemCount(), 0);
  // OnlySpecialFont toggles ckAllFont; with it checked and no private fonts the box lists nothing,
  // and running it again brings the full list back.
  ASSERT_TRUE(form->RunCommand(FindCommand("OnlySpecialFont")->id));
  EXPECT_TRUE(Bars().ckAllFont->Checked());
  EXPECT_EQ(Bars().fontBox->ItemCount(), 0);
  // The box keeps its text, which is never left empty.
  EXPECT_FALSE(Bars().fontBox->Text().empty());
  ASSERT_TRUE(form->RunCommand(FindCommand("OnlySpecialFont")->id));
  EXPECT_FALSE(Bars().ckAllFont->Checked());
  EXPECT_GT(Bars().fontBox->ItemCount(), 0);
}

TEST_F(FrameTest, ShorterCaptionsStillSpreadTheMenuToTheLastToolButton) {
  // Captions longer than the tool bar widen its buttons instead; the menu's background
  // then ends 6 pixels after its last item and the buttons within it.
  auto [markerMenu, markerTools] = MenuAndToolEdges();
  // With the marker pack's long captions the menu's last item ends at most 6 pixels before the
  // tool bar's last button.
  EXPECT_GE(markerMenu + 6, markerTools);
  const int markerSpacing = Bars().mBar->ItemSpacing();

  const std::wstring chinese = ProgramFolder() + L"Languages\\CHINESE_SIMPLIFIED.INI";
  form->ApplyLanguage(LoadTextTables(IniPackSource(chinese)));
  framework::Application().ProcessMessages();
  auto [chineseMenu, chineseTools] = MenuAndToolEdges();
  // Shorter Chinese captions are spread with wider item spacing until the menu's last item reaches
  // the last button's edge.
  EXPECT_GE(chineseMenu, chineseTools);
  // Nine gaps of at most one pixel more than needed.
  EXPECT_LE(chineseMenu, chineseTools + 9);
  EXPECT_GT(Bars().mBar->ItemSpacing(), markerSpacing);
  EXPECT_TRUE(dialogs::test_support::Screenshot(
      form->Handle(), TESSAROXA_FRAME_SHOT_DIR "/designer_frame_chinese.png"));

  // Going back to the marker pack must give exactly the first edges, so spacing worked out for the
  // Chinese captions is not kept.
  form->ApplyLanguage(texts);
  auto [backMenu, backTools] = MenuAndToolEdges();
  EXPECT_EQ(backMenu, markerMenu);
  EXPECT_EQ(backTools, markerTools);
  EXPECT_TRUE(dialogs::test_support::Screenshot(
      form->Handle(), TESSAROXA_FRAME_SHOT_DIR "/designer_frame_marker.png"));
}

TEST_F(FrameTest, ANarrowWindowHidesTheButtonsThatDoNotFitAndTheirSeparators) {
  for (int width : {1200, 900, 760, 700, 640}) {
    form->SetBounds(0, 0, width, 600);
    framework::Application().ProcessMessages();
    // The panel's resize handler is called directly after the new bounds have been processed, then
    // tlBar5 is measured in its own client coordinates.
    form->tlPnlResize();
    framework::TToolBar* bar = Bars().tlBar5;
    const RECT client{0, 0, bar->ClientWidth(), bar->ClientHeight()};
    for (int i = 0; i < bar->ButtonCount(); ++i) {
      if (!ToolButtonVisible(bar, i)) continue;
      // At each width every button still shown must end inside the bar's client area.
      EXPECT_LE(ToolButtonRect(bar, i).right, client.right) << "width " << width << " button " << i;
    }
    // btn41 and the index after it are shown or hidden together; once btn41 is gone, btn33 and its
    // follower must agree the same way.
    EXPECT_EQ(ToolButtonVisible(bar, Bars().btn41), ToolButtonVisible(bar, Bars().btn41 + 1));
    if (!ToolButtonVisible(bar, Bars().btn41)) {
      EXPECT_EQ(ToolButtonVisible(bar, Bars().btn33), ToolButtonVisible(bar, Bars().btn33 + 1));
    }
  }
}

TEST_F(FrameTest, FloatingWindowsStepAsideAndComeBackAndThePaletteIsForgottenWhenItGoes) {
  auto* palette = new framework::TCustomForm(nullptr);
  palette->SetFormStyle(framework::TFormStyle::StayOnTop);
  palette->SetBorderStyle(framework::TFormBorderStyle::ToolWindow);
  palette->SetBounds(300, 200, 80, 300);
  palette->Show();
  // Docked top-left, the palette's top meets the top of the documents' area in screen coordinates.
  form->DockFloatingWindow(palette, kDockTopLeft);
  RECT client{};
  GetWindowRect(form->ClientHandle(), &client);
  EXPECT_EQ(palette->Top(), client.top);
  const int left = palette->Left();

  form->ShowFloatingWindows(false, false);
  // Stepping aside puts a window just left of the screen: an 80-pixel-wide palette goes to -90.
  EXPECT_EQ(palette->Left(), -palette->Width() - 10);
  form->ShowFloatingWindows(true, false);
  // Showing again restores the left edge remembered before it stepped aside.
  EXPECT_EQ(palette->Left(), left);
  // Leaving the program for another moves them aside, unless the pointer rests on the
  // notification icon (whose menu is about to open).
  form->pointerOnTray = true;
  form->ApplicationDeactivate();
  EXPECT_EQ(palette->Left(), left);
  form->pointerOnTray = false;
  form->ApplicationDeactivate();
  EXPECT_EQ(palette->Left(), -palette->Width() - 10);
  form->ApplicationActivate();
  EXPECT_EQ(palette->Left(), left);
  // Managed only while the setting is on.
  form->ActionByName("SmartFloatWnd")->SetChecked(false);
  // With SmartFloatWnd unchecked, managing leaves the palette where it is.
  form->ManageFloatingWindows(false);
  EXPECT_EQ(palette->Left(), left);

  delete palette;

  // The drawing-tool palette is one of them, and is forgotten when it goes.
  form->ActionByName("SmartFloatWnd")->SetChecked(true);
  // ToggleDrawTools creates the drawing-tool palette, checks the DrawTools action and docks the
  // palette like the other one, its top meeting the same client top read earlier.
  form->ToggleDrawTools();
  TfrmDraw* tools = form->DrawToolsForm();
  ASSERT_NE(tools, nullptr);
  EXPECT_TRUE(form->ActionByName("DrawTools")->Checked());
  EXPECT_EQ(tools->Top(), client.top);
  const int toolsLeft = tools->Left();
  form->ManageFloatingWindows(false);
  EXPECT_EQ(tools->Left(), -tools->Width() - 10);
  form->ManageFloatingWindows(true);
  EXPECT_EQ(tools->Left(), toolsLeft);
  delete tools;
  // Deleting the palette clears the frame's pointer and unchecks DrawTools.
  EXPECT_EQ(form->DrawToolsForm(), nullptr);
  EXPECT_FALSE(form->ActionByName("DrawTools")->Checked());
}

TEST_F(FrameTest, AMaximisedDocumentShowsTheSystemBarInTheMenuLine) {
  form->ApplyLanguage(LoadTextTables(IniPackSource(ProgramFolder() + L"Languages\\ENGLISH.INI")));
  // The status bar stands below the documents' area, the two bands above it.
  RECT client{};
  GetWindowRect(form->ClientHandle(), &client);
  const RECT status = ScreenRect(Bars().sBar->Handle(), Bars().sBar->ClientRect());
  const RECT tools = ScreenRect(Bars().toolBar->Handle(), Bars().toolBar->ClientRect());
  // A status bar taller than 10 pixels shows it has really been laid out.
  EXPECT_GT(status.bottom - status.top, 10);
  EXPECT_LE(client.bottom, status.top);
  EXPECT_GE(client.top, tools.bottom);
  // FrameIdle decides whether the system bar shows; without a maximised document it stays hidden
  // and the status bar keeps btNormal.
  form->FrameIdle();
  EXPECT_FALSE(Bars().sysBar->Visible());
  EXPECT_EQ(Bars().sBar->BarType(), btNormal);
  framework::TCustomForm* child = NewDocumentWindow();
  child->SetWindowState(framework::TWindowState::Maximized);
  framework::Application().ProcessMessages();
  form->FrameIdle();
  EXPECT_TRUE(Bars().sysBar->Visible());
  // The help and engraving buttons make room for it.
  EXPECT_LE(Bars().tlBar6->Left() + Bars().tlBar6->Width(), Bars().sysBar->Left());
  EXPECT_TRUE(dialogs::test_support::Screenshot(
      form->Handle(), TESSAROXA_FRAME_SHOT_DIR "/designer_frame_maximised.png"));
  child->SetWindowState(framework::TWindowState::Normal);
  form->FrameIdle();
  EXPECT_FALSE(Bars().sysBar->Visible());
}

// --- A menu of the menu line, open: its items drawn by the painting library. ---

bool gMenuShot = false;
// Counts the timer's calls; after 20 the menu is closed even without a picture.
int gMenuTicks = 0;

// Runs inside the menu's own modal loop. It looks for the standard popup-menu window class #32768,
// takes at most one screenshot of it, then kills the timer and ends the menu once the picture is
// taken or the ticks run out.
void CALLBACK CloseOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = FindWindowW(L"#32768", nullptr);
  if (popup && IsWindowVisible(popup) && !gMenuShot)
    gMenuShot = dialogs::test_support::Screenshot(
        popup, TESSAROXA_FRAME_SHOT_DIR "/designer_frame_menu.png");
  if (gMenuShot || ++gMenuTicks > 20) {
    KillTimer(nullptr, timer);
    EndMenu();
  }
}

TEST_F(FrameTest, ACaptionOpensItsMenuWithItsItemsDrawnByThePaintingLibrary) {
  form->ApplyLanguage(LoadTextTables(IniPackSource(ProgramFolder() + L"Languages\\ENGLISH.INI")));
  gMenuShot = false;
  gMenuTicks = 0;
  // The timer ends the menu's own loop, from inside it, once it has its picture.
  SetTimer(nullptr, 0, 200, CloseOpenMenu);
  // The test relies on OpenMenu returning only after the timer's EndMenu, so gMenuShot is already
  // set when read.
  Bars().mBar->OpenMenu(1);
  EXPECT_TRUE(gMenuShot);
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  // Submenu 1 is the one opened above; MFT_OWNERDRAW on its first item means the program, not the
  // system, draws the items.
  HMENU edit = GetSubMenu(form->MainMenu()->Handle(), 1);
  ASSERT_TRUE(GetMenuItemInfoW(edit, 0, TRUE, &info));
  EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
}

// --- The paste commands follow the clipboard through the viewer chain. ---

int gViewerDraws = 0;
// The viewer after this one in the clipboard chain, as SetClipboardViewer returned it.
HWND gViewerNext = nullptr;

// Counts each WM_DRAWCLIPBOARD and passes it on to the next viewer; on WM_CHANGECBCHAIN, when the
// window leaving is its next viewer, it takes the one after that as its next.
LRESULT CALLBACK ViewerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWCLIPBOARD) {
    ++gViewerDraws;
    if (gViewerNext) SendMessageW(gViewerNext, msg, wParam, lParam);
    return 0;
  }
  if (msg == WM_CHANGECBCHAIN) {
    if (reinterpret_cast<HWND>(wParam) == gViewerNext) gViewerNext = reinterpret_cast<HWND>(lParam);
    return 0;
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

// Empties the clipboard and puts an 8 by 8 screen-compatible bitmap as its only content; the
// result is whether SetClipboardData took it.
bool PutBitmap() {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(nullptr, screen);
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const bool put = SetClipboardData(CF_BITMAP, bitmap) != nullptr;
  CloseClipboard();
  return put;
}

// The same, with a one-file CF_HDROP list built by DropFilesRecord.
bool PutFileList(const std::wstring& file) {
  HGLOBAL memory = test_support::DropFilesRecord({file});
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const bool put = SetClipboardData(CF_HDROP, memory) != nullptr;
  CloseClipboard();
  return put;
}

TEST_F(FrameTest, PasteCommandsFollowTheClipboardAndAnEarlierViewerStillHearsOfIt) {
  WNDCLASSW viewerClass{};
  viewerClass.lpfnWndProc = ViewerProc;
  viewerClass.hInstance = GetModuleHandleW(nullptr);
  viewerClass.lpszClassName = L"TessaroxaTestViewer";
  RegisterClassW(&viewerClass);
  HWND viewer = CreateWindowW(L"TessaroxaTestViewer", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(viewer, nullptr);
  gViewerDraws = 0;
  gViewerNext = SetClipboardViewer(viewer);
  // Joining after the test viewer puts the frame first in the chain, so the viewer hears of a
  // change only when the frame passes it on; NextClipboardViewer checks that link.
  form->JoinClipboardChain();
  EXPECT_EQ(form->NextClipboardViewer(), viewer);
  NewDocumentWindow();
  framework::TAction* fromClipboard = form->ActionByName("EditImageFromClipbrd");
  framework::TAction* paste = form->ActionByName("EditPaste");

  const std::wstring picture = folder + L"seal.png";
  const std::wstring text = folder + L"notes.txt";
  // Both files hold only the byte x; the cases differ by the file's name alone.
  std::ofstream(std::filesystem::path(picture)) << "x";
  std::ofstream(std::filesystem::path(text)) << "x";
  struct Case {
    const char* what;
    std::function<bool()> put;
    bool picture, paste;
  };
  // Bitmap and picture file enable both commands, the seal format only the paste, and any other
  // file neither.
  const Case cases[] = {
      {"bitmap", PutBitmap, true, true},
      {"seal format", [] { return sealmodel::PutClipboardStream(nullptr, {1, 2, 3}); }, false, true},
      {"picture file", [&] { return PutFileList(picture); }, true, true},
      {"other file", [&] { return PutFileList(text); }, false, false},
  };
  for (const Case& c : cases) {
    const int before = gViewerDraws;
    ASSERT_TRUE(c.put()) << c.what;
    // Waiting for the viewer's count to grow proves the frame forwarded the notice before the
    // actions are checked.
    EXPECT_TRUE(PumpUntil([&] { return gViewerDraws > before; })) << c.what;
    EXPECT_EQ(fromClipboard->Enabled(), c.picture) << c.what;
    EXPECT_EQ(paste->Enabled(), c.paste) << c.what;
  }
  // The frame leaves the chain first, then the viewer removes itself with its own next viewer
  // before its window is destroyed.
  form->LeaveClipboardChain();
  ChangeClipboardChain(viewer, gViewerNext);
  DestroyWindow(viewer);
}

}  // namespace
}  // namespace tessaroxa::designer
