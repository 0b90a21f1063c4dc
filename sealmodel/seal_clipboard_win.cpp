#include "sealmodel/seal_clipboard_win.h"

#include <span>

#include "framework/clipboard_win.h"
#include "sealmodel/clipboard_stream.h"
#include "sealmodel/picture_extensions.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::sealmodel {

namespace {

// The clipboard open for a group of calls, closed when it goes.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner = nullptr) : open_(framework::Clipboard().Open(owner)) {}
  ~OpenClipboardScope() {
    if (open_) framework::Clipboard().Close();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  bool ok() const { return open_; }

 private:
  bool open_;
};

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
  OpenClipboardScope open(owner);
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

HBITMAP ClipboardBitmapCopy() {
  OpenClipboardScope open;
  if (!open.ok()) return nullptr;
  auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  if (bitmap == nullptr) return nullptr;
  HBITMAP copy = EngineCopyImage(bitmap, 0, false, false);
  return copy != bitmap ? copy : nullptr;
}

}  // namespace tessaroxa::sealmodel
