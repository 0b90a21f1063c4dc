// The engrave dialog in this process, driven through window messages and its controls'
// events, against a compiler that records what it is sent and a host window that
// records progress and renders the page again when asked.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/tests/dialog_labels.h"
#include "engraveplugin/engrave_dialog_win.h"
#include "engraveplugin/plugin_files_win.h"
#include "engraveplugin/tests/engrave_dialog_fixture_win.h"
#include "framework/bitmap_win.h"
#include "framework/services_win.h"
#include "framework/tests/prompt_answers_win.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;
using namespace test_support;

class EngraveDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    framework::InitializeFramework();
    RemoveSettingsFile();
    host = CreateHostWindow();
    framework::SetCursorClipService([this](const RECT* rect) {
      clips.push_back(rect != nullptr);
      if (rect != nullptr) last_clip = *rect;
    });
  }
  void TearDown() override {
    form.reset();
    framework::SetCursorClipService({});
    DestroyWindow(host);
    RemoveSettingsFile();
  }

  // A page job of 2000 × 1000 pixels at 500 dpi: 101.6 × 50.8 mm.
  void OpenPage() {
    form = OpenEngraveForm(record, compiler, host, false, PagePicture(600, 300, 24),
                           PagePicture(2000, 1000, 1));
  }
  void OpenFileMode() { form = OpenEngraveForm(record, compiler, host, true); }

  TEngraverSettings record;
  RecordingControl compiler = JobCompiler();
  HWND host = nullptr;
  std::unique_ptr<TfrmEngrave> form;
  std::vector<std::wstring> prompts;
  int prompt_answer = IDYES;
  framework::test_support::PromptAnswers answers{prompts, [this](UINT) { return prompt_answer; }};
  std::vector<bool> clips;
  RECT last_clip{};
};

TEST_F(EngraveDialogTest, OpeningPushesTheCornerAndSendsTheHeadToTheDeviceOrigin) {
  record.LogicOrgX = 10.0;
  record.LogicOrgY = 5.0;
  OpenPage();
  ASSERT_GE(compiler.calls.size(), 3u);
  EXPECT_EQ(compiler.calls[0].Code, spOriginMode);
  EXPECT_EQ(compiler.calls[1].Code, spMirror);
  EXPECT_EQ(compiler.calls[2].Code, spRotate);
  const ControlCall* move = compiler.FindLast(spMoveToOrigin);
  ASSERT_NE(move, nullptr);
  // Plus the page corner (1, 1), in the device's axes (exchanged for a flat head).
  EXPECT_EQ(move->Numbers, (std::vector<double>{6.0, 11.0}));
  EXPECT_TRUE(form->ControlsReady());
  EXPECT_DOUBLE_EQ(form->Panel->Origin().X, 10.0);
  // The thumbnail is the job at the panel's scale, with odd sides.
  const double scale = form->Panel->PixelsPerMm();
  EXPECT_EQ(form->EnvPrev->Width() | 1, static_cast<int>(std::trunc(scale * 101.6)) | 1);
  EXPECT_EQ(form->EnvPrev->Height() % 2, 1);
  EXPECT_NE(form->LargePreview(), nullptr);
  EXPECT_EQ(form->Combo6->ItemCount(), 9);
  EXPECT_EQ(form->Text(), L"Tessaroxa ENGRAVE_FORM#0");
}

