// The data of a hand-over message, from any process on the desktop: the path is kept
// only as far as a refusal needs, a path let through to the disk holds nothing the
// platform could take for a device or a stream, and a box shows a bounded name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "designer/handed_documents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa::designer;
  std::vector<wchar_t> chars(size / 2 + 1);
  for (std::size_t i = 0; i + 1 < size; i += 2)
    chars[i / 2] = static_cast<wchar_t>(data[i] | data[i + 1] << 8);
  // The message counts bytes of two-byte characters; here a character is as wide as the
  // build's, and an odd byte stays odd.
  const HandedData handed = HandedPathOf(chars.data(), size / 2 * sizeof(wchar_t) + size % 2);
  if (handed.valid != (size % 2 == 0)) __builtin_trap();
  if (handed.path.size() > kMaxDocumentPath + 1) __builtin_trap();
  if (CheckDocumentPath(handed.path) == PathRefusal::kNone) {
    if (handed.path.size() > kMaxDocumentPath) __builtin_trap();
    for (std::size_t i = 0; i < handed.path.size(); ++i) {
      const wchar_t c = handed.path[i];
      if (c < 0x20 || c == L'"' || c == L'|' || c == L'<' || c == L'>' || c == L'*')
        __builtin_trap();
      if (c == L':' && i != 1 && !(handed.path.starts_with(L"\\\\?\\") && i == 5)) __builtin_trap();
    }
  }
  if (ShownPath(handed.path).size() > kMaxDocumentPath) __builtin_trap();
  return 0;
}
