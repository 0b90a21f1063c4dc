// The drawing page on a form: its view, tools, the rubber band by real mouse messages,
// selection with groups, deleting, moving and the stacking order through the journal.
#include "framework/tests/prompt_answers_win.h"
#include "sealmodel/draw_panel_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/tests/drop_files_win.h"
#include "common/tests/temp_folder_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "geometry/tests/section_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {
namespace {

using namespace geometry;

using tessaroxa::test_support::DropFilesRecord;
using test_support::TempPath;

// Fills a 24-bit section of the given pixel size with one solid red and saves it under the temp
// folder, returning the path. The size decides the seal size in the drop test: at 500 dpi a 100 px
// wide picture comes out 5.08 mm wide.
std::wstring WritePicture(const wchar_t* name, int width, int height) {
  Section section(24, width, height);
  section.Fill(RGB(200, 30, 30));
  const std::wstring path = TempPath(name);
  SaveToFileAsAnyImage(path.c_str(), section.bitmap(), 96, false);
  return path;
}

// Writes the bytes of text, without a terminating zero, to a temp file, replacing any file already
// there, and returns its path. It gives the drop and paste tests a file that cannot load as a
// picture.
std::wstring WriteText(const wchar_t* name, const char* text) {
  const std::wstring path = TempPath(name);
  // The handle is not checked against INVALID_HANDLE_VALUE, so a file that cannot be created only
  // surfaces later, when the test opens the returned path.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
  CloseHandle(file);
  return path;
}

// Each test gets a fresh model, a form with one draw panel on it, and fake cursor and cursor-clip
// services. Mouse messages are sent straight to the panel's window, so the panel reads the cursor
// position from the field cursor instead of the real screen.
class DrawPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    InitializeSealModel();
    // The cursor service reads and writes the fixture's cursor field, so tests set a position by
    // assigning cursor and read back where the page moved it.
    framework::SetCursorService({[this] { return cursor; }, [this](POINT p) { cursor = p; }});
    // Records only whether a clip rectangle is in force; a null rectangle releases the clip. The
    // drag tests check that the clip is set on button down and released on button up.
    framework::SetCursorClipService([this](const RECT* r) { clipped = r != nullptr; });
    // The form is 900 by 1200 pixels, which leaves room for the A4 page at 100% zoom, whose width
    // is checked in ViewZoomAndPageValues.
    form = new framework::TCustomForm(nullptr);
    form->SetBounds(0, 0, 900, 1200);
    page = new TQelDrawPanel(form);
    page->SetParent(form);
    page->Show();
    // Asking for the handle creates the form's window and, through the parent link, the page's, so
    // SendMessageW in the tests has a window to reach.
    form->Handle();
  }
  // The page has the form as owner and is never deleted on its own; both services are cleared
  // before FinalizeSealModel so no callback is left pointing at this fixture.
  void TearDown() override {
    delete form;
    framework::SetCursorService({});
    framework::SetCursorClipService({});
    FinalizeSealModel();
  }

  // A seal of the given size (mm) at (left, top) with one element per kind, on the page.
  TQelSealObj& Seal(double left, double top, double size, std::initializer_list<int> kinds = {ekEllipse}) {
    // The seal is created with the page as owner. Its elements are added before its bounds are
    // set, so SetBoundsMm sizes a seal that already holds its elements.
    auto* seal = new TQelSealObj(page);
    for (int kind : kinds) seal->NewElement(kind);
    seal->SetBoundsMm(left, top, size, size);
    page->AddSeal(*seal);
    return *seal;
  }
  // Packs client coordinates into the lParam that mouse messages carry.
  LPARAM At(int x, int y) const { return MAKELPARAM(x, y); }
  // Sends a full left-button drag as the page would see it: a press, a move to the midpoint, a
  // move to the end and a release there. The middle move gives the band or frame an intermediate
  // position before the last one.
  void Drag(int x0, int y0, int x1, int y1) {
    HWND w = page->Handle();
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, At(x0, y0));
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, At((x0 + x1) / 2, (y0 + y1) / 2));
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, At(x1, y1));
    SendMessageW(w, WM_LBUTTONUP, 0, At(x1, y1));
  }
  // Converts millimetres to page pixels at the current zoom and truncates. For example, at 3.78
  // pixels per mm, Mm(10) is 37.
  int Mm(double mm) const { return static_cast<int>(mm * page->PixelsPerMm()); }

  // A click of the insert tool at a page point.
  void InsertAt(int code, int x, int y) {
    // The code is set before the tool mode, so the insert tool starts with its code already known.
    page->SetInsertCode(code);
    page->SetToolMode(tmInsert);
    // The cursor service and the message have to agree, because the page reads the cursor from the
    // service as well as from lParam.
    cursor = page->ClientToScreen(POINT{x, y});
    SendMessageW(page->Handle(), WM_MOUSEMOVE, 0, At(x, y));
    SendMessageW(page->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    SendMessageW(page->Handle(), WM_LBUTTONUP, 0, At(x, y));
  }

  // The pixels the screen shows in the page's top left corner, row by row.
  std::vector<COLORREF> Shot(int width, int height) const {
    // Reads back what the window shows, not what the model would draw, so the frame tests can
    // compare the screen before and after the frame is drawn over it.
    Section section(24, width, height);
    HDC screen = GetDC(page->Handle());
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, section.bitmap());
    // The copy starts at the page's client origin, so pixel (x, y) of the result is client pixel
    // (x, y).
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(page->Handle(), screen);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(section.At(x, y));
    return pixels;
  }

  // Screen coordinates held by the fake cursor service.
  POINT cursor{};
  // True while the page holds the cursor clipped.
  bool clipped = false;
  // Texts of the message boxes the page showed, in order. It is declared before answers because
  // answers is constructed from it and members are built in declaration order.
  std::vector<std::wstring> boxes;
  // Answers the page's prompts during the test and records each box's text in boxes.
  framework::test_support::PromptAnswers answers{boxes};
  framework::TCustomForm* form = nullptr;
  TQelDrawPanel* page = nullptr;
};