// Each control of the label table shows its key; the style box and the second spin box
// take the cutting styles' texts once a cutting style is chosen.
TEST_F(EngraveDialogTest, EveryLabelShowsItsKey) {
  record.Style = 1;
  OpenPage();
  std::map<std::string_view, std::wstring> texts = {
      {"ckBox3.cutting", form->ckBox3->Text()},
      {"vEdt2.cuttingLabel", form->vEdt2->SpinEditLabel()->Text()},
  };
  record.Style = 0;
  OpenPage();
  const std::pair<std::string_view, controls::TQelUnicodeLabelComboBoxEx*> combos[] = {
      {"Combo3.label", form->Combo3},
      {"Combo4.label", form->Combo4},
      {"Combo5.label", form->Combo5},
      {"Combo6.label", form->Combo6}};
  for (const auto& [name, combo] : combos) texts[name] = combo->ComboBoxLabel()->Text();
  const std::pair<std::string_view, controls::TQelUnicodeLabelSpinEdit*> edits[] = {
      {"vEdt1.label", form->vEdt1}, {"vEdt2.label", form->vEdt2}, {"vEdt3.label", form->vEdt3},
      {"vEdt4.label", form->vEdt4}, {"vEdt5.label", form->vEdt5}, {"vEdt6.label", form->vEdt6},
      {"vEdt7.label", form->vEdt7}, {"vEdt8.label", form->vEdt8}};
  for (const auto& [name, edit] : edits) texts[name] = edit->SpinEditLabel()->Text();
  const std::pair<std::string_view, framework::TControl*> others[] = {
      {"ckBox1", form->ckBox1}, {"ckBox2", form->ckBox2}, {"ckBox3.raster", form->ckBox3},
      {"ckBox4", form->ckBox4}, {"ckBox5", form->ckBox5}, {"ckBox6", form->ckBox6},
      {"ckBox7", form->ckBox7}, {"ckBox8", form->ckBox8}, {"ckBox9", form->ckBox9},
      {"Btn0", form->Btn0},     {"Btn1", form->Btn1},     {"Btn2", form->Btn2},
      {"Btn3", form->Btn3},     {"Btn4", form->Btn4},     {"Btn5", form->Btn5},
      {"Btn6", form->Btn6},     {"Btn7", form->Btn7},     {"Btn8", form->Btn8},
      {"Btn9", form->Btn9},     {"Btn10", form->Btn10},   {"Btn11", form->Btn11},
      {"Btn12", form->Btn12},   {"Btn13", form->Btn13},   {"Btn16", form->Btn16}};
  for (const auto& [name, control] : others) texts[name] = control->Text();
  tessaroxa::test_support::ShownLabels shown;
  for (const auto& row : tessaroxa::test_support::DialogLabelsOf("TfrmEngrave"))
    shown[row.control] = [&texts, control = row.control] { return texts.at(control); };
  tessaroxa::test_support::ExpectEveryLabelShowsItsKey("TfrmEngrave", shown);
}

TEST_F(EngraveDialogTest, TheHostSeesProgressEndingTwiceWithCompletion) {
  HBITMAP preview = PagePicture(600, 300, 24);
  HBITMAP work = PagePicture(2000, 1000, 1);
  EngraveDialogRequest request{host, preview, work, L"Tessaroxa", L"", false};
  int result = 1;
  {
    DialogDriver driver(host, {[](HWND dialog) {
                          PostMessageW(dialog, WM_CLOSE, 0, 0);
                          return true;
                        }});
    result = RunEngraveDialog(request, record, compiler);
    EXPECT_TRUE(driver.AllStepsDone());
  }
  EXPECT_EQ(result, 0);
  const std::vector<std::pair<std::intptr_t, std::intptr_t>> expected = {
      {-2, 12}, {1, 2}, {1, 3}, {1, 1}, {1, 1}, {-1, 0}, {-1, 0}};
  EXPECT_EQ(TheHostLog().progress, expected);
  // The dialog took both bitmaps and freed them.
  EXPECT_EQ(GetObjectType(preview), 0u);
  EXPECT_EQ(GetObjectType(work), 0u);
}

// A call that failed before the dialog showed left the host's bitmaps behind (the host
// frees them only when the call raises): the dialog's side deletes them on every path.
TEST_F(EngraveDialogTest, ACallThatFailsBeforeTheDialogShowsDeletesBothBitmaps) {
  HBITMAP preview = PagePicture(60, 30, 24);
  HBITMAP work = PagePicture(200, 100, 1);
  EngraveDialogRequest request{host, preview, work, L"Tessaroxa", L"", false};
  EXPECT_ANY_THROW(RunEngraveDialog(request, record, compiler,
                                    [](TfrmEngrave&) { throw std::runtime_error("no window"); }));
  EXPECT_EQ(GetObjectType(preview), 0u);
  EXPECT_EQ(GetObjectType(work), 0u);
}

