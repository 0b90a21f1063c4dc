// Screenshots of the engrave dialog with English texts, left beside the tests as PNG
// files: a page job, a file job with a plotter drawing, and the saved-set list with the
// tips of one set.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/tests/engrave_dialog_fixture_win.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace test_support;

// Builds the dialog's caption table as kEngraveTextCount strings indexed by text number; each
// number not in the list below (73 to 75 among them) stays an empty string.
std::vector<std::wstring> EnglishTexts() {
  std::vector<std::wstring> t(kEngraveTextCount);
  const std::pair<int, const wchar_t*> texts[] = {
      {0, L"Engrave"},
      {1, L"Job"},
      {2, L"Placement"},
      {3, L"Jog"},
      {4, L"Options"},
      {5, L"Maker:"},
      {6, L"Model:"},
      {7, L"Save to laser-path file"},
      {8, L"Plug-in:"},
      {9, L"About:"},
      {10, L"Rotation:"},
      {11, L"Mirror"},
      {12, L"None"},
      {13, L"90\u00b0"},
      {14, L"270\u00b0"},
      {15, L"180\u00b0"},
      {16, L"Style:"},
      {17, L"Raster"},
      {18, L"Cutting"},
      {19, L"Marking"},
      {20, L"Burn black"},
      {21, L"Nearest first"},
      {22, L"Speed:"},
      {23, L"Margin:"},
      {24, L"Frame:"},
      {25, L"Reference:"},
      {26, L"Origin X:"},
      {27, L"Origin Y:"},
      {28, L"Hand locate"},
      {29, L"Release"},
      {30, L"Compiler:"},
      {31, L"Single job"},
      {32, L"Joined jobs"},
      {33, L"Pixel step:"},
      {34, L"dots"},
      {35, L"Repeat:"},
      {36, L"times"},
      {37, L"Power:"},
      {38, L"Keep frame line"},
      {39, L"Pulse"},
      {40, L"Jog step:"},
      {41, L"\u2190"},
      {42, L"\u2192"},
      {43, L"\u2191"},
      {44, L"\u2193"},
      {45, L"Hardware..."},
      {46, L"Engrave"},
      {47, L"Cancel"},
      {48, L"Trace frame"},
      {49, L"Sets..."},
      {50, L"Save set..."},
      {51, L"Locate"},
      {52, L"Add"},
      {53, L"Start at once"},
      {54, L"Stop"},
      {55, L"Open file..."},
      {56, L"One direction"},
      {57, L"Swap axes"},
      {58, L"Opening the file..."},
      {59, L"Append to laser-path file"},
      {60, L"Name:"},
      {61, L"New set"},
      {62, L"Save"},
      {63, L"Cancel"},
      {64, L"Apply"},
      {65, L"Delete"},
      {66, L"Cutting order"},
      {67, L"As drawn"},
      {68, L"Inside first"},
      {69, L"Shortest path"},
      {70, L"Left to right"},
      {71, L"Top to bottom"},
      {72, L"By size"},
      {76, L"Join gap:"},
      {77, L"Rotary..."},
      {78, L"Rotary attachment"},
      {79, L"Stop the running job?"},
  };
  // Each pair writes its text into the slot its key names, so the list's order does not matter and
  // a key listed twice keeps its last text.
  for (const auto& [key, text] : texts) t[static_cast<std::size_t>(key)] = text;
  return t;
}

