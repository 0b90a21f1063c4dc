/*
 * Copies the first kTextHeaderPoints points to and from bytes, eight per point: x then y, each the
 * four little-endian bytes of its 32-bit two's-complement pattern, so -1 is stored as four 0xFF
 * bytes and reads back as -1. Both return false, touching nothing, when the span is shorter than
 * the header.
 */
#include "geometry/text_header.h"

namespace tessaroxa::geometry {

namespace {

void PutInt32(std::int32_t value, std::uint8_t* out) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetInt32(const std::uint8_t* in) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

bool StoreTextHeader(ConstPointSpan points, TextHeaderBytes& bytes) {
  if (points.size() < kTextHeaderPoints) return false;
  for (std::size_t i = 0; i < kTextHeaderPoints; ++i) {
    PutInt32(points[i].x, &bytes[8 * i]);
    PutInt32(points[i].y, &bytes[8 * i + 4]);
  }
  return true;
}

bool LoadTextHeader(const TextHeaderBytes& bytes, PointSpan points) {
  if (points.size() < kTextHeaderPoints) return false;
  for (std::size_t i = 0; i < kTextHeaderPoints; ++i) {
    points[i] = {GetInt32(&bytes[8 * i]), GetInt32(&bytes[8 * i + 4])};
  }
  return true;
}

}  // namespace tessaroxa::geometry
