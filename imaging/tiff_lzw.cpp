#include "imaging/tiff_lzw.h"

#include <array>
#include <memory>

namespace tessaroxa::imaging {

namespace {

constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFreeCode = 258;
constexpr int kTableSize = 4096;
constexpr int kMinWidth = 9;
constexpr int kMaxWidth = 12;
// The encoder starts afresh once this many codes are in use, so the decoder, one
// entry behind, never needs a thirteenth bit.
constexpr int kEncoderTableFull = 4094;

// Writes codes most significant bit first into a buffer sized for the worst case.
class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : out_(out) {}
  void Put(int code, int width) {
    bits_ = (bits_ << width) | static_cast<std::uint32_t>(code);
    count_ += width;
    while (count_ >= 8) {
      count_ -= 8;
      *out_++ = static_cast<std::uint8_t>(bits_ >> count_);
    }
    bits_ &= (1u << count_) - 1;
  }
  // Writes the last, partly filled byte; returns where the output ends.
  std::uint8_t* Finish() {
    if (count_ > 0) *out_++ = static_cast<std::uint8_t>(bits_ << (8 - count_));
    return out_;
  }

 private:
  std::uint8_t* out_;
  std::uint32_t bits_ = 0;
  int count_ = 0;
};

// Every input byte ends at most one code, plus a Clear code per table and the
// Clear, last and end codes; none is wider than 12 bits.
std::size_t WorstCaseEncodedBytes(std::size_t input_bytes) {
  const std::size_t codes = input_bytes + input_bytes / (kEncoderTableFull - kFirstFreeCode) + 4;
  return codes / 2 * 3 + 3;
}

// String table of the encoder: (prefix code, next byte) -> code, open addressing.
class EncoderTable {
 public:
  EncoderTable() { Clear(); }
  void Clear() { keys_.fill(0); }
  // The code of `key`, or -1; `slot` receives where it is or would go.
  int Find(std::uint32_t key, std::size_t& slot) const {
    slot = (key * 2654435761u) >> (32 - kBits);
    while (keys_[slot] != 0) {
      if (keys_[slot] == key + 1) return codes_[slot];
      slot = (slot + 1) & (kSlots - 1);
    }
    return -1;
  }
  void Insert(std::size_t slot, std::uint32_t key, int code) {
    keys_[slot] = key + 1;
    codes_[slot] = static_cast<std::uint16_t>(code);
  }

 private:
  static constexpr int kBits = 13;
  static constexpr std::size_t kSlots = std::size_t{1} << kBits;
  std::array<std::uint32_t, kSlots> keys_;
  std::array<std::uint16_t, kSlots> codes_{};
};

}  // namespace

std::size_t LzwLongestCoding(std::size_t output_bytes) {
  return 2 * WorstCaseEncodedBytes(output_bytes);
}

std::size_t LzwDecode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
  std::array<std::uint16_t, kTableSize> prefix{};
  std::array<std::uint8_t, kTableSize> suffix{};
  std::array<std::uint8_t, kTableSize> first{};
  std::array<std::uint16_t, kTableSize> length{};
  for (int i = 0; i < 256; ++i) {
    suffix[i] = first[i] = static_cast<std::uint8_t>(i);
    length[i] = 1;
  }
  int next = kFirstFreeCode;
  int width = kMinWidth;
  int old = -1;
  std::size_t written = 0;
  std::size_t in_pos = 0;
  std::uint32_t bits = 0;
  int bit_count = 0;

  while (written < out.size()) {
    while (bit_count < width && in_pos < in.size()) {
      bits = (bits << 8) | in[in_pos++];
      bit_count += 8;
    }
    if (bit_count < width) break;
    bit_count -= width;
    const int code = static_cast<int>((bits >> bit_count) & ((1u << width) - 1));
    bits &= (1u << bit_count) - 1;

    if (code == kEndCode) break;
    if (code == kClearCode) {
      next = kFirstFreeCode;
      width = kMinWidth;
      old = -1;
      continue;
    }
    if (old < 0) {
      if (code > 255) break;
      out[written++] = static_cast<std::uint8_t>(code);
      old = code;
      continue;
    }
    if (code > next || (code == next && next >= kTableSize)) break;
    // The string of `code`; when it is the entry being made (code == next) it is the
    // old string plus its own first byte.
    const int known = code < next ? code : old;
    const std::size_t known_length = length[known];
    const std::size_t total = known_length + (code == next ? 1 : 0);
    const std::size_t room = out.size() - written;
    const std::uint8_t first_byte = first[known];
    if (code == next && total <= room) out[written + known_length] = first_byte;
    // Walk the chain backwards, writing only what fits.
    int c = known;
    for (std::size_t i = known_length; i-- > 0;) {
      if (i < room) out[written + i] = suffix[c];
      c = prefix[c];
    }
    written += total < room ? total : room;

    if (next < kTableSize) {
      prefix[next] = static_cast<std::uint16_t>(old);
      suffix[next] = first_byte;
      first[next] = first[old];
      length[next] = static_cast<std::uint16_t>(length[old] + 1);
      ++next;
      if (next == (1 << width) - 1 && width < kMaxWidth) ++width;
    }
    old = code;
  }
  return written;
}

std::vector<std::uint8_t> LzwEncode(std::span<const std::uint8_t> in) {
  std::vector<std::uint8_t> out(WorstCaseEncodedBytes(in.size()));
  BitWriter writer(out.data());
  auto table = std::make_unique<EncoderTable>();
  int width = kMinWidth;
  int next = kFirstFreeCode;
  writer.Put(kClearCode, width);
  if (!in.empty()) {
    int current = in[0];
    for (std::size_t i = 1; i < in.size(); ++i) {
      const std::uint8_t byte = in[i];
      const std::uint32_t key = static_cast<std::uint32_t>(current) << 8 | byte;
      std::size_t slot = 0;
      const int found = table->Find(key, slot);
      if (found >= 0) {
        current = found;
        continue;
      }
      writer.Put(current, width);
      table->Insert(slot, key, next++);
      if (next == kEncoderTableFull) {
        writer.Put(kClearCode, width);
        table->Clear();
        next = kFirstFreeCode;
        width = kMinWidth;
      } else if (next > (1 << width) - 1) {
        ++width;
      }
      current = byte;
    }
    writer.Put(current, width);
    // The decoder makes an entry for this last code as well; the end code must be
    // written at the width it will then read with.
    ++next;
    if (next == kEncoderTableFull) {
      writer.Put(kClearCode, width);
      width = kMinWidth;
    } else if (next > (1 << width) - 1) {
      ++width;
    }
  }
  writer.Put(kEndCode, width);
  out.resize(static_cast<std::size_t>(writer.Finish() - out.data()));
  return out;
}

}  // namespace tessaroxa::imaging
