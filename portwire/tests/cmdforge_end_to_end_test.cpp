// Cmdforge driven the way the engraving plug-in and the designer drive it: loaded by full
// path from the program folder with the stand-in device library beside it, parameters
// set through SetSystemParams, a 1-bit bitmap handed over, reports received by a host
// window. Every wait pumps this thread's messages and has a time limit.
#include <gtest/gtest.h>
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/module_names_win.h"
#include "jobcompiler/compile_job.h"
#include "jobcompiler/job_transfer.h"
#include "jobcompiler/qeltrace.h"
#include "jobcompiler/raster_compiler.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/picture_bitmap_win.h"
#include "jobcompiler/tests/picture_fixture.h"
#include "jobcompiler/tests/recording_sink.h"
#include "portwire/portwire.h"
#include "portwire/tests/stand_in_host_win.h"

namespace tessaroxa::jobcompiler {
namespace {

constexpr DWORD kWaitMs = 20000;
constexpr double kSpeed = 60.0;
constexpr double kOrigin[2] = {2.0, 3.0};

using SetFn = INT_PTR(WINAPI*)(int, INT_PTR);
using GetFn = INT_PTR(WINAPI*)(int);
using FinalizeFn = BOOL(WINAPI*)();
using Report = std::pair<WPARAM, LPARAM>;
using test_support::Padded;

template <typename Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The threads this process runs now.
int ThreadCount() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// The engraver at index 0 is the one the library drives.
std::string Received() { return test_support::Received(0); }

const std::vector<std::string_view> kSeal = {
    "..######..", ".#......#.", "#..####..#", "#..#..#..#",
    "#..####..#", ".#......#.", "..######..",
};

class CmdforgeEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_support::AttachOnlyEngraverZero());
    host_ = test_support::CreateHostWindow();
    ASSERT_NE(host_, nullptr);
    library_ = LoadLibraryW((ProgramFolder() + L"Cmdforge.dll").c_str());
    ASSERT_NE(library_, nullptr);
    set_ = Export<SetFn>(library_, "SetSystemParams");
    get_ = Export<GetFn>(library_, "GetSystemParams");
    finalize_ = Export<FinalizeFn>(library_, "FinalizeCmdforge");
    ASSERT_TRUE(set_ && get_ && finalize_);
  }
  void TearDown() override {
    PortwireHangWrites(0, FALSE);
    if (finalize_ != nullptr) {
      EXPECT_TRUE(finalize_());
    }
    if (library_ != nullptr) FreeLibrary(library_);
    DestroyWindow(host_);
    if (!egv_.empty()) DeleteFileW(egv_.c_str());
  }

  void Pump() {
    test_support::PumpMessages(host_, [&](const MSG& message) {
      if (message.message != WM_ENGRAVER_STATUS) return false;
      reports_.emplace_back(message.wParam, message.lParam);
      if (message.wParam == eskFileWritten) {
        written_ = reinterpret_cast<const wchar_t*>(message.lParam);
      }
      return true;
    });
  }
  template <typename Condition>
  bool WaitUntil(Condition condition) {
    return test_support::PumpUntil(condition, kWaitMs, [&] { Pump(); });
  }
  bool Seen(WPARAM kind, LPARAM value) {
    return std::find(reports_.begin(), reports_.end(), Report(kind, value)) != reports_.end();
  }
  bool LinkIdle() {
    return get_(gqCompiling) == 0 && get_(gqJobRunning) == 0 && get_(gqCommandBusy) == 0 &&
           get_(gqTransferring) == 0;
  }
  // Waits until the stand-in holds the text and the link has nothing more to do.
  bool WaitForReceived(const std::string& expected) {
    return WaitUntil([&] { return Received().size() >= expected.size() && LinkIdle(); });
  }

  // The settings the engraving plug-in pushes before a raster job, and the origin.
  void PushSettings() {
    set_(spHostWindow, reinterpret_cast<INT_PTR>(host_));
    ASSERT_TRUE(WaitUntil([&] { return Seen(eskDevice, 1) && Seen(eskReady, 1); }));
    const std::u16string texts = u"Engraver|No answer |Next job|Start the next job?";
    set_(spDialogTexts, reinterpret_cast<INT_PTR>(texts.c_str()));
    EXPECT_EQ(set_(spMainboardModel, 1), 1);
    EXPECT_EQ(set_(spSystemDPI, 1000), 1);
    EXPECT_EQ(set_(spOriginMode, 0), 1);
    set_(spStyle, kStyleRaster);
    set_(spSpeed, reinterpret_cast<INT_PTR>(&kSpeed));
    set_(spSteps, 1);
    set_(spGrave, 1);
    set_(spLaserPower, 50);
    set_(spEngraveCount, 1);
    set_(spLocateMode, 0);
    const std::u16string name = u"seal";
    set_(spJobName, reinterpret_cast<INT_PTR>(name.c_str()));
    ASSERT_EQ(set_(spMoveToOrigin, reinterpret_cast<INT_PTR>(kOrigin)), 1);
    ASSERT_TRUE(WaitUntil([&] { return LinkIdle(); }));
  }

  // The job text the library compiles from these settings, and where the job ends.
  std::string ExpectedJob(TPoint& end) {
    TJobSettings job;
    job.Speed = kSpeed;
    job.Steps = 1;
    job.Grave = true;
    job.LaserPower = 50;
    job.EngraveCount = 1;
    const TPoint start = MmPointToSteps({kOrigin[0], kOrigin[1]}, 1000);
    job.StartX = start.X;
    job.StartY = start.Y;
    test_support::RecordingSink sink;
    std::atomic<bool> cancel{false};
    CompileProgress progress(sink, cancel);
    std::string text;
    EXPECT_EQ(CompileRasterBitmap(test_support::PictureFromText(kSeal), job, RasterDevice{},
                                  progress, sink, text),
              RasterCompileResult::kCompiled);
    end = {job.EndX, job.EndY};
    return text;
  }
  // The move back to the origin after a job that ended at end. A job that is not
  // hand-located ends with the head counted at home: the move starts with a whole
  // packet "IPP" and 352 more steps across.
  static std::string ReturnCommand(TPoint end) {
    const TPoint origin = MmPointToSteps({kOrigin[0], kOrigin[1]}, 1000);
    std::int64_t dx = std::int64_t{origin.X} - end.X, dy = std::int64_t{origin.Y} - end.Y;
    std::string command = "I";
    if (end == TPoint{0, 0}) {
      command = "IPP";
      command.resize(30, 'F');
      dy += 352;
    }
    AppendMove(command, dx, dy);
    return command + "S1PF";
  }
  // Names this test's file in the program folder; TearDown removes it.
  void NameTestFile(const wchar_t* suffix) {
    egv_ = ProgramFolder() + L"e2e-" + std::to_wstring(GetCurrentProcessId()) + suffix;
  }
  bool WriteTestFile(const wchar_t* suffix, std::string_view text) {
    NameTestFile(suffix);
    HANDLE file = CreateFileW(egv_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok != FALSE && written == text.size();
  }
  INT_PTR HandOverSeal() {
    HBITMAP bitmap = test_support::MonochromeBitmap(test_support::PictureFromText(kSeal));
    const INT_PTR result = set_(spJobBitmap, reinterpret_cast<INT_PTR>(bitmap));
    DeleteObject(bitmap);  // the library copied the pixels before it answered
    return result;
  }

  HWND host_ = nullptr;
  HMODULE library_ = nullptr;
  SetFn set_ = nullptr;
  GetFn get_ = nullptr;
  FinalizeFn finalize_ = nullptr;
  std::vector<Report> reports_;
  std::wstring written_, egv_;
};