// A zoom of 10 comes back as 25. The seal resolution then scales the screen dpi by the same 25%:
// at 96 dpi it is 24.
TEST_F(DrawPanelTest, ViewZoomAndPageValues) {
  EXPECT_EQ(page->Zoom(), 100);
  page->SetZoom(10);
  EXPECT_EQ(page->Zoom(), 25);
  EXPECT_DOUBLE_EQ(page->SealResolution(), GScreenDpi * 25 / 100.0);
  // In page view the width is the A4 paper width in pixels plus three.
  EXPECT_EQ(page->Width(), 3 + static_cast<int>(std::lround(210 * page->PixelsPerMm())));
  page->SetViewMode(vmNormal);
  // Normal view does not follow the paper size; it gives a fixed width of 16383 pixels.
  EXPECT_EQ(page->Width(), 16383);
  page->SetViewMode(vmPage);
  page->SetZoom(100);

  page->SetGrid(true);
  ASSERT_FALSE(page->GridX().empty());
  // The first grid line lies 5 mm in from the edge. The last lines reach at least the page's width
  // and height less three pixels.
  EXPECT_EQ(page->GridX().front(), static_cast<int>(std::lround(5 * page->PixelsPerMm())));
  EXPECT_GE(page->GridX().back(), page->Width() - 3);
  EXPECT_GE(page->GridY().back(), page->Height() - 3);

  int changes = 0;
  page->OnFileChanged = [&](framework::TControl*) { ++changes; };
  // Index 0 is the first margin, as the later test reads it back through Page().margins[0].
  // Setting it to 6, the value it already has, neither marks the page modified nor fires
  // OnFileChanged.
  page->SetPageValue(0, 6);  // unchanged
  EXPECT_FALSE(page->Modified());
  page->SetPageValue(0, 10);
  EXPECT_TRUE(page->Modified());
  EXPECT_EQ(changes, 1);
  // The printable area starts at the new 10 mm margin, rounded to pixels.
  EXPECT_EQ(page->PrintableRect().left, static_cast<int>(std::lround(10 * page->PixelsPerMm())));
  page->SetPageValue(4, 100);
  // Index 4 is the paper width: at 100 mm the page narrows to 100 mm of pixels plus three.
  EXPECT_EQ(page->Width(), 3 + static_cast<int>(std::lround(100 * page->PixelsPerMm())));
  // Without a status bar progress goes nowhere.
  EXPECT_EQ(page->StatusBarHandle(), nullptr);
  // Must return without effect when StatusBarHandle is null.
  page->Progress(1, 50);
}

TEST_F(DrawPanelTest, WithoutAPrinterThePageKeepsItsSize) {
  // An empty printer list with an empty default stands for a machine with no printer.
  framework::SetPrinterListService({[] { return std::vector<std::wstring>{}; }, [] { return std::wstring(); }});
  // PageFromPrinter then reports failure and leaves the A4 width and the modified flag as they
  // were.
  EXPECT_FALSE(page->PageFromPrinter(true));
  EXPECT_DOUBLE_EQ(page->Page().width, 210);
  EXPECT_FALSE(page->Modified());
  framework::SetPrinterListService({});
}

// Each pass runs once in edit view and once in print preview, because the tool the cancel falls
// back to depends on the view.
TEST_F(DrawPanelTest, ARightClickCancelsAnInsert) {
  for (bool preview : {false, true}) {
    page->SetPrintPreview(preview);
    page->SetInsertCode(5);
    page->SetToolMode(tmInsert);
    // Setting the insert tool changes the page cursor to its insert shape.
    EXPECT_EQ(page->Cursor(), 15);
    SendMessageW(page->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, At(50, 50));
    SendMessageW(page->Handle(), WM_RBUTTONUP, 0, At(50, 50));
    // A right click drops the insert code and returns to the hand tool in preview and to the
    // select tool otherwise.
    EXPECT_EQ(page->ToolMode(), preview ? tmHand : tmSelect) << preview;
    EXPECT_EQ(page->InsertCode(), 0);
  }
}

// AddToSelection on one member pulls in the other member of its group, in page order, and shows a
// single frame that spans a's left edge to b's right edge.
TEST_F(DrawPanelTest, APressOnAGroupedSealSelectsTheWholeGroup) {
  TQelSealObj& a = Seal(10, 10, 20);
  TQelSealObj& b = Seal(50, 10, 20);
  TQelSealObj& loose = Seal(90, 10, 20);
  a.SetGroupId(4);
  b.SetGroupId(4);
  page->DeselectAll();
  page->AddToSelection(a);
  EXPECT_EQ(page->Selection(), (std::vector<TQelSealObj*>{&a, &b}));
  ASSERT_NE(page->MultiSelectFrame(), nullptr);
  EXPECT_TRUE(page->SelectionFrameShown());
  const RECT frame = page->SelectionFrameRect();
  EXPECT_EQ(frame.left, a.BoundsRect().left);
  EXPECT_EQ(frame.right, b.BoundsRect().right);
  // Grouping is off because the selection already is one group; ungrouping is on.
  EXPECT_FALSE(page->CanGroup());
  EXPECT_TRUE(page->CanUngroup());

  // A group whose other member is deleted dissolves on selection.
  page->DeselectAll();
  // Hiding b stands in for deleting it, the same way DeleteSelection hides seals in the later
  // tests.
  b.SetVisible(false);
  page->AddToSelection(a);
  EXPECT_EQ(page->Selection(), (std::vector<TQelSealObj*>{&a}));
  // Selecting a then drops its group id to 0, because no visible partner is left. It also makes a
  // the current seal.
  EXPECT_EQ(a.GroupId(), 0);
  EXPECT_EQ(page->CurrentSeal(), &a);
  (void)loose;
}

// A band that reaches only part of a group leaves the whole group out. A band that reaches every
// member takes them all.
TEST_F(DrawPanelTest, ARubberBandTakesOnlyWholeGroups) {
  TQelSealObj& a = Seal(10, 10, 20);
  TQelSealObj& b = Seal(120, 10, 20);
  TQelSealObj& loose = Seal(10, 50, 20);
  a.SetGroupId(4);
  b.SetGroupId(4);
  page->DeselectAll();
  // From 5 mm to 60 by 80 mm: a, at 10 to 30 mm, and the loose seal are inside; b, at 120 mm, is
  // outside.
  Drag(Mm(5), Mm(5), Mm(60), Mm(80));  // covers a and the loose seal, not a's partner
  EXPECT_EQ(page->ToolMode(), tmSelect);
  // Only the loose seal is selected, since a would split group 4.
  EXPECT_EQ(page->Selection(), (std::vector<TQelSealObj*>{&loose}));
  EXPECT_FALSE(clipped);  // the clip is released at the end
  (void)a;
  // A band over both members takes the group.
  Drag(Mm(5), Mm(5), Mm(150), Mm(40));
  // This band reaches 150 mm across, so both a and b lie inside it and the whole group is taken.
  EXPECT_EQ(page->SelectedCount(), 2);
  EXPECT_TRUE(page->SelectionFrameShown());
}

