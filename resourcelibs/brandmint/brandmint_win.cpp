// The exports of Brandmint: digests over the platform-free MD5, file mapping for
// whole files, and the branding pictures from this library's resources.
#include <windows.h>

#include <cstring>
#include <span>

#include "common/export_guard.h"
#include "common/gdi_holders_win.h"
#include "common/kernel_handle_win.h"
#include "common/this_module_win.h"
#include "imaging/pixvane.h"
#include "resourcelibs/brandmint/brandmint.h"
#include "resourcelibs/brandmint/digest_text.h"
#include "resourcelibs/brandmint/md5.h"

using tessaroxa::brandmint::Digest;
using tessaroxa::brandmint::Md5Of;

namespace {

std::uint8_t* Store(std::uint8_t* out, const Digest& digest) {
  std::memcpy(out, digest.data(), digest.size());
  return out;
}

// Maps the file read-only and digests all but its tail; false when the file cannot
// be opened or mapped.
bool DigestFile(const wchar_t* file_name, int tail_skip, Digest& digest) {
  const tessaroxa::KernelHandle file(
      CreateFileW(file_name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return false;
  bool done = false;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size)) {
    const long long length = size.QuadPart - (tail_skip > 0 ? tail_skip : 0);
    if (length <= 0) {
      // Nothing left to digest; a zero-length file cannot be mapped either.
      digest = Md5Of({});
      done = true;
    } else if (static_cast<unsigned long long>(length) <= SIZE_MAX) {
      const tessaroxa::KernelHandle mapping(
          CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
      if (mapping) {
        const void* view = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
        if (view != nullptr) {
          digest =
              Md5Of({static_cast<const std::uint8_t*>(view), static_cast<std::size_t>(length)});
          done = true;
          UnmapViewOfFile(view);
        }
      }
    }
  }
  return done;
}

// A screen-compatible bitmap of the given size; 0 on failure.
HBITMAP CreateScreenBitmap(int width, int height) {
  const tessaroxa::WindowDC screen;
  HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), width, height);
  return bitmap;
}

// Copies the width x height area at (src_x, src_y) of `source` to (x, y) of `target`.
bool CopyArea(HBITMAP target, int x, int y, HBITMAP source, int src_x, int src_y, int width,
              int height) {
  const tessaroxa::MemoryDC target_dc(nullptr);
  const tessaroxa::MemoryDC source_dc(nullptr);
  const tessaroxa::DcSelection target_in(target_dc.get(), target);
  const tessaroxa::DcSelection source_in(source_dc.get(), source);
  return BitBlt(target_dc.get(), x, y, width, height, source_dc.get(), src_x, src_y, SRCCOPY);
}

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  if (GetObjectW(bitmap, sizeof info, &info) == 0) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

HBITMAP Picture(const wchar_t* name) {
  return LoadBitmapFromResource(tessaroxa::ThisModule(), name);
}

// The product-name banner: 218 x 42 from (59, 118) of the splash.
HBITMAP ProductBanner() {
  const tessaroxa::OwnedGdi<HBITMAP> splash(Picture(L"SPLASH"));
  if (!splash) return nullptr;
  tessaroxa::OwnedGdi<HBITMAP> banner(CreateScreenBitmap(218, 42));
  if (!banner || !CopyArea(banner.get(), 0, 0, splash.get(), 59, 118, 218, 42)) return nullptr;
  return banner.release();
}

// The two background halves side by side, as high as the left one.
HBITMAP ApplicationBackground() {
  const tessaroxa::OwnedGdi<HBITMAP> left(Picture(L"LOGOLEFT"));
  const tessaroxa::OwnedGdi<HBITMAP> right(Picture(L"LOGORIGHT"));
  if (!left || !right) return nullptr;
  const SIZE left_size = SizeOf(left.get());
  const SIZE right_size = SizeOf(right.get());
  tessaroxa::OwnedGdi<HBITMAP> joined(
      CreateScreenBitmap(left_size.cx + right_size.cx, left_size.cy));
  if (!joined ||
      !(CopyArea(joined.get(), 0, 0, left.get(), 0, 0, left_size.cx, left_size.cy) &&
        CopyArea(joined.get(), left_size.cx, 0, right.get(), 0, 0, right_size.cx, right_size.cy))) {
    return nullptr;
  }
  return joined.release();
}

}  // namespace

extern "C" std::uint8_t* WINAPI DataCheckString(std::uint8_t* digest, const char* text) {
  if (digest == nullptr || text == nullptr) return nullptr;
  return Store(digest, Md5Of({reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)}));
}

extern "C" std::uint8_t* WINAPI DataCheckStream(std::uint8_t* digest, const void* buffer,
                                                int index) {
  if (digest == nullptr || buffer == nullptr) return nullptr;
  const auto* block =
      static_cast<const std::uint8_t*>(buffer) + 128 * static_cast<std::ptrdiff_t>(index);
  return Store(digest, Md5Of({block, 128}));
}

extern "C" std::uint8_t* WINAPI DataCheckFile(std::uint8_t* digest, const wchar_t* file_name,
                                              int tail_skip) {
  if (digest == nullptr) return nullptr;
  Digest result{};
  const bool digested = tessaroxa::Guarded(
      [&] { return file_name != nullptr && DigestFile(file_name, tail_skip, result); });
  if (digested) return Store(digest, result);
  // Callers that ignore the result still find the digest of empty input, as before.
  Store(digest, Md5Of({}));
  return nullptr;
}

extern "C" char* WINAPI DataCheckDCDStr(char* text, const std::uint8_t* digest) {
  if (text == nullptr || digest == nullptr) return nullptr;
  Digest bytes{};
  std::memcpy(bytes.data(), digest, bytes.size());
  const auto form = tessaroxa::brandmint::ToDigestText(bytes);
  std::memcpy(text, form.data(), form.size());
  return text;
}

extern "C" std::uint32_t WINAPI HexToDWord(const char* text) {
  return tessaroxa::brandmint::HexToNumber(text);
}

extern "C" HANDLE WINAPI GetBrandmint(int kind) {
  return tessaroxa::Guarded([&]() -> HANDLE {
    switch (kind) {
      case kAboutPicture:
        return Picture(L"ABOUTME");
      case kSignatureLogo:
        return Picture(L"SIGNTURE");
      case kProductBanner:
        return ProductBanner();
      case kPrinterPicture:
        return Picture(L"PRINTER");
      case kPasswordPicture:
        return Picture(L"PASSWORD");
      case kSplashPicture:
        return Picture(L"SPLASH");
      case kApplicationBackground:
        return ApplicationBackground();
      case kEngraverAdjustment:
        return Picture(L"ENGRAVERADJ");
      case kTrayIcon:
        // Loaded at 16 x 16 and not shared, so the caller may destroy its copy.
        return LoadImageW(tessaroxa::ThisModule(), L"TRAYICON", IMAGE_ICON, 16, 16, 0);
      default:
        return nullptr;
    }
  });
}
