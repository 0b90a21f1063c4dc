// The picture kinds of the whole system: their codes, names and extensions, and the
// two ways of recognising one (by a file name's extension, by a stream's first
// four bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessaroxa::imaging {

// A single-bit code of ImageFileTypes, or -1 for "unknown". Sets of codes are the
// filter masks of the open and save dialogs.
using TImageFileType = std::int32_t;

inline constexpr TImageFileType kUnknownImage = -1;
inline constexpr TImageFileType kDocumentPreview = 1;
inline constexpr TImageFileType kBmpImage = 2;
inline constexpr TImageFileType kMetafileImage = 4;
inline constexpr TImageFileType kPngImage = 8;
inline constexpr TImageFileType kGifImage = 16;
inline constexpr TImageFileType kJpegImage = 32;
inline constexpr TImageFileType kTiffImage = 64;
inline constexpr TImageFileType kPcxImage = 256;
inline constexpr TImageFileType kZipBitmapImage = 8192;
inline constexpr TImageFileType kSealFilePreview = 16384;

struct ImageFileTypeRow {
  TImageFileType code;
  std::wstring_view description;
  std::wstring_view extension;
};

// Row n has the code 2^n.
inline constexpr std::array<ImageFileTypeRow, 15> ImageFileTypes = {{
    {1, L"Tessaroxa Vector Documents", L".dyz"},
    {2, L"Windows Bitmap", L".bmp"},
    {4, L"Windows32 MetaFile", L".emf"},
    {8, L"Portable Network", L".png"},
    {16, L"CompuServe GIF", L".gif"},
    {32, L"Jpeg Image", L".jpg"},
    {64, L"Tag Image File Format", L".tif"},
    {128, L"Windows16 MetaFile", L".wmf"},
    {256, L"ZSoft PaintBrush", L".pcx"},
    {512, L"HPGL Plotter File", L".plt"},
    {1024, L"Jpeg Image", L".jpeg"},
    {2048, L"Windows DIB Bitmap", L".dib"},
    {4096, L"Mac TIFF Images", L".tiff"},
    {8192, L"Tessaroxa ZipBitmap", L".yzi"},
    {16384, L"Tessaroxa Vector Graphic", L".yzl"},
}};

// The canonical code of the decoder for a file name's extension (case ignored), or
// kUnknownImage.
TImageFileType ImageTypeFromExtension(std::wstring_view path);

// The canonical code for a stream's first bytes; kUnknownImage for fewer than four.
TImageFileType ImageTypeFromFirstBytes(std::span<const std::uint8_t> first_bytes);

// The open/save dialog filter for the rows whose codes are in `type_mask`.
std::wstring ImageFileFilter(std::int32_t type_mask);

}  // namespace tessaroxa::imaging
