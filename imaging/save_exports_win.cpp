// The saving and clipboard exports: each catches everything. The saves answer 0 on
// success and 1 on failure.
#include "common/export_guard.h"
#include "imaging/clipboard_win.h"
#include "imaging/picture_writer_win.h"
#include "imaging/pixvane.h"

using tessaroxa::imaging::ByteStream;

namespace {

constexpr int kSaved = 0;
constexpr int kNotSaved = 1;

template <typename Body>
int SaveResult(Body body) noexcept {
  // kNotSaved is passed as the exception answer, so a thrown save reads as 1. The default answer
  // of 0 would mean "saved".
  return tessaroxa::Guarded([&] { return body() ? kSaved : kNotSaved; }, kNotSaved);
}

}  // namespace

extern "C" int WINAPI SaveToStreamAsAnyImage(ByteStream* stream, HBITMAP bitmap, int image_type,
                                             int dpi, bool transparent) {
  return SaveResult([&] {
    // A null stream counts as a failure, and the writer is never called.
    return stream != nullptr &&
           tessaroxa::imaging::WritePicture(bitmap, image_type, dpi, transparent, *stream);
  });
}

extern "C" int WINAPI SaveToFileAsAnyImage(const wchar_t* file_name, HBITMAP bitmap, int dpi,
                                           bool transparent) {
  return SaveResult([&] {
    return file_name != nullptr &&
           tessaroxa::imaging::WritePictureFile(file_name, bitmap, dpi, transparent);
  });
}

// Unlike the saves, this answers true on success.
extern "C" bool WINAPI SetMetaFileResolution(const wchar_t* file_name, int dpi) {
  return tessaroxa::Guarded([&] {
    return file_name != nullptr &&
           tessaroxa::imaging::CorrectMetafileFileResolution(file_name, dpi);
  });
}

extern "C" bool WINAPI ImageCopyToClipbrd(HWND owner, HBITMAP bitmap) {
  return tessaroxa::Guarded([&] {
    using namespace tessaroxa::imaging;
    // Copies through the process's system clipboard, with owner as the owning window.
    return CopyBitmapToClipboard(SystemClipboard(), owner, bitmap);
  });
}