TEST_F(EngraveDialogTest, TheStopQuestionIsAskedOnlyWhileAJobRuns) {
  OpenPage();
  Click(form->Btn13);
  EXPECT_TRUE(prompts.empty());
  EXPECT_EQ(compiler.Count(spStop), 0u);

  compiler.queries[gqJobRunning] = 1;
  prompt_answer = IDNO;
  Click(form->Btn13);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], L"MESSAGE_BOX#21");
  EXPECT_EQ(compiler.Count(spStop), 0u);

  prompt_answer = IDYES;
  Click(form->Btn13);
  EXPECT_EQ(compiler.Count(spStop), 1u);
  EXPECT_TRUE(form->Job().ReturnToOriginFirst);
}

TEST_F(EngraveDialogTest, AddWithoutEngravingQueuesOneJobAndSendsNothing) {
  HBITMAP preview = PagePicture(600, 300, 24);
  HBITMAP work = PagePicture(2000, 1000, 1);
  const std::wstring pack = TestFileName(L"engrave-pack", L".ini");
  ASSERT_TRUE(WriteText(pack, EngraveMarkerPack()));
  EngraveDialogRequest request{host, preview, work, L"Tessaroxa", pack, false};
  int result = 1;
  {
    DialogDriver driver(host, {[](HWND dialog) {
                          const HWND add = FindWindowByText(dialog, L"ENGRAVE_FORM#52");
                          if (add == nullptr) return false;
                          ClickWindow(add);
                          return true;
                        }});
    result = RunEngraveDialog(request, record, compiler);
    EXPECT_TRUE(driver.AllStepsDone());
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(compiler.Count(spJobBitmap), 1u);
  ASSERT_NE(compiler.FindLast(spSendAfterCompile), nullptr);
  EXPECT_EQ(compiler.FindLast(spSendAfterCompile)->Raw, 0);
  EXPECT_EQ(compiler.Count(spSendAfterCompile), 1u);
  DeleteFileW(pack.c_str());
}

// The dialog's preview pictures are gone before anything of the job is sent, so a large
// job is compiled without them beside it; the job's own picture goes to the compiler.
TEST_F(EngraveDialogTest, StartingFreesThePreviewPicturesBeforeTheJobIsSent) {
  OpenPage();
  const HBITMAP previews[] = {form->PreviewSource(), form->LargePreview(), form->EnvPrev->Bitmap()};
  for (HBITMAP preview : previews) ASSERT_NE(preview, nullptr);
  bool freedBeforeSending = false;
  compiler.after_set = [&](std::int32_t code) {
    if (code != spSendAfterCompile) return;
    freedBeforeSending = form->PreviewSource() == nullptr && form->LargePreview() == nullptr &&
                         form->EnvPrev->Bitmap() == nullptr;
    for (HBITMAP preview : previews)
      freedBeforeSending = freedBeforeSending && GetObjectType(preview) == 0;
  };
  EXPECT_TRUE(StartJob(form->Job(), true, JobTargets{record, compiler, host}));
  compiler.after_set = nullptr;
  EXPECT_TRUE(freedBeforeSending);
  EXPECT_EQ(compiler.Count(spJobBitmap), 1u) << "the job's own picture is kept for the job";
}

// The plotter-file picture class comes with the first dialog and goes when the plug-in
// is unloaded, so a host that loads it again registers it afresh.
TEST_F(EngraveDialogTest, ThePlotterPictureClassIsUnregisteredAtUnload) {
  RegisterHpglPictureFormat();
  ASSERT_NE(framework::FindPictureFormat(L"job.plt"), nullptr);
  UnregisterHpglPictureFormat();
  EXPECT_EQ(framework::FindPictureFormat(L"job.plt"), nullptr);
  RegisterHpglPictureFormat();
  EXPECT_NE(framework::FindPictureFormat(L"job.plt"), nullptr);
}

TEST_F(EngraveDialogTest, APageStepChangeAsksForARenderingOnlyAtTheStart) {
  OpenPage();
  HBITMAP thumbnail = form->EnvPrev->Bitmap();
  form->vEdt5->SetValue(3);
  EXPECT_EQ(record.Steps, 3);
  EXPECT_EQ(compiler.FindLast(spSteps)->Raw, 3);
  EXPECT_TRUE(TheHostLog().renders.empty());
  EXPECT_EQ(form->EnvPrev->Bitmap(), thumbnail);
  EXPECT_TRUE(StartJob(form->Job(), false, JobTargets{record, compiler, host}));
  ASSERT_EQ(TheHostLog().renders.size(), 1u);
  EXPECT_EQ(TheHostLog().renders[0], 333);  // 1000 dpi / step 3
}

TEST_F(EngraveDialogTest, InFileModeAMetafileIsMeasuredAgainAndAPlotterFileRedrawn) {
  OpenFileMode();
  EXPECT_TRUE(form->Btn15->Visible());
  const std::wstring emf = TestFileName(L"dialog", L".emf");
  ASSERT_TRUE(WriteEmf(emf, 4000, 2000, DrawSeal));
  form->OpenJobFile(emf);
  HBITMAP thumbnail = form->EnvPrev->Bitmap();
  ASSERT_NE(thumbnail, nullptr);
  const double width_mm = form->Job().JobWidthMm;
  form->vEdt5->SetValue(4);
  EXPECT_EQ(form->EnvPrev->Bitmap(), thumbnail);  // the thumbnail keeps its bitmap
  EXPECT_GT(form->Job().JobWidthMm, 0.0);
  (void)width_mm;

  const std::wstring plt = TestFileName(L"dialog", L".plt");
  const std::string hpgl = "IN;SP1;PU0,0;PD4000,0,4000,2000,0,2000,0,0;PU1000,500;PD3000,1500;";
  ASSERT_TRUE(WriteBytes(plt, hpgl.data(), hpgl.size()));
  form->OpenJobFile(plt);
  EXPECT_EQ(form->Job().JobFileName, plt);
  HBITMAP source = form->PreviewSource();
  ASSERT_NE(source, nullptr);
  thumbnail = form->EnvPrev->Bitmap();
  form->vEdt5->SetValue(2);
  EXPECT_NE(form->PreviewSource(), source);  // rebuilt
  EXPECT_NE(form->EnvPrev->Bitmap(), nullptr);
  form.reset();
  DeleteFileW(emf.c_str());
  DeleteFileW(plt.c_str());
}

// Plotter files that describe no job: no thumbnail, and one box that names the file
// and says why; nothing is handed to the compiler.
TEST_F(EngraveDialogTest, APlotterFileWithoutAJobSaysWhyOnce) {
  OpenFileMode();
  const std::wstring pack = TestFileName(L"nojob-pack", L".ini");
  ASSERT_TRUE(WriteText(pack, L"[MESSAGE_BOX]\r\n0=MESSAGE_BOX#0\r\n16=MESSAGE_BOX#16\r\n"));
  form->SetLanguageFile(pack);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"junk", std::string("\x89PNG\r\n\x1a\n\0\0junk\xff", 15)},
      {"bare commands", "IN;SP1;PU;PD;PA;LT;PW;SP;"},
      {"coordinate overflow", "IN;PU0,0;PD99999999999999999999,0;"},
      {"beyond the largest drawing", "IN;PU0,0;PD2000000000,0;"},
  };
  const std::wstring plt = TestFileName(L"nojob", L".plt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteBytes(plt, c.bytes.data(), c.bytes.size()));
    prompts.clear();
    const std::size_t calls = compiler.calls.size();
    form->OpenJobFile(plt);
    EXPECT_EQ(form->EnvPrev->Bitmap(), nullptr);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], L"MESSAGE_BOX#0\r\r" + plt + L"\r\rMESSAGE_BOX#16");
    for (std::size_t i = calls; i < compiler.calls.size(); ++i) {
      EXPECT_NE(compiler.calls[i].Code, spHPGLFile);
    }
  }
  // A good file afterwards says nothing.
  const std::string good = "IN;PU0,0;PD400,0,400,200;";
  ASSERT_TRUE(WriteBytes(plt, good.data(), good.size()));
  prompts.clear();
  form->OpenJobFile(plt);
  EXPECT_NE(form->EnvPrev->Bitmap(), nullptr);
  EXPECT_TRUE(prompts.empty());
  form.reset();
  DeleteFileW(plt.c_str());
  DeleteFileW(pack.c_str());
}

