// Hand-made PNG streams of any header, for the tests of the PNG rule: rows are
// stored unfiltered and deflated with zlib.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaroxa::imaging::test_support {

inline void AppendBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void AppendChunk(std::vector<std::uint8_t>& png, const char* type,
                        const std::vector<std::uint8_t>& data) {
  AppendBe32(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  AppendBe32(png,
             static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// `rows` holds height rows of packed samples, each row_bytes long.
inline std::vector<std::uint8_t> MakePng(std::uint32_t width, std::uint32_t height, int depth,
                                         int colour_type, const std::vector<std::uint8_t>& rows,
                                         const std::vector<std::uint8_t>& plte = {}) {
  std::vector<std::uint8_t> png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<std::uint8_t> ihdr;
  AppendBe32(ihdr, width);
  AppendBe32(ihdr, height);
  ihdr.insert(ihdr.end(),
              {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colour_type), 0, 0, 0});
  AppendChunk(png, "IHDR", ihdr);
  if (!plte.empty()) AppendChunk(png, "PLTE", plte);
  const std::size_t row_bytes = rows.size() / height;
  std::vector<std::uint8_t> raw;
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);  // filter type None
    raw.insert(raw.end(), rows.begin() + static_cast<std::ptrdiff_t>(row_bytes * y),
               rows.begin() + static_cast<std::ptrdiff_t>(row_bytes * (y + 1)));
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  compress(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packed_size);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

// A 1 x 1 grey PNG whose next chunk, of `type`, declares `declared` bytes and is cut
// off after `present` of them: the file ends there, so a decoder that takes the
// declared length at its word allocates it for nothing.
inline std::vector<std::uint8_t> PngWithLyingChunk(const char* type, std::uint32_t declared,
                                                   std::size_t present = 0) {
  std::vector<std::uint8_t> png = MakePng(1, 1, 8, 0, {0x80});
  std::vector<std::uint8_t> header;
  header.assign(png.begin(), png.begin() + 33);  // the signature and the header chunk
  AppendBe32(header, declared);
  header.insert(header.end(), type, type + 4);
  for (std::size_t i = 0; i < present; ++i) header.push_back(i == 0 ? 'T' : 0);
  return header;
}

// The chunk kinds a decoder holds in memory whole when it reads them: texts, palette
// suggestions, calibrations, profiles, and one no decoder knows.
inline constexpr const char* kHeldChunkTypes[] = {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL",
                                                  "sCAL", "iCCP", "eXIf", "zzZz"};

}  // namespace tessaroxa::imaging::test_support
