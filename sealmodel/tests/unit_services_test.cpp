// The unit's start-up, its picture class and registry entries, message boxes, the
// printer test and the cursor routines, with the framework's services answering.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/tests/temp_folder_win.h"
#include "framework/application_win.h"
#include "framework/bitmap_win.h"
#include "framework/controls_win.h"
#include "framework/module_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "framework/thread_win.h"
#include "geometry/tests/section_win.h"
#include "imaging/memory_stream.h"
#include "imaging/pixvane.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/qel_bitmap_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/shared_routines_win.h"

namespace tessaroxa::sealmodel {
namespace {

using geometry::Section;
using geometry::SectionCanvas;

// Pure red, used as the fill so that a pixel read back from a 24-bit section can be compared
// exactly.
constexpr COLORREF kRed = RGB(255, 0, 0);

// A copy of a section's picture, for the picture class to take over.
HBITMAP CopyOf(const Section& section) {
  // CopyImage makes a new DIB section, so the picture class can own and free it while the Section
  // keeps and frees its own bitmap.
  return static_cast<HBITMAP>(
      ::CopyImage(section.bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

using test_support::TempPath;

// A page document holding nothing but its header and a thumbnail of `width` x `height`.
std::wstring WriteDocumentWithThumbnail(int width, int height) {
  Section thumbnail(24, width, height);
  thumbnail.Fill(kRed);
  imaging::MemoryStream stream;
  // The 208-byte header is all zeros apart from the four magic characters at its start and the
  // offset written at byte 12.
  std::vector<std::uint8_t> header(208, 0);
  const char magic[] = ".DYZ";
  std::copy(magic, magic + 4, header.begin());
  header[12] = 208;  // the thumbnail's presence word follows the header
  stream.Write(header.data(), header.size());
  // The presence word is 1 in little-endian order, and the thumbnail's PNG bytes follow straight
  // after it.
  const std::uint8_t present[4] = {1, 0, 0, 0};
  stream.Write(present, 4);
  SaveBitmapToStreamAsPNG(thumbnail.bitmap(), &stream);
  const std::wstring path = TempPath(L"sealmodel_thumbnail.dyz");
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, stream.bytes().data(), static_cast<DWORD>(stream.bytes().size()), &written,
            nullptr);
  CloseHandle(file);
  return path;
}

class UnitStartTest : public testing::Test {
 protected:
  // Finalising after every test lets each one begin with the unit stopped, which the first test
  // asserts before starting it.
  void TearDown() override { FinalizeSealModel(); }
};

TEST_F(UnitStartTest, StartRegistersTheClipboardFormatAndPictureClass) {
  ASSERT_FALSE(SealModelInitialized());
  EXPECT_EQ(framework::FindPictureFormat(L"x.yzl"), nullptr);
  ASSERT_TRUE(InitializeSealModel());
  // Registering a name that is already registered returns the same identifier, so equality shows
  // the unit registered this name.
  EXPECT_EQ(SealClipboardFormat, RegisterClipboardFormatW(L"TESSAROXA_DATA"));
  EXPECT_GT(GScreenDpi, 0);
  // Pixels per millimetre are dots per inch over 25.4: at 96 dpi that is about 3.78.
  EXPECT_DOUBLE_EQ(GScreenPixelsPerMm, GScreenDpi / 25.4);
  // Mixed-case extensions such as .DIB, .TIF and .Dyz are found too, so the lookup ignores case.
  for (const wchar_t* name :
       {L"a.bmp", L"a.DIB", L"a.jpg", L"a.jpeg", L"a.emf", L"a.wmf", L"a.gif", L"a.png", L"a.tiff",
        L"a.TIF", L"a.pcx", L"a.yzi", L"a.yzl", L"a.Dyz"})
    EXPECT_NE(framework::FindPictureFormat(name), nullptr);
  EXPECT_EQ(framework::FindPictureFormat(L"a.jpe"), nullptr);

  const UINT format = SealClipboardFormat;
  GScreenDpi = 1;
  EXPECT_TRUE(InitializeSealModel());  // a second start does nothing
  EXPECT_EQ(GScreenDpi, 1);
  EXPECT_EQ(SealClipboardFormat, format);

  // Finalising removes the registrations again; TearDown then finalises a second time, which has
  // to be harmless.
  FinalizeSealModel();
  EXPECT_FALSE(SealModelInitialized());
  EXPECT_EQ(framework::FindPictureFormat(L"a.png"), nullptr);
}

TEST_F(UnitStartTest, ADocumentShowsItsThumbnailThroughTheRegistry) {
  ASSERT_TRUE(InitializeSealModel());
  const std::wstring path = WriteDocumentWithThumbnail(7, 5);
  const auto graphic = framework::LoadPictureFromFile(path);
  // The file is deleted before the assertions so a failing check does not leave it in the temp
  // folder.
  DeleteFileW(path.c_str());
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(graphic->Width(), 7);
  EXPECT_EQ(graphic->Height(), 5);
}

TEST(QelBitmapTest, ASmallPictureKeepsItsSizeCentred) {
  Section picture(24, 4, 3);
  picture.Fill(kRed);
  TQelBitmap bitmap;
  ASSERT_TRUE(bitmap.TakeHandle(CopyOf(picture)));
  SectionCanvas target(24, 64, 64);
  // The 40 x 30 rectangle is larger than the 4 x 3 picture, so the picture is drawn at its own
  // size.
  bitmap.Draw(target.dc(), RECT{10, 10, 50, 40});
  // (40 - 4) / 2 and (30 - 3) / 2, truncated.
  int red = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Offsets 18 and 13 from the rectangle's corner at (10, 10) put the block at x 28 to 31 and
      // y 23 to 25.
      const bool inside = x >= 28 && x < 32 && y >= 23 && y < 26;
      const bool isRed = target.At(x, y) == kRed;
      red += isRed;
      EXPECT_EQ(isRed, inside) << x << "," << y;
    }
  EXPECT_EQ(red, 12);
}

// With transparency on, the transparent colour (by default the bottom-left pixel's)
// leaves the target as it was; off, the whole picture covers it.
TEST(QelBitmapTest, TransparentPixelsLeaveTheTarget) {
  constexpr COLORREF kBlue = RGB(0, 0, 255);
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  Section picture(24, 8, 8);
  picture.Fill(kWhite);
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) picture.Set(x, y, kRed);
  const struct {
    bool transparent;
    COLORREF around;
  } cases[] = {{true, kBlue}, {false, kWhite}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transparent);
    TQelBitmap bitmap;
    ASSERT_TRUE(bitmap.TakeHandle(CopyOf(picture)));
    bitmap.SetTransparent(c.transparent);
    EXPECT_EQ(bitmap.TransparentColor(), kWhite);
    SectionCanvas target(24, 8, 8);
    target.Fill(kBlue);
    bitmap.Draw(target.dc(), RECT{0, 0, 8, 8});
    // The corners lie in the white frame: blue shows through when white is transparent, white
    // covers it otherwise.
    EXPECT_EQ(target.At(0, 0), c.around);
    EXPECT_EQ(target.At(7, 7), c.around);
    EXPECT_EQ(target.At(3, 3), kRed);
  }
  TQelBitmap keyed;
  ASSERT_TRUE(keyed.TakeHandle(CopyOf(picture)));
  keyed.SetTransparent(true);
  // An explicit transparent colour replaces the default: now the red centre lets the blue through
  // and the white frame is drawn.
  keyed.SetTransparentColor(kRed);
  SectionCanvas target(24, 8, 8);
  target.Fill(kBlue);
  keyed.Draw(target.dc(), RECT{0, 0, 8, 8});
  EXPECT_EQ(target.At(3, 3), kBlue);
  EXPECT_EQ(target.At(0, 0), kWhite);
}

// A 1-bit picture is drawn black on white, whatever colours the target's DC holds.
TEST(QelBitmapTest, AOneBitPictureDrawsBlackOnWhite) {
  Section picture(1, 8, 8);
  picture.Fill(RGB(255, 255, 255));
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) picture.Set(x, y, 0);
  TQelBitmap bitmap;
  ASSERT_TRUE(bitmap.TakeHandle(CopyOf(picture)));
  // CopyImage kept the one-bit depth, so Draw meets a monochrome bitmap rather than a colour one.
  ASSERT_EQ(bitmap.PixelFormat(), framework::TPixelFormat::pf1bit);
  SectionCanvas target(24, 8, 8);
  // In GDI a monochrome bitmap blitted to a colour DC takes the DC's text and background colours,
  // so these are set to colours the result must not show.
  SetTextColor(target.dc(), RGB(255, 0, 0));
  SetBkColor(target.dc(), RGB(0, 255, 0));
  bitmap.Draw(target.dc(), RECT{0, 0, 8, 8});
  EXPECT_EQ(target.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(target.At(3, 3), RGB(0, 0, 0));
  // Draw leaves the DC's text colour as the caller set it.
  EXPECT_EQ(GetTextColor(target.dc()), RGB(255, 0, 0));
}

TEST(QelBitmapTest, ALargePictureIsFittedKeepingItsAspect) {
  Section picture(24, 200, 100);
  picture.Fill(kRed);
  TQelBitmap bitmap;
  ASSERT_TRUE(bitmap.TakeHandle(CopyOf(picture)));
  // 200 x 100 into 50 x 50 scales by 0.25 to 50 x 25; the spare 25 rows split as (50 - 25) / 2 =
  // 12 above, giving top 12 and bottom 37.
  const RECT fitted = bitmap.FittedRect(RECT{0, 0, 50, 50});
  EXPECT_EQ(fitted.left, 0);
  EXPECT_EQ(fitted.right, 50);
  EXPECT_EQ(fitted.top, 12);
  EXPECT_EQ(fitted.bottom, 37);
  // Taking a null handle fails and leaves the bitmap empty, dropping the picture it held.
  EXPECT_FALSE(bitmap.TakeHandle(nullptr));
  EXPECT_TRUE(bitmap.Empty());
}

struct Prompt {
  std::wstring text, caption;
  UINT flags = 0;
};

TEST(MessageBoxTest, EachRoutineShowsItsIconAndButtonsUnderTheTitle) {
  framework::Application().SetTitle(L"Seal Designer");
  Prompt seen;
  // The stub shows nothing and answers IDNO, which every routine must pass back unchanged.
  framework::SetPromptService(
      [&](HWND, const std::wstring& text, const std::wstring& caption, UINT flags) {
        seen = {text, caption, flags};
        return IDNO;
      });
  struct Case {
    int (*show)(HWND, const std::wstring&);
    UINT flags;
  };
  const Case cases[] = {
      {MsgBoxYesNo, MB_ICONWARNING | MB_YESNO},
      {MsgBoxYesNoCancel, MB_ICONWARNING | MB_YESNOCANCEL},
      {MsgBoxInfo, MB_ICONINFORMATION | MB_OK},
      {MsgBoxWarning, MB_ICONWARNING | MB_OK},
      {MsgBoxError, MB_ICONERROR | MB_OK},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.show(nullptr, L"Save the seal?"), IDNO);
    EXPECT_EQ(seen.text, L"Save the seal?");
    EXPECT_EQ(seen.caption, L"Seal Designer");
    EXPECT_EQ(seen.flags, c.flags);
  }
  framework::SetPromptService({});
}