// A drawing on a white 24-bit picture of w × h pixels, as a PNG file.
bool SaveDrawingPng(int w, int h, const std::string& path,
                    const std::function<void(framework::TCanvas&)>& draw) {
  // The negative height -h makes the section top-down, so the first row in memory is the top of
  // the picture; 24 bits per pixel with BI_RGB gives uncompressed BGR rows.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  // CreateDIBSection hands back in bits a pointer to the pixel memory, which is later read
  // directly instead of through GDI calls.
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Nothing has been created yet, so a failed section needs no cleanup.
  if (bitmap == nullptr) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  // The bitmap that was in the DC is kept so it can be selected back; a bitmap still selected into
  // a DC cannot be deleted.
  HGDIOBJ old = SelectObject(dc, bitmap);
  // WHITENESS fills the whole w × h area white, so the drawing only has to draw its own marks.
  PatBlt(dc, 0, 0, w, h, WHITENESS);
  {
    // The canvas lives only in this block, so it is gone before the bits are read and before the
    // DC is deleted.
    framework::TCanvas canvas(dc);
    draw(canvas);
  }
  // GDI may batch drawing calls; flushing makes sure every mark has reached the section's memory
  // before bits is read.
  GdiFlush();
  imaging::Pixmap picture;
  // The copy's result is held in done rather than returned at once, so the DC and bitmap below are
  // freed whether or not it succeeded.
  const bool done = controls::test_support::CopyDibRows(bits, w, h, picture);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  // The PNG is written only when the copy succeeded, because && stops at a false done.
  return done && controls::test_support::WritePng(picture, path);
}

// Joins the folder given by TESSAROXA_DIALOG_SHOTS and the file name with a forward slash.
std::string ShotPath(const char* name) { return std::string(TESSAROXA_DIALOG_SHOTS) + "/" + name; }