TEST_F(CmdforgeEndToEndTest, BitmapJobReachesTheEngraverWithReportsInOrder) {
  PushSettings();
  const std::string before = Received();
  LONG origin_x = 0, origin_y = 0;
  ASSERT_TRUE(PortwireHeadPosition(0, &origin_x, &origin_y));
  reports_.clear();

  set_(spSendAfterCompile, 1);
  ASSERT_EQ(HandOverSeal(), 1);
  TPoint end;
  const std::string job = ExpectedJob(end);
  const std::string expected = before + Padded(job) + Padded(ReturnCommand(end));
  ASSERT_TRUE(WaitForReceived(expected));
  EXPECT_EQ(Received(), expected);
  // The head is back at the origin.
  LONG x = 0, y = 0;
  ASSERT_TRUE(PortwireHeadPosition(0, &x, &y));
  EXPECT_EQ(x, origin_x);
  EXPECT_EQ(y, origin_y);

  // Compile started, compile percent from 0 to 100, send percent growing from 0 (the
  // share sent before each packet, so the last one is that of the last packet), then
  // the job's end with its duration.
  ASSERT_GE(reports_.size(), 5u);
  EXPECT_EQ(reports_[0], Report(eskCompileStarted, 0));
  EXPECT_EQ(reports_[1], Report(eskCompilePercent, 0));
  std::size_t i = 2;
  while (i < reports_.size() && reports_[i].first == eskCompilePercent) ++i;
  EXPECT_EQ(reports_[i - 1], Report(eskCompilePercent, 100));
  LPARAM last_percent = -1;
  for (; i < reports_.size() && reports_[i].first == eskSendPercent; ++i) {
    EXPECT_GT(reports_[i].second, last_percent);
    last_percent = reports_[i].second;
  }
  const std::size_t packets = Padded(job).size() / 30;
  EXPECT_EQ(last_percent, SentPercent((packets - 1) * 30 + 1, job.size()));
  ASSERT_LT(i, reports_.size());
  EXPECT_EQ(reports_[i].first, static_cast<WPARAM>(eskJobFinished));
  EXPECT_GE(reports_[i].second, 1);
}

