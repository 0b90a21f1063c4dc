// The plotter-file picture class: a plotter file read as a picture wherever the
// plug-in's picture formats are asked (the open dialog's preview among them).
#include <memory>
#include <vector>

#include "common/gdi_holders_win.h"
#include "engraveplugin/engrave_dialog_win.h"
#include "framework/bitmap_win.h"
#include "framework/file_stream_win.h"
#include "imaging/pixvane.h"
#include "jobcompiler/cmdforge.h"

namespace tessaroxa::engraveplugin {
namespace {

// Larger plotter files are no pictures anyone previews.
constexpr std::int64_t kLargestPlotterFile = 64 * 1024 * 1024;

class THPGLImage : public framework::TGraphic {
 public:
  explicit THPGLImage(HBITMAP bitmap) : bitmap_(bitmap) {
    BITMAP info{};
    if (GetObjectW(bitmap_.get(), sizeof(info), &info) != 0) {
      width_ = info.bmWidth;
      height_ = info.bmHeight;
    }
  }
  THPGLImage(const THPGLImage&) = delete;
  THPGLImage& operator=(const THPGLImage&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  // Reduced with anti-aliasing to the target's size, else stretched as it is.
  void Draw(HDC dc, const RECT& rect) const override {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const OwnedGdi<HBITMAP> reduced(w > 0 && h > 0 ? AAStretchBlt(bitmap_.get(), w, h) : nullptr);
    const MemoryDC memory(dc);
    if (reduced) {
      const DcSelection reduced_in(memory.get(), reduced.get());
      BitBlt(dc, rect.left, rect.top, w, h, memory.get(), 0, 0, SRCCOPY);
    } else {
      const DcSelection picture_in(memory.get(), bitmap_.get());
      SetStretchBltMode(dc, COLORONCOLOR);
      StretchBlt(dc, rect.left, rect.top, w, h, memory.get(), 0, 0, width_, height_, SRCCOPY);
    }
  }

 private:
  OwnedGdi<HBITMAP> bitmap_;
  int width_ = 0;
  int height_ = 0;
};

// The reader takes a file name: the stream's bytes go through a temporary file.
std::unique_ptr<framework::TGraphic> LoadHpglPicture(framework::TStream& stream) {
  const std::int64_t size = stream.Size();
  if (size <= 0 || size > kLargestPlotterFile || !stream.SetPosition(0)) return nullptr;
  std::vector<char> bytes(static_cast<std::size_t>(size));
  if (!stream.ReadBuffer(bytes.data(), bytes.size())) return nullptr;
  wchar_t folder[MAX_PATH] = {};
  wchar_t path[MAX_PATH] = {};
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"plt", 0, path) == 0) {
    return nullptr;
  }
  bool written = false;
  {
    framework::TFileStream file(path, framework::TFileStream::kCreate);
    written = file.IsOpen() && file.WriteBuffer(bytes.data(), bytes.size());
  }
  HBITMAP bitmap = written ? HPGLLoadFromFileEx(path) : nullptr;
  DeleteFileW(path);
  if (bitmap == nullptr) return nullptr;
  return std::make_unique<THPGLImage>(bitmap);
}

bool gHpglRegistered = false;

}  // namespace

void RegisterHpglPictureFormat() {
  if (gHpglRegistered) return;
  gHpglRegistered = true;
  framework::RegisterPictureFormat(L"PLT", L"", LoadHpglPicture);
}

void UnregisterHpglPictureFormat() {
  if (!gHpglRegistered) return;
  gHpglRegistered = false;
  framework::UnregisterPictureFormat(L"PLT");
}

}  // namespace tessaroxa::engraveplugin
