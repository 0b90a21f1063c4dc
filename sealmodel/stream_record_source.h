// A record source over a framework stream: record readers check every count against
// the bytes the stream has left before they read or allocate.
#pragma once

#include <cstdint>

#include "framework/stream.h"
#include "sealmodel/record_source.h"

namespace tessaroxa::sealmodel {

class StreamSource final : public RecordSource {
 public:
  explicit StreamSource(framework::TStream& stream) : stream_(stream) {}
  std::uint64_t Remaining() override {
    const std::int64_t left = stream_.Size() - stream_.Position();
    return left > 0 ? static_cast<std::uint64_t>(left) : 0;
  }
  bool Read(void* buffer, std::size_t count) override { return stream_.ReadBuffer(buffer, count); }

 private:
  framework::TStream& stream_;
};

}  // namespace tessaroxa::sealmodel
