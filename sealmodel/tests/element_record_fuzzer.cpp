// Element records as documents and the clipboard deliver them. The reader must stay
// inside the bytes, and whatever it accepts must write back to a record that reads back
// to the same element.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "sealmodel/element_record.h"

namespace sm = tessaroxa::sealmodel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sm::SpanSource source(std::span<const std::uint8_t>(data, size));
  sm::ElementData element;
  sm::ElementPictures pictures;
  if (!sm::ReadElementRecord(source, element, pictures)) return 0;
  tessaroxa::Bytes written;
  sm::WriteElementRecord(element, pictures, written);
  sm::SpanSource again(written);
  sm::ElementData reread;
  sm::ElementPictures repictures;
  if (!sm::ReadElementRecord(again, reread, repictures) || again.Remaining() != 0) std::abort();
  // NaN geometry values compare unequal; compare the bytes they write instead.
  tessaroxa::Bytes rewritten;
  sm::WriteElementRecord(reread, repictures, rewritten);
  if (rewritten != written || repictures != pictures) std::abort();
  return 0;
}
