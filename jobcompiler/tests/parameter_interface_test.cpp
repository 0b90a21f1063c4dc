/*
 * Tests ParameterInterface over LibraryFixture. Setting codes write the live job settings or the
 * library state, start compiles or send commands. Query codes answer from the link and host fakes.
 * Most setters take an address cast to intptr_t and return 1 when the value is taken and 0 when it
 * is refused. Settings also interact: origin mode and axis swap rewrite turn and mirror, steps
 * scale the job offset, and compile-related codes are refused while a compile runs. Compiles are
 * only started here; the fixture's RunCompile finishes them.
 */
#include "jobcompiler/parameter_interface.h"

#include <gtest/gtest.h>

#include <string>

#include "jobcompiler/tests/library_fixture.h"
#include "jobcompiler/tests/picture_fixture.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::LibraryFixture;
using test_support::PictureFromText;
using Report = test_support::RecordingSink::Report;

// Each test gets a fresh fixture with 1 step and Grave on.
struct ParameterInterfaceTest : testing::Test, LibraryFixture {};

TEST_F(ParameterInterfaceTest, RotationByOriginMode) {
  // In origin modes 0, 3, 5 and 6 the host's turns 1 and 2 are exchanged.
  const struct {
    std::int32_t origin_mode, asked, stored;
  } cases[] = {{0, 0, 0}, {0, 1, 2}, {0, 2, 1}, {0, 3, 3}, {1, 1, 1}, {1, 2, 2},
               {2, 1, 1}, {3, 1, 2}, {4, 2, 2}, {5, 2, 1}, {6, 1, 2}, {7, 1, 1}};
  for (const auto& c : cases) {
    // The origin mode is set before each turn, because the exchange depends on the mode in force
    // when the turn arrives.
    ASSERT_EQ(Set(spOriginMode, c.origin_mode), 1);
    EXPECT_EQ(Set(spRotate, c.asked), 1);
    EXPECT_EQ(state.Live.Rotate, c.stored) << c.origin_mode << " " << c.asked;
  }
  // Turns outside 0-3 are not stored.
  Set(spRotate, 7);
  // The last stored turn was 1 (origin mode 7, asked 1), and the refused 7 leaves it.
  EXPECT_EQ(state.Live.Rotate, 1);
}

TEST_F(ParameterInterfaceTest, MirrorByOriginModeAndAxisSwap) {
  const struct {
    std::int32_t origin_mode;
    bool swap, asked, stored;
  } cases[] = {
      {0, false, true, true},  {0, false, false, false}, {1, false, true, false},
      {1, false, false, true}, {1, true, true, true},    {0, true, true, false},
      {5, false, true, true},  {2, false, true, false},
  };
  // In these cases the mirror is stored inverted when exactly one of two things holds: origin mode
  // 1 or 2, or axis swap on. Both together cancel out.
  for (const auto& c : cases) {
    state.Live.SwapAxis = c.swap;
    Set(spOriginMode, c.origin_mode);
    Set(spMirror, c.asked ? 1 : 0);
    EXPECT_EQ(state.Live.Mirror, c.stored) << c.origin_mode << c.swap << c.asked;
  }
}

TEST_F(ParameterInterfaceTest, SwitchingAxisSwapOnTwiceInvertsMirrorOnce) {
  // Any non-zero value switches the swap on. The second call finds it already on, so Mirror flips
  // only once, and switching off flips it back.
  Set(spSwapAxis, 1);
  Set(spSwapAxis, 5);
  EXPECT_TRUE(state.Live.SwapAxis);
  EXPECT_TRUE(state.Live.Mirror);
  Set(spSwapAxis, 0);
  EXPECT_FALSE(state.Live.Mirror);
}

