/*
 * Recognises image file types by extension or by a file's first bytes, and builds open-dialog
 * filter strings from the ImageFileTypes rows. The extension rules and the byte checks are each
 * tried in a fixed order, and the first match wins.
 */
#include "imaging/image_file_types.h"

#include <algorithm>

#include "common/path_parts.h"
#include "common/text_case.h"

namespace tessaroxa::imaging {

namespace {

struct ExtensionRule {
  std::wstring_view extension;
  TImageFileType code;
};

constexpr ExtensionRule kExtensionRules[] = {
    {L".bmp", kBmpImage},        {L".dib", kBmpImage},        {L".tif", kTiffImage},
    {L".tiff", kTiffImage},      {L".gif", kGifImage},        {L".png", kPngImage},
    {L".emf", kMetafileImage},   {L".wmf", kMetafileImage},   {L".jpg", kJpegImage},
    {L".jpeg", kJpegImage},      {L".pcx", kPcxImage},        {L".yzi", kZipBitmapImage},
    {L".yzl", kSealFilePreview}, {L".dyz", kDocumentPreview},
};

bool Starts(std::span<const std::uint8_t> b, std::initializer_list<std::uint8_t> prefix) {
  // Every prefix passed here is at most 4 bytes, which stays within the 4 bytes the size check
  // below requires.
  return std::equal(prefix.begin(), prefix.end(), b.begin());
}

}  // namespace

TImageFileType ImageTypeFromExtension(std::wstring_view path) {
  const std::wstring_view extension = PathExtension(path);
  for (const ExtensionRule& rule : kExtensionRules) {
    if (SameText(extension, rule.extension)) return rule.code;
  }
  return kUnknownImage;
}

TImageFileType ImageTypeFromFirstBytes(std::span<const std::uint8_t> b) {
  if (b.size() < 4) return kUnknownImage;
  if (Starts(b, {'B', 'M'})) return kBmpImage;
  if (Starts(b, {0x49, 0x49, 0x2A, 0x00})) return kTiffImage;
  if (Starts(b, {'G', 'I', 'F'})) return kGifImage;
  // Any file whose first byte is 0x0A is taken as PCX here, before any of the checks that follow
  // are tried.
  if (b[0] == 0x0A) return kPcxImage;
  if (Starts(b, {0x89, 0x50, 0x4E, 0x47})) return kPngImage;
  if (Starts(b, {0xD7, 0xCD, 0xC6, 0x9A})) return kMetafileImage;
  if (Starts(b, {0xFF, 0xD8, 0xFF})) return kJpegImage;
  if (Starts(b, {0x01, 0x00, 0x00, 0x00})) return kMetafileImage;
  if (Starts(b, {0xE6, 0x59, 0x5A, 0x49})) return kZipBitmapImage;
  if (Starts(b, {'.', 'Y', 'Z', 'L'})) return kSealFilePreview;
  if (Starts(b, {'.', 'D', 'Y', 'Z'})) return kDocumentPreview;
  return kUnknownImage;
}

std::wstring ImageFileFilter(std::int32_t type_mask) {
  std::wstring patterns;
  std::wstring entries;
  int taken = 0;
  for (const ImageFileTypeRow& row : ImageFileTypes) {
    if ((type_mask & row.code) == 0) continue;
    const std::wstring pattern = L"*" + std::wstring(row.extension);
    if (taken++ > 0) {
      patterns += L';';
      entries += L'|';
    }
    patterns += pattern;
    entries += std::wstring(row.description) + L"(" + pattern + L")|" + pattern;
  }
  // With two selected rows the result is "All(p1;p2)|p1;p2|" followed by each row's
  // "description(p)|p" pair; one row gives only its pair, and an empty mask gives an empty string.
  if (taken > 1) return L"All(" + patterns + L")|" + patterns + L"|" + entries;
  return entries;
}

}  // namespace tessaroxa::imaging
