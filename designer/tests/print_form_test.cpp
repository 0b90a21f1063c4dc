// The print window with the marker pack over a document of the main window: which seals
// it borrows and gives back, the quick preview and the print window closing, the zoom
// tools, the print dialog's word kept between runs, the page on a printer without a
// driver (one metafile a page) and on an ".EMF" file, and a screenshot.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/tests/dialog_labels.h"
#include "controls/foundations_win.h"
#include "designer/child_form_win.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/print_form_win.h"
#include "designer/print_layout.h"
#include "designer/profile_files_win.h"
#include "designer/tests/main_window_env_win.h"
#include "designer/tool_services_win.h"
#include "designer/tray_notify_win.h"
#include "dialogs/option_words.h"
#include "dialogs/tests/screenshot_win.h"
#include "framework/application_win.h"
#include "framework/dialogs_win.h"
#include "framework/module_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/page_tools.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::designer {
namespace {

using sealmodel::TQelDrawPanel;
using sealmodel::TQelSealObj;

// The main window's side, recording what the print window asks of it.
class FakePrintHost : public PrintHost {
 public:
  // Holds references to the main window and the text tables, so both must outlive it. The fixture
  // resets host in TearDown before the base tears the main window down.
  FakePrintHost(TfrmMain& main, const TextTables& texts) : main_(main), texts_(texts) {}
  const TextTables& PackTexts() const override { return texts_; }
  // Lends the main window's own status bar. ReturnStatusBar puts it back under the main form,
  // docked at the bottom, and counts each return so a test can check the bar came back exactly
  // once.
  controls::TQelUnicodeStatusBar* LendStatusBar() override { return main_.Bars().sBar; }
  void ReturnStatusBar(controls::TQelUnicodeStatusBar& bar) override {
    bar.SetParent(&main_);
    bar.SetAlign(framework::TAlign::Bottom);
    ++barsReturned;
  }
  // When the frame windows are hidden, the print window has taken over. onHidden is the hook tests
  // use to act at that moment.
  void ShowFrameWindows(bool show, bool alsoMainForm) override {
    main_.ShowFloatingWindows(show, alsoMainForm);
    if (!show && onHidden) onHidden();
  }
  void ShowFrame() override { main_.Show(); }
  bool SmartFloatingWindows() const override { return false; }
  bool ZoomDocument(TfrmChild& child, int value, int flags) override {
    return main_.ZoomDocument(child, value, flags);
  }
  // Records every lock value in order. Tests expect -1 first and 0 last.
  void LockTaskbarDrawing(int lock) override { locks.push_back(lock); }
  void ShowAboutBox(HWND) override { ++abouts; }
  void ShowHelpPage(HWND, int topic) override { topics.push_back(topic); }
  // Records the word it was offered. If answerOk is false, it returns false and leaves options
  // untouched. Otherwise options becomes answer(options), and the default answer keeps the word as
  // offered.
  bool PrintOptionsDialog(HWND, std::uint32_t& options) override {
    offered.push_back(options);
    if (!answerOk) return false;
    options = answer(options);
    return true;
  }

  std::function<void()> onHidden;
  std::vector<int> locks, topics;
  int abouts = 0, barsReturned = 0;
  std::vector<std::uint32_t> offered;
  bool answerOk = true;
  std::function<std::uint32_t(std::uint32_t)> answer = [](std::uint32_t o) { return o; };

 private:
  TfrmMain& main_;
  const TextTables& texts_;
};

// A4 at 300 dots per inch with 4.23 mm unprintable edges, as a driver would say.
constexpr framework::TPrinterCaps kProofPrinter{300, 300, 2380, 3408, 201, 288, 2480, 3508, 50, 50};

class PrintFormTest : public test_support::MainWindowTest {
 protected:
  void SetUp() override {
    answer = IDOK;
    ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
    host = std::make_unique<FakePrintHost>(*main, texts);
    document = main->NewDocument(false);
    ASSERT_NE(document, nullptr);
    framework::Application().ProcessMessages();
    // Reset so that a choice kept by an earlier test cannot change the offered words compared
    // against kInitialPrintOptions below.
    GPrintOptions = kInitialPrintOptions;
  }
  void TearDown() override {
    // Destroyed first because FakePrintHost holds a reference to *main, which the base's TearDown
    // tears down.
    host.reset();
    MainWindowTest::TearDown();
  }

