/*
 * These tests cover the helpers that find or rebuild a PNG inside a larger container.
 * UnpackZipBitmap turns a marked buffer back into a PNG in a separate output, and ReadPngBlock
 * reads a PNG from a stream by walking its chunks. The two preview seekers leave a stream just
 * past a nonzero presence word, and MemoryStream clamps its seeks and grows when written. FakePng
 * gives the tests a chunk layout of exact, known sizes.
 */
#include "imaging/picture_containers.h"

#include <gtest/gtest.h>

#include "imaging/byte_writer.h"
#include "imaging/memory_stream.h"

namespace tessaroxa::imaging {
namespace {

// The chunk structure of a PNG (the measuring does not look at CRCs or pixels).
Bytes FakePng(std::size_t data_bytes) {
  Bytes png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  // Each chunk is a big-endian length, a four-letter type, then `length` filler bytes plus four
  // more where the CRC would sit, so a chunk takes 12 + length bytes.
  auto chunk = [&](const char* type, std::size_t length) {
    for (int shift = 24; shift >= 0; shift -= 8)
      png.push_back(static_cast<std::uint8_t>(length >> shift));
    png.insert(png.end(), type, type + 4);
    png.resize(png.size() + length + 4, 0x33);
  };
  chunk("IHDR", 13);
  // FakePng(n) is therefore 8 + 25 + (12 + n) + 12 = 57 + n bytes, and its IDAT length word starts
  // at byte 33.
  chunk("IDAT", data_bytes);
  chunk("IEND", 0);
  return png;
}

TEST(ZipBitmapTest, RestoresThePngSignatureInACopy) {
  Bytes zip = FakePng(5);
  // These bytes replace the first four signature bytes. The result must be accepted, while a real
  // PNG signature and a 6-byte buffer must be refused.
  zip[0] = 0xE6;
  zip[1] = 'Y';
  zip[2] = 'Z';
  zip[3] = 'I';
  const Bytes original = zip;
  Bytes png;
  ASSERT_TRUE(UnpackZipBitmap(zip, png));
  EXPECT_EQ(png, FakePng(5));
  // The input must stay untouched, so the signature is rebuilt only in `png`.
  EXPECT_EQ(zip, original);
  EXPECT_FALSE(UnpackZipBitmap(FakePng(5), png));
  EXPECT_FALSE(UnpackZipBitmap(Bytes(zip.begin(), zip.begin() + 6), png));
}

TEST(PngBlockTest, ReadsUpToTheEndChunkWhateverTheCountSays) {
  // The stored count is ignored whether it is 0, too small or the largest word. Only the IEND
  // chunk ends the read.
  for (std::uint32_t count : {0u, 57u, 0xFFFFFFFFu}) {
    // The three leading bytes and Seek(3) check that reading starts at the current position. The
    // two trailing 9s must be left unread, so the position ends two bytes before the end.
    Bytes stream_bytes = {1, 2, 3};
    AppendU32Le(stream_bytes, count);
    const Bytes png = FakePng(10);
    stream_bytes.insert(stream_bytes.end(), png.begin(), png.end());
    stream_bytes.insert(stream_bytes.end(), {9, 9});
    MemoryStream stream(stream_bytes);
    stream.Seek(3);
    Bytes read;
    ASSERT_TRUE(ReadPngBlock(stream, read)) << count;
    EXPECT_EQ(read, png);
    EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(stream_bytes.size() - 2));
  }
}

TEST(PngBlockTest, TruncatedOrLyingChunksFail) {
  Bytes block;
  AppendU32Le(block, 0);
  Bytes png = FakePng(10);
  // Cutting 3 bytes off the IEND chunk's CRC slot leaves the last chunk incomplete.
  png.erase(png.end() - 3, png.end());
  block.insert(block.end(), png.begin(), png.end());
  MemoryStream truncated(block);
  Bytes read;
  EXPECT_FALSE(ReadPngBlock(truncated, read));

  Bytes lying;
  AppendU32Le(lying, 0);
  Bytes huge = FakePng(1);
  // This is the most significant byte of the IDAT length, so the length becomes at least
  // 0x7F000000.
  huge[8 + 25 + 0] = 0x7F;  // IDAT length far past the end
  lying.insert(lying.end(), huge.begin(), huge.end());
  MemoryStream lying_stream(lying);
  EXPECT_FALSE(ReadPngBlock(lying_stream, read));
  MemoryStream empty;
  EXPECT_FALSE(ReadPngBlock(empty, read));
}

TEST(PreviewTest, SealFilePreviewFollowsAPresenceWordAt208) {
  // The presence word goes at offset 208. A true result leaves the stream at 208 + 4 = 212, while
  // a zero word or a 100-byte file is refused.
  Bytes file(208, 0);
  file[0] = '.';
  AppendU32Le(file, 1);
  MemoryStream with(file);
  ASSERT_TRUE(SeekSealFilePreview(with));
  EXPECT_EQ(with.Position(), 212);
  PutU32Le(file, 208, 0);
  MemoryStream without(file);
  EXPECT_FALSE(SeekSealFilePreview(without));
  MemoryStream short_file(Bytes(100, 1));
  EXPECT_FALSE(SeekSealFilePreview(short_file));
}

TEST(PreviewTest, DocumentPreviewAtTheOffsetStoredAt12) {
  Bytes file(300, 0);
  // The word at 12 gives where the presence word lies, so a hit leaves the stream at 250 + 4 =
  // 254.
  PutU32Le(file, 12, 250);
  PutU32Le(file, 250, 1);
  MemoryStream with(file);
  ASSERT_TRUE(SeekDocumentPreview(with));
  EXPECT_EQ(with.Position(), 254);

  const struct {
    const char* what;
    std::uint32_t offset;
    std::uint32_t presence;
  } cases[] = {{"offset 0", 0, 1},
               {"presence 0", 250, 0},
               {"offset past the end", 298, 1},
               {"offset far past the end", 0xFFFFFFFF, 1}};
  for (const auto& c : cases) {
    Bytes f(300, 0);
    PutU32Le(f, 12, c.offset);
    // The sum is taken in 64 bits so that 0xFFFFFFFF + 4 does not wrap. The presence word is
    // written only where all four bytes fit in the 300.
    if (std::uint64_t{c.offset} + 4 <= f.size()) PutU32Le(f, c.offset, c.presence);
    MemoryStream s(f);
    EXPECT_FALSE(SeekDocumentPreview(s)) << c.what;
  }
}

TEST(MemoryStreamTest, SeeksClampAndWritesGrow) {
  MemoryStream s;
  const std::uint8_t bytes[] = {1, 2, 3};
  EXPECT_EQ(s.Write(bytes, 3), 3u);
  // Seeking past the end clamps to the size, 3, and a negative seek clamps to 0. A 5-byte read
  // then returns only the 3 bytes there.
  EXPECT_EQ(s.Seek(10), 3);
  EXPECT_EQ(s.Seek(-5), 0);
  std::uint8_t read[5] = {};
  EXPECT_EQ(s.Read(read, 5), 3u);
  s.Seek(2);
  // Writing at 2 overwrites one byte and appends two: {1, 2} + {1, 2, 3}.
  s.Write(bytes, 3);
  EXPECT_EQ(s.bytes(), (Bytes{1, 2, 1, 2, 3}));
}

}  // namespace
}  // namespace tessaroxa::imaging