TEST(PrinterInstalledTest, NoPrinterOrOneWithoutADeviceContext) {
  // The two functions give the printer names and the default printer; with neither, no printer
  // counts as installed.
  framework::SetPrinterListService(
      {[] { return std::vector<std::wstring>{}; }, [] { return L""; }});
  EXPECT_FALSE(PrinterInstalled());
  // A default printer that is listed but gives no device context does not count either.
  framework::SetPrinterListService(
      {[] { return std::vector<std::wstring>{L"Gone"}; }, [] { return L"Gone"; }});
  EXPECT_FALSE(PrinterInstalled());
  framework::SetPrinterListService({});
}

TEST(CursorRoutinesTest, RefreshAndClipGoThroughTheCursorService) {
  std::vector<POINT> moves;
  // The cursor service reads the position, always (30, 40) here, and records every position set.
  framework::SetCursorService({[] { return POINT{30, 40}; }, [&](POINT p) { moves.push_back(p); }});
  std::vector<RECT> clips;
  // A null rectangle is recorded as all -1 so it can be told apart from a real one.
  framework::SetCursorClipService([&](const RECT* r) {
    clips.push_back(r ? *r : RECT{-1, -1, -1, -1});
  });

  // Refreshing reads the cursor position and sets it again at the same point, so exactly one move
  // to (30, 40) is seen.
  RefreshCursor();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].x, 30);
  EXPECT_EQ(moves[0].y, 40);

  framework::TGraphicControl control(nullptr);  // no window: its client area is its bounds
  control.SetBounds(100, 50, 40, 30);
  RECT area{};
  // The clip rectangle is both passed to the clip service and returned through area.
  ClipCursorToControl(&control, area);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_TRUE(EqualRect(&clips[0], &area));
  EXPECT_TRUE(EqualRect(&area, std::data({RECT{100, 50, 140, 80}})));

  // A 10 x 10 frame at (5, 5) grabbed at its centre may move 5 left and 25 right.
  ClipCursorForRect(&control, RECT{5, 5, 15, 15}, POINT{10, 10});
  ASSERT_EQ(clips.size(), 2u);
  // Cursor x may run from 10 - 5 = 5 to 10 + 25 = 35 and y from 5 to 10 + 15 = 25; offset by (100,
  // 50), with right and bottom one past the last allowed position, that is {105, 55, 136, 76}.
  EXPECT_TRUE(EqualRect(&clips[1], std::data({RECT{105, 55, 136, 76}})));

  framework::SetCursorService({});
  framework::SetCursorClipService({});
}

