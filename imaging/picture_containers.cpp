/*
 * Finds and unwraps the PNG data held in the system's picture records. UnpackZipBitmap restores a
 * PNG whose first four signature bytes were replaced. MeasurePngStream walks chunk headers to find
 * where a PNG ends, and ReadPngBlock uses it after stepping over a block's count word. The two
 * Seek functions place a stream on a preview's PngBlock, so ReadPngBlock can be called next.
 */
#include "imaging/picture_containers.h"

#include <algorithm>
#include <array>

#include "imaging/stream_bytes.h"

namespace tessaroxa::imaging {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 0x50, 0x4E, 0x47,
                                                       0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<std::uint8_t, 4> kZipBitmapMagic = {0xE6, 0x59, 0x5A, 0x49};
constexpr std::int64_t kSealFilePresenceAt = 208;
constexpr std::int64_t kDocumentPreviewOffsetAt = 12;
// PNG limits a chunk's data to 2^31 - 1 bytes.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

std::uint32_t BigEndian32(const std::uint8_t* b) {
  return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
         static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

// Reads the 32-bit word at `at`; nullopt when it is outside the stream.
std::optional<std::uint32_t> WordAt(ByteStream& stream, std::int64_t at) {
  // Bounds are checked before seeking, so a word that would run past the end gives nullopt rather
  // than a short read.
  if (at < 0 || at + 4 > stream.Size() || stream.Seek(at) != at) return std::nullopt;
  return ReadU32Le(stream);
}

}  // namespace

bool UnpackZipBitmap(std::span<const std::uint8_t> zip_bitmap, std::vector<std::uint8_t>& png) {
  // The size check covers all eight bytes that the two comparisons read.
  if (zip_bitmap.size() < kPngSignature.size() ||
      !std::equal(kZipBitmapMagic.begin(), kZipBitmapMagic.end(), zip_bitmap.begin()) ||
      !std::equal(kPngSignature.begin() + 4, kPngSignature.end(), zip_bitmap.begin() + 4)) {
    return false;
  }
  png.assign(zip_bitmap.begin(), zip_bitmap.end());
  std::copy_n(kPngSignature.begin(), 4, png.begin());
  return true;
}

std::uint64_t MeasurePngStream(ByteStream& stream) {
  const std::int64_t start = stream.Position();
  const std::int64_t size = stream.Size();
  std::uint64_t length = 0;
  std::array<std::uint8_t, 8> buffer{};
  if (stream.Read(buffer.data(), 8) == 8 && buffer == kPngSignature) {
    std::int64_t at = start + 8;
    while (true) {
      if (stream.Seek(at) != at || stream.Read(buffer.data(), 8) != 8) break;
      const std::uint32_t data_length = BigEndian32(buffer.data());
      // A length above the PNG limit ends the walk, and the result stays 0.
      if (data_length > kMaxChunkLength) break;
      // length, type, data, CRC
      const std::int64_t chunk_end = at + 12 + static_cast<std::int64_t>(data_length);
      if (chunk_end > size) break;
      // The count runs through the end chunk's CRC: a PNG with IHDR (13 bytes), one 100-byte IDAT
      // and IEND measures 8 + 25 + 112 + 12 = 157.
      if (std::equal(buffer.begin() + 4, buffer.end(), "IEND")) {
        length = static_cast<std::uint64_t>(chunk_end - start);
        break;
      }
      at = chunk_end;
    }
  }
  // The position is restored on every path, whether or not an end chunk was found.
  stream.Seek(start);
  return length;
}

bool ReadPngBlock(ByteStream& stream, std::vector<std::uint8_t>& png) {
  // The count word's value is not used; the length comes from walking the chunks after it.
  if (!ReadU32Le(stream)) return false;
  const std::uint64_t length = MeasurePngStream(stream);
  if (length == 0) return false;
  png.resize(static_cast<std::size_t>(length));
  return stream.Read(png.data(), png.size()) == png.size();
}

bool SeekSealFilePreview(ByteStream& stream) {
  const auto presence = WordAt(stream, kSealFilePresenceAt);
  if (!presence || *presence == 0) return false;
  // The PngBlock starts right after the presence word, at 212.
  return stream.Seek(kSealFilePresenceAt + 4) == kSealFilePresenceAt + 4;
}

bool SeekDocumentPreview(ByteStream& stream) {
  const auto offset = WordAt(stream, kDocumentPreviewOffsetAt);
  if (!offset || *offset == 0) return false;
  // The word at the stored offset is the presence word, and the block follows it.
  const auto presence = WordAt(stream, *offset);
  if (!presence || *presence == 0) return false;
  const std::int64_t block = std::int64_t{*offset} + 4;
  return stream.Seek(block) == block;
}

}  // namespace tessaroxa::imaging
