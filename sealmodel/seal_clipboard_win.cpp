#include "sealmodel/seal_clipboard_win.h"

#include <optional>
#include <span>

#include "common/file_exists_win.h"
#include "framework/clipboard_win.h"
#include "imaging/picture_limit.h"
#include "sealmodel/clipboard_stream.h"
#include "sealmodel/picture_extensions.h"
#include "sealmodel/picture_failure.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::sealmodel {

namespace {

// The size of the bitmap another program offers, read from the first of the bitmap
// forms the clipboard lists (they come in the order they were put, the ones the
// platform would make from them after): a bitmap's own size, or the header of a DIB.
// Asked for a bitmap, the platform makes one from a DIB at the screen's depth, which
// alone can take gigabytes; a DIB's header is read without that. A bitmap put as one
// is a shared handle on Windows; Wine hands a copy of its bits over, the one cost left.
std::optional<PictureSize> OfferedBitmapSize() {
  for (const UINT format : framework::Clipboard().Formats()) {
    if (format == CF_BITMAP) {
      const SIZE size = BitmapSize(static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)));
      if (size.cx <= 0 || size.cy <= 0) return std::nullopt;
      return PictureSize{size.cx, size.cy};
    }
    if (format == CF_DIB || format == CF_DIBV5) {
      return PackedDibSize(framework::Clipboard().GetData(format, kLargestDibHeaderBytes));
    }
  }
  return std::nullopt;
}

std::wstring WidenedName(const DroppedName& name) {
  if (name.wide) return std::wstring(name.wideName.begin(), name.wideName.end());
  const int length = MultiByteToWideChar(CP_ACP, 0, name.narrowName.data(),
                                         static_cast<int>(name.narrowName.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_ACP, 0, name.narrowName.data(), static_cast<int>(name.narrowName.size()),
                        wide.data(), length);
  return wide;
}

}  // namespace

bool PutClipboardStream(HWND owner, const std::vector<std::uint8_t>& bytes) {
  framework::TClipboardScope open(owner);
  return open.ok() && framework::Clipboard().Clear() &&
         framework::Clipboard().SetData(SealClipboardFormat, bytes.data(), bytes.size());
}

std::vector<std::uint8_t> GetClipboardStream() {
  return framework::Clipboard().GetData(SealClipboardFormat);
}

bool ClipboardHoldsSealFormat() {
  return SealClipboardFormat != 0 && framework::Clipboard().HasFormat(SealClipboardFormat);
}

bool ClipboardImageFile(std::wstring& fileName) {
  if (!framework::Clipboard().HasFormat(CF_HDROP)) return false;
  const std::vector<std::uint8_t> block = framework::Clipboard().GetData(CF_HDROP);
  const std::optional<DroppedName> name = FirstDroppedName(block);
  if (!name) return false;
  const std::wstring file = WidenedName(*name);
  if (!FileExists(file) || !IsPictureFile(file)) return false;
  fileName = file;
  return true;
}

ClipboardPicture ClipboardBitmapCopy() {
  framework::TClipboardScope open;
  if (!open.ok() || !framework::Clipboard().HasFormat(CF_BITMAP)) return {};
  const std::optional<PictureSize> size = OfferedBitmapSize();
  if (!size) return {nullptr, kDamagedClipboardText};
  if (!imaging::WithinPictureLimit(static_cast<std::uint64_t>(size->width),
                                   static_cast<std::uint64_t>(size->height)))
    return {nullptr, kPictureTooLargeText};
  auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  if (bitmap == nullptr) return {nullptr, kDamagedClipboardText};
  HBITMAP copy = EngineCopyImage(bitmap, 0, false, false);
  if (copy == nullptr || copy == bitmap) return {nullptr, kPictureMemoryText};
  return {copy, 0};
}

}  // namespace tessaroxa::sealmodel
