// Every way of putting something on a page, as a user does it in the main window: each
// element tool and each template clicked on the page, each freehand tool drawn into a
// seal, a picture chosen and clicked, a picture dropped, and the three kinds of paste.
// Each goes into a selected seal, a seal that is not selected, the page beside a seal
// and an empty new page (a freehand tool only into the selected seal). Every one is one
// undo step that gives the page back exactly, sets the document modified so that Close
// asks to save, comes back exactly when redone, and is in the file once saved.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/tests/drop_files_win.h"
#include "designer/tests/tool_test_fixture_win.h"
#include "framework/services_win.h"
#include "sealmodel/clipboard_stream.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_clipboard_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer::test_support {
namespace {

namespace fs = std::filesystem;

// Where the insert goes. The document of the first three is saved, closed and opened
// again, so that nothing in it is selected, as after File > Open.
enum class Target { SelectedSeal, UnselectedSeal, BesideSeal, EmptyPage };

const char* NameOf(Target target) {
  switch (target) {
    case Target::SelectedSeal:
      return "a selected seal";
    case Target::UnselectedSeal:
      return "a seal not selected";
    case Target::BesideSeal:
      return "the page beside a seal";
    case Target::EmptyPage:
      return "an empty new page";
  }
  return "";
}

// What the user does; the click, where there is one, lands on the target.
enum class Way {
  Tool,
  Freehand,  // points clicked into the current seal, ended by a right click
  PictureTool,
  DroppedPicture,
  PastePictureFile,  // a picture file copied in a file manager
  PasteSeal,
  PasteElement,
  PasteBitmap
};

struct InsertCase {
  std::string name;
  Way way;
  std::string command;  // the tool of Way::Tool
};
void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

std::vector<InsertCase> InsertCases() {
  std::vector<InsertCase> cases;
  // The element tools that insert where the user clicks, and the two new-seal tools.
  for (const char* tool :
       {"Null_01", "Rect_02", "Rect_03", "Rect_04", "Elps_05", "Trgl_06", "Lzos_07", "Eclp_08",
        "Etcp_09", "Zlun_10", "Star_11", "Arc_12", "Text_17", "Text_18", "Film_22"})
    cases.push_back({tool, Way::Tool, tool});
  // The freehand tools: polyline, curve and Bezier path, and text along each.
  for (const char* tool : {"Lines_13", "BSpline_14", "Bezier_15", "Text_19", "Text_20", "Text_21"})
    cases.push_back({tool, Way::Freehand, tool});
  // Every template of the palette.
  for (const char* tool :
       {"DrawGZh",   "DrawYCW",   "DrawYZLA",  "DrawYZLB",  "DrawESeal", "DrawFPZYZ",
        "DrawTYZLA", "DrawTYZLB", "DrawFCW",   "DrawZZS",   "DrawFZLA",  "DrawFZLB",
        "DrawRhomb", "DrawSJ",    "Draw22MZ",  "Draw3ZFZ",  "Draw3ZFZA", "Draw2ZFZ",
        "Draw3ZFZB", "Draw3ZFZC", "Draw2ZFZA", "Draw3ZBMZ", "Draw2ZBMZ", "Draw4ZBMZ"})
    cases.push_back({tool, Way::Tool, tool});
  cases.push_back({"picture tool", Way::PictureTool, ""});
  cases.push_back({"dropped picture", Way::DroppedPicture, ""});
  cases.push_back({"pasted picture file", Way::PastePictureFile, ""});
  cases.push_back({"pasted seal", Way::PasteSeal, ""});
  cases.push_back({"pasted element", Way::PasteElement, ""});
  cases.push_back({"pasted bitmap", Way::PasteBitmap, ""});
  return cases;
}

// What the page shows: how many seals are visible and the records of those that write
// one (an empty seal writes none).
struct PageState {
  int visibleSeals = 0;
  std::vector<Bytes> records;
  bool operator==(const PageState&) const = default;
};
void PrintTo(const PageState& state, std::ostream* out) {
  *out << state.visibleSeals << " visible seals, records";
  for (const Bytes& record : state.records) {
    *out << "\n ";
    for (std::uint8_t byte : record) *out << ' ' << std::hex << int{byte} << std::dec;
  }
}

constexpr double kSealLeft = 50, kSealTop = 40, kSealSize = 20;

class InsertJournalTest : public ToolTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ToolTest::SetUp());
    CopyTemplates();
    picture = folder + L"picture.bmp";
    WritePicture(picture);
    // The saved document: one seal with an ellipse.
    TfrmChild& made = NewChild();
    AddSeal(made, kSealLeft, kSealTop);
    SaveAs(folder + L"saved.dyz");
    made.Page()->SetModified(false);
    Run("FileCloseAll");
    ASSERT_EQ(form->MDIChildCount(), 0);
  }
  void TearDown() override {
    // Nothing is left to ask about.
    for (int i = 0; form != nullptr && i < form->MDIChildCount(); ++i)
      dynamic_cast<TfrmChild*>(form->MDIChildren(i))->Page()->SetModified(false);
    ToolTest::TearDown();
  }

  // A 2 x 2 24-bit bitmap file.
  static void WritePicture(const std::wstring& file) {
    Bytes bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                 2,   0,   0,  0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 16, 0,
                 0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
    bmp.resize(70, 0x40);
    std::ofstream(fs::path(file), std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  }

  // Save As answered with the file.
  void SaveAs(const std::wstring& file) {
    answerDialog = [file](framework::TCommonDialog& dialog) {
      static_cast<framework::TOpenDialog&>(dialog).fileName = file;
      return true;
    };
    ASSERT_TRUE(Run("FileSaveAs"));
    answerDialog = nullptr;
  }

  // The selection set aside first, by a click on the page beside every seal as a user
  // does: the records carry which element is current. (Taking the page's DeselectAll
  // alone leaves the selection messages it announced pending, so that the next seal
  // clicked would come up selected without being the current seal; the page's own
  // click settles them when its band selection ends.)
  PageState StateOf(TfrmChild& child) {
    ClickAt(*child.Page(), 5, 5);
    RedrawWindow(child.Page()->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PageState state;
    for (const sealmodel::TQelSealObj* seal : child.Page()->Seals())
      state.visibleSeals += seal->Visible() ? 1 : 0;
    state.records = Records(child);
    return state;
  }

  // A press and release of a mouse button at (x, y) mm of the page, the pointer there.
  void PressAt(sealmodel::TQelDrawPanel& page, double xMm, double yMm, UINT down, UINT up,
               WPARAM held) {
    const POINT at{static_cast<LONG>(xMm * page.PixelsPerMm()),
                   static_cast<LONG>(yMm * page.PixelsPerMm())};
    cursor = page.ClientToScreen(at);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    SendMessageW(page.Handle(), WM_MOUSEMOVE, 0, where);
    SendMessageW(page.Handle(), down, held, where);
    SendMessageW(page.Handle(), up, 0, where);
    framework::Application().ProcessMessages();
  }
  void ClickAt(sealmodel::TQelDrawPanel& page, double xMm, double yMm) {
    PressAt(page, xMm, yMm, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
  }
  void RightClickAt(sealmodel::TQelDrawPanel& page, double xMm, double yMm) {
    PressAt(page, xMm, yMm, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
  }

  // The document the insert goes into, as the target asks; a copy of the saved one.
  TfrmChild* OpenTarget(Target target, const std::wstring& copy) {
    if (target == Target::EmptyPage) return &NewChild();
    DeleteFileW(copy.c_str());
    fs::copy_file(fs::path(folder + L"saved.dyz"), fs::path(copy),
                  fs::copy_options::overwrite_existing);
    TfrmChild* child = form->OpenDocument(copy);
    framework::Application().ProcessMessages();
    if (child == nullptr) return nullptr;
    EXPECT_EQ(child->Page()->SelectedCount(), 0);
    return child;
  }
  // The saved document's seal selected by a click, as a user selects it.
  void SelectTheSeal(sealmodel::TQelDrawPanel& page) {
    ClickAt(page, kSealLeft + kSealSize / 2, kSealTop + kSealSize / 2);
    ASSERT_EQ(page.SelectedCount(), 1);
    ASSERT_EQ(page.CurrentSeal(), page.Seals()[0]);
    ASSERT_FALSE(page.CanUndoRedo(false));
  }

  // What a paste takes: a seal or an element copied in another document, or a bitmap.
  void FillClipboard(Way way) {
    if (way == Way::PastePictureFile) {
      ASSERT_TRUE(OpenClipboard(form->Handle()));
      EmptyClipboard();
      SetClipboardData(CF_HDROP, DropFilesRecord({picture}));
      CloseClipboard();
      return;
    }
    if (way == Way::PasteBitmap) {
      HDC screen = GetDC(nullptr);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 8);
      ReleaseDC(nullptr, screen);
      ASSERT_TRUE(OpenClipboard(form->Handle()));
      EmptyClipboard();
      SetClipboardData(CF_BITMAP, bitmap);
      CloseClipboard();
      return;
    }
    TfrmChild& source = NewChild();
    sealmodel::TQelSealObj& seal = AddSeal(source, 20, 20, geometry::ekRectangle);
    if (way == Way::PasteElement) {
      // An element inserted into the selected seal is its current element.
      ASSERT_TRUE(Run("Star_11"));
      ClickAt(*source.Page(), 30, 30);
      ASSERT_NE(source.Page()->CurrentElement(), nullptr);
    } else {
      source.Page()->DeselectAll();
      source.Page()->AddToSelection(seal);
      ASSERT_EQ(source.Page()->CurrentElement(), nullptr);
    }
    ASSERT_TRUE(Run("EditCopy"));
    const Bytes block = sealmodel::GetClipboardStream();
    const auto content = sealmodel::ReadClipboardStream(block);
    ASSERT_TRUE(content.has_value());
    ASSERT_EQ(content->IsElement(), way == Way::PasteElement);
    source.Page()->SetModified(false);
    ASSERT_TRUE(Run("FileClose"));
    ASSERT_EQ(form->MDIChildCount(), 0);
  }

  void DropPicture(sealmodel::TQelDrawPanel& page) {
    SendMessageW(page.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropFilesRecord({picture})),
                 0);
    framework::Application().ProcessMessages();
  }

  // A freehand tool on the current seal: four points around (x, y) mm (enough for a
  // Bezier path), a right click to end; a polyline stays on for the next one until a
  // right click with no new point. The page goes back to the zoom it had before the
  // tool zoomed in on the seal, since the records carry the zoom.
  void DrawFreehand(const std::string& tool, sealmodel::TQelDrawPanel& page, double x, double y) {
    TfrmChild& child = *form->ActiveDocument();
    sealmodel::TQelSealObj* seal = page.CurrentSeal();
    ASSERT_NE(seal, nullptr);
    const int zoom = page.Zoom();
    const int elements = static_cast<int>(seal->Elements().size());
    ASSERT_TRUE(Run(tool));
    ASSERT_EQ(page.ToolMode(), sealmodel::tmDrawing);
    ASSERT_NE(seal->DrawingMode(), 0);
    for (const auto& [dx, dy] : {std::pair{-8, -8}, {8, -6}, {6, 8}, {-6, 6}})
      ClickAt(page, x + dx, y + dy);
    RightClickAt(page, x, y);
    if (tool == "Lines_13") {
      EXPECT_NE(seal->DrawingMode(), 0) << "the polyline tool did not stay on";
      RightClickAt(page, x, y);
    }
    EXPECT_EQ(seal->DrawingMode(), 0);
    EXPECT_EQ(page.ToolMode(), sealmodel::tmSelect);
    // The drawing is the seal's current element.
    ASSERT_EQ(static_cast<int>(seal->Elements().size()), elements + 1);
    EXPECT_EQ(page.CurrentSeal(), seal);
    EXPECT_EQ(page.CurrentElement(), seal->Elements().back());
    ASSERT_TRUE(form->ZoomDocument(child, zoom, 0));
    ASSERT_EQ(page.Zoom(), zoom);
  }

  // The user's steps of the insert, aimed at (x, y) mm where they click.
  void Insert(const InsertCase& c, sealmodel::TQelDrawPanel& page, double x, double y) {
    switch (c.way) {
      case Way::Freehand:
        DrawFreehand(c.command, page, x, y);
        return;
      case Way::Tool:
        ASSERT_TRUE(Run(c.command));
        ASSERT_EQ(page.ToolMode(), sealmodel::tmInsert);
        ClickAt(page, x, y);
        return;
      case Way::PictureTool:
        answerDialog = [this](framework::TCommonDialog& dialog) {
          static_cast<framework::TOpenDialog&>(dialog).fileName = picture;
          return true;
        };
        ASSERT_TRUE(Run("EditImageFromFile"));
        answerDialog = nullptr;
        ASSERT_EQ(page.ToolMode(), sealmodel::tmInsert);
        ClickAt(page, x, y);
        return;
      case Way::DroppedPicture:
        cursor = page.ClientToScreen(POINT{static_cast<LONG>(x * page.PixelsPerMm()),
                                           static_cast<LONG>(y * page.PixelsPerMm())});
        DropPicture(page);
        return;
      case Way::PastePictureFile:
      case Way::PasteSeal:
      case Way::PasteElement:
      case Way::PasteBitmap:
        ASSERT_TRUE(Run("EditPaste"));
        return;
    }
  }

  // After an insert: the page changed and the document is modified; Close asks to save
  // (cancelled, the document stays); one undo step gives `before` back and a redo the
  // insert; saved through Close's question into `file`, the file holds it.
  void ExpectOneStepKeptAndAskedFor(TfrmChild& child, const PageState& before,
                                    const std::wstring& file) {
    sealmodel::TQelDrawPanel& page = *child.Page();
    const PageState after = StateOf(child);
    EXPECT_NE(after, before) << "nothing was inserted";
    EXPECT_TRUE(page.Modified());

    // Close asks to save; cancelled, the document stays.
    prompts.clear();
    answer = IDCANCEL;
    Run("FileClose");
    EXPECT_EQ(prompts.size(), 1u) << "Close did not ask to save";
    ASSERT_EQ(form->ActiveDocument(), &child);

    // One undo step takes it all back; redone it is all there again.
    EXPECT_TRUE(Run("EditUndo")) << "Undo refused";
    EXPECT_EQ(StateOf(child), before);
    EXPECT_FALSE(page.CanUndoRedo(false)) << "more than one undo step";
    EXPECT_TRUE(Run("EditRedo")) << "Redo refused";
    EXPECT_EQ(StateOf(child), after);
    EXPECT_FALSE(page.CanUndoRedo(true));

    // Saved through Close's question, the file holds what the page showed.
    answer = IDYES;
    answerDialog = [file](framework::TCommonDialog& dialog) {
      static_cast<framework::TOpenDialog&>(dialog).fileName = file;
      return true;
    };
    prompts.clear();
    Run("FileClose");
    answerDialog = nullptr;
    answer = IDCANCEL;
    EXPECT_EQ(prompts.size(), 1u);
    ASSERT_EQ(form->MDIChildCount(), 0) << "the document did not close";
    TfrmChild* reopened = form->OpenDocument(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(StateOf(*reopened).records, after.records);
  }

  std::wstring picture;
};

class InsertJournalTableTest : public InsertJournalTest,
                               public testing::WithParamInterface<InsertCase> {};

TEST_P(InsertJournalTableTest, IsOneUndoStepThatMarksTheDocumentAndReachesTheFile) {
  const InsertCase& c = GetParam();
  for (Target target :
       {Target::SelectedSeal, Target::UnselectedSeal, Target::BesideSeal, Target::EmptyPage}) {
    SCOPED_TRACE(NameOf(target));
    // A picture file dropped or pasted on a new page that nothing has touched opens as
    // that document, as File > Open Picture does: not an insert.
    const bool pictureFile = c.way == Way::DroppedPicture || c.way == Way::PastePictureFile;
    if (pictureFile && target == Target::EmptyPage) continue;
    // A freehand tool draws into the current seal only; without one it stays off.
    if (c.way == Way::Freehand && target != Target::SelectedSeal) continue;
    if (c.way >= Way::PastePictureFile) {
      ASSERT_NO_FATAL_FAILURE(FillClipboard(c.way));
    }
    const std::wstring file = folder + L"case.dyz";
    DeleteFileW(file.c_str());
    TfrmChild* child = OpenTarget(target, file);
    ASSERT_NE(child, nullptr);
    sealmodel::TQelDrawPanel& page = *child->Page();
    const PageState before = StateOf(*child);
    ASSERT_FALSE(page.Modified());
    ASSERT_FALSE(page.CanUndoRedo(false));
    if (target == Target::SelectedSeal) {
      ASSERT_NO_FATAL_FAILURE(SelectTheSeal(page));
    }

    const bool onSeal = target == Target::SelectedSeal || target == Target::UnselectedSeal;
    const double x = onSeal ? kSealLeft + kSealSize / 2 : 150;
    const double y = onSeal ? kSealTop + kSealSize / 2 : 180;
    ASSERT_NO_FATAL_FAILURE(Insert(c, page, x, y));
    ExpectOneStepKeptAndAskedFor(*child, before, file);
    Run("FileCloseAll");
    ASSERT_EQ(form->MDIChildCount(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, InsertJournalTableTest, testing::ValuesIn(InsertCases()),
                         [](const testing::TestParamInfo<InsertCase>& info) {
                           std::string name;
                           for (char ch : info.param.name)
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

// As reported: a saved document opened, nothing selected, the Ellipse tool clicked inside
// its seal. The ellipse is one undo step, Close asks to save, and the file keeps it.
TEST_F(InsertJournalTest, AnEllipseDrawnIntoASealNotSelectedIsKept) {
  const std::wstring file = folder + L"report.dyz";
  TfrmChild* child = OpenTarget(Target::UnselectedSeal, file);
  ASSERT_NE(child, nullptr);
  sealmodel::TQelDrawPanel& page = *child->Page();
  ASSERT_TRUE(Run("Elps_05"));
  ClickAt(page, kSealLeft + kSealSize / 2, kSealTop + kSealSize / 2);
  ASSERT_EQ(page.Seals().size(), 1u);
  EXPECT_EQ(page.Seals()[0]->ActiveCount(), 2);
  EXPECT_TRUE(page.Modified());
  EXPECT_TRUE(page.CanUndoRedo(false));
  answer = IDYES;
  prompts.clear();
  Run("FileClose");
  EXPECT_EQ(prompts.size(), 1u);
  ASSERT_EQ(form->MDIChildCount(), 0);
  TfrmChild* reopened = form->OpenDocument(file);
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->Page()->Seals().size(), 1u);
  EXPECT_EQ(reopened->Page()->Seals()[0]->ActiveCount(), 2);
}

// An element the user deleted stays deleted when something is drawn into its seal while
// the seal is not selected; undone, only the new element goes.
TEST_F(InsertJournalTest, AnInsertIntoASealNotSelectedLeavesItsDeletedElementsDeleted) {
  TfrmChild* child = OpenTarget(Target::SelectedSeal, folder + L"deleted.dyz");
  ASSERT_NE(child, nullptr);
  sealmodel::TQelDrawPanel& page = *child->Page();
  ASSERT_NO_FATAL_FAILURE(SelectTheSeal(page));
  const double x = kSealLeft + kSealSize / 2, y = kSealTop + kSealSize / 2;
  ASSERT_TRUE(Run("Star_11"));
  ClickAt(page, x, y);
  ASSERT_NE(page.CurrentElement(), nullptr);
  ASSERT_TRUE(Run("EditDelete"));
  sealmodel::TQelSealObj& seal = *page.Seals()[0];
  ASSERT_EQ(seal.ActiveCount(), 1);
  const PageState deleted = StateOf(*child);
  ASSERT_EQ(page.SelectedCount(), 0);

  ASSERT_TRUE(Run("Elps_05"));
  ClickAt(page, x, y);
  EXPECT_EQ(seal.ActiveCount(), 2);
  ASSERT_TRUE(Run("EditUndo"));
  EXPECT_EQ(seal.ActiveCount(), 1);
  EXPECT_EQ(StateOf(*child), deleted);
}

// A freehand drawing left by switching its tool off, or by choosing another tool, ends
// with nothing made of its points: the seal takes clicks as a seal again, the mouse is
// free, and the other tool stays chosen.
TEST_F(InsertJournalTest, LeavingAFreehandToolEndsItsDrawing) {
  bool mouseKept = false;
  framework::SetCursorClipService([&mouseKept](const RECT* rect) { mouseKept = rect != nullptr; });
  TfrmChild* child = OpenTarget(Target::SelectedSeal, folder + L"leave.dyz");
  ASSERT_NE(child, nullptr);
  sealmodel::TQelDrawPanel& page = *child->Page();
  ASSERT_NO_FATAL_FAILURE(SelectTheSeal(page));
  sealmodel::TQelSealObj& seal = *page.Seals()[0];
  const double x = kSealLeft + kSealSize / 2, y = kSealTop + kSealSize / 2;
  const auto startDrawing = [&] {
    ASSERT_TRUE(Run("Bezier_15"));
    ASSERT_NE(seal.DrawingMode(), 0);
    EXPECT_TRUE(mouseKept);
    ClickAt(page, x - 5, y - 5);
    ClickAt(page, x + 5, y - 5);
  };

  ASSERT_NO_FATAL_FAILURE(startDrawing());
  ASSERT_TRUE(Run("Bezier_15"));  // switched off
  EXPECT_FALSE(IsChecked("Bezier_15"));
  EXPECT_EQ(page.ToolMode(), sealmodel::tmSelect);
  EXPECT_EQ(page.DrawingMode(), 0);
  EXPECT_EQ(seal.DrawingMode(), 0) << "the seal still draws";
  EXPECT_FALSE(mouseKept);
  // Clicks and a right click on the seal draw nothing now.
  ClickAt(page, x - 5, y + 5);
  ClickAt(page, x + 5, y + 5);
  RightClickAt(page, x, y);
  EXPECT_EQ(seal.Elements().size(), 1u);
  EXPECT_FALSE(page.Modified());
  EXPECT_FALSE(page.CanUndoRedo(false));
  EXPECT_EQ(page.CurrentSeal(), &seal);

  ASSERT_NO_FATAL_FAILURE(SelectTheSeal(page));
  ASSERT_NO_FATAL_FAILURE(startDrawing());
  ASSERT_TRUE(Run("Elps_05"));  // another tool chosen
  EXPECT_EQ(seal.DrawingMode(), 0);
  EXPECT_FALSE(mouseKept);
  ASSERT_EQ(page.ToolMode(), sealmodel::tmInsert) << "the ellipse tool was dropped";
  ClickAt(page, x, y);
  EXPECT_EQ(seal.ActiveCount(), 2);
  EXPECT_TRUE(Run("EditUndo"));
  EXPECT_EQ(seal.ActiveCount(), 1);
  EXPECT_FALSE(page.CanUndoRedo(false));
  framework::SetCursorClipService([](const RECT*) {});
}

}  // namespace
}  // namespace tessaroxa::designer::test_support
