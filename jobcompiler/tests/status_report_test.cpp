/*
 * Checks the status reports a host receives: the window message number, the packed job-finished
 * value, the waiting values, device presence, compile and send percentages, and the file-written
 * report. A RecordingSink keeps every post, so each test compares kinds and values in order. The
 * job-finished rows show the packing: seconds in the low 20 bits, and an error rate shifted left
 * by 20 that never reaches bit 31, so a finished value stays positive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "jobcompiler/file_written_report.h"
#include "jobcompiler/progress_report.h"
#include "jobcompiler/status_report.h"
#include "jobcompiler/tests/recording_sink.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::RecordingSink;

// 0x466 is 0x400 plus 102, the sum the test name gives.
TEST(StatusReportTest, MessageNumberIsWmUserPlus102) { EXPECT_EQ(WM_ENGRAVER_STATUS, 0x466u); }

// Seconds above 50 lose 10, 0 becomes 1, and the count stops at 2^20 - 1. The rate is resent times
// 300000 divided by bytes. A rate that truncates to 0 is reported as 100, and only the low 12 bits
// are kept. 2100 is replaced by 2047 because 2100 << 20 would pass bit 31.
TEST(StatusReportTest, JobFinishedValues) {
  const struct {
    std::int64_t seconds, resent, bytes;
    std::int32_t value;
  } cases[] = {
      {70, 0, 3000, 60},  // 10 less above 50
      {50, 0, 3000, 50},
      {51, 0, 3000, 41},
      {0, 0, 3000, 1},                     // less than a second
      {12, 1, 3000, 12 + (100 << 20)},     // 1 in 3000 bytes: 100
      {12, 1, 3000000, 12 + (100 << 20)},  // rounds to 0, reported as 100
      {12, 3, 3000, 12 + (300 << 20)},
      {12, 20, 3000, 12 + (2000 << 20)},
      {12, 1000, 30000, 12 + (1808 << 20)},  // 10000: one resent packet per 30 bytes
      {12, 5000, 3000, 12 + (288 << 20)},    // 500000, of which the low 12 bits
      {12, 7, 1000, 12 + (2047 << 20)},      // 2100 would set bit 31
      {1 << 22, 0, 3000, (1 << 20) - 1},
      {12, 5, 0, 12},  // no bytes: no rate
  };
  for (const auto& c : cases) {
    const std::int32_t value = JobFinishedValue(c.seconds, c.resent, c.bytes);
    EXPECT_EQ(value, c.value) << c.seconds << " s, " << c.resent << " of " << c.bytes;
    EXPECT_GT(value, 0);
  }
}

// Several of these reach 2048 or more, such as 21 (2100) and 273 (27300, whose low 12 bits are
// 2724).
TEST(StatusReportTest, ErrorRatesThatWouldSetBitThirtyOneStayPositive) {
  // 2048 in the low 12 bits of the rate would make the value negative: "still waiting".
  for (std::int64_t resent : {21LL, 40LL, 136LL, 137LL, 273LL, 1000LL, 1000000000000LL}) {
    EXPECT_GT(JobFinishedValue(600, resent, 3000), 0) << resent;
  }
}

// Minus the number of whole hundreds, but at least 1, so a value of 0 polls still reads as
// waiting.
TEST(StatusReportTest, WaitingValuesCountHundredsOfPolls) {
  EXPECT_EQ(JobWaitingValue(100), -1);
  EXPECT_EQ(JobWaitingValue(200), -2);
  EXPECT_EQ(JobWaitingValue(24000), -240);
  EXPECT_EQ(JobWaitingValue(0), -1);
}

// Present posts device 1 then ready 1. Absent posts only device 0.
TEST(StatusReportTest, DevicePresence) {
  RecordingSink sink;
  ReportDevicePresence(sink, true);
  ReportDevicePresence(sink, false);
  EXPECT_EQ(sink.reports,
            (std::vector<RecordingSink::Report>{{eskDevice, 1}, {eskReady, 1}, {eskDevice, 0}}));
}

// Begin posts 0, and each Advance posts only when the rounded percent changes. 1, 2 and 3 of 8
// give 12.5, 25 and 37.5, which round to 12, 25 and 38; Complete then posts 100.
TEST(StatusReportTest, CompilePercentIsPostedWhenItsRoundedValueChanges) {
  RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  progress.Begin(8);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(progress.Advance(1));
  progress.Complete();
  // 12.5 -> 12, 25, 37.5 -> 38, then the remainder: 100.
  EXPECT_EQ(sink.ValuesOf(eskCompilePercent), (std::vector<std::intptr_t>{0, 12, 25, 38, 100}));

  sink.reports.clear();
  // Begin posts 0 again for the new total even though 0 was the last value from the first run,
  // since the reports were cleared.
  progress.Begin(1000);
  EXPECT_TRUE(progress.Advance(1));   // 0.1 rounds to 0: nothing new
  EXPECT_TRUE(progress.Advance(4));   // 0.5 rounds to 0 (halves to even)
  EXPECT_TRUE(progress.Advance(10));  // 1.5 rounds to 2
  EXPECT_EQ(sink.ValuesOf(eskCompilePercent), (std::vector<std::intptr_t>{0, 2}));
}

// Once cancel is set, Advance returns false without counting, so Done stays at 1, and Complete
// posts no 100.
TEST(StatusReportTest, CancelledProgressStopsCountingAndNeverReachesHundred) {
  RecordingSink sink;
  std::atomic<bool> cancel{false};
  CompileProgress progress(sink, cancel);
  progress.Begin(4);
  EXPECT_TRUE(progress.Advance(1));
  cancel = true;
  EXPECT_FALSE(progress.Advance(1));
  progress.Complete();
  EXPECT_EQ(progress.Done(), 1);
  EXPECT_EQ(sink.ValuesOf(eskCompilePercent), (std::vector<std::intptr_t>{0, 25}));
}

// After a Restart the first value is always posted; after that only a larger one is. The repeated
// 0 and the 2 after 3 are dropped, and the second Restart lets 0 through again.
TEST(StatusReportTest, SendPercentIsPostedWhenItGrowsAndFirstForEachJob) {
  RecordingSink sink;
  SendProgressReport send;
  send.Restart();
  for (std::int32_t percent : {0, 0, 3, 2, 3, 50, 100}) send.Post(sink, percent);
  send.Restart();
  send.Post(sink, 0);
  EXPECT_EQ(sink.ValuesOf(eskSendPercent), (std::vector<std::intptr_t>{0, 3, 50, 100, 0}));
}

// The posted pointer refers to the report's own copy, so it stays readable after the caller reuses
// its string. The next Post replaces that copy.
TEST(StatusReportTest, FileWrittenNameStaysUntilTheNextReport) {
  RecordingSink sink;
  FileWrittenReport report;
  std::u16string name = u"C:\\Jobs\\seal.EGV";
  ASSERT_TRUE(report.Post(sink, name));
  name.assign(u"overwritten by the caller");
  ASSERT_EQ(sink.reports.size(), 1u);
  EXPECT_EQ(sink.reports[0].first, eskFileWritten);
  const auto* posted = reinterpret_cast<const char16_t*>(sink.reports[0].second);
  EXPECT_EQ(std::u16string(posted), u"C:\\Jobs\\seal.EGV");
  report.Post(sink, u"second.EGV");
  EXPECT_EQ(std::u16string(report.FileName()), u"second.EGV");
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
