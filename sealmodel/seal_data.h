// What a seal stores: the fields of its stream record, its texture as PNG bytes, and the
// flag bits that name its seal-wide properties.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/byte_append.h"

namespace tessaroxa::sealmodel {

// Bits of a seal's flag word; bits 0-7 are the seal texture's scale.
inline constexpr std::uint32_t kSealTextureScaleMask = 0xFF;
inline constexpr std::uint32_t kSealTextureColored = 0x100;
inline constexpr std::uint32_t kSealSharedTexture = 0x200;
inline constexpr std::uint32_t kSealFilm = 0x400;
inline constexpr std::uint32_t kSealElementDrag = 0x800;
inline constexpr std::uint32_t kSealCharDrag = 0x1000;
inline constexpr std::uint32_t kSealNegative = 0x2000;
inline constexpr std::uint32_t kDefaultSealFlags = 0x194B;

inline constexpr std::uint32_t kDefaultSealColor = 0x3000E6;
inline constexpr double kDefaultSealSizeMm = 44.0;

struct SealData {
  std::int32_t groupId = 0;
  std::uint32_t flags = kDefaultSealFlags;
  double leftMm = 0.0;
  double topMm = 0.0;
  double widthMm = kDefaultSealSizeMm;
  double heightMm = kDefaultSealSizeMm;
  std::uint32_t sealColor = kDefaultSealColor;
  std::wstring textureFile;
  std::int32_t fingerprintCode = -1;
  std::optional<Bytes> texturePng;

  friend bool operator==(const SealData&, const SealData&) = default;
};

// The flag bit that a seal's Boolean code addresses (0 film, 48 character drag, 49
// element drag, 75 texture in the seal colour, 76 shared texture, 201 negative); 0 for
// any other code.
std::uint32_t SealFlagOfCode(int code);

}  // namespace tessaroxa::sealmodel
