// The LZW coding of TIFF strips: codes of 9 to 12 bits, most significant bit first,
// Clear = 256, end of information = 257, first free code 258.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessaroxa::imaging {

// Decodes one strip into `out`, stopping at the end code, at a code the table
// cannot hold yet, at the end of the input, or when `out` is full. Returns the
// number of bytes written.
std::size_t LzwDecode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

// The most bytes a coding of `output_bytes` bytes takes, with room for coders that
// clear their table far more often than this one; a strip's input past it is no
// longer part of its rows.
std::size_t LzwLongestCoding(std::size_t output_bytes);

// Encodes one strip with a fresh table, starting with a Clear code and ending with
// the end code; the output grows as needed (a tiny strip can grow by more than half).
std::vector<std::uint8_t> LzwEncode(std::span<const std::uint8_t> in);

}  // namespace tessaroxa::imaging
