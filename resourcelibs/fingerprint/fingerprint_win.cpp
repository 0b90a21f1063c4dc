// The exports of Fingerprint: the forty base patterns, by index or at random.
#include <windows.h>

#include <random>
#include <string>

#include "common/export_guard.h"
#include "common/this_module_win.h"
#include "imaging/pixvane.h"

namespace {

constexpr int kPatternCount = 40;
constexpr int kSetSize = 20;

// "ZW0" and the index, with a leading "0" below 10: "ZW005", "ZW027".
std::wstring ResourceName(int index) {
  return L"ZW0" + std::wstring(index < 10 ? L"0" : L"") + std::to_wstring(index);
}

HBITMAP Pattern(int index) {
  if (index < 0 || index >= kPatternCount) return nullptr;
  return LoadBitmapFromResource(tessaroxa::ThisModule(), ResourceName(index).c_str());
}

// Seeded afresh at every call from the performance counter, or the tick count
// where there is none.
unsigned ClockSeed() {
  LARGE_INTEGER counter{};
  if (QueryPerformanceCounter(&counter) && counter.QuadPart != 0) {
    return static_cast<unsigned>(counter.QuadPart ^ (counter.QuadPart >> 32));
  }
  return GetTickCount();
}

}  // namespace

extern "C" HBITMAP WINAPI RandomFingerprint(int* code, bool first_set) {
  return tessaroxa::Guarded([&]() -> HBITMAP {
    if (code == nullptr) return nullptr;
    std::mt19937 generator(ClockSeed());
    const int drawn = std::uniform_int_distribution<int>(0, 1000)(generator);
    const int index = drawn % kSetSize + (first_set ? 0 : kSetSize);
    *code = static_cast<int>((static_cast<unsigned>(*code) & 0xFFFF0000u) |
                             static_cast<unsigned>(index));
    return Pattern(index);
  });
}

extern "C" HBITMAP WINAPI IndexFingerprint(int code) {
  return tessaroxa::Guarded([&] { return Pattern(code & 0xFFFF); });
}
