/*
 * Drives SimulatedEngraver the way the link does, writing 32-byte packets and reading one status
 * word after each, then checks the text it kept, its status words, its head position and its laser
 * segments. Bad packets, busy holds, power cycles and bridge resets are checked through the words
 * that ReadStatus gives next. EngraverBank is tested on attaching, detaching and injected read and
 * write faults by index, and EngraversAtStart on its parsing.
 */
#include <gtest/gtest.h>

#include <string>

#include "jobcompiler/usb_packet.h"
#include "portwire/engraver_bank.h"
#include "portwire/simulated_engraver.h"

namespace tessaroxa::portwire {
namespace {

using jobcompiler::BuildPacket;
using jobcompiler::Packet;
using jobcompiler::PacketCount;

// Writes the text's packets, reading the status after each as the link does.
std::vector<std::uint32_t> SendText(SimulatedEngraver& engraver, const std::string& text) {
  std::vector<std::uint32_t> acks;
  for (std::size_t i = 0; i < PacketCount(text.size()); ++i) {
    // Each packet carries 30 characters of text, so packet i starts at text position 1 + 30 * i,
    // for example 31 for the second.
    const Packet p = BuildPacket(text, 1 + 30 * i);
    EXPECT_TRUE(engraver.Write(p.data(), 32));
    acks.push_back(engraver.ReadStatus());
  }
  return acks;
}

TEST(SimulatedEngraverTest, JobIsReceivedAndEndsWithTheTextDoneWord) {
  SimulatedEngraver engraver;
  EXPECT_EQ(engraver.ReadStatus(), kStatusIdle);
  const std::string job =
      "ICV2450321R100S0B100E"
      "DRjBjLjTjU"
      "FNSE";
  // The 35-character job needs two packets, and the second is filled with 25 'F' to reach 60.
  EXPECT_EQ(SendText(engraver, job), (std::vector<std::uint32_t>{kStatusIdle, kStatusIdle}));
  EXPECT_EQ(engraver.Received(), job + std::string(60 - job.size(), 'F'));
  EXPECT_EQ(engraver.ReadStatus(), kStatusTextDone);  // job-running bit clear, once
  EXPECT_EQ(engraver.ReadStatus(), kStatusIdle);
  EXPECT_EQ(engraver.Head(), (HeadPoint{100, 100}));
  ASSERT_EQ(engraver.Segments().size(), 4u);
  EXPECT_EQ(engraver.Segments()[0].to, (HeadPoint{110, 100}));
  EXPECT_EQ(engraver.Segments()[2].to, (HeadPoint{100, 110}));
}

TEST(SimulatedEngraverTest, JobStillRunningKeepsTheRunningBit) {
  SimulatedEngraver engraver;
  // The 64 characters take three packets, and no end word is sent, so the job stays open.
  SendText(engraver, "IV2450321G001R100S0B100E" + std::string(40, 'a'));  // no end yet
  EXPECT_EQ(engraver.ReadStatus(), kStatusIdle);
  EXPECT_EQ(engraver.ReadStatus() & jobcompiler::kStatusJobRunning, jobcompiler::kStatusJobRunning);
}

TEST(SimulatedEngraverTest, BadPacketsAreRefusedAndAnsweredOnce) {
  SimulatedEngraver engraver;
  Packet p = BuildPacket("IPP", 1);
  // Flipping a bit of the checksum byte, which is byte 31, is enough to break the packet; Write
  // still accepts the bytes.
  p[31] ^= 1;
  EXPECT_TRUE(engraver.Write(p.data(), 32));
  EXPECT_EQ(engraver.ReadStatus(), kStatusBadPacket);
  p = BuildPacket("IPP", 1);
  // A first byte of 1 with the checksum recomputed over bytes 0 to 30 makes a packet whose
  // checksum is good, and it must still be refused.
  p[0] = 1;
  p[31] = jobcompiler::Crc8(p.data(), 31);
  engraver.Write(p.data(), 32);
  EXPECT_EQ(engraver.ReadStatus(), kStatusBadPacket);
  EXPECT_EQ(engraver.ReadStatus(), kStatusIdle);
  EXPECT_TRUE(engraver.Received().empty());
  EXPECT_EQ(engraver.BadPackets(), 2u);
  // Only full 32-byte writes are taken; 31 bytes make Write return false.
  EXPECT_FALSE(engraver.Write(p.data(), 31));
}

TEST(SimulatedEngraverTest, CommandsMoveTheHead) {
  SimulatedEngraver engraver;
  // "IPP" padded to exactly 30 fills the first packet, so the commands after it arrive in a packet
  // of their own.
  SendText(engraver, "IPP" + std::string(27, 'F') + "R100Bzz|qS1PF");
  EXPECT_EQ(engraver.Head(), (HeadPoint{100, 552}));
  SendText(engraver, "IT100S1PF");
  EXPECT_EQ(engraver.Head(), (HeadPoint{100, 452}));
  // "IPP" alone sends the head back to the origin and drops the segments recorded so far.
  SendText(engraver, "IPP");
  EXPECT_EQ(engraver.Head(), (HeadPoint{0, 0}));
  EXPECT_TRUE(engraver.Segments().empty());
}

TEST(SimulatedEngraverTest, BusyHoldAndPowerCycle) {
  SimulatedEngraver engraver;
  // HoldBusy(2) answers busy for exactly two reads, then idle.
  engraver.HoldBusy(2);
  EXPECT_EQ(engraver.ReadStatus(), kStatusBusy);
  EXPECT_EQ(engraver.ReadStatus(), kStatusBusy);
  EXPECT_EQ(engraver.ReadStatus(), kStatusIdle);
  SendText(engraver, "IT100S1PF");
  engraver.PowerCycle();
  EXPECT_EQ(engraver.ReadStatus(), kStatusPowerCycled);
  EXPECT_TRUE(jobcompiler::IsBackFromReset(kStatusPowerCycled));
  EXPECT_EQ(engraver.ReadStatus(), kStatusIdle);
  EXPECT_EQ(engraver.Head(), (HeadPoint{0, 0}));
}

TEST(SimulatedEngraverTest, BridgeResetDropsTheTextDoneWordButNotThePowerCycle) {
  SimulatedEngraver engraver;
  SendText(engraver, "IPP");
  // A reset with no power cycle pending drops the waiting text-done word, but a pending
  // power-cycled word is still reported after the next reset.
  engraver.ResetBridge();
  EXPECT_EQ(engraver.ReadStatus(), kStatusIdle);  // the signature reads again
  engraver.PowerCycle();
  engraver.ResetBridge();
  EXPECT_EQ(engraver.ReadStatus(), kStatusPowerCycled);
}

TEST(SimulatedEngraverTest, StatusWordsMatchTheLinksSignature) {
  for (std::uint32_t s : {kStatusIdle, kStatusBusy, kStatusBadPacket, kStatusPowerCycled}) {
    EXPECT_TRUE(jobcompiler::IsEngraverSignature(s)) << std::hex << s;
  }
  // Idle must not carry the busy bit, and text-done must not carry the job-running bit.
  EXPECT_EQ(kStatusIdle & jobcompiler::kStatusBusy, 0u);
  EXPECT_EQ(kStatusTextDone & jobcompiler::kStatusJobRunning, 0u);
}

TEST(EngraverBankTest, AttachDetachAndFaults) {
  // One engraver is attached at start, so index 1 does not open until it is attached, and
  // attaching the present index 0 again fails.
  EngraverBank bank(1);
  EXPECT_TRUE(bank.Open(0));
  EXPECT_FALSE(bank.Open(1));
  EXPECT_FALSE(bank.Open(8));
  EXPECT_FALSE(bank.Attach(0));
  EXPECT_TRUE(bank.Attach(1));
  // The next two writes fail and report a length of 0; the third goes through with all 32 bytes.
  EXPECT_TRUE(bank.FailWrites(0, 2));
  const Packet p = BuildPacket("IPP", 1);
  std::uint32_t length = 32;
  EXPECT_FALSE(bank.Write(0, p.data(), length));
  EXPECT_EQ(length, 0u);
  length = 32;
  EXPECT_FALSE(bank.Write(0, p.data(), length));
  length = 32;
  EXPECT_TRUE(bank.Write(0, p.data(), length));
  EXPECT_EQ(length, 32u);
  EXPECT_TRUE(bank.FailReads(0, 1));
  std::uint32_t status = 0;
  EXPECT_FALSE(bank.Read(0, status));
  EXPECT_TRUE(bank.Read(0, status));
  // Received gives something that is empty after the detach, so it is dereferenced only while
  // index 0 is attached.
  EXPECT_EQ(*bank.Received(0), "IPP" + std::string(27, 'F'));
  EXPECT_TRUE(bank.Detach(0));
  EXPECT_FALSE(bank.Read(0, status));
  EXPECT_FALSE(bank.Received(0));
  EXPECT_FALSE(bank.Detach(0));
}

TEST(EngraverBankTest, EngraversAtStart) {
  // Null, empty, "9" and the two-digit "12" all give the default of 1; only "0" and "2" are taken
  // as counts here.
  EXPECT_EQ(EngraversAtStart(nullptr), 1);
  EXPECT_EQ(EngraversAtStart("0"), 0);
  EXPECT_EQ(EngraversAtStart("2"), 2);
  EXPECT_EQ(EngraversAtStart("9"), 1);
  EXPECT_EQ(EngraversAtStart("12"), 1);
  EXPECT_EQ(EngraversAtStart(""), 1);
}

}  // namespace
}  // namespace tessaroxa::portwire