  // A printer that cannot print the outer 16.9 mm of the sheet.
  static void WideEdgesPrinter() {
    // 300 dpi on a 2480 x 3508 dot sheet with 200-dot edges: 200 * 25.4 / 300 = 16.93 mm.
    // Printable is 2080 x 3108 dots, which is 176 x 263 mm, the size the status bar reports after
    // setup.
    framework::SetPrinterListService({[] { return std::vector<std::wstring>{L"Wide edges"}; },
                                      [] { return std::wstring(L"Wide edges"); },
                                      [](const std::wstring&) {
                                        return framework::TPrinterCaps{300, 300,  2080, 3108, 176,
                                                                       263, 2480, 3508, 200,  200};
                                      }});
  }
  // One printer, "Proof", whose caps give a 2380 x 3408 dot printable area, 201 x 288 mm at 300
  // dpi, with 50-dot edges of 4.23 mm.
  static void ProofPrinter() {
    framework::SetPrinterListService({[] { return std::vector<std::wstring>{L"Proof"}; },
                                      [] { return std::wstring(L"Proof"); },
                                      [](const std::wstring&) { return kProofPrinter; }});
  }

  TQelDrawPanel& Page() { return *document->Page(); }
  // A 20 mm square seal holding one 18 mm ellipse in a 20 mm container, placed with its top left
  // corner at the given millimetres on the page.
  TQelSealObj& AddSeal(double left, double top) {
    auto* seal = new TQelSealObj(&Page());
    sealmodel::TQelSeal32Basic* ring = seal->NewElement(geometry::ekEllipse);
    ring->SetDouble(sealmodel::acWidth, 18);
    ring->SetDouble(sealmodel::acHeight, 18);
    ring->SetDouble(sealmodel::acContainerWidth, 20);
    ring->SetDouble(sealmodel::acContainerHeight, 20);
    seal->SetBoundsMm(left, top, 20, 20);
    Page().AddSeal(*seal);
    return *seal;
  }
  // On A4 with 6 mm margins: two that fit, one across the right edge, and between them
  // one deleted (hidden).
  void FourSeals() {
    // A4 is 210 mm wide, so with 6 mm margins printing ends at 204 mm. The seal at 195 reaches 215
    // and crosses that edge. The seals at 10,10 and 50,200 lie wholly inside.
    fitsA = &AddSeal(10, 10);
    crossing = &AddSeal(195, 100);
    hidden = &AddSeal(80, 80);
    // Relies on AddSeal leaving the new seal as the selection, so that exactly this seal is
    // deleted.
    Page().DeleteSelection();  // the seal just added: hidden, not gone
    fitsB = &AddSeal(50, 200);
    Page().DeselectAll();
    // Clears history so that the check that the loan left no undo step starts from an empty
    // history.
    Page().UndoManager().Clear();
  }
  std::unique_ptr<TfrmPrint> OpenPrintWindow(bool quickPreview) {
    auto form = std::make_unique<TfrmPrint>(main, *document, *host);
    // The mode is sent before Show: 1 opens the quick preview, 0 the print window.
    SendMessageW(form->Handle(), WM_PRINTMODE, quickPreview ? 1 : 0, 0);
    form->Show();
    framework::Application().ProcessMessages();
    return form;
  }
  // The document's bytes with the time of saving (the header's date and time) left out.
  static std::vector<char> SavedBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    constexpr size_t kDateAndTime = 0x98, kDateAndTimeSize = 8;
    // Files shorter than the date field are compared whole.
    if (bytes.size() >= kDateAndTime + kDateAndTimeSize)
      std::fill_n(bytes.begin() + kDateAndTime, kDateAndTimeSize, '\0');
    return bytes;
  }
  std::filesystem::path TempFile(const std::wstring& name) {
    // One folder is shared by every call and created if absent; a name reused across runs
    // overwrites the old file.
    const auto folder = std::filesystem::temp_directory_path() / L"tessaroxa_print_test";
    std::filesystem::create_directories(folder);
    return folder / name;
  }
  // Slot i holds the seal at index i. A seal whose SealIndex is out of range, such as -1 while it
  // sits on the preview, leaves its slot null. Comparing two orders therefore catches both moved
  // and missing seals.
  std::vector<TQelSealObj*> DocumentOrder() {
    std::vector<TQelSealObj*> order(Page().Seals().size());
    for (TQelSealObj* seal : Page().Seals()) {
      const int index = Page().SealIndex(seal);
      if (index >= 0 && index < static_cast<int>(order.size()))
        order[static_cast<size_t>(index)] = seal;
    }
    return order;
  }
  // Sends down and up at client point 40,40 synchronously, then pumps so any follow-up work has
  // run before the test checks.
  static void Click(framework::TWinControl& control, UINT down, UINT up) {
    SendMessageW(control.Handle(), down, 0, MAKELPARAM(40, 40));
    SendMessageW(control.Handle(), up, 0, MAKELPARAM(40, 40));
    framework::Application().ProcessMessages();
  }

  // A reference to the base's form pointer, so it always names whatever the base currently holds.
  TfrmMain*& main = form;  // the window the print window is opened over
  TfrmChild* document = nullptr;
  std::unique_ptr<FakePrintHost> host;
  TQelSealObj *fitsA = nullptr, *crossing = nullptr, *hidden = nullptr, *fitsB = nullptr;
};

