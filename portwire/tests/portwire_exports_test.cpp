// Drives the stand-in through its exports the way the engraver link does: the link's
// packet exchange over an adapter of the seven calls, with a fake clock so that no test
// sleeps.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "jobcompiler/job_transfer.h"
#include "jobcompiler/packet_link.h"
#include "jobcompiler/tests/fake_link.h"
#include "jobcompiler/tests/recording_sink.h"
#include "portwire/portwire.h"
#include "portwire/tests/stand_in_host_win.h"

namespace tessaroxa::jobcompiler {
namespace {

class PortwireDevice : public Ch341Device {
 public:
  bool OpenDevice(std::int32_t index) override {
    return CH341OpenDevice(static_cast<ULONG>(index)) != INVALID_HANDLE_VALUE;
  }
  void CloseDevice(std::int32_t index) override { CH341CloseDevice(static_cast<ULONG>(index)); }
  bool ResetDevice(std::int32_t index) override {
    return CH341ResetDevice(static_cast<ULONG>(index)) != FALSE;
  }
  bool InitParallel(std::int32_t index) override {
    return CH341InitParallel(static_cast<ULONG>(index), 1) != FALSE;
  }
  // The length goes in as the byte count to write and comes back as whatever the export left in n,
  // whether or not the call succeeded.
  bool EppWriteData(std::int32_t index, const std::uint8_t* data, std::uint32_t& length) override {
    ULONG n = length;
    const bool ok =
        CH341EppWriteData(static_cast<ULONG>(index), const_cast<std::uint8_t*>(data), &n) != FALSE;
    length = n;
    return ok;
  }
  // status is written even when the call fails; it is 0 unless the export set value.
  bool GetInput(std::int32_t index, std::uint32_t& status) override {
    ULONG value = 0;
    const bool ok = CH341GetInput(static_cast<ULONG>(index), &value) != FALSE;
    status = value;
    return ok;
  }
};

using test_support::Received;

// The first index 0-7 whose status answers with the engraver's signature.
std::int32_t FindEngraver(Ch341Device& device) {
  // Scans indexes 0-7 in order, so the lowest index that opens and answers with the signature
  // wins, and that device is left open. A device that opens but fails the status read or the
  // signature check is closed before the next index. A failed reset does not skip the index. Gives
  // -1 when no index matches.
  for (std::int32_t i = 0; i < 8; ++i) {
    if (!device.OpenDevice(i)) continue;
    device.ResetDevice(i);
    std::uint32_t status = 0;
    if (device.GetInput(i, status) && IsEngraverSignature(status)) return i;
    device.CloseDevice(i);
  }
  return -1;
}

std::atomic<int> g_events[4];
VOID CALLBACK CountPlugEvent(ULONG event) {
  if (event < 4) ++g_events[event];
}

// Members are built in declaration order, and watch and link hold references to the members above
// them. Moving watch or link higher would hand them objects not yet constructed.
struct PortwireTest : testing::Test {
  void SetUp() override {
    // Index 0 attached from the start; the others are the test's.
    for (ULONG i = 1; i < 8; ++i) PortwireDetach(i);
    if (Received(0) == "<none>") PortwireAttach(0);
    link.SetDeviceIndex(0);
  }
  void Send(const std::string& text) {
    transfer.text = text;
    // Positions count from 1. After one 30-byte packet the position is 31, as the retry test
    // expects.
    transfer.position = 1;
    SendJobPackets(link, transfer, sink, nullptr, closing);
  }