// GroupSelection gives both seals one shared positive group id, and a single Undo clears it on
// both.
TEST_F(DrawPanelTest, GroupingIsOneUndoStep) {
  TQelSealObj& a = Seal(10, 10, 20);
  TQelSealObj& b = Seal(50, 10, 20);
  ASSERT_TRUE(page->SelectAll());
  EXPECT_TRUE(page->CanGroup());
  EXPECT_FALSE(page->CanUngroup());
  page->GroupSelection();
  EXPECT_GT(a.GroupId(), 0);
  EXPECT_EQ(a.GroupId(), b.GroupId());
  EXPECT_FALSE(page->CanGroup());
  EXPECT_TRUE(page->CanUngroup());
  // One Undo restores both ids to 0, so the two assignments are recorded as one step.
  page->Undo();
  EXPECT_EQ(a.GroupId(), 0);
  EXPECT_EQ(b.GroupId(), 0);
}

// DeleteSelection returns the number of seals it removed. With more than one active element in the
// current seal, it deactivates the current element instead and returns 0.
TEST_F(DrawPanelTest, DeletingAnElementOrItsSeal) {
  TQelSealObj& seal = Seal(10, 10, 40, {ekEllipse, ekRectangle});
  TQelSeal32Basic* first = seal.Elements()[0];
  TQelSeal32Basic* second = seal.Elements()[1];
  seal.ActivateElement(first);
  ASSERT_EQ(seal.CurrentElement(), first);
  // Only the ellipse goes. The rectangle becomes current and the seal stays visible.
  EXPECT_EQ(page->DeleteSelection(), 0);
  EXPECT_FALSE(first->Active());
  EXPECT_EQ(seal.CurrentElement(), second);
  EXPECT_TRUE(seal.Visible());
  // With one active element left the seal goes.
  EXPECT_EQ(page->DeleteSelection(), 1);
  EXPECT_FALSE(seal.Visible());
}

// Deleting three selected seals and undoing it must restore all three in one step.
TEST_F(DrawPanelTest, UndoingADeleteOfThreeSealsShowsThemAtOnce) {
  TQelSealObj* seals[] = {&Seal(10, 10, 20), &Seal(40, 10, 20), &Seal(70, 10, 20)};
  ASSERT_TRUE(page->SelectAll());
  // Clearing the journal first means that, after the single Undo, nothing is left to undo.
  page->UndoManager().Clear();
  EXPECT_EQ(page->DeleteSelection(), 3);
  for (TQelSealObj* s : seals) EXPECT_FALSE(s->Visible());
  EXPECT_TRUE(page->IsEmpty());
  page->Undo();
  for (TQelSealObj* s : seals) EXPECT_TRUE(s->Visible());
  // An empty undo list proves the delete of three seals was recorded as one entry.
  EXPECT_FALSE(page->CanUndoRedo(false));
}

// With recording suspended, DeleteSelection and DeleteAll still hide the seals. They only skip the
// journal entry, so CanUndoRedo stays as it was.
TEST_F(DrawPanelTest, DeletingWhileRecordingIsOffStillHidesTheSeals) {
  TQelSealObj& a = Seal(10, 10, 20);
  TQelSealObj& b = Seal(40, 10, 20);
  ASSERT_TRUE(page->SelectAll());
  const bool couldUndo = page->CanUndoRedo(false);
  page->SuspendUndo();
  EXPECT_EQ(page->DeleteSelection(), 2);
  EXPECT_FALSE(a.Visible());
  EXPECT_FALSE(b.Visible());
  page->ResumeUndo();
  // The undo state is the same as before the suspended delete, so no entry was recorded.
  EXPECT_EQ(page->CanUndoRedo(false), couldUndo);
  // DeleteAll the same way.
  TQelSealObj& c = Seal(70, 10, 20);
  page->SuspendUndo();
  // DeleteAll returns 1 here because a and b are already hidden; only c is still counted.
  EXPECT_EQ(page->DeleteAll(), 1);
  EXPECT_FALSE(c.Visible());
}

// The stacking order is the seals' index in the page list, in the order they were added.
TEST_F(DrawPanelTest, MovingSealsAndTheirOrder) {
  TQelSealObj& a = Seal(10, 10, 20);
  TQelSealObj& b = Seal(40, 10, 20);
  TQelSealObj& c = Seal(70, 10, 20);
  EXPECT_EQ(page->SealIndex(&c), 2);

  // Its own index records nothing.
  const bool before = page->CanUndoRedo(false);
  page->UndoManager().Clear();
  // Moving b to index 1, where it already is, records nothing.
  page->MoveSealTo(b, 1);
  EXPECT_FALSE(page->CanUndoRedo(false));
  (void)before;

  // Moving c from 2 to 0 shifts a and b up by one: the order goes from a, b, c to c, a, b.
  page->MoveSealTo(c, 0);
  EXPECT_EQ(page->SealIndex(&c), 0);
  EXPECT_EQ(page->SealIndex(&a), 1);
  EXPECT_EQ(page->SealIndex(&b), 2);
  // Moving back to the end puts c at 2. A single Undo then returns it to 0, so each MoveSealTo is
  // one entry.
  page->MoveSealTo(c, 2);
  EXPECT_EQ(page->SealIndex(&c), 2);
  page->Undo();
  EXPECT_EQ(page->SealIndex(&c), 0);

  // Moving two selected seals is one undo step and the frame follows them.
  ASSERT_TRUE(page->SelectAll());
  // The journal is cleared so that the single Undo below must restore both seals.
  page->UndoManager().Clear();
  // Shifts each selected seal by 5 mm right and 2 mm down: a's left goes from 10 to 15 and b's top
  // from 10 to 12. The frame's left edge follows a.
  page->MoveSeals(5, 2);
  EXPECT_DOUBLE_EQ(a.SealLeft(), 15);
  EXPECT_DOUBLE_EQ(b.SealTop(), 12);
  EXPECT_EQ(page->SelectionFrameRect().left, a.BoundsRect().left);
  page->ResumeUndo();
  page->Undo();
  EXPECT_DOUBLE_EQ(a.SealLeft(), 10);
  EXPECT_DOUBLE_EQ(b.SealTop(), 10);
  EXPECT_FALSE(page->CanUndoRedo(false));
}