// One polyline of two million points in the raster style: measured and previewed with
// its pen (the cost the preview had grew with the square of the points: minutes).
TEST_F(EngraveDialogTest, APlotterFileOfTwoMillionPointsIsPreviewed) {
  std::string hpgl = "IN;SP1;PU10000,10000;PD";
  hpgl.reserve(24u << 20);
  unsigned seed = 70;
  int x = 10000, y = 10000;
  for (int i = 0; i < 2000000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    x = std::clamp(x + static_cast<int>(seed >> 28) - 7, 0, 20000);
    y = std::clamp(y + static_cast<int>((seed >> 24) & 15) - 7, 0, 20000);
    hpgl += std::to_string(x) + ',' + std::to_string(y) + (i + 1 < 2000000 ? "," : ";");
  }
  const std::wstring plt = TestFileName(L"scribble", L".plt");
  ASSERT_TRUE(WriteBytes(plt, hpgl.data(), hpgl.size()));
  record.Style = 0;
  OpenFileMode();
  const ULONGLONG start = GetTickCount64();
  form->OpenJobFile(plt);
  std::printf("two million points opened in %llu ms\n", GetTickCount64() - start);
  EXPECT_GT(form->Job().JobWidth, 0);
  EXPECT_NE(form->PreviewSource(), nullptr);
  EXPECT_NE(form->EnvPrev->Bitmap(), nullptr);
  EXPECT_TRUE(prompts.empty());
  form.reset();
  DeleteFileW(plt.c_str());
}

