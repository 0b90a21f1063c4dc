// Records every setting pushed to the job compiler, with the numbers behind the
// addresses it is handed (read during the call, as the compiler copies them), and keeps
// the origin as the compiler does after a move.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engraveplugin/compiler_params.h"
#include "jobcompiler/points.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin::test_support {

class PushRecorder : public CompilerParams {
 public:
  std::intptr_t Set(std::int32_t code, std::intptr_t value) override {
    using namespace jobcompiler;
    std::intptr_t kept = value;
    std::vector<double> numbers;
    const auto* doubles = reinterpret_cast<const double*>(value);
    if (code == spSpeed || code == spCuttingJoinGap) {
      // Speeds in hundredths, so that a table can hold them as integers.
      kept = std::lround(doubles[0] * 100);
      numbers = {doubles[0]};
    }
    if (code == spMoveToOrigin || code == spRunInTest) numbers = {doubles[0], doubles[1]};
    if (code == spMoveToOrigin) origin = TFPoint{doubles[0], doubles[1]};
    calls.emplace_back(code, kept);
    call_numbers.push_back(std::move(numbers));
    return answer;
  }
  std::intptr_t Get(std::int32_t code) override {
    if (code != jobcompiler::gqOrigin || !origin) return 0;
    return reinterpret_cast<std::intptr_t>(&*origin);
  }
  std::vector<std::int32_t> Codes() const {
    std::vector<std::int32_t> codes;
    for (const auto& call : calls) codes.push_back(call.first);
    return codes;
  }
  // The first value pushed with the code.
  std::intptr_t Value(std::int32_t code) const {
    for (const auto& call : calls) {
      if (call.first == code) return call.second;
    }
    ADD_FAILURE() << "not pushed: " << code;
    return -1;
  }
  // The last value pushed with the code.
  std::intptr_t Last(std::int32_t code) const {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
      if (call->first == code) return call->second;
    }
    ADD_FAILURE() << "not pushed: " << code;
    return -1;
  }
  // The numbers behind the last address pushed with the code.
  std::vector<double> LastNumbers(std::int32_t code) const {
    for (std::size_t i = calls.size(); i-- > 0;) {
      if (calls[i].first == code) return call_numbers[i];
    }
    ADD_FAILURE() << "not pushed: " << code;
    return {};
  }
  void Clear() {
    calls.clear();
    call_numbers.clear();
  }

  std::vector<std::pair<std::int32_t, std::intptr_t>> calls;
  std::vector<std::vector<double>> call_numbers;
  std::optional<jobcompiler::TFPoint> origin;
  std::intptr_t answer = 1;
};

}  // namespace tessaroxa::engraveplugin::test_support