// A worker whose Execute reads a member of its own and which, like most owners' threads,
// leaves the stopping to whoever frees it.
class PollingThread : public framework::TThread {
 public:
  PollingThread(std::atomic<bool>& running, bool& endedBeforeItsMembers)
      : running_(running), endedBeforeItsMembers_(endedBeforeItsMembers) {}
  // Finished() is read while this object's members still exist, so it shows whether the thread
  // ended before they were destroyed.
  ~PollingThread() override { endedBeforeItsMembers_ = Finished(); }

 protected:
  void Execute() override {
    running_ = true;
    while (!Terminated()) polls_ = polls_ + 1;
  }

 private:
  std::atomic<bool>& running_;
  bool& endedBeforeItsMembers_;
  // The member the worker keeps writing: freeing the object with the thread still running would
  // leave it writing to freed memory.
  std::atomic<int> polls_{0};
};

TEST(FreeThreadObjectTest, AThreadIsStoppedBeforeItsObjectGoes) {
  framework::InitializeFramework();
  std::vector<std::string> reports;
  // Collects any exception the framework reports; the test expects none.
  framework::SetExceptionReporter([&](const char* what) { reports.emplace_back(what); });
  const struct {
    const char* name;
    bool start;
  } cases[] = {{"running", true}, {"never started", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> running{false};
    bool endedBeforeItsMembers = false;
    auto* thread = framework::TThread::Create<PollingThread>(!c.start, running,
                                                             endedBeforeItsMembers);
    if (c.start) {
      // The event is never signalled, so each wait lasts its 5 ms timeout; 1000 rounds allow about
      // 5 s for the worker to start.
      HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      for (int i = 0; i < 1000 && !running; ++i) framework::WaitServingCalls(never, 5);
      CloseHandle(never);
      ASSERT_TRUE(running);
    }
    // Freeing stops the thread first, whether it runs or never started, as the destructor's check
    // confirms.
    EXPECT_TRUE(FreeThreadObject(thread));
    EXPECT_TRUE(endedBeforeItsMembers);
  }
  EXPECT_FALSE(FreeThreadObject(nullptr));
  framework::SetExceptionReporter({});
  EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
}  // namespace tessaroxa::sealmodel