// Every shown control lies inside the dialog's client area.
void ExpectInsideClient(TfrmEngrave& form) {
  // Each bounds rectangle is checked against 0,0 and the client area's right and bottom edges.
  const RECT client = form.ClientRect();
  for (int i = 0; i < form.ControlCount(); ++i) {
    framework::TControl* control = form.Controls(i);
    // Hidden controls and the panel window are left out of the check.
    if (!control->Visible() || control == form.PanelWnd) continue;
    const RECT r = control->BoundsRect();
    // A failing control is reported by its index and its four edges.
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
        << i << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

class EngraveScreenshotTest : public testing::Test {
 protected:
  // The settings file is removed before each test, so saved settings from earlier runs cannot
  // change what the dialog shows.
  void SetUp() override {
    framework::InitializeFramework();
    RemoveSettingsFile();
    host = CreateHostWindow();
  }
  // The dialog is destroyed before the host window it was created on, and the settings file is
  // removed again so no test leaves one behind.
  void TearDown() override {
    form.reset();
    DestroyWindow(host);
    RemoveSettingsFile();
  }
  // The order matters: the bitmaps and file mode are set and the job measured before texts are
  // applied, and the English texts go in before LayoutControls so the layout is worked out for
  // these captions.
  void Open(bool file_mode, HBITMAP preview, HBITMAP work) {
    framework::InitializeFramework();
    form = std::make_unique<TfrmEngrave>(host, record, compiler, host);
    form->SetJobBitmaps(preview, work);
    form->Job().FileMode = file_mode;
    MeasureJob(form->Job(), TJobFileKind::jfkPicture, JobTargets{record, compiler, host});
    form->ApplyEngraveTexts(L"Tessaroxa", EnglishTexts());
    form->LayoutControls();
    form->Show();
    // Pending messages are handled so the shown dialog has painted before any screenshot.
    framework::Application().ProcessMessages();
  }

  TEngraverSettings record;
  RecordingControl compiler = JobCompiler();
  HWND host = nullptr;
  std::unique_ptr<TfrmEngrave> form;
};

// The origin is set in the record before Open, so the dialog loads it along with the rest.
TEST_F(EngraveScreenshotTest, APageJob) {
  record.LogicOrgX = 60.0;
  record.LogicOrgY = 40.0;
  Open(false, PagePicture(900, 600, 24), PagePicture(3000, 2000, 1));
  ExpectInsideClient(*form);
  // No caption written over another, within the groups as well.
  EXPECT_EQ(controls::test_support::OverlappingCaptions(*form), std::vector<std::string>{});
  // A page job must show a preview bitmap before the shot is taken.
  EXPECT_NE(form->EnvPrev->Bitmap(), nullptr);
  EXPECT_TRUE(Screenshot(form->Handle(), ShotPath("engrave_dialog_page.png")));
}

TEST_F(EngraveScreenshotTest, AFileJobWithAPlotterDrawing) {
  record.OrgPosition = 1;
  record.LocateMode = 1;
  record.LogicOrgX = 150.0;
  record.LogicOrgY = 120.0;
  // A file job starts with no bitmaps; its preview comes only from the file opened below.
  Open(true, nullptr, nullptr);
  const std::wstring plt = TestFileName(L"shot", L".plt");
  // An HP-GL drawing: initialise, pen 1, an 8000 × 6000 rectangle, a circle of radius 2500 around
  // (4000,500), then two crossing lines.
  const std::string hpgl =
      "IN;SP1;PU0,0;PD8000,0,8000,6000,0,6000,0,0;PU4000,500;CI2500;"
      "PU1000,1000;PD7000,5000;PU1000,5000;PD7000,1000;";
  ASSERT_TRUE(WriteBytes(plt, hpgl.data(), hpgl.size()));
  form->OpenJobFile(plt);
  // A preview bitmap after opening shows that the drawing was read.
  EXPECT_NE(form->EnvPrev->Bitmap(), nullptr);
  ExpectInsideClient(*form);
  EXPECT_TRUE(Screenshot(form->Handle(), ShotPath("engrave_dialog_hpgl.png")));
  // The dialog is closed first, so the file is deleted only after the dialog that opened it is
  // gone.
  form.reset();
  DeleteFileW(plt.c_str());
}

TEST_F(EngraveScreenshotTest, TheSavedSetListWithItsTips) {
  // Three sets under the [SaveParams] section, with keys 0 to 2.
  ASSERT_TRUE(
      WriteText(SettingsFileName(),
                L"[SaveParams]\r\n"
                L"0={Rubber stamp} %1%0%10.0000%12.5000%320.00%0.0000%0%0%2%75%1%0%0%0%0%1%\r\n"
                L"1={Wood, slow} %2%1%0.0000%0.0000%120.00%0.5000%1%0%3%75%0%1%1%0%0%1%\r\n"
                L"2={Card cut} %3%6%5.0000%5.0000%20.00%0.2000%0%1%1%75%0%1%0%1%1%0%\r\n"));
  Open(false, PagePicture(900, 600, 24), PagePicture(3000, 2000, 1));
  framework::Application().ProcessMessages();
  // Btn9 opens the saved-set list.
  form->Btn9->Click();
  ASSERT_EQ(form->LstBox->ItemCount(), 3);
  // Item 1 is the second set, the one whose tips are drawn below.
  form->LstBox->SetItemIndex(1);
  framework::Application().ProcessMessages();
  EXPECT_TRUE(Screenshot(form->Handle(), ShotPath("engrave_saved_sets.png")));

  // The tips of the second set, drawn as the popup draws them.
  EXPECT_EQ(EngraveFormTestAccess::Tips(*form, 1).front(), L"{Wood, slow}");
  // The screen DC is only used to measure: DrawTips with false fills in width and height, which
  // start at 0.
  HDC screen = GetDC(nullptr);
  framework::TCanvas measure(screen);
  int width = 0, height = 0;
  EngraveFormTestAccess::DrawTips(*form, measure, width, height, false);
  // The canvas is detached from the screen DC before that DC is released.
  measure.SetHandle(nullptr);
  ReleaseDC(nullptr, screen);
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  // The second DrawTips call, with true, draws into a picture of exactly the measured size.
  EXPECT_TRUE(SaveDrawingPng(width, height, ShotPath("engrave_saved_set_tips.png"),
                             [&](framework::TCanvas& canvas) {
                               EngraveFormTestAccess::DrawTips(*form, canvas, width, height, true);
                             }));
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