// The page's redrawing, as the page window hears of it.
std::vector<WPARAM>* gRedraws = nullptr;
WNDPROC gPageProcedure = nullptr;
// Window procedure put in front of the page's own. It records the wParam of each WM_SETREDRAW
// while gRedraws is set, then passes every message on unchanged.
LRESULT CALLBACK RecordRedraws(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETREDRAW && gRedraws != nullptr) gRedraws->push_back(wParam);
  return CallWindowProcW(gPageProcedure, window, message, wParam, lParam);
}

// Several seals move as one: the page stays without redrawing until all have moved, and
// the frame is fitted once, not once a seal.
TEST_F(DrawPanelTest, MovingSeveralSealsRedrawsAndFitsTheFrameOnce) {
  Seal(10, 10, 20);
  Seal(40, 10, 20);
  Seal(70, 10, 20);
  ASSERT_TRUE(page->SelectAll());
  ASSERT_NE(page->MultiSelectFrame(), nullptr);
  MSG message;
  // Removes the WM_SEALMOVED messages that SelectAll posted, so the count below sees only those
  // from MoveSeals.
  while (PeekMessageW(&message, page->Handle(), WM_SEALMOVED, WM_SEALMOVED, PM_REMOVE)) {
  }
  std::vector<WPARAM> redraws;
  gRedraws = &redraws;
  // SetWindowLongPtrW returns the previous procedure, which RecordRedraws needs in order to pass
  // messages on.
  gPageProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(page->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordRedraws)));
  page->MoveSeals(5, 2);
  // The original procedure is put back before any assertion, so a failing check cannot leave the
  // page subclassed.
  SetWindowLongPtrW(page->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gPageProcedure));
  gRedraws = nullptr;
  // Exactly one FALSE then one TRUE: redrawing is switched off once for the whole move of three
  // seals, not once for each seal.
  EXPECT_EQ(redraws, (std::vector<WPARAM>{FALSE, TRUE}));
  int frameMoves = 0;
  // Counts the moves posted for the frame window itself; wParam carries the sender.
  while (PeekMessageW(&message, page->Handle(), WM_SEALMOVED, WM_SEALMOVED, PM_REMOVE))
    frameMoves += message.wParam == reinterpret_cast<WPARAM>(page->MultiSelectFrame());
  EXPECT_EQ(frameMoves, 1);
  // After the single fit, the frame's right edge matches the right edge of the third seal.
  EXPECT_EQ(page->SelectionFrameRect().right, page->Seals()[2]->BoundsRect().right);
  page->ResumeUndo();
}

// A loaded document turns the printer to its page's orientation.
TEST_F(DrawPanelTest, ALoadedDocumentSetsThePrinterOrientation) {
  // A single fake printer at 300 dpi, so loading a document has a printer whose orientation it can
  // set.
  framework::TPrinterListService printers;
  printers.printers = [] { return std::vector<std::wstring>{L"Sheet printer"}; };
  printers.defaultPrinter = [] { return std::wstring(L"Sheet printer"); };
  printers.device = [](const std::wstring&) {
    framework::TPrinterCaps caps;
    caps.dpiX = caps.dpiY = 300;
    caps.paperWidth = 2480;
    caps.paperHeight = 3508;
    caps.printableWidth = 2400;
    caps.printableHeight = 3400;
    caps.printableWidthMm = 203;
    caps.printableHeightMm = 288;
    return caps;
  };
  framework::SetPrinterListService(printers);
  // A wide page must load as landscape and a tall one as portrait.
  const struct {
    double width, height;
    framework::TPrinterOrientation orientation;
  } cases[] = {{297, 210, framework::TPrinterOrientation::Landscape},
               {210, 297, framework::TPrinterOrientation::Portrait}};
  const std::wstring file = TempPath(L"tessaroxa_orientation.dyz");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // Indices 4 and 5 set paper width and height; the file saved next carries that page.
    page->SetPageValue(4, c.width);
    page->SetPageValue(5, c.height);
    ASSERT_TRUE(page->SaveToFile(file));
    // The printer is turned the other way first, so only the load can bring it to the expected
    // orientation.
    framework::Printer().SetOrientation(c.orientation == framework::TPrinterOrientation::Portrait
                                            ? framework::TPrinterOrientation::Landscape
                                            : framework::TPrinterOrientation::Portrait);
    // A second panel loads the file, so the orientation comes from the loaded page and not from
    // the one that saved it.
    auto* other = new TQelDrawPanel(form);
    other->SetParent(form);
    SealFileHeader header;
    std::unique_ptr<framework::TMemoryStream> stream = OpenDocumentStream(file, header);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(other->LoadFromStream(*stream));
    EXPECT_EQ(framework::Printer().Orientation(), c.orientation);
    delete other;
  }
  DeleteFileW(file.c_str());
  framework::SetPrinterListService({});
}

// The seal is 20 mm square and the margins are the default 6 mm.
TEST_F(DrawPanelTest, AlignmentAgainstTheMargins) {
  TQelSealObj& seal = Seal(40, 40, 20);
  page->AddToSelection(seal);
  ASSERT_EQ(page->CurrentSeal(), &seal);
  // Alignment 7 puts the seal's left at the margin plus 0.5 mm, so 6 + 0.5 = 6.5.
  page->AlignCurrent(7);
  EXPECT_DOUBLE_EQ(seal.SealLeft(), 6.5);
  // Alignment 10 puts the seal's bottom 0.5 mm inside the bottom margin of the 297 mm page: top =
  // 297 − 6 − 20 − 0.5 = 270.5.
  page->AlignCurrent(10);
  EXPECT_DOUBLE_EQ(seal.SealTop(), 297 - 6 - 20 - 0.5);
}

