// Small value helpers of the library.
#include <string_view>
#include <vector>

#include "common/export_guard.h"
#include "ctlpaint/paint_values.h"
#include "ctlpaint/paintvane.h"

namespace cp = tessaroxa::ctlpaint;

extern "C" int WINAPI Max(int a, int b) { return a > b ? a : b; }

extern "C" int WINAPI Min(int a, int b) { return a < b ? a : b; }

// Does nothing when either pointer is null; FSwap and FPoint behave the same way.
extern "C" void WINAPI ABSwap(int* a, int* b) {
  if (a == nullptr || b == nullptr) return;
  const int t = *a;
  *a = *b;
  *b = t;
}

extern "C" void WINAPI FSwap(double* a, double* b) {
  if (a == nullptr || b == nullptr) return;
  const double t = *a;
  *a = *b;
  *b = t;
}

extern "C" void WINAPI FPoint(TFPoint* point, double x, double y) {
  if (point == nullptr) return;
  point->X = x;
  point->Y = y;
}

// Returns false for a null rectangle; otherwise writes the ordered rectangle back in every case
// and returns OrderRect's result.
extern "C" bool WINAPI SwapRect(RECT* rect) {
  if (rect == nullptr) return false;
  cp::Rect r{rect->left, rect->top, rect->right, rect->bottom};
  const bool swapped = cp::OrderRect(r);
  *rect = RECT{r.left, r.top, r.right, r.bottom};
  return swapped;
}

// OpenArrayCount turns high_index into the number of entries read. A null entry is searched as an
// empty string, and wchar_t is read as char16_t, which matches because wchar_t is 16 bits on
// Windows. -1 comes back for a null text or list, and is also Guarded's second argument.
extern "C" int WINAPI FindStrW(const wchar_t* text, const wchar_t* const* list, int high_index) {
  if (text == nullptr || list == nullptr) return -1;
  return tessaroxa::Guarded(
      [&]() -> int {
        std::vector<std::u16string_view> entries;
        for (int i = 0; i < cp::OpenArrayCount(high_index); ++i) {
          const wchar_t* entry = list[i] != nullptr ? list[i] : L"";
          entries.emplace_back(reinterpret_cast<const char16_t*>(entry));
        }
        return cp::FindIgnoringCase(reinterpret_cast<const char16_t*>(text), entries);
      },
      -1);
}