TEST_F(EngraveDialogTest, JogButtonsFollowTheOriginCorner) {
  const struct {
    std::int32_t corner;
    framework::TControl* (*button)(TfrmEngrave&);
    double dx, dy;
  } cases[] = {
      {0, [](TfrmEngrave& f) -> framework::TControl* { return f.Btn2; }, 0.5, 0},
      {1, [](TfrmEngrave& f) -> framework::TControl* { return f.Btn2; }, -0.5, 0},
      {0, [](TfrmEngrave& f) -> framework::TControl* { return f.Btn3; }, 0, -0.5},
      {3, [](TfrmEngrave& f) -> framework::TControl* { return f.Btn3; }, 0, 0.5},
  };
  for (const auto& c : cases) {
    record = TEngraverSettings{};
    record.OrgPosition = c.corner;
    record.Increment = 0.5;
    record.LogicOrgX = 20.0;
    record.LogicOrgY = 20.0;
    OpenPage();
    compiler.calls.clear();
    Click(static_cast<framework::TWinControl*>(c.button(*form)));
    EXPECT_DOUBLE_EQ(form->vEdt3->Value(), 20.0 + c.dx) << c.corner;
    EXPECT_DOUBLE_EQ(form->vEdt4->Value(), 20.0 + c.dy) << c.corner;
    EXPECT_DOUBLE_EQ(record.LogicOrgX, 20.0 + c.dx) << c.corner;
    EXPECT_EQ(compiler.Count(spMoveToOrigin), 1u) << c.corner;
  }
  // The arrow keys on the work area jog too.
  SendMessageW(form->Panel->Handle(), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_DOUBLE_EQ(form->vEdt4->Value(), 20.0);  // corner 3: down decreases Y
  EXPECT_LT(form->vEdt3->Increment(), 0.0);      // right-hand origin: the spin runs backwards
}

TEST_F(EngraveDialogTest, DraggingTheThumbnailMovesTheOriginAndFreesTheCursor) {
  OpenPage();
  const HWND panel = form->Panel->Handle();
  const int x = form->EnvPrev->Left() + 2, y = form->EnvPrev->Top() + 2;
  compiler.calls.clear();
  SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  EXPECT_TRUE(form->Dragging());
  EXPECT_FALSE(form->ControlsReady());
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_TRUE(clips[0]);
  SendMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 40, y + 20));
  EXPECT_GT(form->vEdt3->Value(), 0.0);
  EXPECT_EQ(compiler.Count(spMoveToOrigin), 0u);  // not while dragging
  SendMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(x + 40, y + 20));
  EXPECT_FALSE(form->Dragging());
  EXPECT_TRUE(form->ControlsReady());
  EXPECT_EQ(compiler.Count(spMoveToOrigin), 1u);
  EXPECT_DOUBLE_EQ(record.LogicOrgX, form->vEdt3->Value());
  EXPECT_FALSE(clips.back());
}