// Each case clicks three quarters of the way across a seal at (10, 10). For 40 and 44 mm seals the
// click is 10 and 11 mm right of centre, yet the new element goes to the centre. For a 60 mm seal
// the click is 15 mm right of centre, and the element goes to that offset.
TEST_F(DrawPanelTest, AnElementGoesToTheSealCentreOrToTheMouse) {
  const struct {
    double size;
    double expectedX;  // the new element's offset from the seal centre, mm
  } cases[] = {{40, 0}, {44, 0}, {60, 15}};
  for (const auto& c : cases) {
    TQelSealObj& seal = Seal(10, 10, c.size);
    page->UndoManager().Clear();
    // At size 60: 10 + 60 × 0.75 = 55 mm, and the seal centre is at 10 + 30 = 40 mm, so the offset
    // is 15 mm.
    const int at = Mm(10 + c.size * 0.75);
    InsertAt(5, at, Mm(10 + c.size / 2));
    EXPECT_EQ(page->ToolMode(), tmSelect);
    ASSERT_EQ(seal.Elements().size(), 2u) << c.size;
    TQelSeal32Basic* added = seal.Elements()[1];
    EXPECT_NEAR(added->GetDouble(acPosX), c.expectedX, 0.5) << c.size;
    // One undo step takes the insert back.
    page->Undo();
    EXPECT_FALSE(page->CanUndoRedo(false)) << c.size;
    EXPECT_FALSE(added->Active()) << c.size;
    // The seal is hidden, as a delete hides it, before the next case puts a larger seal at the
    // same place.
    seal.SetVisible(false);
  }
}

// A click with the insert tool away from every seal makes a new seal with one element, centred on
// the click at 100 mm.
TEST_F(DrawPanelTest, InsertingBesideEverySealMakesANewSeal) {
  TQelSealObj& old = Seal(10, 10, 20);
  const std::size_t before = page->Seals().size();
  InsertAt(5, Mm(100), Mm(100));
  ASSERT_EQ(page->Seals().size(), before + 1);
  TQelSealObj* made = page->CurrentSeal();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, &old);
  EXPECT_EQ(made->Elements().size(), 1u);
  EXPECT_NEAR(made->SealLeft() + made->SealWidth() / 2, 100, 0.5);
  // The insert cursor over the new seal and beside it.
  page->SetInsertCode(5);
  page->SetToolMode(tmInsert);
  // Over the new seal and beside it the page shows two different insert cursors, 16 and 15.
  cursor = page->ClientToScreen(POINT{Mm(100), Mm(100)});
  SendMessageW(page->Handle(), WM_MOUSEMOVE, 0, At(Mm(100), Mm(100)));
  EXPECT_EQ(page->Cursor(), 16);
  cursor = page->ClientToScreen(POINT{Mm(150), Mm(200)});
  SendMessageW(page->Handle(), WM_MOUSEMOVE, 0, At(Mm(150), Mm(200)));
  EXPECT_EQ(page->Cursor(), 15);
}

// Dropping a picture on an untouched page makes one seal from it at 500 dpi without marking the
// page modified.
TEST_F(DrawPanelTest, APictureDroppedOnAnUntouchedPageBecomesASealAt500Dpi) {
  const std::wstring picture = WritePicture(L"tessaroxa_drop.png", 100, 50);
  // DropFilesRecord builds the HDROP that WM_DROPFILES carries in wParam.
  SendMessageW(page->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropFilesRecord({picture})),
               0);
  ASSERT_EQ(page->Seals().size(), 1u);
  TQelSealObj& seal = *page->Seals()[0];
  // 100 pixels at 500 dpi are 0.2 inch, which is 5.08 mm.
  EXPECT_DOUBLE_EQ(seal.Elements()[0]->GetDouble(acWidth), 5.08);
  EXPECT_DOUBLE_EQ(seal.SealLeft(), 6);
  EXPECT_DOUBLE_EQ(seal.SealTop(), 6);
  // The seal is 2 mm wider than its picture element (5.08 + 2 = 7.08) and sits at the 6 mm
  // margins.
  EXPECT_NEAR(seal.SealWidth(), 7.08, 1e-9);
  // A drop onto an untouched page does not count as a change.
  EXPECT_FALSE(page->Modified());
  DeleteFileW(picture.c_str());
}

TEST_F(DrawPanelTest, AFileThatIsNoPictureCreatesNothing) {
  const std::wstring text = WriteText(L"tessaroxa_drop.txt", "not a picture");
  int changes = 0;
  page->OnFileChanged = [&](framework::TControl*) { ++changes; };
  // A text file is refused. The page stays empty and unchanged, and OnFileChanged is not fired.
  SendMessageW(page->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropFilesRecord({text})), 0);
  EXPECT_TRUE(page->Seals().empty());
  EXPECT_FALSE(page->Modified());
  EXPECT_EQ(changes, 0);
  // Refused with one box that names the file.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(text), std::wstring::npos) << boxes[0];
  // A seal file that does not load adds no empty seal.
  page->InsertSealFile(text);
  EXPECT_TRUE(page->Seals().empty());
  // The failed InsertSealFile leaves no seal and no journal entry behind.
  EXPECT_FALSE(page->CanUndoRedo(false));
  DeleteFileW(text.c_str());
}