TEST_F(ParameterInterfaceTest, JobOffsetInStepsSwappedAndClearedByTheNextCompile) {
  Set(spSteps, 2);
  Set(spSwapAxis, 1);
  const std::int32_t offset[2] = {3, 5};
  // (3, 5) times 2 steps is (6, 10), which the axis swap exchanges into (10, 6).
  EXPECT_EQ(SetAddress(spJobOffset, offset), 1);
  EXPECT_EQ(state.Live.OffsetX, 10);
  EXPECT_EQ(state.Live.OffsetY, 6);
  // Taking the compile snapshot copies the offsets into the input and zeroes the live ones, so an
  // offset serves one compile only.
  const CompileInput input = TakeCompileSnapshot(state);
  EXPECT_EQ(input.Job.OffsetX, 10);
  EXPECT_EQ(state.Live.OffsetX, 0);
  EXPECT_EQ(state.Live.OffsetY, 0);
  // A product beyond 32 bits is refused; a null address too.
  Set(spSteps, 1000);
  // 3000000 x 1000 = 3e9, above 2147483647, so the offset is refused and stays 0.
  const std::int32_t huge[2] = {3000000, 1};
  EXPECT_EQ(SetAddress(spJobOffset, huge), 0);
  EXPECT_EQ(state.Live.OffsetX, 0);
  EXPECT_EQ(Set(spJobOffset, 0), 0);
}

TEST_F(ParameterInterfaceTest, DialogTextsSplitAtBars) {
  const struct {
    std::u16string joined;
    DialogTexts texts;
  } cases[] = {
      {u"Retry?|Link lost |Next|Start next?", {u"Retry?", u"Link lost ", u"Next", u"Start next?"}},
      {u"Start next?", {u"", u"", u"", u"Start next?"}},
      {u"Retry?|Start next?", {u"Retry?", u"", u"", u"Start next?"}},
      {u"a|b|Start next?", {u"a", u"b", u"", u"Start next?"}},
      {u"a|b|c|d|e", {u"a", u"b", u"c", u"d"}},
      {u"", {}},
  };
  for (const auto& c : cases) {
    // The last of up to four parts becomes the next-job text; earlier parts fill retry caption,
    // retry text and next-job caption from the front. A fifth part is dropped, and an empty string
    // clears all four.
    EXPECT_EQ(SetAddress(spDialogTexts, c.joined.c_str()), 1);
    EXPECT_EQ(state.Texts.RetryCaption, c.texts.RetryCaption);
    EXPECT_EQ(state.Texts.RetryText, c.texts.RetryText);
    EXPECT_EQ(state.Texts.NextJobCaption, c.texts.NextJobCaption);
    EXPECT_EQ(state.Texts.NextJobText, c.texts.NextJobText);
  }
}

TEST_F(ParameterInterfaceTest, QueriesNotListedAnswerLikeDeviceOpen) {
  for (const bool open : {true, false}) {
    link.open = open;
    // Codes without a query of their own, 0 and negatives included, answer 1 exactly when the
    // device is open.
    for (const std::int32_t code : {0, 8, 99, -1}) EXPECT_EQ(params.Get(code), open ? 1 : 0);
  }
}

TEST_F(ParameterInterfaceTest, QueriesAnswerFromTheLink) {
  host.transferring = host.paused = host.command_busy = true;
  host.job_count = 4;
  link.job_busy = true;
  EXPECT_EQ(params.Get(gqTransferring), 1);
  EXPECT_EQ(params.Get(gqPaused), 1);
  EXPECT_EQ(params.Get(gqCommandBusy), 1);
  EXPECT_EQ(params.Get(gqJobCount), 4);
  // gqJobRunning follows the link's job flag; gqCompiling stays 0 since no compile was started.
  EXPECT_EQ(params.Get(gqJobRunning), 1);
  EXPECT_EQ(params.Get(gqCompiling), 0);
  // The origin's address stays valid; the host reads the millimetres through it.
  const double origin[2] = {2.5, 4.0};
  // The two millimetre values become the origin that gqOrigin then answers with.
  SetAddress(spMoveToOrigin, origin);
  const auto* answered = reinterpret_cast<const TFPoint*>(params.Get(gqOrigin));
  EXPECT_EQ(*answered, (TFPoint{2.5, 4.0}));
}