TEST_F(CmdforgeEndToEndTest, FileJobReachesTheEngraverAsTheSameText) {
  PushSettings();
  NameTestFile(L".egv");
  const std::u16string name(egv_.begin(), egv_.end());
  ASSERT_EQ(set_(spEgvOutputFile, reinterpret_cast<INT_PTR>(name.c_str())), 1);
  const std::string before = Received();
  ASSERT_EQ(HandOverSeal(), 1);
  ASSERT_TRUE(WaitUntil([&] { return !written_.empty() && LinkIdle(); }));
  EXPECT_EQ(written_, egv_);
  EXPECT_EQ(Received(), before);  // written, not sent

  set_(spSendAfterCompile, 1);
  ASSERT_EQ(set_(spRunEgvFile, reinterpret_cast<INT_PTR>(name.c_str())), 1);
  TPoint end;
  const std::string job = ExpectedJob(end);
  const std::string expected = before + Padded(job) + Padded(ReturnCommand(end));
  ASSERT_TRUE(WaitForReceived(expected));
  EXPECT_EQ(Received(), expected);
}

TEST_F(CmdforgeEndToEndTest, BandBufferJobIsTheSameAsTheBitmapJob) {
  PushSettings();
  const std::string before = Received();
  const JobPicture seal = test_support::PictureFromText(kSeal);
  const std::int32_t size[2] = {seal.Width, seal.Height};
  auto* buffer =
      reinterpret_cast<std::uint8_t*>(set_(spBandBuffer, reinterpret_cast<INT_PTR>(size)));
  ASSERT_NE(buffer, nullptr);
  std::copy(seal.Bits.begin(), seal.Bits.end(), buffer);  // the host's bands, bottom row first
  const std::int32_t other[2] = {seal.Width + 1, seal.Height};
  EXPECT_EQ(set_(spBandsDone, reinterpret_cast<INT_PTR>(other)), 0);
  set_(spSendAfterCompile, 1);
  ASSERT_EQ(set_(spBandsDone, reinterpret_cast<INT_PTR>(size)), 1);
  TPoint end;
  const std::string expected = before + Padded(ExpectedJob(end)) + Padded(ReturnCommand(end));
  ASSERT_TRUE(WaitForReceived(expected));
  EXPECT_EQ(Received(), expected);
}

