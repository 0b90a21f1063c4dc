// Fakes for the USB link's surroundings: a clock whose sleeps only advance it, a bridge
// whose calls follow a script, and prompts that answer from a list.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "jobcompiler/usb_device.h"
#include "jobcompiler/usb_packet.h"

namespace tessaroxa::jobcompiler::test_support {

class FakeClock : public LinkClock {
 public:
  std::uint64_t NowMs() override { return now; }
  void SleepMs(std::uint32_t ms) override {
    now += ms;
    sleeps.push_back(ms);
  }
  std::uint64_t now = 100000;
  std::vector<std::uint32_t> sleeps;
};

// Takes every packet and answers status reads from a script; once the script is used
// up every read answers `idle`. Failures are scripted by count.
class FakeDevice : public Ch341Device {
 public:
  bool OpenDevice(std::int32_t) override { return true; }
  void CloseDevice(std::int32_t) override {}
  bool ResetDevice(std::int32_t) override {
    ++resets;
    return true;
  }
  bool InitParallel(std::int32_t) override {
    ++inits;
    return true;
  }
  bool EppWriteData(std::int32_t, const std::uint8_t* data, std::uint32_t& length) override {
    if (failing_writes > 0) {
      --failing_writes;
      length = 0;
      return false;
    }
    packets.emplace_back(data, data + length);
    return true;
  }
  bool GetInput(std::int32_t, std::uint32_t& status) override {
    ++reads;
    if (failing_reads > 0) {
      --failing_reads;
      return false;
    }
    if (statuses.empty()) {
      status = idle;
    } else {
      status = statuses.front();
      statuses.pop_front();
    }
    return true;
  }

  // The characters of every packet written, without frame bytes.
  std::string ReceivedText() const {
    std::string text;
    for (const auto& p : packets) text.append(p.begin() + 1, p.begin() + 31);
    return text;
  }

  std::vector<std::vector<std::uint8_t>> packets;
  std::deque<std::uint32_t> statuses;
  std::uint32_t idle = 0xCC00;  // neither busy nor running a job
  int failing_writes = 0;
  int failing_reads = 0;
  int resets = 0, inits = 0, reads = 0;
};

class ScriptedPrompt : public LinkPrompt {
 public:
  bool AskRetry(const std::u16string&, const std::u16string& text) override {
    retry_texts.push_back(text);
    if (on_retry_box) on_retry_box();
    return retry_answer;
  }
  bool AskNextJob(const std::u16string&, const std::u16string& text) override {
    next_job_texts.push_back(text);
    if (on_next_job) on_next_job();
    return next_job_answer;
  }
  bool retry_answer = true;
  bool next_job_answer = true;
  std::vector<std::u16string> retry_texts, next_job_texts;
  std::function<void()> on_retry_box, on_next_job;
};

}  // namespace tessaroxa::jobcompiler::test_support