// Dragging the frame of a two-seal selection by 40 pixels moves both seals once and records one
// journal entry. It runs with GDragDropDisplay on and off; the saved value is restored at the end.
TEST_F(DrawPanelTest, DraggingTheFrameMovesTheSealsOnce) {
  const bool saved = GDragDropDisplay;
  for (bool live : {true, false}) {
    GDragDropDisplay = live;
    // The second pass puts its seals 100 mm lower, clear of the first pass's seals, which stay on
    // the page.
    TQelSealObj& a = Seal(10, 10 + (live ? 0 : 100), 20);
    TQelSealObj& b = Seal(50, 10 + (live ? 0 : 100), 20);
    page->DeselectAll();
    page->AddToSelection(a);
    page->AddToSelection(b);
    ASSERT_TRUE(page->SelectionFrameShown()) << live;
    page->UndoManager().Clear();
    const RECT frame = page->SelectionFrameRect();
    // The press lands on the centre of the frame, so it grabs the frame and not a single seal.
    const int x = (frame.left + frame.right) / 2;
    const int y = (frame.top + frame.bottom) / 2;
    HWND w = page->Handle();
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    // A press on the frame clips the cursor and shows cursor 7 for the whole drag.
    EXPECT_TRUE(clipped) << live;
    EXPECT_EQ(framework::Screen().Cursor(), 7) << live;
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, At(x + 20, y + 10));
    SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, At(x + 40, y + 20));
    // With live display the seals already follow the last move of 40 pixels. Without it they stay
    // at 10 mm until the button is released.
    const double left = live ? 10 + 40 / page->PixelsPerMm() : 10;
    EXPECT_NEAR(a.SealLeft(), left, 1e-9) << live;
    EXPECT_EQ(framework::Screen().Cursor(), 7) << live;
    // The release removes the clip, restores the default cursor and leaves both seals 40 pixels,
    // 40 / PixelsPerMm mm, to the right.
    SendMessageW(w, WM_LBUTTONUP, 0, At(x + 40, y + 20));
    EXPECT_FALSE(clipped) << live;
    EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault) << live;
    EXPECT_NEAR(a.SealLeft(), 10 + 40 / page->PixelsPerMm(), 1e-9) << live;
    EXPECT_NEAR(b.SealLeft(), 50 + 40 / page->PixelsPerMm(), 1e-9) << live;
    // The seals lie under the frame.
    const RECT moved = page->SelectionFrameRect();
    EXPECT_EQ(moved.left, a.BoundsRect().left) << live;
    EXPECT_EQ(moved.right, b.BoundsRect().right) << live;
    // The frame lands exactly 40 pixels right of where it started, on the seals' bounds.
    EXPECT_EQ(moved.left, frame.left + 40) << live;
    // Recording must still be on after the drag, so the move was journalled and Undo can take it
    // back.
    EXPECT_TRUE(page->UndoManager().Recording()) << live;
    page->Undo();
    EXPECT_FALSE(page->CanUndoRedo(false)) << live;
    EXPECT_DOUBLE_EQ(a.SealLeft(), 10) << live;
  }
  GDragDropDisplay = saved;
}

// A saved and reloaded document keeps the 150 mm page width, the 12 mm first margin and both seals
// with their sizes. Saving it again gives a stream of the same size.
TEST_F(DrawPanelTest, ADocumentSavedAndLoadedGivesThePageAndItsSeals) {
  page->SetPageValue(4, 150);
  page->SetPageValue(0, 12);
  Seal(10, 10, 20, {ekEllipse});
  Seal(50, 10, 30, {ekStar});
  auto* empty = new TQelSealObj(page);
  page->AddSeal(*empty);  // writes no record
  // The header counts only seals that write a record, so the empty seal is left out of the two.
  EXPECT_EQ(page->MakeHeader().sealCount, 2u);
  EXPECT_EQ(page->MakeHeader().page.width, 150);
  const std::wstring file = TempPath(L"tessaroxa_page.dyz");
  ASSERT_TRUE(page->SaveToFile(file));
  // Saving to a file clears the modified flag.
  EXPECT_FALSE(page->Modified());

  auto* other = new TQelDrawPanel(form);
  other->SetParent(form);
  other->Show();
  SealFileHeader header;
  std::unique_ptr<framework::TMemoryStream> stream = OpenDocumentStream(file, header);
  ASSERT_NE(stream, nullptr);
  // OpenDocumentStream reads the header into header and returns the rest as a memory stream for
  // LoadFromStream.
  ASSERT_TRUE(other->LoadFromStream(*stream));
  EXPECT_DOUBLE_EQ(other->Page().width, 150);
  EXPECT_DOUBLE_EQ(other->Page().margins[0], 12);
  ASSERT_EQ(other->SealCount(), 2);
  EXPECT_DOUBLE_EQ(other->Seals()[1]->SealWidth(), 30);
  framework::TMemoryStream again;
  EXPECT_TRUE(other->SaveToStream(again));
  // Equal sizes show that a load followed by a save writes what the first save wrote.
  EXPECT_EQ(again.Size(), stream->Size());
  const std::wstring picture = TempPath(L"tessaroxa_page.png");
  // The loaded page can also be written out as a picture file at 96 dpi.
  EXPECT_TRUE(other->SaveAsImage(picture, 96, false, false));
  EXPECT_NE(GetFileAttributesW(picture.c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileW(picture.c_str());
  DeleteFileW(file.c_str());
}

// PastePictureFile returns false for a file that is no picture. Where a picture goes depends on
// the page: it becomes the document on an untouched page, an element of the current seal, or a new
// seal when no seal is current.
TEST_F(DrawPanelTest, APastedPictureFileGoesWhereThePageWantsIt) {
  const std::wstring picture = WritePicture(L"tessaroxa_paste.bmp", 40, 20);
  EXPECT_FALSE(page->PastePictureFile(WriteText(L"tessaroxa_paste.txt", "text")));
  // An untouched page takes it as its document.
  ASSERT_TRUE(page->PastePictureFile(picture));
  // On an untouched page the picture becomes a single seal placed at the first margin.
  ASSERT_EQ(page->SealCount(), 1);
  TQelSealObj& seal = *page->Seals()[0];
  EXPECT_DOUBLE_EQ(seal.SealLeft(), page->Page().margins[0]);
  // The element made from the picture has colour 0.
  EXPECT_EQ(seal.Elements()[0]->GetInteger(acColor), 0);
  EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);  // the hourglass is gone
  // Then into the current seal, as one more picture element.
  page->SetModified(true);
  // With the page marked modified and a seal current, the second paste adds a picture element to
  // that seal instead of a new seal.
  ASSERT_TRUE(page->PastePictureFile(picture));
  EXPECT_EQ(page->SealCount(), 1);
  EXPECT_EQ(seal.ActiveCount(), 2);
  EXPECT_FALSE(seal.Elements()[0]->GetBoolean(54));  // the document's picture has no key colour
  // A one-bit picture keeps its white out (style mask 0x20).
  Section mono(1, 16, 8);
  const std::wstring monoFile = TempPath(L"tessaroxa_mono.bmp");
  SaveToFileAsAnyImage(monoFile.c_str(), mono.bitmap(), 96, false);
  seal.SetCurrentElement(nullptr);
  // With no current element in the seal, the one-bit picture still becomes the seal's third
  // element, with attribute 54 set.
  ASSERT_TRUE(page->PastePictureFile(monoFile));
  ASSERT_EQ(seal.ActiveCount(), 3);
  EXPECT_TRUE(seal.Elements()[2]->GetBoolean(54));
  DeleteFileW(monoFile.c_str());
  // Without a current seal (a click on the empty page) a new seal is made.
  Drag(700, 1000, 705, 1005);
  // A small drag on empty paper selects nothing, which leaves no current seal.
  ASSERT_EQ(page->CurrentSeal(), nullptr);
  // With no current seal the paste makes a second seal.
  ASSERT_TRUE(page->PastePictureFile(picture));
  EXPECT_EQ(page->SealCount(), 2);
  DeleteFileW(picture.c_str());
}

// Drawing mode needs a current seal. Without one, SetDrawingMode(2) leaves the mode at 0.
TEST_F(DrawPanelTest, DrawingModeNeedsACurrentSeal) {
  page->SetDrawingMode(2);
  EXPECT_EQ(page->DrawingMode(), 0);
  Seal(10, 10, 20);
  page->SetDrawingMode(2);
  EXPECT_EQ(page->DrawingMode(), 2);
  // A non-zero drawing mode also switches the tool to tmDrawing.
  EXPECT_EQ(page->ToolMode(), tmDrawing);
  // WM_DRAWINGKEY ends drawing and returns to the select tool.
  SendMessageW(page->Handle(), WM_DRAWINGKEY, 0, 0);
  EXPECT_EQ(page->DrawingMode(), 0);
  EXPECT_EQ(page->ToolMode(), tmSelect);
  double x = 0, y = 0;
  // The visible centre in mm is half the client width divided by pixels per mm, since the view is
  // not scrolled.
  page->VisibleCentreMm(x, y);
  EXPECT_NEAR(x, page->ClientWidth() / 2 / page->PixelsPerMm(), 0.5);
  page->CursorToCenter();
  // CursorToCenter moves the fake cursor to that centre, rounded to the nearest pixel.
  EXPECT_EQ(page->ScreenToClient(cursor).x, static_cast<int>(x * page->PixelsPerMm() + 0.5));
  // A page switched off goes back to the select tool.
  page->SetToolMode(tmHand);
  // Disabling the page resets even the hand tool to select.
  page->SetEnabled(false);
  EXPECT_EQ(page->ToolMode(), tmSelect);
  page->SetEnabled(true);
}

// A quick-shot band fires OnQuickShot once and shows one box with the text set below. It leaves a
// bitmap of the band's size on the clipboard and returns to the select tool with the grid still
// on.
TEST_F(DrawPanelTest, AQuickShotCopiesTheBandToTheClipboard) {
  form->Show();
  // Sets the text the page's confirming box shows, so the test can match the recorded box.
  SetUnitText(kMessageBoxSection, 8, L"Copied.");
  Seal(10, 10, 20, {ekRectangle});
  page->DeselectAll();
  page->SetGrid(true);
  int shots = 0;
  page->OnQuickShot = [&](framework::TControl*) { ++shots; };
  page->SetToolMode(tmQuickShot);
  // The band is 30 by 20 mm of paper, so the bitmap must be Mm(35) − Mm(5) by Mm(25) − Mm(5)
  // pixels.
  Drag(Mm(5), Mm(5), Mm(35), Mm(25));
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(page->ToolMode(), tmSelect);
  // The grid is still on after the shot.
  EXPECT_TRUE(page->Grid());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], L"Copied.");
  ASSERT_TRUE(OpenClipboard(page->Handle()));
  auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  BITMAP info{};
  if (bitmap != nullptr) GetObjectW(bitmap, sizeof(info), &info);
  CloseClipboard();
  ASSERT_NE(bitmap, nullptr);
  // The clipboard bitmap is the band's size in page pixels.
  EXPECT_EQ(info.bmWidth, Mm(35) - Mm(5));
  EXPECT_EQ(info.bmHeight, Mm(25) - Mm(5));
  ClearUnitTexts();
}