TEST_F(CmdforgeEndToEndTest, PlotterFileJobsAreCompiledAndSent) {
  PushSettings();
  ASSERT_TRUE(WriteTestFile(L".plt", "IN;PU0,0;PD400,0,400,400,0,400,0,0;"));
  const std::u16string name(egv_.begin(), egv_.end());
  const double size_mm[2] = {10.0, 10.0};
  for (const std::int32_t style : {kStyleRaster, kStyleCutDrawnLines}) {
    const std::string before = Received();
    reports_.clear();
    set_(spSendAfterCompile, 1);  // it serves one compile
    set_(spStyle, style);
    set_(spOutBoundsLine, 1);  // the square is the drawing's frame: keep it
    ASSERT_EQ(set_(spHPGLSize, reinterpret_cast<INT_PTR>(size_mm)), 1);
    ASSERT_EQ(set_(spHPGLFile, reinterpret_cast<INT_PTR>(name.c_str())), 1);
    ASSERT_TRUE(WaitUntil([&] {
      return std::any_of(reports_.begin(), reports_.end(),
                         [](const Report& r) { return r.first == eskJobFinished; }) &&
             LinkIdle();
    })) << style;
    const std::string sent = Received().substr(before.size());
    EXPECT_TRUE(sent.starts_with(style == kStyleRaster ? "IV" : "ICV")) << style << sent;
  }
}

TEST_F(CmdforgeEndToEndTest, ForeignFileSendsNothing) {
  PushSettings();
  // A good file runs after the foreign one: once its job has arrived, anything the
  // foreign one had queued would have arrived before it.
  NameTestFile(L".egv");
  const std::wstring good = egv_;
  const std::u16string goodName(good.begin(), good.end());
  ASSERT_EQ(set_(spEgvOutputFile, reinterpret_cast<INT_PTR>(goodName.c_str())), 1);
  ASSERT_EQ(HandOverSeal(), 1);
  ASSERT_TRUE(WaitUntil([&] { return !written_.empty() && LinkIdle(); }));
  const std::string before = Received();

  ASSERT_TRUE(WriteTestFile(L"-plot.egv", "IN;PU0,0;PD100,0,100,100;"));
  const std::u16string name(egv_.begin(), egv_.end());
  set_(spSendAfterCompile, 1);
  EXPECT_EQ(set_(spRunEgvFile, reinterpret_cast<INT_PTR>(name.c_str())), 0);
  ASSERT_EQ(set_(spRunEgvFile, reinterpret_cast<INT_PTR>(goodName.c_str())), 1);
  TPoint end;
  const std::string job = ExpectedJob(end);
  const std::string expected = before + Padded(job) + Padded(ReturnCommand(end));
  EXPECT_TRUE(WaitForReceived(expected));
  EXPECT_EQ(Received(), expected);
  DeleteFileW(good.c_str());
}

TEST_F(CmdforgeEndToEndTest, QueriesAndRefusals) {
  PushSettings();
  EXPECT_EQ(get_(gqDeviceOpen), 1);
  EXPECT_EQ(get_(42), 1);  // not a query: answered like gqDeviceOpen
  const auto* origin = reinterpret_cast<const TFPoint*>(get_(gqOrigin));
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(origin->X, kOrigin[0]);
  EXPECT_EQ(set_(spJobBitmap, 0), 0);
  const std::int32_t huge[2] = {2147483647, 2147483647};
  EXPECT_EQ(set_(spBandBuffer, reinterpret_cast<INT_PTR>(huge)), 0);
  EXPECT_EQ(get_(gqCompiling), 0);
  PortwireDetach(0);
  ASSERT_TRUE(WaitUntil([&] { return Seen(eskDevice, 0); }));
  EXPECT_EQ(get_(gqDeviceOpen), 0);
  EXPECT_EQ(get_(42), 0);
}

TEST_F(CmdforgeEndToEndTest, FinalizeThatCannotEndAThreadSaysSoAndKeepsWhatTheThreadUses) {
  PushSettings();
  // The job sender's write never returns, as with a driver that stopped answering.
  ASSERT_GE(PortwireHangWrites(0, TRUE), 0);
  set_(spSendAfterCompile, 1);
  ASSERT_EQ(HandOverSeal(), 1);
  ASSERT_TRUE(WaitUntil([&] { return PortwireHangWrites(0, TRUE) == 1; }));

  EXPECT_FALSE(finalize_());
  const int threads = ThreadCount();
  // The library is still the one the thread uses: its settings are kept, and using it
  // again starts no second set of threads.
  const auto* origin = reinterpret_cast<const TFPoint*>(get_(gqOrigin));
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(origin->X, kOrigin[0]);
  EXPECT_EQ(origin->Y, kOrigin[1]);
  EXPECT_LE(ThreadCount(), threads);

  // Once the write returns, the thread ends and the library stops.
  PortwireHangWrites(0, FALSE);
  EXPECT_TRUE(finalize_());
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
