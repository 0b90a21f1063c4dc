// The device status texts, the pause command's face and the job commands' enabled states
// over a table whose entries name themselves ("[n]"), so a test reads which entry landed.
#include "designer/engrave_status.h"

#include <gtest/gtest.h>

#include "jobcompiler/status_report.h"

namespace tessaroxa::designer {
namespace {

using namespace jobcompiler;

// Seventeen entries, indices 0 through 16, each reading "<n>", so an expected string shows exactly
// which table index the code under test picked.
StatusTexts NamedTexts() {
  StatusTexts texts;
  for (int n = 0; n <= 16; ++n) texts.push_back(L"<" + std::to_wstring(n) + L">");
  return texts;
}

// Seconds fill the low 20 bits and the rate sits above them. For example, Finished(3725, 12) is
// 3725 | 12582912 = 12586637. Seconds over 0xFFFFF would spill into the rate, and a 32-bit shift
// keeps only 12 bits of rate.
std::uint32_t Finished(std::uint32_t seconds, std::uint32_t rate) { return seconds | rate << 20; }

// Hours and minutes appear only when nonzero, while seconds always do: 3725 s is 1 h 2 min 5 s,
// and 3600 s drops the zero minutes. 0xFFFFF = 1048575 s is 291 h (1047600 s) plus 975 s, i.e. 16
// min 15 s. The rate reads as hundredths of a percent, so 2047 gives 20.47%.
TEST(FinishedJobTextTest, HoursMinutesSecondsAndTheRate) {
  const StatusTexts texts = NamedTexts();
  struct Case {
    std::uint32_t value;
    const wchar_t* text;
  } cases[] = {
      {Finished(3725, 12), L"<9>[1<10>2<11>5<12>]\r<13>[0.12%]"},
      {Finished(59, 0), L"<9>[59<12>]\r<13>[0.00%]"},
      {Finished(3600, 100), L"<9>[1<10>0<12>]\r<13>[1.00%]"},
      {Finished(60, 2047), L"<9>[1<11>0<12>]\r<13>[20.47%]"},
      {Finished(0xFFFFF, 0), L"<9>[291<10>16<11>15<12>]\r<13>[0.00%]"},
  };
  for (const Case& c : cases) EXPECT_EQ(FinishedJobText(texts, c.value), c.text) << c.value;
}

// Zero, -1 and -2 each get a fixed text. -2 shares -1's text but raises no balloon, and only a
// packed time plays the end sound.
TEST(StatusDisplayTest, JobFinishedByThePostedValue) {
  const StatusTexts texts = NamedTexts();
  struct Case {
    std::intptr_t value;
    const wchar_t* info;
    bool balloon, sound;
  } cases[] = {
      {0, L"<8>", true, false},
      {-1, L"<14>", true, false},
      {-2, L"<14>", false, false},
      {static_cast<std::intptr_t>(Finished(59, 0)), L"<9>[59<12>]\r<13>[0.00%]", true, true},
      // A pointer-sized LParam carries the posted 32 bits; what lies above them is noise.
      {static_cast<std::intptr_t>(static_cast<std::uint32_t>(-1)), L"<14>", true, false},
  };
  // Every finished-job value must yield a text, so info is asserted present before it is
  // dereferenced.
  for (const Case& c : cases) {
    const StatusDisplay display = StatusDisplayOf(texts, eskJobFinished, c.value);
    ASSERT_TRUE(display.info.has_value()) << c.value;
    EXPECT_EQ(*display.info, c.info) << c.value;
    EXPECT_EQ(display.balloon, c.balloon) << c.value;
    EXPECT_EQ(display.playEndSound, c.sound) << c.value;
  }
}

// Progress kinds raise a balloon only at 0% and 100%, so a 50% step updates the text quietly. A
// compile start and the unknown kind 99 give no text but still a balloon.
TEST(StatusDisplayTest, EveryOtherKind) {
  const StatusTexts texts = NamedTexts();
  struct Case {
    std::int32_t kind;
    std::intptr_t value;
    std::optional<std::wstring> info;
    bool balloon;
  } cases[] = {
      {eskReady, 1, L"<3>", true},
      {eskReady, 0, L"<2>", true},
      {eskSendPercent, 0, L"<4>[0%]", true},
      {eskSendPercent, 50, L"<4>[50%]", false},
      {eskSendPercent, 100, L"<4>[100%]", true},
      {eskCompilePercent, 0, L"<15>[0%]", true},
      {eskCompilePercent, 50, L"<15>[50%]", false},
      {eskCompilePercent, 100, L"<15>[100%]", true},
      {eskStopped, 0, L"<5>", true},
      {eskPaused, 1, L"<7>", true},
      {eskPaused, 0, L"<6>", true},
      {eskCompileStarted, 0, std::nullopt, true},
      {99, 0, std::nullopt, true},
  };
  for (const Case& c : cases) {
    const StatusDisplay display = StatusDisplayOf(texts, c.kind, c.value);
    EXPECT_EQ(display.info, c.info) << c.kind << " " << c.value;
    EXPECT_EQ(display.balloon, c.balloon) << c.kind << " " << c.value;
  }
  // The compile start also asks for pending messages to be processed, a flag the table above does
  // not check.
  EXPECT_TRUE(StatusDisplayOf(texts, eskCompileStarted, 0).processMessages);
  // A written file takes its path as an extra argument, placed on a new line after entry 16.
  EXPECT_EQ(StatusDisplayOf(texts, eskFileWritten, 1, L"C:\\jobs\\seal.EGV").info,
            L"<16>\rC:\\jobs\\seal.EGV");
}

// An empty table turns every entry it lacks into an empty string, so only the bracketed numbers
// and the carriage return remain.
TEST(StatusDisplayTest, ATableCutShortGivesEmptyTexts) {
  EXPECT_EQ(StatusDisplayOf({}, eskStopped, 0).info, L"");
  EXPECT_EQ(FinishedJobText({}, Finished(59, 12)), L"[59]\r[0.12%]");
}

// A connected device picks entry 1 and pushes settings, and its icon is shown only when not
// already visible. A disconnected one gets entry 0 and neither action.
TEST(DeviceStatusDisplayTest, TheIconShowsOnlyWhenHiddenAndConnected) {
  const StatusTexts texts = NamedTexts();
  struct Case {
    bool connected, visible;
    const wchar_t* info;
    bool show, push;
  } cases[] = {
      {true, false, L"<1>", true, true},
      {true, true, L"<1>", false, true},
      {false, false, L"<0>", false, false},
      {false, true, L"<0>", false, false},
  };
  for (const Case& c : cases) {
    const DeviceDisplay display = DeviceStatusDisplay(texts, c.connected, c.visible);
    EXPECT_EQ(display.info, c.info);
    EXPECT_EQ(display.showIcon, c.show) << c.connected << c.visible;
    EXPECT_EQ(display.pushSettings, c.push) << c.connected << c.visible;
  }
}

// The first "|" ends the pause caption and the first "%" after it ends the resume caption. A
// missing separator leaves the later captions empty.
TEST(PauseCaptionsTest, SplitsAtTheBarAndThePercent) {
  struct Case {
    const wchar_t* text;
    const wchar_t *pause, *resume, *start;
  } cases[] = {
      {L"&Pause|&Resume%&Start Jobs", L"&Pause", L"&Resume", L"&Start Jobs"},
      {L"Pause", L"Pause", L"", L""},
      {L"Pause|Resume", L"Pause", L"Resume", L""},
      // A "%" before the bar belongs to the pause caption.
      {L"50%|Go%Start", L"50%", L"Go", L"Start"},
      {L"", L"", L"", L""},
  };
  for (const Case& c : cases) {
    const PauseCaptions captions = SplitPauseCaptions(c.text);
    EXPECT_EQ(captions.pause, c.pause) << c.text;
    EXPECT_EQ(captions.resume, c.resume) << c.text;
    EXPECT_EQ(captions.start, c.start) << c.text;
  }
}

// With no job running, the image is start-or-resume and the caption always carries the queue
// count, as in "[3]Start". While running, the image follows the pause flag, and the caption is
// nullopt when the current image already matches.
TEST(PauseFaceTest, ImageAndCaptionByTheJobState) {
  const PauseCaptions captions{L"Pause", L"Resume", L"Start"};
  struct Case {
    std::intptr_t jobs;
    bool running, paused;
    int current;
    int image;
    std::optional<std::wstring> caption;
  } cases[] = {
      {3, false, false, kStartOrResumeImage, kStartOrResumeImage, L"[3]Start"},
      {0, false, false, kPauseImage, kStartOrResumeImage, L"[0]Start"},
      {0, true, true, kPauseImage, kStartOrResumeImage, L"Resume"},
      {0, true, true, kStartOrResumeImage, kStartOrResumeImage, std::nullopt},
      {1, true, false, kStartOrResumeImage, kPauseImage, L"Pause"},
      {1, true, false, kPauseImage, kPauseImage, std::nullopt},
  };
  for (const Case& c : cases) {
    const PauseFace face = PauseFaceOf(captions, c.jobs, c.running, c.paused, c.current);
    EXPECT_EQ(face.image, c.image) << c.jobs << c.running << c.paused << c.current;
    EXPECT_EQ(face.caption, c.caption) << c.jobs << c.running << c.paused << c.current;
  }
}

// The five flags compare in declaration order. No device and no run enables none, and an open idle
// device enables the last two. A queued job adds the first two, while a run enables the second and
// third whatever the queue or device.
TEST(EngraveActionStatesTest, FromQueueRunAndDevice) {
  struct Case {
    std::intptr_t jobs;
    bool running, open;
    EngraveActionStates states;
  } cases[] = {
      {0, false, false, {false, false, false, false, false}},
      {0, false, true, {false, false, false, true, true}},
      {1, false, true, {true, true, false, true, true}},
      {2, true, true, {false, true, true, false, false}},
      {0, true, false, {false, true, true, false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EngraveActionStatesOf(c.jobs, c.running, c.open), c.states)
        << c.jobs << c.running << c.open;
}

}  // namespace
}  // namespace tessaroxa::designer

namespace tessaroxa::designer {
namespace {

using namespace jobcompiler;

// Swallow returns true just for a kNoJobCompiled finished report that follows certain no-job
// reasons, and at most once per reason, since a one-second job can post the same value.
TEST(NoJobReportsTest, TheReasonIsSaidAndTheOlderReportIsNoFinishedJob) {
  NoJobReports reports;
  // A failed compile: the reason, then the older report, which is swallowed once.
  EXPECT_FALSE(reports.Swallow(eskCompileStarted, 0));
  EXPECT_FALSE(reports.Swallow(eskNoJob, njrPlotterFile));
  EXPECT_TRUE(reports.Swallow(eskJobFinished, kNoJobCompiled));
  // A one-second job afterwards reports the same value: that one is shown.
  EXPECT_FALSE(reports.Swallow(eskJobFinished, kNoJobCompiled));
  // A refused laser-path file is followed by nothing to swallow.
  EXPECT_FALSE(reports.Swallow(eskNoJob, njrLaserPathFile));
  // After a laser-path refusal, the same finished value counts as a real job and is shown.
  EXPECT_FALSE(reports.Swallow(eskJobFinished, kNoJobCompiled));
  // A stopped compile says nothing, and is not shown as finished either.
  EXPECT_FALSE(reports.Swallow(eskNoJob, njrCancelled));
  // A progress report between the reason and the finished report does not cancel the swallow.
  EXPECT_FALSE(reports.Swallow(eskCompilePercent, 100));
  EXPECT_TRUE(reports.Swallow(eskJobFinished, kNoJobCompiled));
  // A new compile forgets a reason whose older report never came.
  EXPECT_FALSE(reports.Swallow(eskNoJob, njrNothingToDo));
  // Starting a compile drops the pending reason, so the finished report after it is shown.
  EXPECT_FALSE(reports.Swallow(eskCompileStarted, 0));
  EXPECT_FALSE(reports.Swallow(eskJobFinished, kNoJobCompiled));
}

// EngraverText keeps the last text shown for any kind other than a compile's start or progress, so
// compile reports cannot overwrite what the engraver last said. It starts empty.
TEST(NoJobReportsTest, TheEngraverTextIsTheLastThatWasNotACompilesOwn) {
  NoJobReports reports;
  EXPECT_EQ(reports.EngraverText(), L"");
  reports.Shown(eskReady, L"ready");
  reports.Shown(eskCompileStarted, L"ready");
  reports.Shown(eskCompilePercent, L"preparing 40");
  EXPECT_EQ(reports.EngraverText(), L"ready");
  reports.Shown(eskSendPercent, L"sending 10");
  reports.Shown(eskCompilePercent, L"preparing 100");
  EXPECT_EQ(reports.EngraverText(), L"sending 10");
  reports.Shown(eskDevice, L"absent");
  EXPECT_EQ(reports.EngraverText(), L"absent");
}

// Each reason maps to a message number and an optional second reason. Cancelled, nothing-to-do and
// the unknown 77 give no box at all.
TEST(NoJobReportsTest, BoxesByReason) {
  const struct {
    std::intptr_t reason;
    std::optional<int> text, second;
  } cases[] = {
      {njrCancelled, std::nullopt, std::nullopt},
      {njrNothingToDo, std::nullopt, std::nullopt},
      {njrPlotterFile, 16, std::nullopt},
      {njrTooLarge, 25, std::nullopt},
      {njrLaserPathFile, 19, 16},
      {njrNotWritten, 12, std::nullopt},
      {77, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<NoJobBox> box = NoJobBoxOf(c.reason);
    EXPECT_EQ(box.has_value(), c.text.has_value()) << c.reason;
    // Presence is compared first, so text and reason are read only from an existing box.
    if (!box) continue;
    EXPECT_EQ(box->text, *c.text) << c.reason;
    EXPECT_EQ(box->reason, c.second) << c.reason;
  }
}

}  // namespace
}  // namespace tessaroxa::designer
