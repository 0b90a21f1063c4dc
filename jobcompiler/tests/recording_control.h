// The job compiler's control surface as the tests of its hosts fake it: records every
// call with the numbers behind the addresses it is handed (read during the call, as the
// compiler copies them), and plays the compiler's part where a host relies on it: the
// origin after a move, a band buffer, a compiling flag for a number of polls, and the
// answers a test sets.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "jobcompiler/job_picture.h"
#include "jobcompiler/points.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::jobcompiler::test_support {

// One call a host made.
struct ControlCall {
  std::int32_t Code = 0;
  std::intptr_t Raw = 0;
  std::vector<double> Numbers;  // what an address pointed to

  // The value as a table of cases holds it: the raw value, but a speed passed by address
  // in hundredths.
  std::intptr_t Kept() const {
    const bool speed = Code == spSpeed || Code == spCuttingJoinGap;
    return speed && !Numbers.empty() ? std::lround(Numbers[0] * 100) : Raw;
  }
};

class RecordingControl : public ControlSurface {
 public:
  std::intptr_t Set(std::int32_t code, std::intptr_t value) override {
    ControlCall call{code, value, NumbersBehind(code, value)};
    if (code == spMoveToOrigin && value != 0) origin = TFPoint{call.Numbers[0], call.Numbers[1]};
    calls.push_back(std::move(call));
    const std::intptr_t result = Answer(code, value);
    if (after_set) after_set(code);
    return result;
  }
  std::intptr_t Get(std::int32_t code) override {
    if (code == gqCompiling && compiling_polls > 0) {
      --compiling_polls;
      return 1;
    }
    if (const auto answer = queries.find(code); answer != queries.end()) return answer->second;
    if (code == gqOrigin && origin) return reinterpret_cast<std::intptr_t>(&*origin);
    return 0;
  }

  // The code and kept value of every call.
  std::vector<std::pair<std::int32_t, std::intptr_t>> Pushes() const {
    std::vector<std::pair<std::int32_t, std::intptr_t>> pushes;
    for (const ControlCall& call : calls) pushes.emplace_back(call.Code, call.Kept());
    return pushes;
  }
  std::vector<std::int32_t> Codes() const {
    std::vector<std::int32_t> codes;
    for (const ControlCall& call : calls) codes.push_back(call.Code);
    return codes;
  }
  const ControlCall* Find(std::int32_t code) const {
    for (const ControlCall& call : calls) {
      if (call.Code == code) return &call;
    }
    return nullptr;
  }
  const ControlCall* FindLast(std::int32_t code) const {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
      if (call->Code == code) return &*call;
    }
    return nullptr;
  }
  std::ptrdiff_t IndexOf(std::int32_t code) const {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].Code == code) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }
  std::size_t Count(std::int32_t code) const {
    std::size_t n = 0;
    for (const ControlCall& call : calls) n += call.Code == code ? 1 : 0;
    return n;
  }
  // The kept value of the first call with the code.
  std::intptr_t Value(std::int32_t code) const {
    if (const ControlCall* call = Find(code)) return call->Kept();
    ADD_FAILURE() << "not pushed: " << code;
    return -1;
  }
  // The kept value of the last call with the code.
  std::intptr_t Last(std::int32_t code) const {
    if (const ControlCall* call = FindLast(code)) return call->Kept();
    ADD_FAILURE() << "not pushed: " << code;
    return -1;
  }
  // The numbers behind the last address pushed with the code.
  std::vector<double> LastNumbers(std::int32_t code) const {
    if (const ControlCall* call = FindLast(code)) return call->Numbers;
    ADD_FAILURE() << "not pushed: " << code;
    return {};
  }
  void Clear() { calls.clear(); }

  std::vector<ControlCall> calls;
  // What Set answers: the code's entry in answers, else the compiler's part for the band
  // buffer and handed-over bitmaps, else answer.
  std::map<std::int32_t, std::intptr_t> answers;
  std::intptr_t answer = 1;
  // What Get answers: compiling for compiling_polls polls, else the query's entry, else
  // the origin after a move, else 0.
  std::map<std::int32_t, std::intptr_t> queries;
  int compiling_polls = 0;
  std::optional<TFPoint> origin;
  // The band buffer is handed out (and kept here as the host fills it) unless refused.
  bool give_buffer = true;
  JobPicture band_picture;
  // Reads a handed-over bitmap during the call (the Windows tests set it); without it a
  // bitmap is taken unread.
  std::function<std::optional<JobPicture>(std::intptr_t bitmap)> read_picture;
  JobPicture job_picture;  // the last handed-over bitmap read
  // Runs after each call is recorded and answered, while the host waits.
  std::function<void(std::int32_t code)> after_set;

 private:
  static std::vector<double> NumbersBehind(std::int32_t code, std::intptr_t value) {
    if (value == 0) return {};
    const auto* doubles = reinterpret_cast<const double*>(value);
    const auto* ints = reinterpret_cast<const std::int32_t*>(value);
    switch (code) {
      case spSpeed:
      case spCuttingJoinGap:
        return {doubles[0]};
      case spJobScale:
      case spHPGLSize:
      case spMoveToOrigin:
      case spRunInTest:
        return {doubles[0], doubles[1]};
      case spJobOffset:
      case spBandBuffer:
      case spBandsDone:
        return {double(ints[0]), double(ints[1])};
      default:
        if (code > spLocateFrame) return {double(ints[0]), double(ints[1])};
        return {};
    }
  }

  std::intptr_t Answer(std::int32_t code, std::intptr_t value) {
    if (const auto given = answers.find(code); given != answers.end()) return given->second;
    switch (code) {
      case spBandBuffer: {
        if (!give_buffer) return 0;
        const auto* size = reinterpret_cast<const std::int32_t*>(value);
        // Its memory is kept from job to job, as the compiler's is.
        band_picture.Width = size[0];
        band_picture.Height = size[1];
        band_picture.Bits.assign(RowStride(size[0]) * static_cast<std::size_t>(size[1]), 0);
        return reinterpret_cast<std::intptr_t>(band_picture.Bits.data());
      }
      case spBandsDone:
        if (value == 0) {
          band_picture.Width = band_picture.Height = 0;
          band_picture.Bits.clear();
        }
        return value != 0 && !band_picture.Bits.empty() ? 1 : 0;
      case spJobBitmap: {
        if (!read_picture) return answer;
        std::optional<JobPicture> picture = read_picture(value);
        if (!picture) return 0;
        job_picture = std::move(*picture);
        return 1;
      }
      default:
        return answer;
    }
  }
};

}  // namespace tessaroxa::jobcompiler::test_support
