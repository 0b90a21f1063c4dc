// Pictures made byte by byte that declare far more than they hold, or whose records
// cannot be walked: shared by the native decoder tests and the load exports' tests.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/byte_writer.h"
#include "imaging/tests/test_pictures.h"

namespace tessaroxa::imaging::test_support {

// A BMP with a 40-byte header that counts `colours` table entries, then `extra` (the
// colour table or the bit-field masks) and `pixels` (the file's size is the only
// trusted length: run-length files end where the file does).
inline Bytes BmpWithExtra(std::int32_t width, std::int32_t height, std::uint16_t depth,
                          std::uint32_t compression, std::uint32_t colours, const Bytes& extra,
                          const Bytes& pixels) {
  Bytes f = {'B', 'M'};
  const auto bits_at = static_cast<std::uint32_t>(14 + 40 + extra.size());
  AppendU32Le(f, static_cast<std::uint32_t>(bits_at + pixels.size()));
  AppendU32Le(f, 0);
  AppendU32Le(f, bits_at);
  AppendU32Le(f, 40);
  AppendU32Le(f, static_cast<std::uint32_t>(width));
  AppendU32Le(f, static_cast<std::uint32_t>(height));
  AppendU16Le(f, 1);
  AppendU16Le(f, depth);
  AppendU32Le(f, compression);
  AppendU32Le(f, static_cast<std::uint32_t>(pixels.size()));
  AppendU32Le(f, 0);
  AppendU32Le(f, 0);
  AppendU32Le(f, colours);
  AppendU32Le(f, 0);
  f.insert(f.end(), extra.begin(), extra.end());
  f.insert(f.end(), pixels.begin(), pixels.end());
  return f;
}

// The same with a table of `colours` entries, black and white in turn.
inline Bytes BmpFile(std::int32_t width, std::int32_t height, std::uint16_t depth,
                     std::uint32_t compression, std::uint32_t colours, const Bytes& bits) {
  Bytes table;
  for (std::uint32_t i = 0; i < colours; ++i) AppendU32Le(table, i % 2 == 0 ? 0 : 0x00FFFFFF);
  return BmpWithExtra(width, height, depth, compression, colours, table, bits);
}

// An 8-bit grey strip TIFF of width x height in `compression` holding `data`.
inline Bytes GreyTiff(std::uint32_t width, std::uint32_t height, std::uint16_t compression,
                      const Bytes& data) {
  constexpr std::uint16_t kShort = 3, kLong = 4;
  std::vector<TiffEntry> entries = {
      {256, kLong, 1, width},  {257, kLong, 1, height},
      {258, kShort, 1, 8},     {259, kShort, 1, compression},
      {262, kShort, 1, 1},     {273, kLong, 1, 0},
      {278, kLong, 1, height}, {279, kLong, 1, static_cast<std::uint32_t>(data.size())},
  };
  entries[5].value = TiffDataOffset(entries.size());
  return MakeTiff(entries, data);
}

// A GIF with a logical screen of width x height, a global table of two colours and
// one 1 x 1 image.
inline Bytes GifWithScreen(std::uint16_t width, std::uint16_t height) {
  Bytes f = {'G', 'I', 'F', '8', '9', 'a'};
  AppendU16Le(f, width);
  AppendU16Le(f, height);
  f.insert(f.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF});  // flags, background, aspect, table
  f.insert(f.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});        // image at 0,0 of 1 x 1
  f.insert(f.end(), {0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});     // code size 2, data, trailer
  return f;
}

// A PCX header of width x height at 8 bits, 1 plane, followed by `rows`.
inline Bytes PcxFile(std::uint16_t width, std::uint16_t height, const Bytes& rows) {
  Bytes f(128, 0);
  f[0] = 0x0A;
  f[1] = 5;
  f[2] = 1;
  f[3] = 8;
  f[8] = static_cast<std::uint8_t>(width - 1);
  f[9] = static_cast<std::uint8_t>((width - 1) >> 8);
  f[10] = static_cast<std::uint8_t>(height - 1);
  f[11] = static_cast<std::uint8_t>((height - 1) >> 8);
  f[65] = 1;
  f[66] = static_cast<std::uint8_t>(width);
  f[67] = static_cast<std::uint8_t>(width >> 8);
  f.insert(f.end(), rows.begin(), rows.end());
  return f;
}

// An enhanced metafile record: type, size, then `body` (size counts all of it unless
// `size` says otherwise).
struct EmfRecord {
  std::uint32_t type;
  Bytes body;
  std::int64_t size = -1;
};

// An enhanced metafile of a frame of `frame_width` x `frame_height` hundredths of a
// millimetre: the header record, the given records, then the end-of-file record;
// nBytes and nRecords count them unless `records` says otherwise.
inline Bytes EmfFile(const std::vector<EmfRecord>& middle, std::int32_t frame_width = 2540,
                     std::int32_t frame_height = 1270, std::int64_t records = -1) {
  std::vector<EmfRecord> all = middle;
  all.push_back({14, {0, 0, 0, 0, 16, 0, 0, 0, 20, 0, 0, 0}});  // EMR_EOF
  Bytes f;
  AppendU32Le(f, 1);
  AppendU32Le(f, 88);
  for (std::int32_t v : {0, 0, 100, 50, 0, 0, frame_width, frame_height})
    AppendU32Le(f, static_cast<std::uint32_t>(v));
  AppendU32Le(f, 0x464D4520);
  AppendU32Le(f, 0x10000);
  AppendU32Le(f, 0);  // nBytes, below
  AppendU32Le(f, static_cast<std::uint32_t>(records >= 0 ? records : std::int64_t(all.size()) + 1));
  AppendU16Le(f, 1);
  AppendU16Le(f, 0);
  for (std::uint32_t v : {0u, 0u, 0u, 1000u, 1000u, 254u, 254u}) AppendU32Le(f, v);
  for (const EmfRecord& r : all) {
    AppendU32Le(f, r.type);
    AppendU32Le(f,
                static_cast<std::uint32_t>(r.size >= 0 ? r.size : std::int64_t(r.body.size()) + 8));
    f.insert(f.end(), r.body.begin(), r.body.end());
  }
  PutU32Le(f, 48, static_cast<std::uint32_t>(f.size()));
  return f;
}

}  // namespace tessaroxa::imaging::test_support