TEST_F(ParameterInterfaceTest, CompileSettingsAreRefusedWhileCompiling) {
  // Starting a compile on the fake sets the flag that the interface sees as a running compile.
  ASSERT_TRUE(link.StartCompile());
  // A copy of the state from before, so the refused codes can be shown to change nothing.
  const TLibraryState before = state;
  const std::int32_t size[2] = {8, 8};
  const double mm[2] = {1, 1};
  const std::u16string name = u"job.egv";
  const struct {
    std::int32_t code;
    std::intptr_t value;
  } cases[] = {
      {spOriginMode, 1},
      {spSystemDPI, 500},
      {spBacklashAmend, 3},
      {spAdjustTest, 1},
      {spMainboardModel, 4},
      {spBandBuffer, reinterpret_cast<std::intptr_t>(size)},
      {spBandsDone, reinterpret_cast<std::intptr_t>(size)},
      {spHPGLFile, reinterpret_cast<std::intptr_t>(name.c_str())},
      {spHPGLSize, reinterpret_cast<std::intptr_t>(mm)},
      {spRunEgvFile, reinterpret_cast<std::intptr_t>(name.c_str())},
      {spEgvOutputFile, reinterpret_cast<std::intptr_t>(name.c_str())},
      {spRunInTest, reinterpret_cast<std::intptr_t>(mm)},
      {201, reinterpret_cast<std::intptr_t>(size)},
      {207, reinterpret_cast<std::intptr_t>(size)},
      {spJobBitmap, 1},
  };
  host.bitmaps[1] = PictureFromText({"#."});
  // Every code listed returns 0 while compiling, the bare codes 201 and 207 included.
  for (const auto& c : cases) EXPECT_EQ(Set(c.code, c.value), 0) << c.code;
  EXPECT_EQ(state.OriginMode, before.OriginMode);
  EXPECT_EQ(state.SystemDPI, before.SystemDPI);
  EXPECT_EQ(state.MainboardModel, before.MainboardModel);
  EXPECT_TRUE(state.EgvOutputFileName.empty());
  // No band buffer was allocated, and no command was sent.
  EXPECT_FALSE(params.Bands().Allocated());
  EXPECT_TRUE(link.commands.empty());
  // Job settings still change while compiling: they serve the next compile.
  EXPECT_EQ(Set(spStyle, 1), 1);
  EXPECT_EQ(state.Live.Style, 1);
  EXPECT_EQ(params.Get(gqCompiling), 1);
}

TEST_F(ParameterInterfaceTest, SourceCodesStartTheCompile) {
  host.bitmaps[7] = PictureFromText({"#.", ".#"});
  EXPECT_EQ(Set(spJobBitmap, 9), 0);  // not a bitmap, or one without size
  EXPECT_FALSE(link.compiling);
  EXPECT_EQ(Set(spJobBitmap, 7), 1);
  // Accepting the bitmap copies it into state.Picture, marks the source kind and starts a compile.
  EXPECT_TRUE(link.compiling);
  EXPECT_EQ(state.Live.SourceKind, kSourceJobPicture);
  EXPECT_EQ(state.Picture.Width, 2);
  EXPECT_EQ(Set(spJobBitmap, 7), 0);  // a compile runs already
  RunCompile();
  EXPECT_FALSE(link.compiling);

  // A null address and an empty name are both refused before any compile starts.
  EXPECT_EQ(Set(spHPGLFile, 0), 0);
  const std::u16string empty;
  EXPECT_EQ(SetAddress(spHPGLFile, empty.c_str()), 0);
  const std::u16string name = u"seal.plt";
  EXPECT_EQ(SetAddress(spHPGLFile, name.c_str()), 1);
  EXPECT_EQ(state.Live.SourceKind, kSourceHpglFile);
  EXPECT_EQ(state.HpglFileName, name);
}