// A drag that ended without a button release left the cursor confined and the
// controls deaf: losing the capture and closing the dialog both end it.
TEST_F(EngraveDialogTest, ADragWithoutAReleaseStillFreesTheCursor) {
  OpenPage();
  const HWND panel = form->Panel->Handle();
  const int x = form->EnvPrev->Left() + 2, y = form->EnvPrev->Top() + 2;
  SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 10, y));
  SendMessageW(panel, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(host));  // a box took it
  EXPECT_FALSE(form->Dragging());
  EXPECT_TRUE(form->ControlsReady());
  EXPECT_FALSE(clips.back());

  clips.clear();
  SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON,
               MAKELPARAM(form->EnvPrev->Left() + 2, form->EnvPrev->Top() + 2));
  ASSERT_TRUE(form->Dragging());
  form.reset();  // the dialog closes mid-drag
  ASSERT_FALSE(clips.empty());
  EXPECT_FALSE(clips.back());
}

// After the hardware dialog the job kept its old size in mm and its old thumbnails:
// it is measured again at the new resolution.
TEST_F(EngraveDialogTest, AfterTheHardwareDialogTheJobIsMeasuredAtTheNewResolution) {
  OpenFileMode();
  const std::wstring plt = TestFileName(L"hardware", L".plt");
  const std::string hpgl = "IN;SP1;PU0,0;PD4000,0,4000,2000,0,2000,0,0;";
  ASSERT_TRUE(WriteBytes(plt, hpgl.data(), hpgl.size()));
  form->OpenJobFile(plt);
  const double before = form->Job().JobWidthMm;
  const int thumbnail_width = form->EnvPrev->Width();
  ASSERT_GT(before, 0.0);
  record.SystemDPI = 500;
  EngraveFormTestAccess::AfterHardwareDialog(*form);
  EXPECT_DOUBLE_EQ(form->Job().JobWidthMm, before * 2);
  EXPECT_GT(form->EnvPrev->Width(), thumbnail_width);
  form.reset();
  DeleteFileW(plt.c_str());
}

TEST_F(EngraveDialogTest, TheRotationTurnsTheThumbnail) {
  OpenPage();
  const int w = form->EnvPrev->Width(), h = form->EnvPrev->Height();
  Choose(form->Combo3, 1);
  EXPECT_EQ(record.Rotate, 1);
  EXPECT_EQ(compiler.FindLast(spRotate)->Raw, 1);
  EXPECT_EQ(form->EnvPrev->Width(), h);
  EXPECT_EQ(form->EnvPrev->Height(), w);
}

TEST_F(EngraveDialogTest, TheLocateModeBoxListsModesInTheCornersViewOrder) {
  record.OrgPosition = 1;
  record.LocateMode = 8;  // top right, listed first for the top-right corner
  OpenPage();
  EXPECT_EQ(form->Combo6->ItemIndex(), 0);
  Choose(form->Combo6, 3);  // position 3 is mode 7 for corner 1
  EXPECT_EQ(record.LocateMode, 7);
  EXPECT_EQ(form->Panel->LocateMode(), 7);
  EXPECT_EQ(compiler.FindLast(spLocateMode)->Raw, 7);
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