// Runs once with the select tool and once with the hand tool. Afterwards the seals are enabled
// only in the select case.
TEST_F(PrintFormTest, OnlyFittingSealsAreBorrowedAndAllGoBackInTheirPlaces) {
  struct Case {
    int documentTool;
    bool enabledAfter;
  } cases[] = {{sealmodel::tmSelect, true}, {sealmodel::tmHand, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.documentTool);
    // The second case reuses the seals made by the first.
    if (!fitsA) FourSeals();
    const std::wstring tool = std::to_wstring(c.documentTool);
    const auto before = TempFile(L"before" + tool + L".dyz"),
               after = TempFile(L"after" + tool + L".dyz");
    // The whole page drawn first: style words carry the marks of geometry not yet drawn.
    Page().SetZoom(25);
    RECT placed{};
    document->Box()->CenterChild(&Page(), placed);
    // RDW_UPDATENOW draws synchronously, so the page is fully drawn before it is saved.
    RedrawWindow(Page().Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_TRUE(Page().SaveToFile(before.wstring()));
    const std::vector<TQelSealObj*> order = DocumentOrder();
    Page().SetToolMode(c.documentTool);
    {
      auto form = OpenPrintWindow(false);
      TQelDrawPanel* preview = form->VPage();
      EXPECT_EQ(fitsA->Parent(), preview);
      EXPECT_EQ(fitsB->Parent(), preview);
      EXPECT_EQ(crossing->Parent(), &Page()) << "a seal across the printable edge stays home";
      EXPECT_EQ(hidden->Parent(), &Page());
      // While lent, the seals are disabled and the document records no undo.
      EXPECT_FALSE(fitsA->Enabled());
      EXPECT_FALSE(Page().UndoManager().Recording());
      // The preview shows them in the document's order.
      EXPECT_LT(preview->SealIndex(fitsA), preview->SealIndex(fitsB));
      // -1: the crossing seal is not on the preview.
      EXPECT_EQ(preview->SealIndex(crossing), -1);
      form->Close();
      framework::Application().ProcessMessages();
      EXPECT_EQ(host->barsReturned, 1);
      // Reset so that the next case again expects exactly one return.
      host->barsReturned = 0;
    }
    // The seals are back at their old indices, not just back on the page.
    EXPECT_EQ(DocumentOrder(), order);
    for (TQelSealObj* seal : {fitsA, crossing, fitsB}) {
      EXPECT_EQ(seal->Parent(), &Page());
      EXPECT_EQ(seal->Enabled(), c.enabledAfter);
    }
    EXPECT_TRUE(Page().UndoManager().Recording());
    EXPECT_FALSE(Page().CanUndoRedo(false)) << "the loan left no undo step";
    EXPECT_FALSE(Page().Modified());
    ASSERT_TRUE(Page().SaveToFile(after.wstring()));
    const std::vector<char> saved = SavedBytes(before), again = SavedBytes(after);
    // Sizes are asserted equal first, so mismatch can read again for the full length of saved. A
    // result at saved's end means every byte outside the date matched.
    ASSERT_EQ(saved.size(), again.size());
    const auto differ = std::mismatch(saved.begin(), saved.end(), again.begin());
    EXPECT_EQ(differ.first - saved.begin(), static_cast<std::ptrdiff_t>(saved.size()))
        << "preview and close change nothing saved";
    // Restores the select tool so that FourSeals' seals start the next case in the usual state.
    Page().SetToolMode(sealmodel::tmSelect);
  }
}

// The form is destroyed at the end of the block without Close. Its destruction alone must return
// the seals in order and restart undo recording.
TEST_F(PrintFormTest, AWindowFreedWithoutClosingStillGivesEverySealBack) {
  FourSeals();
  const std::vector<TQelSealObj*> order = DocumentOrder();
  {
    auto form = OpenPrintWindow(true);
    EXPECT_EQ(fitsA->Parent(), form->VPage());
  }  // as when an error unwinds the window
  EXPECT_EQ(DocumentOrder(), order);
  EXPECT_EQ(fitsA->Parent(), &Page());
  EXPECT_TRUE(Page().UndoManager().Recording());
}

// Cases: quick preview closed by a click, quick preview closed by Esc, and print window closed by
// Esc. The checks after ShowPrintWindow rely on it returning only once the window has closed.
TEST_F(PrintFormTest, AClickClosesOnlyTheQuickPreviewAndEscClosesBoth) {
  FourSeals();
  struct Case {
    bool quick;
    bool byClick;
  } cases[] = {{true, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.quick << c.byClick);
    host->locks.clear();
    bool reached = false;
    // Runs when the host hides the frame windows, that is once the window has taken the seals.
    // reached makes it act only on the first hide. The input is posted, not sent, so the window's
    // own loop handles it.
    host->onHidden = [&] {
      if (reached) return;
      reached = true;
      auto* preview = static_cast<TQelDrawPanel*>(fitsA->Parent());
      ASSERT_NE(preview, &Page());
      if (c.byClick) {
        PostMessageW(preview->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
        PostMessageW(preview->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
      } else {
        // Esc goes to the preview's parent, not to the preview panel itself.
        PostMessageW(preview->Parent()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
      }
    };
    ShowPrintWindow(main, *document, c.quick, *host);
    EXPECT_TRUE(reached);
    EXPECT_EQ(fitsA->Parent(), &Page());
    ASSERT_FALSE(host->locks.empty());
    // The taskbar drawing is locked first and unlocked last.
    EXPECT_EQ(host->locks.front(), -1);
    EXPECT_EQ(host->locks.back(), 0) << "the taskbar is let go at the end";
    EXPECT_TRUE(main->Visible());
  }
  // In the print window a click on the page does not close it.
  auto form = OpenPrintWindow(false);
  // The same click that closes the quick preview must leave the print window open.
  Click(*form->VPage(), WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_TRUE(form->Visible());
}

// The main window's own preview and print commands, with the main window as the host:
// Esc ends each, the seals are home again and the status bar is back and shown; the
// notification icon's menu stays shut while the window is open.
struct PreviewWatch {
  // Static because a timer set with no window calls a plain function with no user data. The test
  // fills these fields before each SetTimer.
  static inline TQelSealObj* seal = nullptr;
  static inline TQelDrawPanel* home = nullptr;
  static inline int seen = 0;
  static inline TfrmMain* frame = nullptr;
  static inline bool trayMenuAllowed = true;
  // Polls every 20 ms until the watched seal has left its home page, meaning the window is open.
  // Then it counts the opening, samples whether the tray menu may pop up, kills its own timer and
  // posts Esc. trayMenuAllowed stays true only if every tick saw the menu allowed.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    auto* preview = static_cast<TQelDrawPanel*>(seal->Parent());
    if (preview == home) return;
    ++seen;
    trayMenuAllowed = trayMenuAllowed && frame->TrayNotify()->AllowPopup();
    KillTimer(nullptr, id);
    PostMessageW(preview->Parent()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  }
};

TEST_F(PrintFormTest, TheMainWindowsCommandsOpenItOverTheActiveDocument) {
  FourSeals();
  PreviewWatch::seal = fitsA;
  PreviewWatch::home = &Page();
  PreviewWatch::seen = 0;
  PreviewWatch::frame = main;
  PreviewWatch::trayMenuAllowed = true;
  const std::vector<TQelSealObj*> order = DocumentOrder();
  for (const char* command : {"FilePreview", "FilePrint"}) {
    SCOPED_TRACE(command);
    // Set before RunCommand, which returns only after the window has closed. The timer is what
    // acts while the window is open.
    ASSERT_NE(SetTimer(nullptr, 0, 20, PreviewWatch::Tick), 0u);
    EXPECT_TRUE(main->RunCommand(FindCommand(command)->id));
    EXPECT_EQ(fitsA->Parent(), &Page());
    EXPECT_EQ(DocumentOrder(), order);
    EXPECT_EQ(main->Bars().sBar->Parent(), main);
    EXPECT_TRUE(main->Bars().sBar->Visible());
    EXPECT_TRUE(main->Visible());
    EXPECT_TRUE(main->TrayNotify()->AllowPopup()) << "the icon's menu is back";
  }
  // One tick acted per command: both commands opened a window.
  EXPECT_EQ(PreviewWatch::seen, 2);
  EXPECT_FALSE(PreviewWatch::trayMenuAllowed) << "the icon's menu was live under the window";
}

// The status bar's printer panes, clicked as a user does: in the document layout the pane
// opens the print window (not the quick preview); in the print window, which has the
// bar, the print layout's pane runs that window's print command, and the icon's menu
// stays shut while the window is open.
struct PaneWatch {
  static inline TQelSealObj* seal = nullptr;
  static inline TQelDrawPanel* home = nullptr;
  static inline TfrmMain* frame = nullptr;
  static inline bool opened = false, quickPreview = true, clicked = false;
  static inline bool trayMenuAllowed = true;
  // Acts once the seal is lent. Reads the print form behind the preview's top-level window; no
  // TfrmPrint there counts as a quick preview. It clicks the printer pane only if the lent bar
  // already shows the print layout, then closes with Esc.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    auto* preview = static_cast<TQelDrawPanel*>(seal->Parent());
    if (preview == home) return;
    KillTimer(nullptr, id);
    opened = true;
    auto* print = dynamic_cast<TfrmPrint*>(
        framework::TWinControl::FromHandle(GetAncestor(preview->Handle(), GA_ROOT)));
    quickPreview = print == nullptr || print->QuickPreview();
    controls::TQelUnicodeStatusBar& bar = *frame->Bars().sBar;
    clicked = bar.BarType() == btPrint &&
              test_support::ClickStatusPane(bar, controls::TStatusPane::PrintPrinter);
    trayMenuAllowed = frame->TrayNotify()->AllowPopup();
    PostMessageW(preview->Parent()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  }
};

TEST_F(PrintFormTest, TheStatusBarsPrinterPanesOpenThePrintWindowAndPrintFromIt) {
  FourSeals();
  PaneWatch::seal = fitsA;
  PaneWatch::home = &Page();
  PaneWatch::frame = main;
  PaneWatch::opened = PaneWatch::clicked = false;
  PaneWatch::quickPreview = PaneWatch::trayMenuAllowed = true;
  std::vector<DWORD> offered;
  ToolDialogService service;
  // Records the options word and cancels, so the print command runs up to the dialog and nothing
  // is printed.
  service.createPrint = [&offered](HWND, DWORD* options, const wchar_t*) {
    offered.push_back(*options);
    return false;  // cancelled: nothing is printed
  };
  SetToolDialogService(service);
  main->FrameIdle();
  controls::TQelUnicodeStatusBar& bar = *main->Bars().sBar;
  // Before opening, the bar must show the document layout, whose printer pane is the one clicked.
  ASSERT_EQ(bar.BarType(), btDocument);
  ASSERT_NE(SetTimer(nullptr, 0, 20, PaneWatch::Tick), 0u);
  EXPECT_TRUE(test_support::ClickStatusPane(bar, controls::TStatusPane::Printer));
  // Reset after the window has closed so that later code gets the default services.
  SetToolDialogService({});
  EXPECT_TRUE(PaneWatch::opened);
  EXPECT_FALSE(PaneWatch::quickPreview) << "the print window, with its menu and status bar";
  EXPECT_TRUE(PaneWatch::clicked) << "the print layout's printer pane";
  // A count of 1 proves the print layout's pane reached the print window's print command.
  EXPECT_EQ(offered.size(), 1u) << "the print window's print command asks the print dialog";
  EXPECT_FALSE(PaneWatch::trayMenuAllowed) << "the icon's menu was switched on under the window";
  EXPECT_EQ(fitsA->Parent(), &Page());
  EXPECT_EQ(bar.Parent(), main);
  EXPECT_TRUE(main->TrayNotify()->AllowPopup()) << "the icon's menu is back";
}

// With the main window as its host, the print window's about box and help pages are
// owned by the print window, which they therefore disable while they are open.
struct HelpWatch {
  struct Asked {
    std::string kind;
    HWND owner;
    int topic;
  };
  static inline TQelSealObj* seal = nullptr;
  static inline TQelDrawPanel* home = nullptr;
  static inline HWND printWindow = nullptr;
  static inline std::vector<Asked> asked;
  // Once the window is open, runs the about, help and problem actions on the print form and
  // records each call's owner. The about box records topic -1.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    auto* preview = static_cast<TQelDrawPanel*>(seal->Parent());
    if (preview == home) return;
    KillTimer(nullptr, id);
    printWindow = GetAncestor(preview->Handle(), GA_ROOT);
    if (auto* form = dynamic_cast<TfrmPrint*>(framework::TWinControl::FromHandle(printWindow))) {
      for (const char* action : {"HAbout", "HHelp", "HProblem"}) form->Action(action)->Execute();
    }
    PostMessageW(preview->Parent()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  }
};

TEST_F(PrintFormTest, TheMainWindowGivesThePrintWindowItsHelpAndAboutBox) {
  FourSeals();
  HelpWatch::seal = fitsA;
  HelpWatch::home = &Page();
  HelpWatch::printWindow = nullptr;
  HelpWatch::asked.clear();
  ToolDialogService service;
  service.createHelp = [](HWND owner, HICON, WORD topic, const wchar_t*, const wchar_t*) {
    HelpWatch::asked.push_back({"help", owner, topic});
  };
  service.createAbout = [](HWND owner, const wchar_t*, const wchar_t*) {
    HelpWatch::asked.push_back({"about", owner, -1});
  };
  SetToolDialogService(service);
  ASSERT_NE(SetTimer(nullptr, 0, 20, HelpWatch::Tick), 0u);
  EXPECT_TRUE(main->RunCommand(FindCommand("FilePrint")->id));
  SetToolDialogService({});
  ASSERT_NE(HelpWatch::printWindow, nullptr);
  ASSERT_EQ(HelpWatch::asked.size(), 3u);
  EXPECT_EQ(HelpWatch::asked[0].kind, "about");
  // HHelp asks topic 10 and HProblem topic 11.
  EXPECT_EQ(HelpWatch::asked[1].topic, 10);
  EXPECT_EQ(HelpWatch::asked[2].topic, 11);
  // Every call is owned by the print window, not the main window.
  for (const HelpWatch::Asked& call : HelpWatch::asked)
    EXPECT_EQ(call.owner, HelpWatch::printWindow) << call.kind;
}

// The print window starts with the hand tool. ZoomOut picks the zoom-out tool. At 75 a click zooms
// to 50. At 50 a further click does not zoom but switches to the zoom-in tool, whose click goes
// back to 75.
TEST_F(PrintFormTest, ZoomingOutAt50SwitchesToTheZoomInTool) {
  FourSeals();
  auto form = OpenPrintWindow(false);
  TQelDrawPanel& preview = *form->VPage();
  EXPECT_EQ(preview.ToolMode(), kPrintHandTool);
  form->Action("ZoomOut")->Execute();
  EXPECT_EQ(preview.ToolMode(), kPrintZoomOutTool);
  form->SetZoom(75);
  Click(preview, WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_EQ(preview.Zoom(), 50);
  Click(preview, WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_EQ(preview.Zoom(), 50) << "switched without zooming";
  EXPECT_TRUE(form->Action("ZoomIn")->Checked());
  EXPECT_FALSE(form->Action("ZoomOut")->Checked());
  EXPECT_EQ(preview.ToolMode(), kPrintZoomInTool);
  Click(preview, WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_EQ(preview.Zoom(), 75);
  // Any other button goes back to the hand.
  Click(preview, WM_RBUTTONDOWN, WM_RBUTTONUP);
  EXPECT_EQ(preview.ToolMode(), kPrintHandTool);
  // The fitted zoom shows the whole paper in the box.
  form->Action("ZoomNormal")->Execute();
  EXPECT_LE(preview.Width(), form->VBox()->ClientWidth());
  EXPECT_LE(preview.Height(), form->VBox()->ClientHeight());
  const std::wstring& zoomText = main->Bars().sBar->InfoText(controls::TStatusText::PrintInfoB);
  // The status text is built from the preview's current zoom through ZoomText.
  EXPECT_EQ(zoomText, ZoomText(L"PRINT_FORM#20", preview.Zoom()));
}

// With no printer the captions show their text keys. The print area is A4 less 6 mm on each side:
// 210 - 12 = 198 and 297 - 12 = 285 mm.
TEST_F(PrintFormTest, CommandsWithoutAPrinter) {
  auto form = OpenPrintWindow(false);
  EXPECT_EQ(form->Text(), L"PRINT_FORM#0");
  EXPECT_EQ(form->Action("HProblem")->Caption(), L"PRINT_FORM#18");
  // The tool button's caption carries a space on each side of its text.
  EXPECT_EQ(form->Tools()->Button(0).caption, L" PRINT_FORM#8 ");
  EXPECT_EQ(main->Bars().sBar->InfoText(controls::TStatusText::PrinterInfo), L"None!");
  EXPECT_EQ(main->Bars().sBar->InfoText(controls::TStatusText::PrintInfoA),
            L"PRINT_FORM#19198mm x 285mm");
  form->Action("FileSetup")->Execute();
  // Printer setup without a printer shows one message and opens no setup dialog.
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], L"MESSAGE_BOX#9");
  form->Action("HAbout")->Execute();
  EXPECT_EQ(host->abouts, 1);
  form->Action("HHelp")->Execute();
  form->Action("HProblem")->Execute();
  EXPECT_EQ(host->topics, (std::vector<int>{10, 11}));
  form->Action("VToolBar")->Execute();
  EXPECT_FALSE(form->Tools()->Visible());
}

// Each action of the label table shows its key.
TEST_F(PrintFormTest, EveryLabelShowsItsKey) {
  auto form = OpenPrintWindow(false);
  tessaroxa::test_support::ShownLabels shown;
  for (const auto& row : tessaroxa::test_support::DialogLabelsOf("TfrmPrint")) {
    // Each row gets a getter returning its action's caption. A row without an action yields text
    // naming it, so the failure shows which row. The getter captures form by reference, and form
    // lives until the test ends.
    shown[row.control] = [&form, name = std::string(row.control)] {
      const framework::TAction* action = form->Action(name.c_str());
      return action != nullptr ? action->Caption() : L"(no action " + WideAscii(name) + L")";
    };
  }
  tessaroxa::test_support::ExpectEveryLabelShowsItsKey("TfrmPrint", shown);
}

// The printer setup takes the printer's sheet: the preview and the document get it, and
// a seal beyond its printable area goes home.
TEST_F(PrintFormTest, PageSetupTakesThePrintersSheetAndChoosesTheSealsAgain) {
  // The dialog service accepts any dialog. After setup, the sheet is 2480 * 25.4 / 300 = 209.97 mm
  // wide with 16.93 mm margins. The seal at 10 mm now lies in the margin and goes home. The one at
  // 50,200 (to 70,220) stays inside 16.93 + 176 horizontally and 16.93 + 263 vertically.
  FourSeals();
  auto form = OpenPrintWindow(false);
  ASSERT_EQ(fitsA->Parent(), form->VPage());
  WideEdgesPrinter();
  framework::TDialogKind asked = framework::TDialogKind::Open;
  framework::SetDialogService([&](framework::TCommonDialog& dialog, HWND) {
    asked = dialog.Kind();
    return true;
  });
  form->Action("FileSetup")->Execute();
  EXPECT_EQ(asked, framework::TDialogKind::PrinterSetup);
  const sealmodel::PageMm& sheet = form->VPage()->Page();
  EXPECT_NEAR(sheet.width, 2480 * 25.4 / 300, 0.01);
  EXPECT_NEAR(sheet.margins[0], 200 * 25.4 / 300, 0.01);
  EXPECT_NEAR(Page().Page().margins[0], sheet.margins[0], 1e-9) << "the document takes the sheet";
  EXPECT_EQ(fitsA->Parent(), &Page()) << "no longer on the printable area";
  EXPECT_EQ(fitsB->Parent(), form->VPage());
  EXPECT_EQ(main->Bars().sBar->InfoText(controls::TStatusText::PrintInfoA),
            L"PRINT_FORM#19176mm x 263mm");
  form->Close();
  framework::Application().ProcessMessages();
  EXPECT_EQ(fitsA->Parent(), &Page());
  EXPECT_EQ(fitsB->Parent(), &Page());
}

// The main window's page set-up runs the framework's printer set-up, so the printer and
// the orientation chosen there are the ones the document's sheet is taken from.
TEST_F(PrintFormTest, TheMainWindowsPageSetupTakesTheChosenPrintersSheet) {
  // The first run is answered with cancel and must leave the margins unchanged; the second accepts
  // and takes the printer's sheet.
  WideEdgesPrinter();
  std::vector<framework::TDialogKind> asked;
  bool answer = false;
  framework::SetDialogService([&](framework::TCommonDialog& dialog, HWND) {
    asked.push_back(dialog.Kind());
    return answer;
  });
  const double before = Page().Page().margins[0];
  EXPECT_TRUE(main->RunCommand(FindCommand("FilePageSetup")->id));
  ASSERT_EQ(asked, std::vector<framework::TDialogKind>{framework::TDialogKind::PrinterSetup});
  EXPECT_EQ(Page().Page().margins[0], before) << "cancelled: nothing taken";
  answer = true;
  EXPECT_TRUE(main->RunCommand(FindCommand("FilePageSetup")->id));
  framework::Application().ProcessMessages();
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_NEAR(Page().Page().width, 2480 * 25.4 / 300, 0.01);
  EXPECT_NEAR(Page().Page().margins[0], 200 * 25.4 / 300, 0.01);
  // The main window's client window is still visible after the setup.
  EXPECT_NE(GetWindowLongW(main->ClientHandle(), GWL_STYLE) & WS_VISIBLE, 0);
}

// Played into a bitmap of the page's dots / 10: ink where the fitting seal lies and none
// where the crossing one would.
struct InkProbe {
  int inkedA = 0, inkedCrossing = 0;
};
// Plays the metafile into a white bitmap a tenth of the dot size, then counts non-white pixels in
// two 20 mm squares. px assumes the metafile fills the bitmap at that scale. At 300 dpi, px(4) = 4
// * 300 / 25.4 / 10 = 4 and px(24) = 28. The crossing seal's square starts 189 mm across (195 - 6)
// and 94 mm down, clipped at the bitmap's width.
InkProbe ProbeMetafile(HENHMETAFILE metafile, int dotsWide, int dotsHigh, double dpi) {
  const int width = dotsWide / 10, height = dotsHigh / 10;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PlayEnhMetaFile(dc, metafile, &all);
  // Seal corners relative to the printable area's corner (6 mm margins), in pixels.
  auto px = [dpi](double mm) { return static_cast<int>(mm * dpi / 25.4 / 10); };
  InkProbe probe;
  for (int y = px(4); y < px(24); ++y)
    for (int x = px(4); x < px(24); ++x)
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) ++probe.inkedA;
  for (int y = px(94); y < px(114); ++y)
    for (int x = px(189); x < std::min(width, px(209)); ++x)
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) ++probe.inkedCrossing;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return probe;
}

TEST_F(PrintFormTest, APrinterWithoutADriverGetsOneMetafileWithOnlyTheFittingSeal) {
  ProofPrinter();
  FourSeals();
  auto form = OpenPrintWindow(false);
  // The status bar shows the printer's name and resolution, and the 201 x 288 mm printable area.
  EXPECT_EQ(main->Bars().sBar->InfoText(controls::TStatusText::PrinterInfo), L"Proof 300dpi");
  EXPECT_EQ(main->Bars().sBar->InfoText(controls::TStatusText::PrintInfoA),
            L"PRINT_FORM#19201mm x 288mm");
  host->answer = [](std::uint32_t options) { return options | dialogs::kPrintMirrored; };
  form->FilePrintExecute();
  ASSERT_EQ(host->offered.size(), 1u);
  // The offered word is the initial options plus the printer's 300 dpi and the installed-printer
  // flag.
  EXPECT_EQ(host->offered[0], kInitialPrintOptions | 300 | dialogs::kPrinterInstalled);
  // Exactly one metafile for the one page; after the second print the count is still 1.
  ASSERT_EQ(framework::Printer().Metafiles().size(), 1u);
  // Mirrored: the fitting seal shows at the right edge, so print again upright.
  host->answer = [](std::uint32_t options) { return options & ~dialogs::kPrintMirrored; };
  form->FilePrintExecute();
  ASSERT_EQ(host->offered.size(), 2u);
  // The mirrored bit chosen in the first print is offered back in the second.
  EXPECT_NE(host->offered[1] & dialogs::kPrintMirrored, 0u) << "the last choice is offered again";
  ASSERT_EQ(framework::Printer().Metafiles().size(), 1u);
  const InkProbe probe = ProbeMetafile(framework::Printer().Metafiles()[0], 2380, 3408, 300);
  // Ink where the fitting seal lies, none where the crossing seal would be: only lent seals are
  // printed.
  EXPECT_GT(probe.inkedA, 20);
  EXPECT_EQ(probe.inkedCrossing, 0);
  // A cancelled dialog prints nothing and keeps the word.
  host->answerOk = false;
  const std::uint32_t kept = GPrintOptions;
  form->FilePrintExecute();
  // A cancelled dialog leaves the kept options word as it was.
  EXPECT_EQ(GPrintOptions, kept);
}

TEST_F(PrintFormTest, WithoutAPrinterTheChosenEmfFileHoldsOnlyTheFittingSeal) {
  FourSeals();
  auto form = OpenPrintWindow(false);
  const auto file = TempFile(L"page.emf");
  std::filesystem::remove(file);
  std::vector<std::wstring> titles, extensions;
  framework::SetDialogService([&](framework::TCommonDialog& dialog, HWND) {
    auto& save = static_cast<framework::TOpenDialog&>(dialog);
    titles.push_back(save.title);
    extensions.push_back(save.defaultExt);
    save.fileName = file.wstring();
    // Fills in the file name, but accepts only the save dialog.
    return dialog.Kind() == framework::TDialogKind::Save;
  });
  form->FilePrintExecute();
  // Without a printer, the offered word carries 600 in place of a printer's resolution. at throws
  // if nothing was offered.
  EXPECT_EQ(host->offered.at(0), kInitialPrintOptions | 600);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], L"PRINT_FORM#21");
  EXPECT_EQ(extensions[0], L"EMF");
  HENHMETAFILE metafile = GetEnhMetaFileW(file.c_str());
  ASSERT_NE(metafile, nullptr) << "an .EMF was written";
  // Written at the save dialog's resolution (the screen's unless changed).
  const double dpi = sealmodel::GScreenDpi;
  // The page is sized from A4 at the screen's dpi. At 96 dpi that is 793 x 1122 dots, a 79 x 112
  // pixel bitmap.
  const InkProbe probe = ProbeMetafile(metafile, static_cast<int>(210 * dpi / 25.4),
                                       static_cast<int>(297 * dpi / 25.4), dpi);
  DeleteEnhMetaFile(metafile);
  EXPECT_GT(probe.inkedA, 0);
  EXPECT_EQ(probe.inkedCrossing, 0);
}

// A file that cannot be written says so, with its name; a cancelled dialog says nothing.
TEST_F(PrintFormTest, AnEmfFileThatCannotBeWrittenSaysWhy) {
  FourSeals();
  auto form = OpenPrintWindow(false);
  const auto file = TempFile(L"no such folder") / L"page.emf";
  // The folder is removed so that writing into it fails.
  std::filesystem::remove_all(file.parent_path());
  bool choose = true;
  framework::SetDialogService([&](framework::TCommonDialog& dialog, HWND) {
    static_cast<framework::TOpenDialog&>(dialog).fileName = file.wstring();
    return choose;
  });
  prompts.clear();
  form->FilePrintExecute();
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(prompts.size(), 1u);
  // The one message names the file and carries the write-failure text.
  EXPECT_NE(prompts[0].find(file.wstring()), std::wstring::npos) << prompts[0];
  EXPECT_NE(prompts[0].find(L"MESSAGE_BOX#12"), std::wstring::npos) << prompts[0];
  choose = false;
  prompts.clear();
  // The dialog is now cancelled: no file is written and no message shown.
  form->FilePrintExecute();
  EXPECT_TRUE(prompts.empty());
}

TEST_F(PrintFormTest, PreviewScreenshot) {
  FourSeals();
  auto form = OpenPrintWindow(false);
  form->SetBounds(0, 0, 800, 600);
  form->SetWindowState(framework::TWindowState::Normal);
  // Set again after the state change, so the window is 800 x 600 in the normal state when the shot
  // is taken.
  form->SetBounds(0, 0, 800, 600);
  // Fitted zoom, so the whole paper is in the screenshot.
  form->SetZoom(form->FitZoom());
  framework::Application().ProcessMessages();
  EXPECT_TRUE(dialogs::test_support::Screenshot(form->Handle(), TESSAROXA_PRINT_PREVIEW_SHOT));
}

}  // namespace
}  // namespace tessaroxa::designer
