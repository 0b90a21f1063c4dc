// A status sink that keeps every report.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "jobcompiler/status_report.h"

namespace tessaroxa::jobcompiler::test_support {

// Reports are kept in the order they arrive, so a test can compare the whole sequence or filter it
// by kind.
class RecordingSink : public StatusSink {
 public:
  using Report = std::pair<TEngraverStatusKind, std::intptr_t>;

  // Always accepts, so the code under test never sees a refused post.
  bool PostStatus(TEngraverStatusKind kind, std::intptr_t value) override {
    reports.emplace_back(kind, value);
    return true;
  }

  // Values of one kind in posting order; empty if that kind was never posted.
  std::vector<std::intptr_t> ValuesOf(TEngraverStatusKind kind) const {
    std::vector<std::intptr_t> values;
    for (const auto& [k, v] : reports) {
      if (k == kind) values.push_back(v);
    }
    return values;
  }

  std::vector<Report> reports;
};

}  // namespace tessaroxa::jobcompiler::test_support
