/*
 * Tests the USB packet format and the link that sends a job through a fake device, clock and
 * prompt. BuildPacket puts 30 characters of the text, starting at a 1-based position, after a zero
 * byte, pads a short tail with 'F', and ends with a CRC-8 over the first 31 bytes. SendPacket
 * writes one packet and reads the status word. It then moves on by 30, resends after an error,
 * backs off while busy, or resets the bridge and asks the user after failed transfers.
 * SendJobPackets and WaitForJobEnd drive a whole job and its end wait, and StallWatch asks before
 * giving up on a silent device.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "jobcompiler/job_transfer.h"
#include "jobcompiler/packet_link.h"
#include "jobcompiler/tests/fake_link.h"
#include "jobcompiler/tests/recording_sink.h"
#include "jobcompiler/usb_packet.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::FakeClock;
using test_support::FakeDevice;
using test_support::RecordingSink;
using test_support::ScriptedPrompt;

// The check value over the nine digits pins the polynomial and its settings. A null, empty buffer
// gives 0.
TEST(UsbPacketTest, Crc8CheckValue) {
  const std::string digits = "123456789";
  EXPECT_EQ(Crc8(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 0xA1);
  EXPECT_EQ(Crc8(nullptr, 0), 0);
}

// 31 characters need two packets, because each carries 30. The second starts at position 31 and
// holds the last 'E' followed by 29 padding 'F's. Byte 31 of each packet is the CRC of bytes 0 to
// 30.
TEST(UsbPacketTest, ThirtyOneCharactersTakeTwoPackets) {
  const std::string text = "IV2450321G001B" + std::string(13, 'a') + "FNSE";
  ASSERT_EQ(text.size(), 31u);
  EXPECT_EQ(PacketCount(text.size()), 2u);
  EXPECT_EQ(PacketCount(30), 1u);
  EXPECT_EQ(PacketCount(0), 0u);

  const Packet first = BuildPacket(text, 1);
  const Packet second = BuildPacket(text, 31);
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(std::string(first.begin() + 1, first.begin() + 31), text.substr(0, 30));
  EXPECT_EQ(second[0], 0);
  EXPECT_EQ(std::string(second.begin() + 1, second.begin() + 31), "E" + std::string(29, 'F'));
  for (const Packet& p : {first, second}) EXPECT_EQ(p[31], Crc8(p.data(), 31));
}

// 0x80CE00 fails, so bits above the low 16 are part of the comparison. Of the two signatures, only
// 0xEF00 counts as back from reset.
TEST(UsbPacketTest, StatusWords) {
  EXPECT_TRUE(IsEngraverSignature(0xCE00));
  EXPECT_TRUE(IsEngraverSignature(0xEF00));
  EXPECT_FALSE(IsEngraverSignature(0x80CE00));
  EXPECT_FALSE(IsEngraverSignature(0x0000));
  EXPECT_TRUE(IsBackFromReset(0xEF00));
  EXPECT_FALSE(IsBackFromReset(0xCE00));
}

// A link over the fakes, with one transfer.
struct LinkFixture : testing::Test {
  // The link is given device 0 before any send.
  LinkFixture() { link.SetDeviceIndex(0); }

  void Start(std::string text) {
    transfer.text = std::move(text);
    // Positions are 1-based, so 1 is the first character.
    transfer.position = 1;
  }

  FakeClock clock;
  FakeDevice device;
  ScriptedPrompt prompt;
  DialogTexts texts{u"Engraver", u"No answer ", u"Next", u"Start the next job?"};
  std::atomic<bool> closing{false};
  // watch and link are built from the members declared above them. Members initialize in
  // declaration order, so these two must stay below the ones they take.
  StallWatch watch{clock, prompt, texts, closing};
  PacketLink link{device, clock, watch, closing};
  TransferState transfer;
  RecordingSink sink;
};

using PacketLinkTest = LinkFixture;

// Each good packet sleeps 2 once and advances 30. The 45 characters arrive as 60 bytes, with 15
// 'F's of padding.
TEST_F(PacketLinkTest, GoodPacketMovesOnByThirty) {
  Start(std::string(45, 'R'));
  EXPECT_EQ(link.SendPacket(transfer), 0u);
  EXPECT_EQ(transfer.position, 31u);
  EXPECT_EQ(link.SendPacket(transfer), 0u);
  EXPECT_EQ(transfer.position, 61u);
  EXPECT_EQ(device.ReceivedText(), std::string(45, 'R') + std::string(15, 'F'));
  EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{2, 2}));
}

// The 0xCF00 status leaves the position unchanged and counts one resend, so the first two packets
// written are identical. The next two sends then finish both packets.
TEST_F(PacketLinkTest, PacketErrorSendsTheSamePacketAgainAndCountsIt) {
  Start(std::string(30, 'a') + "b");
  device.statuses = {0xCF00};
  link.SendPacket(transfer);
  EXPECT_EQ(transfer.position, 1u);
  EXPECT_EQ(link.ResentPackets(), 1);
  link.SendPacket(transfer);
  link.SendPacket(transfer);
  EXPECT_EQ(device.packets.size(), 3u);
  EXPECT_EQ(device.packets[0], device.packets[1]);
  EXPECT_EQ(transfer.position, 61u);
}

// Four busy answers follow the usual sleep of 2. Up to position 1024 each busy wait is 5; from
// 1025 on, the wait grows by 5 each time. In every case the packet still advances 30 once the busy
// answers run out.
TEST_F(PacketLinkTest, BusyBackOffGrowsOnlyAfterTheFirst1024Bytes) {
  const struct {
    std::size_t position;
    std::vector<std::uint32_t> sleeps;
  } cases[] = {
      {1, {2, 5, 5, 5, 5}},
      {1024, {2, 5, 5, 5, 5}},
      {1025, {2, 5, 10, 15, 20}},
  };
  for (const auto& c : cases) {
    FakeClock clock;
    FakeDevice device;
    StallWatch watch{clock, prompt, texts, closing};
    PacketLink link{device, clock, watch, closing};
    link.SetDeviceIndex(0);
    TransferState transfer;
    transfer.text = std::string(2000, 'B');
    transfer.position = c.position;
    device.statuses = {0xEE00, 0xEE00, 0xEE00, 0xEE00};
    EXPECT_EQ(link.SendPacket(transfer), 0u);
    EXPECT_EQ(clock.sleeps, c.sleeps) << c.position;
    EXPECT_EQ(transfer.position, c.position + 30);
  }
}

// With 12 busy answers the growing wait is capped at 50, so the last two sleeps are both 50.
TEST_F(PacketLinkTest, BackOffStopsGrowingAtFiftyMs) {
  Start(std::string(2000, 'B'));
  transfer.position = 1500;
  device.statuses.assign(12, 0xEE00);
  link.SendPacket(transfer);
  EXPECT_EQ(clock.sleeps.back(), 50u);
  EXPECT_EQ(clock.sleeps[clock.sleeps.size() - 2], 50u);
}

// Each of the five failed writes resets and reinitializes the bridge, and the box appears once,
// after the third. The sixth write succeeds, so exactly one packet arrives and the position moves
// on.
TEST_F(PacketLinkTest, FailedWritesResetTheBridgeAndAskOnEveryThirdFailure) {
  Start("IPPF");
  device.failing_writes = 5;
  EXPECT_EQ(link.SendPacket(transfer), 0u);
  EXPECT_EQ(device.resets, 5);
  EXPECT_EQ(device.inits, 5);
  EXPECT_EQ(prompt.retry_texts, std::vector<std::u16string>{u"No answer 0"});
  EXPECT_EQ(device.packets.size(), 1u);
  EXPECT_EQ(transfer.position, 31u);
}

// Answering cancel after the third failure returns kPacketGivenUp, marks the transfer aborted, and
// writes nothing.
TEST_F(PacketLinkTest, CancelInTheRetryBoxGivesThePacketUp) {
  Start("IPPF");
  device.failing_writes = 3;
  prompt.retry_answer = false;
  EXPECT_EQ(link.SendPacket(transfer), kPacketGivenUp);
  EXPECT_TRUE(transfer.aborted);
  EXPECT_TRUE(device.packets.empty());
}

// Three failed reads cost three resets and one box, just as failed writes do.
TEST_F(PacketLinkTest, FailedReadsAreRetriedLikeWrites) {
  Start("IPPF");
  device.failing_reads = 3;
  EXPECT_EQ(link.SendPacket(transfer), 0u);
  EXPECT_EQ(prompt.retry_texts.size(), 1u);
  EXPECT_EQ(device.resets, 3);
  EXPECT_EQ(device.packets.size(), 1u);
}

// While closing, the retry box is never shown and counts as cancel, so at most three resets happen
// before the packet is given up.
TEST_F(PacketLinkTest, ClosingAbandonsThePacketWithoutBoxes) {
  Start("IPPF");
  device.failing_writes = 1000;
  closing = true;
  transfer.aborted = false;
  // The write fails; the retry box is not shown while closing and cancels.
  EXPECT_EQ(link.SendPacket(transfer), kPacketGivenUp);
  EXPECT_TRUE(prompt.retry_texts.empty());
  EXPECT_LE(device.resets, 3);
}

using JobTransferTest = LinkFixture;

// 89 characters make three packets, and the last is padded with one 'F'. The percentages are
// posted before each packet from the characters already sent: 30 of 89 rounds to 34 and 60 of 89
// to 67. No 100 is posted here.
TEST_F(JobTransferTest, SendsTheWholeJobWithGrowingPercentages) {
  Start(std::string(85, 'B') + "FNSE");  // 89 characters: three packets
  SendJobPackets(link, transfer, sink, nullptr, closing);
  EXPECT_EQ(device.ReceivedText(), transfer.text + "F");
  EXPECT_EQ(sink.ValuesOf(eskSendPercent), (std::vector<std::intptr_t>{0, 34, 67}));
}

// Of the statuses 0xCE00, 0xCF00, 0xCE00, the middle one forces a resend, so three packets are
// written. The end wait then sees two running polls and ends on the third. 70 seconds report as
// 60.
TEST_F(JobTransferTest, ResentPacketIsCountedInTheEndReport) {
  Start(std::string(60, 'B'));
  device.statuses = {0xCE00, 0xCF00, 0xCE00};
  SendJobPackets(link, transfer, sink, nullptr, closing);
  EXPECT_EQ(device.packets.size(), 3u);
  EXPECT_EQ(link.ResentPackets(), 1);
  device.statuses = {0xCE00, 0xCE00};  // running twice more, then done
  const JobEndWait wait = WaitForJobEnd(link, watch, clock, transfer, sink, nullptr, closing);
  EXPECT_TRUE(wait.ended);
  EXPECT_EQ(wait.polls, 3);
  // 1 of 60 bytes: trunc(300000 / 60) = 5000, of which the low 12 bits: 904.
  EXPECT_EQ(JobEndValue(wait, 70, link.ResentPackets(), 60), 60 | (904 << 20));
}

// A job that never ends uses up kMaxEndPolls with one waiting report per hundred polls: 240
// reports from -1 to -240. An unfinished wait gives an end value of 0.
TEST_F(JobTransferTest, WaitingForTheEndReportsEveryHundredPolls) {
  Start("IPPF");
  device.idle = 0xCE00;  // the job never ends
  const JobEndWait wait = WaitForJobEnd(link, watch, clock, transfer, sink, nullptr, closing);
  EXPECT_FALSE(wait.ended);
  EXPECT_EQ(wait.polls, kMaxEndPolls);
  const auto waiting = sink.ValuesOf(eskJobFinished);
  ASSERT_EQ(waiting.size(), 240u);
  EXPECT_EQ(waiting.front(), -1);
  EXPECT_EQ(waiting.back(), -240);
  EXPECT_EQ(JobEndValue(wait, 100, 0, 4), 0);
}

// Zero is also the result when the last read failed or when the poll count goes past the limit.
TEST_F(JobTransferTest, EndAfterAFailedLastReadReportsZero) {
  JobEndWait wait;
  wait.polls = 10;
  wait.ended = true;
  wait.last_read_ok = false;
  EXPECT_EQ(JobEndValue(wait, 5, 0, 100), 0);
  wait.last_read_ok = true;
  EXPECT_EQ(JobEndValue(wait, 5, 0, 100), 5);
  wait.polls = 24001;
  EXPECT_EQ(JobEndValue(wait, 5, 0, 100), 0);
}

// One resend per 30 bytes gives a rate of 10000, whose low 12 bits are 1808.
TEST_F(JobTransferTest, OneResentPacketPerThirtyBytesReports1808) {
  JobEndWait wait{10, true, true};
  EXPECT_EQ(JobEndValue(wait, 12, 1000, 30000), 12 | (1808 << 20));
}

// 7999 ms after Arm the watch keeps waiting. At 8000 a pause holds off the box, and the next
// unpaused check asks. Answering retry keeps watching, and another 8000 ms must pass before the
// next box. Answering cancel returns kClearAll and stops the watch, after which an inactive check
// is kIdle.
TEST(StallWatchTest, StallLongerThan8sAsksAndCancelClearsEverything) {
  FakeClock clock;
  ScriptedPrompt prompt;
  DialogTexts texts{u"Engraver", u"No answer ", u"", u""};
  std::atomic<bool> closing{false};
  StallWatch watch(clock, prompt, texts, closing);
  watch.Arm();
  clock.now += 7999;
  EXPECT_EQ(watch.Check(true, false), StallCheck::kWatching);
  clock.now += 1;
  EXPECT_EQ(watch.Check(true, true), StallCheck::kWatching);  // held by a pause
  EXPECT_TRUE(prompt.retry_texts.empty());
  prompt.retry_answer = true;
  EXPECT_EQ(watch.Check(true, false), StallCheck::kWatching);
  EXPECT_EQ(prompt.retry_texts, std::vector<std::u16string>{u"No answer 1"});
  clock.now += 8000;
  prompt.retry_answer = false;
  EXPECT_EQ(watch.Check(true, false), StallCheck::kClearAll);
  EXPECT_FALSE(watch.Watching());
  EXPECT_EQ(watch.Check(false, false), StallCheck::kIdle);
}

// While closing, a stall clears everything without a box. The watch stays armed because the
// closing itself ends it.
TEST(StallWatchTest, ClosingShowsNoBoxAndClears) {
  FakeClock clock;
  ScriptedPrompt prompt;
  DialogTexts texts;
  std::atomic<bool> closing{true};
  StallWatch watch(clock, prompt, texts, closing);
  watch.Arm();
  clock.now += 9000;
  EXPECT_EQ(watch.Check(true, false), StallCheck::kClearAll);
  EXPECT_TRUE(prompt.retry_texts.empty());
  EXPECT_TRUE(watch.Watching());  // ended by the closing itself
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
