// Seal records as documents and the clipboard deliver them, read under either version
// rule. The reader must stay inside the bytes, and whatever it accepts must write back
// to a record that reads back to the same seal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "sealmodel/seal_record.h"

namespace sm = tessaroxa::sealmodel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the version: the newest, or an older one without group ids.
  const std::uint32_t version = (data[0] & 1) ? sm::kGroupIdVersion : sm::kGroupIdVersion - 1;
  sm::SpanSource source(std::span<const std::uint8_t>(data + 1, size - 1));
  sm::SealData seal;
  std::vector<sm::StoredElement> elements;
  if (!sm::ReadSealRecord(source, version, seal, elements)) return 0;
  tessaroxa::Bytes written;
  sm::WriteSealRecord(seal, elements, written);
  sm::SpanSource again(written);
  sm::SealData reread;
  std::vector<sm::StoredElement> reelements;
  if (!sm::ReadSealRecord(again, sm::kGroupIdVersion, reread, reelements) || again.Remaining() != 0)
    std::abort();
  tessaroxa::Bytes rewritten;
  sm::WriteSealRecord(reread, reelements, rewritten);
  if (rewritten != written || !(reread == seal)) std::abort();
  return 0;
}
