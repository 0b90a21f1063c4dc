// What the PCX reader and writer share: the header layout and the palette rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessaroxa::imaging::pcx {

inline constexpr std::size_t kHeaderBytes = 128;
inline constexpr std::uint8_t kManufacturer = 0x0A;
inline constexpr std::uint8_t kPaletteMarker = 12;
inline constexpr std::size_t kPaletteBytes = 768;
inline constexpr std::uint8_t kRunFlag = 0xC0;
inline constexpr int kMaxRun = 63;

// Header field offsets.
inline constexpr std::size_t kVersion = 1;
inline constexpr std::size_t kBitsPerPixel = 3;
inline constexpr std::size_t kWindow = 4;
inline constexpr std::size_t kResolution = 12;
inline constexpr std::size_t kHeaderPalette = 16;
inline constexpr std::size_t kPlanes = 65;
inline constexpr std::size_t kBytesPerLine = 66;
inline constexpr std::size_t kPaletteInfo = 68;

// The palette of version-3 files, as 6-bit red, green, blue.
inline constexpr std::array<std::array<std::uint8_t, 3>, 16> kDefaultPalette = {{
    {0, 0, 0},
    {0, 0, 32},
    {0, 32, 0},
    {0, 32, 32},
    {32, 0, 0},
    {32, 0, 32},
    {32, 32, 0},
    {42, 42, 42},
    {21, 21, 21},
    {0, 0, 63},
    {0, 63, 0},
    {0, 63, 63},
    {63, 0, 0},
    {63, 0, 63},
    {63, 63, 0},
    {63, 63, 63},
}};

}  // namespace tessaroxa::imaging::pcx
