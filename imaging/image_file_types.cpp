#include "imaging/image_file_types.h"

#include <algorithm>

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

wchar_t AsciiLower(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return AsciiLower(x) == AsciiLower(y); });
}

bool Starts(std::span<const std::uint8_t> b, std::initializer_list<std::uint8_t> prefix) {
  return std::equal(prefix.begin(), prefix.end(), b.begin());
}

}  // namespace

std::wstring_view FileExtension(std::wstring_view path) {
  const std::size_t name_start = path.find_last_of(L"\\/:");
  const std::wstring_view name =
      name_start == std::wstring_view::npos ? path : path.substr(name_start + 1);
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring_view::npos ? std::wstring_view{} : name.substr(dot);
}

TImageFileType ImageTypeFromExtension(std::wstring_view path) {
  const std::wstring_view extension = FileExtension(path);
  for (const ExtensionRule& rule : kExtensionRules) {
    if (EqualsIgnoringCase(extension, rule.extension)) return rule.code;
  }
  return kUnknownImage;
}

TImageFileType ImageTypeFromFirstBytes(std::span<const std::uint8_t> b) {
  if (b.size() < 4) return kUnknownImage;
  if (Starts(b, {'B', 'M'})) return kBmpImage;
  if (Starts(b, {0x49, 0x49, 0x2A, 0x00})) return kTiffImage;
  if (Starts(b, {'G', 'I', 'F'})) return kGifImage;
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
  if (taken > 1) return L"All(" + patterns + L")|" + patterns + L"|" + entries;
  return entries;
}

}  // namespace tessaroxa::imaging