TEST_F(ParameterInterfaceTest, BandBufferSizesAreChecked) {
  const struct {
    std::int32_t width, height;
    bool allocated;
  } allocations[] = {
      {0, 10, false},        {10, -1, false}, {2147483647, 2147483647, false},
      {65536, 65536, false},  // 512 MiB: beyond the limit
      {33, 2, true},
  };
  // Non-positive sizes, sizes whose byte count overflows and sizes beyond the limit return a null
  // address.
  for (const auto& a : allocations) {
    const std::int32_t size[2] = {a.width, a.height};
    const std::intptr_t address = SetAddress(spBandBuffer, size);
    EXPECT_EQ(address != 0, a.allocated) << a.width << " x " << a.height;
  }
  // 33 x 2 pixels: two rows of 8 bytes, zeroed.
  const std::int32_t size[2] = {33, 2};
  // 33 one-bit pixels fill 5 bytes, yet each row takes 8, and the new buffer is zeroed.
  auto* bits = reinterpret_cast<std::uint8_t*>(SetAddress(spBandBuffer, size));
  ASSERT_NE(bits, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bits[i], 0);
  // The size given when the bands are done must match the allocation exactly; off by one either
  // way is refused and starts no compile.
  for (const auto& wrong : {std::array{34, 2}, std::array{33, 3}, std::array{32, 2}}) {
    EXPECT_EQ(SetAddress(spBandsDone, wrong.data()), 0);
  }
  EXPECT_FALSE(link.compiling);
  // A matching size hands the 16 bytes to the picture and starts a compile.
  EXPECT_EQ(SetAddress(spBandsDone, size), 1);
  EXPECT_TRUE(link.compiling);
  EXPECT_EQ(state.Picture.Width, 33);
  EXPECT_EQ(state.Picture.Bits.size(), 16u);
  EXPECT_EQ(state.Live.SourceKind, kSourceJobPicture);
  RunCompile();
  // Released buffers compile nothing.
  SetAddress(spBandBuffer, size);
  // 0 releases the buffer; after that, finishing bands is refused even with the right size.
  EXPECT_EQ(Set(spBandsDone, 0), 1);
  EXPECT_EQ(SetAddress(spBandsDone, size), 0);
}

TEST_F(ParameterInterfaceTest, PlotterJobSizeInPixels) {
  // At 500 dpi, 25.4 mm is one inch, so 500 pixels; 50.8 mm gives 1000.
  Set(spSystemDPI, 500);
  const double mm[2] = {25.4, 50.8};
  EXPECT_EQ(SetAddress(spHPGLSize, mm), 1);
  EXPECT_EQ(state.Picture.Width, 500);
  EXPECT_EQ(state.Picture.Height, 1000);
  const double bad[2] = {-1, 1e300};
  // A negative width or an out-of-range height is refused, and the size set before stays.
  EXPECT_EQ(SetAddress(spHPGLSize, bad), 0);
  EXPECT_EQ(state.Picture.Width, 500);
}

TEST_F(ParameterInterfaceTest, PlainSettingsAndTexts) {
  const double speed = 80.5, gap = 0.25, scale[2] = {1.5, 0.5};
  SetAddress(spSpeed, &speed);
  SetAddress(spCuttingJoinGap, &gap);
  SetAddress(spJobScale, scale);
  EXPECT_EQ(state.Live.Speed, 80.5);
  EXPECT_EQ(state.Live.CuttingJoinGap, 0.25);
  EXPECT_EQ(state.Live.ScaleX, 1.5);
  EXPECT_EQ(state.Live.ScaleY, 0.5);
  // A null address is refused.
  EXPECT_EQ(Set(spSpeed, 0), 0);

  const std::u16string long_name(40, u'n');
  SetAddress(spJobName, long_name.c_str());
  // The name is cut to 31 characters and stays zero-terminated, so it reads back as a C string.
  EXPECT_EQ(std::u16string(state.Live.JobName.data()), std::u16string(31, u'n'));

  Set(spTaskPriority, 4);
  Set(spTaskPriority, 6);
  Set(spTaskPriority, -1);
  // Priorities outside the accepted range, 6 and -1 here, are ignored, so 4 stays.
  EXPECT_EQ(state.ThreadPriority, 4);
  Set(spStyle, 3);
  // Style 3 leaves the style at its default 0.
  EXPECT_EQ(state.Live.Style, 0);

  const std::u16string egv = u"out.egv";
  SetAddress(spEgvOutputFile, egv.c_str());
  // Naming an output file turns EngraveToFile on; a null address turns it off.
  EXPECT_TRUE(state.Live.EngraveToFile);
  Set(spEgvOutputFile, 0);
  EXPECT_FALSE(state.Live.EngraveToFile);
  EXPECT_EQ(Set(12345, 1), 1);  // unknown codes do nothing
}

