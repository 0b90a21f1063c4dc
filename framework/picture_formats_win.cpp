/*
 * Keeps a module-wide list of picture file formats, each an extension with a description and a
 * loader. Extensions are stored with a leading dot and compared case-insensitively with SameText,
 * and registering one again replaces the earlier entry. LoadPictureFromFile picks the format by
 * the file's extension, opens the file and runs the loader, giving null on any failure.
 */
#include <algorithm>

#include "common/path_parts.h"
#include "framework/bitmap_win.h"
#include "framework/file_stream_win.h"
#include "framework/string_list.h"

namespace tessaroxa::framework {

namespace {

std::vector<TPictureFormat>& Formats() {
  static std::vector<TPictureFormat> formats;
  return formats;
}

std::wstring WithDot(const std::wstring& extension) {
  // "png" becomes ".png" and ".png" stays as it is; an empty extension becomes ".".
  return !extension.empty() && extension[0] == L'.' ? extension : L"." + extension;
}

}  // namespace

void RegisterPictureFormat(const std::wstring& extension, const std::wstring& description,
                           TPictureLoader loader) {
  // Removing the old entry first keeps one entry per extension; the new one goes to the end of the
  // list.
  UnregisterPictureFormat(extension);
  Formats().push_back({WithDot(extension), description, std::move(loader)});
}

void UnregisterPictureFormat(const std::wstring& extension) {
  std::wstring dotted = WithDot(extension);
  auto& formats = Formats();
  formats.erase(
      std::remove_if(formats.begin(), formats.end(),
                     [&](const TPictureFormat& f) { return SameText(f.extension, dotted); }),
      formats.end());
}

const TPictureFormat* FindPictureFormat(const std::wstring& fileName) {
  const std::wstring_view extension = PathExtension(fileName);
  if (extension.empty()) return nullptr;
  for (const TPictureFormat& format : Formats()) {
    // The first registered match wins.
    if (SameText(format.extension, extension)) return &format;
  }
  return nullptr;
}

// Returns a copy, so later registrations do not change what the caller holds.
std::vector<TPictureFormat> PictureFormats() { return Formats(); }

std::unique_ptr<TGraphic> LoadPictureFromFile(const std::wstring& fileName) {
  const TPictureFormat* format = FindPictureFormat(fileName);
  if (!format || !format->loader) return nullptr;
  TFileStream stream(fileName, TFileStream::kOpenRead);
  if (!stream.IsOpen()) return nullptr;
  try {
    return format->loader(stream);
  } catch (...) {
    // A loader's exception becomes null, like a missing format or an unreadable file.
    return nullptr;
  }
}

}  // namespace tessaroxa::framework
