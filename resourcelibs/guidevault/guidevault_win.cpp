// The export of Guidevault: the thirteen pages of the built-in help.
#include <windows.h>

#include <cwchar>

#include "common/export_guard.h"
#include "common/this_module_win.h"
#include "imaging/pixvane.h"

namespace {

constexpr const wchar_t* kPageNames[] = {L"H0", L"H1", L"H2", L"H3",  L"H4",  L"H5", L"H6",
                                         L"H7", L"H8", L"H9", L"H10", L"H11", L"H12"};

bool IsPageName(const wchar_t* name) {
  for (const wchar_t* page : kPageNames) {
    if (std::wcscmp(page, name) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" HBITMAP WINAPI LoadGuidevault(const wchar_t* name) {
  return tessaroxa::Guarded([&]() -> HBITMAP {
    // Only the page names: a resource lookup would also take numeric ids.
    if (name == nullptr || IS_INTRESOURCE(name) || !IsPageName(name)) return nullptr;
    return LoadBitmapFromResource(tessaroxa::ThisModule(), name);
  });
}