// In page view the client area ends kPageBevelWidth short of the window on the right and bottom,
// leaving that strip to the non-client shadow. In normal view the client area fills the window.
TEST_F(DrawPanelTest, ThePageViewKeepsItsShadowOutOfTheClientArea) {
  RECT client{};
  GetClientRect(page->Handle(), &client);
  EXPECT_EQ(client.right, page->Width() - kPageBevelWidth);
  EXPECT_EQ(client.bottom, page->Height() - kPageBevelWidth);
  page->SetViewMode(vmNormal);
  GetClientRect(page->Handle(), &client);
  EXPECT_EQ(client.right, page->Width());
  page->SetViewMode(vmPage);
  // With wParam 1 the update region is the whole window; the non-client painting is only run, not
  // checked.
  SendMessageW(page->Handle(), WM_NCPAINT, 1, 0);
}

// The frame is drawn away at once when the selection goes, without a repaint; moving it
// tells the page.
TEST_F(DrawPanelTest, TheFrameLeavesThePageAsItWasAndReportsItsMoves) {
  // The frame is drawn straight onto the screen and removed from it again. Without a repaint in
  // between, the screen after DeselectAll must match the shot taken before any selection.
  form->Show();
  TQelSealObj& a = Seal(10, 10, 20);
  TQelSealObj& b = Seal(50, 10, 20);
  page->DeselectAll();
  // A full repaint first, so the before shot shows the page with no frame.
  RedrawWindow(page->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const int width = Mm(80);
  const int height = Mm(40);
  auto shot = [&] { return Shot(width, height); };
  const std::vector<COLORREF> before = shot();
  int moves = 0;
  page->OnEndSelect = [&](framework::TControl*) { ++moves; };
  page->AddToSelection(a);
  page->AddToSelection(b);
  ASSERT_TRUE(page->SelectionFrameShown());
  MSG message;
  // Dispatching the queued WM_SEALMOVED messages, at most 100, is what fires OnEndSelect.
  for (int i = 0;
       i < 100 && PeekMessageW(&message, page->Handle(), WM_SEALMOVED, WM_SEALMOVED, PM_REMOVE);
       ++i)
    DispatchMessageW(&message);
  EXPECT_GT(moves, 0);
  // Only flushes pending paints; it invalidates nothing, so the frame left on screen is what the
  // selection drew.
  RedrawWindow(page->Handle(), nullptr, nullptr, RDW_UPDATENOW);
  EXPECT_NE(shot(), before);
  page->DeselectAll();
  // No repaint in between: what the screen shows is the frame drawn away.
  EXPECT_EQ(shot(), before);
}

// The frame is drawn over what the screen shows rather than repainted with the seals
// under it: as it appears, grows, moves with its seals and goes, the screen shows what a
// full repaint would.
TEST_F(DrawPanelTest, TheFrameDrawnOverTheScreenMatchesAFullRepaint) {
  // After each step the screen with the frame drawn over it is captured. It must equal what a full
  // invalidate-and-repaint shows right after.
  form->Show();
  TQelSealObj& a = Seal(10, 10, 20);
  TQelSealObj& b = Seal(40, 10, 20);
  TQelSealObj& c = Seal(25, 40, 20);
  page->DeselectAll();
  RedrawWindow(page->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const int width = Mm(80);
  const int height = Mm(70);
  // The page with no selection. Every step must show something different from this, so the frame
  // really is on screen.
  const std::vector<COLORREF> empty = Shot(width, height);
  const struct {
    const char* step;
    std::function<void()> run;
  } steps[] = {
      {"two seals",
       [&] {
         page->AddToSelection(a);
         page->AddToSelection(b);
       }},
      {"a third seal", [&] { page->AddToSelection(c); }},
      {"fitted again in place", [&] { page->FitSelectionFrame(); }},
      {"moved with its seals", [&] { page->MoveSeals(4, 3); }},
  };
  for (const auto& step : steps) {
    step.run();
    ASSERT_TRUE(page->SelectionFrameShown()) << step.step;
    // Flushes only what the step itself invalidated before the shot is taken.
    RedrawWindow(page->Handle(), nullptr, nullptr, RDW_UPDATENOW);
    const std::vector<COLORREF> drawn = Shot(width, height);
    EXPECT_NE(drawn, empty) << step.step;
    // Now the whole page is repainted. Matching the earlier shot shows the frame drawn over the
    // screen left nothing stale.
    RedrawWindow(page->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(drawn, Shot(width, height)) << step.step;
  }
  page->ResumeUndo();
}

// The page as the screen shows it, three times side by side: a round seal with an arc
// text selected (seal, element and character grips), a path with its point grips, and a
// group of two in its frame. Left beside the test as a picture.
TEST_F(DrawPanelTest, Screenshot) {
  // Builds three scenes and copies each into one third of a single sheet, then saves the sheet to
  // TESSAROXA_PAGE_SHOT and checks that every seal left some ink in every third.
  form->Show();
  TQelSealObj& round = Seal(10, 10, 40, {ekEllipse, ekArcText});
  // The ellipse and the arc text are set a little smaller than the 40 mm seal, 36 and 34, so both
  // fit inside it.
  round.Elements()[0]->SetSize(36, 36);
  TQelSeal32Basic& text = *round.Elements()[1];
  text.SetSize(34, 34);
  text.SetString(acFontName, L"Tahoma");
  text.SetString(acText, L"TESSAROXA SEALS");
  TQelSealObj& pathSeal = Seal(60, 10, 40, {ekPath});
  TQelSeal32Basic& path = *pathSeal.Elements()[0];
  // Path points are in a finer unit than the 40 mm seal; they are given as they stand.
  path.SetPathPoints({{6000, 30000}, {14000, 8000}, {26000, 30000}, {34000, 10000}});
  TQelSealObj& a = Seal(10, 60, 25, {ekStar});
  TQelSealObj& b = Seal(45, 60, 25, {ekRectangle});
  a.SetGroupId(7);
  b.SetGroupId(7);

  const int width = Mm(110);
  const int height = Mm(95);
  // Three scenes side by side, each Mm(110) by Mm(95) pixels.
  Section sheet(24, 3 * width, height);
  auto take = [&](int panel) {
    // Repaints the form and every child before the copy, so the shot holds the current selection
    // and grips.
    RedrawWindow(form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC screen = GetDC(page->Handle());
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, sheet.bitmap());
    // Each scene is copied into its own third of the sheet, at an x offset of panel × width.
    BitBlt(memory, panel * width, 0, width, height, screen, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(page->Handle(), screen);
  };
  page->DeselectAll();
  page->AddToSelection(round);
  round.SetCurrentElement(&text);
  round.SetTextEditing(true);
  round.SetSelChar(3);
  RedrawWindow(page->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // RefreshGrips runs after the full repaint, so the text grips drawn for the selected character 3
  // are still on screen when the shot is taken.
  round.RefreshGrips();
  take(0);
  page->DeselectAll();
  page->AddToSelection(pathSeal);
  pathSeal.SetCurrentElement(&path);
  take(1);
  page->DeselectAll();
  page->AddToSelection(a);
  ASSERT_TRUE(page->SelectionFrameShown());
  take(2);
  // SaveToFileAsAnyImage returns 0 here on success.
  ASSERT_EQ(SaveToFileAsAnyImage(TESSAROXA_PAGE_SHOT, sheet.bitmap(), 96, false), 0);
  // Ink where each seal is, in each picture: its bounds hold pixels that differ from
  // the empty paper beside them.
  for (int panel = 0; panel < 3; ++panel) {
    // The paper colour is sampled near the scene's bottom right corner, at 105 by 90 mm, where no
    // seal lies.
    const COLORREF paper = sheet.At(panel * width + Mm(105), Mm(90));
    for (const TQelSealObj* seal : {&round, &pathSeal, &a, &b}) {
      const RECT r = seal->BoundsRect();
      int inked = 0;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) inked += sheet.At(panel * width + x, y) != paper;
      EXPECT_GT(inked, 0) << "panel " << panel << ", seal at " << r.left << "," << r.top;
    }
  }
}

// Recording follows visibility: hiding the page stops the journal and showing it starts it again.
TEST_F(DrawPanelTest, AHiddenPageRecordsNothing) {
  EXPECT_TRUE(page->UndoManager().Recording());
  page->Hide();
  EXPECT_FALSE(page->UndoManager().Recording());
  page->Show();
  EXPECT_TRUE(page->UndoManager().Recording());
}

}  // namespace
}  // namespace tessaroxa::sealmodel
