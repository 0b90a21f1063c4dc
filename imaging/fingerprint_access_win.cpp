/*
 * Fingerprint bitmaps come from exports of a library that is loaded from the given folder for each
 * call, and each base bitmap then passes through ApplyFingerprintWordToBitmap. A code keeps the
 * library's index in its low 16 bits and the transform word in its high 16. RandomFingerprintFrom
 * draws and stores the word, and FingerprintFromCode splits a stored code back into both parts.
 */
#include "imaging/fingerprint_access_win.h"

#include <random>

#include "common/gdi_holders_win.h"
#include "imaging/dib_win.h"
#include "imaging/fingerprint_transform.h"

namespace tessaroxa::imaging {
namespace {

constexpr wchar_t kLibraryName[] = L"Fingerprint.dll";

// Loads the library by full path for one call and frees it again.
template <typename Function, typename Call>
HBITMAP WithLibraryExport(const std::wstring& folder, const char* export_name, Call call) {
  // The folder is joined to the name as given, so it must end with a separator.
  HMODULE library =
      LoadLibraryExW((folder + kLibraryName).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == nullptr) return nullptr;
  HBITMAP picture = nullptr;
  const auto function =
      reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, export_name)));
  if (function != nullptr) picture = call(function);
  FreeLibrary(library);
  return picture;
}

using RandomFingerprintFunction = HBITMAP(WINAPI*)(std::int32_t*, bool);
using IndexFingerprintFunction = HBITMAP(WINAPI*)(std::int32_t);

unsigned ClockSeed() {
  LARGE_INTEGER counter{};
  // A zero or unavailable counter falls back to the tick count; the high half is folded in so both
  // halves vary the seed.
  if (QueryPerformanceCounter(&counter) && counter.QuadPart != 0) {
    return static_cast<unsigned>(counter.QuadPart ^ (counter.QuadPart >> 32));
  }
  return GetTickCount();
}

}  // namespace


HBITMAP ApplyFingerprintWordToBitmap(HBITMAP picture, std::uint32_t word) {
  if (picture == nullptr || word == 0) return picture;
  // From here the caller's handle is owned and deleted on return; only the word 0 or a null handle
  // passes it back untouched.
  const OwnedGdi<HBITMAP> taken_over(picture);
  Pixmap source;
  if (!BitmapToPixmap(picture, source)) return nullptr;
  const Pixmap transformed = ApplyFingerprintWord(source, word);
  return transformed.pixels.empty() ? nullptr : PixmapToBitmap(transformed);
}

HBITMAP RandomFingerprintFrom(const std::wstring& folder, std::int32_t& code, bool first_set) {
  std::mt19937 generator(ClockSeed());
  code = 0;
  HBITMAP base = WithLibraryExport<RandomFingerprintFunction>(
      folder, "RandomFingerprint", [&](auto random) { return random(&code, first_set); });
  std::uniform_int_distribution<std::uint32_t> draw(0, 1000);
  // A draw of 17 gives transform 17 % 9 = 8, which changes nothing, and invert 17 % 2 = 1, so the
  // word is 0x8008.
  const std::uint32_t transform = draw(generator) % 9;
  const std::uint32_t invert = draw(generator) % 2;
  const std::uint32_t word = transform | (invert << 15);
  code = static_cast<std::int32_t>(static_cast<std::uint32_t>(code) | (word << 16));
  return ApplyFingerprintWordToBitmap(base, word);
}

HBITMAP FingerprintFromCode(const std::wstring& folder, std::int32_t code) {
  HBITMAP base = WithLibraryExport<IndexFingerprintFunction>(
      folder, "IndexFingerprint", [&](auto index) { return index(code & 0xFFFF); });
  return ApplyFingerprintWordToBitmap(base, static_cast<std::uint32_t>(code) >> 16);
}

}  // namespace tessaroxa::imaging
