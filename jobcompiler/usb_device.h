// What the USB link needs from its surroundings, so that its protocol runs without the
// platform: the bridge chip's calls, a clock that also sleeps, and the boxes that ask
// the user. The Win32 shell passes the device library, the system clock and message
// boxes; tests pass fakes.
#pragma once

#include <cstdint>
#include <string>

namespace tessaroxa::jobcompiler {

// The calls of the bridge chip's device library, each with the device index 0-7.
class Ch341Device {
 public:
  virtual ~Ch341Device() = default;
  virtual bool OpenDevice(std::int32_t index) = 0;
  virtual void CloseDevice(std::int32_t index) = 0;
  virtual bool ResetDevice(std::int32_t index) = 0;
  virtual bool InitParallel(std::int32_t index) = 0;
  // length: in, the bytes to write; out, the bytes written.
  virtual bool EppWriteData(std::int32_t index, const std::uint8_t* data,
                            std::uint32_t& length) = 0;
  virtual bool GetInput(std::int32_t index, std::uint32_t& status) = 0;
};

class LinkClock {
 public:
  virtual ~LinkClock() = default;
  virtual std::uint64_t NowMs() = 0;
  virtual void SleepMs(std::uint32_t ms) = 0;
};

// The library's own boxes. Each answers true for Retry (the retry box) or OK (the
// next-job question).
class LinkPrompt {
 public:
  virtual ~LinkPrompt() = default;
  virtual bool AskRetry(const std::u16string& caption, const std::u16string& text) = 0;
  virtual bool AskNextJob(const std::u16string& caption, const std::u16string& text) = 0;
};

}  // namespace tessaroxa::jobcompiler
