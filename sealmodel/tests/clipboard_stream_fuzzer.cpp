// Private clipboard blocks, dropped-file lists and picture headers as another process
// may leave them. The reader must stay inside the bytes, and every record it hands out
// must read whole as a record again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "sealmodel/clipboard_stream.h"
#include "sealmodel/element_record.h"
#include "sealmodel/seal_record.h"

namespace sm = tessaroxa::sealmodel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The same bytes as a dropped-file list, the other block a paste reads.
  if (const auto name = sm::FirstDroppedName(std::span<const std::uint8_t>(data, size))) {
    const std::size_t length = name->wide ? name->wideName.size() : name->narrowName.size();
    if (length == 0 || length > sm::kMaxDroppedNameLength) std::abort();
  }
  // And as a picture's header: any size it gives is one a picture can have.
  if (const auto dib = sm::PackedDibSize(std::span<const std::uint8_t>(data, size))) {
    if (!dib->Known()) std::abort();
  }
  const auto content = sm::ReadClipboardStream(std::span<const std::uint8_t>(data, size));
  if (!content) return 0;
  for (std::span<const std::uint8_t> record : content->seals) {
    sm::SpanSource source(record);
    sm::SealData seal;
    std::vector<sm::StoredElement> elements;
    if (!sm::ReadSealRecord(source, sm::kGroupIdVersion, seal, elements) || source.Remaining() != 0)
      std::abort();
  }
  if (content->IsElement()) {
    sm::SpanSource source(content->element);
    sm::ElementData element;
    sm::ElementPictures pictures;
    if (!sm::ReadElementRecord(source, element, pictures) || source.Remaining() != 0) std::abort();
  }
  return 0;
}