TEST_F(ParameterInterfaceTest, HostWindowReportsTheDeviceState) {
  // With the device open, setting the host window reports device 1 then ready 1; with it closed,
  // device 0 alone.
  Set(spHostWindow, 0x1234);
  EXPECT_EQ(host.host_window, 0x1234);
  EXPECT_EQ(sink.reports, (std::vector<Report>{{eskDevice, 1}, {eskReady, 1}}));
  link.open = false;
  sink.reports.clear();
  Set(spHostWindow, 0x1234);
  EXPECT_EQ(sink.reports, (std::vector<Report>{{eskDevice, 0}}));
}

TEST_F(ParameterInterfaceTest, CommandsReachTheCommandSender) {
  link.busy_after_command = false;
  Set(spHome, 0);
  Set(spUnlockMotors, 0);
  const char raw[] = "IS1P";
  SetAddress(spRawCommand, raw);
  // Home and unlock send their fixed commands, and the raw text goes exactly as given.
  EXPECT_EQ(link.commands, (std::vector<std::string>{"IPP", "IS2P", "IS1P"}));
  // Not while a job is being sent.
  link.job_busy = true;
  // While a job is being sent, the home command is not sent.
  Set(spHome, 0);
  EXPECT_EQ(link.commands.size(), 3u);
}

TEST_F(ParameterInterfaceTest, StopWhileClosingClearsEverythingFirst) {
  state.JobText = "IVaFNSE";
  // A compiled job is queued from the current JobText, so there is something for stop to clear.
  queue.QueueCompiledJob(TJobSettings{});
  link.command_busy = true;  // the command waits in its slot
  Set(spHome, 0);
  EXPECT_TRUE(queue.AnyCommandQueued());
  link.command_busy = false;
  // Stopping with 1 sets Closing, empties the queue and aborts the waiting command once; the only
  // command sent is "I".
  EXPECT_EQ(Set(spStop, 1), 1);
  EXPECT_TRUE(state.Closing);
  EXPECT_TRUE(queue.Entries().empty());
  EXPECT_EQ(link.command_aborts, 1);
  EXPECT_EQ(link.commands, (std::vector<std::string>{"I"}));
}

}  // namespace
}  // namespace tessaroxa::jobcompiler

namespace tessaroxa::jobcompiler {
namespace {

TEST(PlaceJobAtOriginTest, ExtentsFollowTurnAndAxisSwap) {
  // A picture 3 wide and 5 high at 2 steps per pixel, centred (locate mode 1): the
  // offsets are half of (-2 x height, -2 x width), exchanged when (turn 1 or 2) differs
  // from the axis swap.
  const struct {
    std::int32_t rotate;
    bool swap;
    std::int32_t x, y;
  } cases[] = {{0, false, -5, -3}, {1, false, -3, -5}, {2, false, -3, -5},
               {3, false, -5, -3}, {1, true, -5, -3},  {0, true, -3, -5}};
  for (const auto& c : cases) {
    TJobSettings job;
    job.Steps = 2;
    job.LocateMode = 1;
    job.Rotate = c.rotate;
    job.SwapAxis = c.swap;
    // 3 x 5 pixels at 2 steps give extents of -6 and -10 before halving.
    PlaceJobAtOrigin(job, 0, 3, 5);
    EXPECT_EQ(job.OffsetX, c.x) << c.rotate << c.swap;
    EXPECT_EQ(job.OffsetY, c.y) << c.rotate << c.swap;
  }
  // Mode 6 in either origin column: (Xext - OffsetX, Yext - OffsetY).
  TJobSettings job;
  job.Steps = 1;
  job.LocateMode = 6;
  job.OffsetX = 4;
  job.OffsetY = -2;
  // At 1 step the extents are (-20, -10), so -20 - 4 = -24 and -10 + 2 = -8; origin column 1
  // follows the same rule.
  PlaceJobAtOrigin(job, 1, 10, 20);
  EXPECT_EQ(job.OffsetX, -24);
  EXPECT_EQ(job.OffsetY, -8);
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