  PortwireDevice device;
  test_support::FakeClock clock;
  test_support::ScriptedPrompt prompt;
  test_support::RecordingSink sink;
  DialogTexts texts{u"Engraver", u"No answer ", u"", u""};
  std::atomic<bool> closing{false};
  StallWatch watch{clock, prompt, texts, closing};
  PacketLink link{device, clock, watch, closing};
  TransferState transfer;
};

TEST_F(PortwireTest, JobIsStreamedWholeAndEnds) {
  const std::string before = Received(0);
  const std::string job = "ICV2450321R100S0B100E" + std::string(50, 'a') +
                          "DRjU"
                          "FNSE";
  Send(job);
  // The expected bytes are the job padded with 'F' up to 30 bytes for each packet PacketCount
  // gives.
  std::string padded = job;
  padded.resize(PacketCount(job.size()) * 30, 'F');
  EXPECT_EQ(Received(0), before + padded);
  const JobEndWait wait = WaitForJobEnd(link, watch, clock, transfer, sink, nullptr, closing);
  EXPECT_TRUE(wait.ended);
  EXPECT_GT(JobEndValue(wait, 3, link.ResentPackets(), static_cast<std::int64_t>(job.size())), 0);
  // The bare distances go on along y, the axis the start sequence named last.
  LONG x = 0, y = 0;
  ASSERT_TRUE(PortwireHeadPosition(0, &x, &y));
  EXPECT_EQ(x, 110);
  EXPECT_EQ(y, 150);
  // Room for 4 segments of 4 values each; the job must leave exactly one laser-on segment.
  LONG values[4 * 4] = {};
  EXPECT_EQ(PortwireLaserSegments(0, values, 4), 1);
}

TEST_F(PortwireTest, WritesFailingThreeTimesBringUpTheRetryBox) {
  ASSERT_TRUE(PortwireFailWrites(0, 3));
  Send("IPP");
  EXPECT_EQ(prompt.retry_texts, std::vector<std::u16string>{u"No answer 0"});
  // Three failed writes raise one retry box with count 0, and the packet still goes, moving the
  // position from 1 to 31.
  EXPECT_EQ(transfer.position, 31u);
}

TEST_F(PortwireTest, BusyEngraverIsPolledUntilItTakesThePacket) {
  ASSERT_TRUE(PortwireHoldBusy(0, 4));
  Send("IT100S1PF");
  // One sleep of 2, then a sleep of 5 for each of the four busy answers.
  EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{2, 5, 5, 5, 5}));
}

TEST_F(PortwireTest, LowerIndexIsUsedAndPowerCycleIsSeenOnce) {
  ASSERT_TRUE(PortwireAttach(3));
  EXPECT_EQ(FindEngraver(device), 0);
  ASSERT_TRUE(PortwireDetach(0));
  EXPECT_EQ(FindEngraver(device), 3);
  ASSERT_TRUE(PortwirePowerCycle(3));
  std::uint32_t status = 0;
  ASSERT_TRUE(device.GetInput(3, status));
  // The back-from-reset flag shows in the first status read after the power cycle only.
  EXPECT_TRUE(IsBackFromReset(status));
  ASSERT_TRUE(device.GetInput(3, status));
  EXPECT_FALSE(IsBackFromReset(status));
  // Index 5 was detached in SetUp, so it has no received text and gives -1.
  EXPECT_EQ(PortwireReceivedText(5, nullptr, 0), -1);
}

TEST_F(PortwireTest, PlugEventsReachTheCallbackFromAnotherThread) {
  ASSERT_TRUE(CH341SetDeviceNotify(1, nullptr, CountPlugEvent));
  const int arrived = g_events[3], removed = g_events[0];
  ASSERT_TRUE(PortwireAttach(1));
  EXPECT_EQ(g_events[3], arrived + 1);
  ASSERT_TRUE(PortwireDetach(1));
  EXPECT_EQ(g_events[0], removed + 1);
  // With the callback cleared, the next attach must leave the arrival count unchanged.
  CH341SetDeviceNotify(1, nullptr, nullptr);
  PortwireAttach(1);
  EXPECT_EQ(g_events[3], arrived + 1);
  // Index 8 is past the 0-7 range and is refused.
  EXPECT_FALSE(CH341SetDeviceNotify(8, nullptr, CountPlugEvent));
}

TEST_F(PortwireTest, NullAndOutOfRangeArgumentsFailCleanly) {
  EXPECT_EQ(CH341OpenDevice(9), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(CH341EppWriteData(0, nullptr, nullptr));
  ULONG length = 32;
  EXPECT_FALSE(CH341EppWriteData(0, nullptr, &length));
  EXPECT_FALSE(CH341GetInput(0, nullptr));
  EXPECT_FALSE(PortwireHeadPosition(0, nullptr, nullptr));
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
